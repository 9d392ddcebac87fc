#pragma once
// Genieflip's tunable values, read from one shipped document (GFGameConstants::
// kGenieflipConfigPath) each time the game's scene starts, before the shell is asked for an
// opponent.
//
// Guarantees:
// - Numbers read as integers round to the nearest one, halves to the even one (2.5 gives 2).
// - "bot_data" and each of its members may be an object or a string holding one as JSON
//   text; both load the same. A pattern without "wish_seq" has an empty sequence.
// - A top-level key that is absent leaves its value as it was (0, or no list or levels on
//   the first load); loading again replaces the patterns and the levels rather than adding.
// - A pattern without "patt_id", or a level lacking one of its five keys, is faulty: the
//   error is logged and that entry is left out. A missing document is logged and changes
//   nothing.
// - `TargetScore` and `PatternDetails` are read and kept; no rule uses them.
// Main thread only.
//
//   GFConfigManager::Instance().LoadGameDetailsFromFile();
//   const GFBotDetail* easy = GFConfigManager::Instance().GetGameConfigDetail().Find(GFGameConstants::kEasyBotKey);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Json.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::genieflip {

struct GFGameConstants {
  static constexpr const char* kGenieflipConfigPath = "Genieflip\\Config\\genieflip_config";
  static constexpr const char* kSessionTimerKey = "session_tm";
  static constexpr const char* kWishDurationKey = "wish_dur";
  static constexpr const char* kScoreTargetKey = "score_target";
  static constexpr const char* kWishSequenceKey = "wish_seq";
  static constexpr const char* kPatternIdKey = "patt_id";
  static constexpr const char* kPatternDetailsKey = "patt_det";
  static constexpr const char* kBotDataKey = "bot_data";
  static constexpr const char* kEasyBotKey = "esy_bt";
  static constexpr const char* kMediumBotKey = "med_bt";
  static constexpr const char* kHardKey = "hrd_bt";
  static constexpr const char* kCorrectWishProbKey = "crct_prob";
  static constexpr const char* kWrongWishProbKey = "wrng_prob";
  static constexpr const char* kMinTimeKey = "min_tim";
  static constexpr const char* kMaxTimKey = "max_tim";
  static constexpr const char* kTotalAttemptsKey = "totl_attm";
};

// The bot's level. Scene and analytics data: the numbers never change.
enum class GFBotType : int32_t { eGFEasyBot = 0, eGFMediumBot = 1, eGFHardBot = 2, eGFNone = 3 };
// The entry of the levels a level reads ("esy_bt" for eGFNone as for easy).
const char* BotKey(GFBotType type);

struct GFPatternDetail {
  int32_t PatternId = 0;
  std::vector<int32_t> WishSequence;
};

struct GFBotDetail {
  double CorrectWishProb = 0;  // the share of the planned inputs that are right taps
  double WrongWishProb = 0;    // the share that are wrong taps
  double MinTimeToAnswer = 0, MaxTimeToAnswer = 0;  // seconds: the range of the reaction delay
  int32_t TotalBotAttempts = 0;                     // inputs planned for a match
};

struct GFGameConfigDetail {
  int32_t SessionTimer = 0;  // seconds
  int32_t WishDuration = 0;  // seconds an ungranted wish may stay, once the opening is over
  int32_t TargetScore = 0;
  std::optional<std::vector<GFPatternDetail>> PatternDetails;
  std::optional<std::map<std::string, GFBotDetail>> BotDetails;

  // Nullptr when the level is not there.
  const GFBotDetail* Find(const std::string& botKey) const;
};

class GFConfigManager : public common::GameSingleton<GFConfigManager> {
 public:
  void LoadGameDetailsFromFile();
  const GFGameConfigDetail& GetGameConfigDetail() const { return mGameConfigDetail; }

 private:
  void FillPatterns(const vintor::JsonValue& patterns);
  void FillBotDetails(const vintor::JsonObjectPtr& levels);

  GFGameConfigDetail mGameConfigDetail;
};

}  // namespace jollivo::genieflip

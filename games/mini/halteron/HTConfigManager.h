#pragma once
// Halteron's tunable numbers and bot levels, read from one shipped document
// (HTGameConstants::sConfigPath) each time the game's scene starts, into one holder that
// lives for the run.
//
// Guarantees:
// - Each number is read only when the document holds its key: an absent key keeps what the
//   holder had (0 before any load, the earlier value after one).
// - An integer is a JSON number, a fractional one rounded to the nearest, halves to the even
//   one, or a text holding a number; a float is a number or such a text. A value that is
//   neither stops the load at its key: the error is logged, the keys after it (and the bot
//   levels) keep their earlier values.
// - "bot_data" (an object, or a text of one) replaces the bot table only when every member
//   has all four keys with numbers; otherwise the error is logged and the table stays as it
//   was (none before any load). Members beyond the three levels are kept and never used.
// - A missing or unreadable document is logged and changes nothing.
// Main thread only.
//
//   HTConfigManager::Instance().LoadGameDetailsFromFile();
//   float step = HTConfigManager::Instance().GetGameConfigDetail().Distance;
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/Json.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::halteron {

struct HTBotDetail {
  int32_t ErrorCount = 0;        // "error_count": kept, the bot does not read it
  float TapDelay = 0;            // "tap_delay", seconds between two taps
  float ReactionTime_Min = 0;    // "react_min", seconds: least late stop
  float ReactionTime_Max = 0;    // "react_max", seconds: most early delay and late stop
};

struct HTGameConfigDetail {
  int32_t SessionTimer = 0;  // "timer", seconds
  int32_t Countdown = 0;     // "countdown": numbers per count
  float Distance = 0;        // "dist": x of one forward step
  float PenaltyDistance = 0; // "penalty_dist": x of one knock-back
  // Read and kept; no rule of the match reads them.
  float CountdownRandomness_Min = 0, CountdownRandomness_Max = 0;
  float CountdownBoost_Min = 0, CountdownBoost_Max = 0;
  // None until a document with a complete "bot_data" has been read.
  std::optional<std::map<std::string, HTBotDetail>> BotDetails;

  // Nullptr when the table lacks the level.
  const HTBotDetail* Find(const std::string& levelKey) const;
};

// DestroyInstance drops the holder; the app never calls it (tests start afresh with it).
class HTConfigManager : public common::GameSingleton<HTConfigManager> {
 public:
  void LoadGameDetailsFromFile();
  const HTGameConfigDetail& GetGameConfigDetail() const { return detail_; }

 private:
  void FillBotDetail(const vintor::JsonObjectPtr& levels);

  HTGameConfigDetail detail_;
};

}  // namespace jollivo::halteron

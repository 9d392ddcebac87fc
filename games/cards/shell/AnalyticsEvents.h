#pragma once
// The card game's side of the platform's analytics: the running variant's product name and app
// code, the shared values the screens set just before they log, the answers to the tracker's
// questions for named parameters, the counters and markers kept in the variant's device store,
// each first-time step logged once per device, and the game-played cohorts.
//
// Guarantees:
// - APP_NAME and app_code are "Tullimo" and "tlm" until a component starts; then they name
//   the variant its scene's splitter runs ("Drollix"/"qb-drollix", "Tullimo"/"tlm",
//   "Quipfest"/"qb-meme"). Callers read them at each use.
// - Every store value lives in the store named APP_NAME at the moment of the call; a missing
//   key is created with its first value on the first read.
// - The shared values are the process's: they keep their last value across scenes.
//
//   AnalyticsEvents::round_start_type = "lobby";
//   vintor::JsonValue id = AnalyticsEvents::GetParameterValue(AnalyticsEvents::APP_NAME, "round_id");
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "framework/Json.h"
#include "framework/LocalStorage.h"
#include "framework/SceneSingleton.h"

namespace jollivo::cards {

class AnalyticsEvents : public engine::Behaviour, public vintor::SceneSingleton<AnalyticsEvents> {
 public:
  // Names of the variant, set when the component starts.
  static inline std::string APP_NAME = "Tullimo";
  static inline std::string app_code = "tlm";

  // Values the screens set just before they log.
  static inline std::string sess_src = "launcher";
  static inline std::string level = "level";
  static inline std::string last_level;
  static inline std::string emote_name = "emote_name";
  static inline bool answer_submitted = false;
  static inline std::string round_result = "won";
  static inline std::string round_start_type = "new";
  static inline std::string ui_type;
  static inline std::string ui_name;
  static inline std::string funnel_action;

  // Keys of the variant's store.
  static constexpr const char* GAMES_PLAYED_KEY = "GAMES_PLAYED";
  static constexpr const char* ftue_events = "ftue_events";
  static constexpr const char* LastRoundResultKey = "LastRoundResult";
  static constexpr const char* AVATAR = "AVATAR";
  static constexpr const char* USERNAME = "USERNAME";
  static constexpr const char* TOKEN = "TOKEN";
  static constexpr const char* PHOTO = "PHOTO";
  static constexpr const char* SFX = "SFX";
  static constexpr const char* VIBRATION = "VIBRATION";
  static constexpr const char* emojiTutDone = "emojiTutDone";
  static constexpr const char* lastDeckURL = "lastDeckURL";
  static constexpr const char* isOnBoarding = "isOnBoarding";

  static constexpr int GroupId = 1;
  static constexpr float kFtueVersion = 2.0f;

  // The variant's device store.
  static std::shared_ptr<vintor::LocalStorage> Store();

  // The tracker's resolver: a text, an integer, a boolean, or null for none. The product is
  // not read.
  static vintor::JsonValue GetParameterValue(const std::string& productName, const std::string& parameterName);

  static std::string LastRoundResult();
  static void SetLastRoundResult(const std::string& result);
  // Marks a start title as played, once.
  static void DeckPlayed(const std::string& startTitle);
  std::vector<std::string> FTUEEvents();
  void SetFTUEEvents(const std::vector<std::string>& events);
  // The counter's value; a write ignores what it is given and counts one more.
  static int32_t GAMES_PLAYED();
  static void SetGAMES_PLAYED(int32_t ignored);

  // Logs the step once per device; the name is the variant's prefix directly followed by
  // event_name.
  void LogFTUEvent(int step, const std::string& event_name);
  static void LogCohortForGamePlayed(const std::string& gamePlayedCohortEvent, const std::string& firstGameCohort = {});

 protected:
  void Awake() override { RegisterInstance(); }
  void Start() override;

 private:
  std::vector<std::string> ftueEvents_{"e"};  // what a fresh store is given
};

}  // namespace jollivo::cards

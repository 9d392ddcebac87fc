#pragma once
// The quiz's constants: the bundle version it reports, and its first-time-user steps, row n
// (from 1) naming step n; three rows name a won and a lost variant, the won one first. Its own
// ids with the push service (an application id of 36 characters and a sender id of 12
// digits), the analytics service (a key of 32 lower-case hex digits) and the social login (an
// application id of 15 digits) are the run's settings, empty until configured and never logged;
// so are the two store pages its rate-us links open.
//
//   GameConfig::Configure({.PushAppId = settings.quizPushAppId});
//   const std::string& name = GameConfig::TutorialStep(14, /*won=*/true);
// Main thread only.
#include <string>
#include <vector>

#include "games/quiz/gameplay/RunSettings.h"

namespace jollivo::bekora {

struct GameConfigIds {
  std::string PushAppId, PushSenderId, AnalyticsKey, LoginAppId;
  // The store pages the rate-us links open: the app's listing and the quiz's own.
  std::string AppStoreUrl = {}, GameStoreUrl = {};
};

class GameConfig : public RunSettings<GameConfigIds> {
 public:
  static constexpr const char* BundleVersion = "1.0.1.0";
  static constexpr const char* BundleVersionCode = "1";
  static inline const std::vector<std::vector<std::string>> listTutorial = {
      {"qb_bekora_01_main_screen_loaded"},
      {"qb_bekora_02_tapped_a_topic_first"},
      {"qb_bekora_03_first_game_start"},
      {"qb_bekora_04_question_01_answered"},
      {"qb_bekora_05_question_02_answered"},
      {"qb_bekora_06_question_03_answered"},
      {"qb_bekora_07_question_04_answered"},
      {"qb_bekora_08_question_05_answered"},
      {"qb_bekora_09_question_06_answered"},
      {"qb_bekora_10_question_07_answered"},
      {"qb_bekora_11_question_08_answered"},
      {"qb_bekora_12_question_09_answered"},
      {"qb_bekora_13_question_10_answered"},
      {"qb_bekora_14_game_complete_won", "qb_bekora_14_game_complete_lost"},
      {"qb_bekora_15_main_screen_second_time"},
      {"qb_bekora_16_tapped_a_topic_second"},
      {"qb_bekora_17_second_game_start"},
      {"qb_bekora_18_second_game_won", "qb_bekora_18_second_game_lost"},
      {"qb_bekora_19_main_screen_third_time"},
      {"qb_bekora_20_tapped_a_topic_third"},
      {"qb_bekora_21_third_game_start"},
      {"qb_bekora_22_third_game_won", "qb_bekora_22_third_game_lost"},
  };

  // Step `number`'s name: the row's first, or its lost variant for a game not won; empty for a
  // step the list does not have.
  static std::string TutorialStep(int number, bool won = true) {
    if (number < 1 || number > static_cast<int>(listTutorial.size())) return {};
    const std::vector<std::string>& row = listTutorial[static_cast<size_t>(number - 1)];
    return !won && row.size() > 1 ? row[1] : row[0];
  }
};

}  // namespace jollivo::bekora

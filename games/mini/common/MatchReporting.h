#pragma once
// How a mini-game match reaches the backend and the analytics: JV_MatchEndAPI turns the
// shell's events into calls of the match manager, JVAnalyticsEventManager into the round and
// screen events of the tracker, and keeps the last round's result in the loaded game's store
// ("lst_rnd_rst"). Neither waits for a reply nor shows an error: every backend answer is
// left to the match manager, which retries and alerts itself, and the game goes on.
//
// The numbering traps are mapped here once: JVGamePlayMode (vs player 0, vs bot 1) to
// GameMode (Local 1 for two players on the device, else Solo 0), and JVGameEndResult to the
// round's texts and stats.
//
//   JV_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo, false);
//   JVAnalyticsEventManager::Instance().SendUIOpenEvents(JVGameScreen::eGOScreen);
//
// Main thread only.
#include <memory>
#include <string>

#include "base/catalogue/GameModes.h"
#include "framework/Json.h"
#include "games/mini/common/GameSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::common {

// The current reporter (Instance()) is made with Solo and no tutorial when there is none.
class JV_MatchEndAPI : public GameSingleton<JV_MatchEndAPI> {
 public:

  static quenbrook::GameMode GameModeFor(JVGamePlayMode mode) {
    return mode == JVGamePlayMode::ePlayerVsPlayer ? quenbrook::GameMode::Local : quenbrook::GameMode::Solo;
  }

  void RegisterOrRestorePlayerGame();
  void StartMatch(quenbrook::GameMode mode, bool isTutorial);
  // The round under a fresh GUID with its result (1 under "tie", else "win" or "loss") and
  // "score" 1, then the match end with the stored mode and tutorial flag. The third flag is
  // unused, as callers pass none.
  void SendMatchEndResults(bool didPlayerWin, bool isATie, bool didFetchResults = false);

  quenbrook::GameMode Mode() const { return mGameMode; }
  bool IsTutorial() const { return mIsTutorial; }

 private:
  bool mIsTutorial = false;
  quenbrook::GameMode mGameMode = quenbrook::GameMode::Solo;
};

class JVAnalyticsEventManager {
 public:
  static constexpr const char* kLastRoundResultKey = "lst_rnd_rst";
  static constexpr const char* kLastRoundResultParameter = "last_round_result";

  static JVAnalyticsEventManager& Instance();

  void StartTrackingAnalyticsEvents();
  void SendRoundStartedEventData(JVGamePlayMode gamePlayMode, JVRoundStartBy roundStartedBy);
  void SendRoundEndEventData(JVGameEndResult endResult, const GameAnalyticsData& analyticsData);
  void SendUIOpenEvents(JVGameScreen gameScreen);

  // "last_round_result" (the stored result's text, read from the loaded game's store whatever
  // product is named); null for any other parameter.
  static vintor::JsonValue GetParameterValue(const std::string& productName, const std::string& parameterName);

  // The stored last result, 0 (a win) written first when there is none.
  static JVGameEndResult LastRoundResult();
  static void SetLastRoundResult(JVGameEndResult result);

  static std::string GetCurrentGameName();
  static std::string GetCurrentGameCode();
  int GetNumberOfBotPlayers() const { return mGamePlayMode == JVGamePlayMode::ePlayerVsPlayer ? 0 : 1; }

  static std::string GetGamePlayModeParamValue(JVGamePlayMode mode);
  static std::string GetRoundStartByParamValue(JVRoundStartBy startBy);
  static std::string GetGameEndResultParamValue(JVGameEndResult result);
  static std::string GetGameScreenParamValue(JVGameScreen screen);

 private:
  JVGamePlayMode mGamePlayMode = JVGamePlayMode::eNone;
  JVRoundStartBy mGameRoundStartBy = JVRoundStartBy::eNewRound;
  JVGameEndResult mGameEndResult = JVGameEndResult::eGameWin;
};

}  // namespace jollivo::common

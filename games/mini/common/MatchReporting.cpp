/*
 * Forwards a mini-game's match and round events to the match manager and the analytics tracker,
 * under the game that GameLoader holds at that moment. Both reporters remember what the start call
 * was given and the end call reuses it, so a start has to come before its end or older or default
 * values are sent. The last round's result goes into the game's local store, where
 * GetParameterValue reads it for the tracker.
 */
#include "games/mini/common/MatchReporting.h"

#include <any>
#include <map>

#include "backend/clients/QBGameMatchManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/Guid.h"
#include "engine/Threads.h"
#include "framework/LocalStorage.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"

namespace jollivo::common {

using quenbrook::GameAnalyticsEventTracker;
using quenbrook::GameLoader;
using quenbrook::QBGameMatchManager;

namespace {

// The loaded game's code, empty without one (the match manager then alerts).
std::string LoadedCode() {
  const auto& item = GameLoader::LoadedItem();
  return item ? item->GameCode() : std::string();
}

std::string LocalPlayerId() { return quenbrook::PlayerProfile::Id().value_or(""); }

// Looked up by name on each call, so once another game is loaded, results go to that game's store.
std::shared_ptr<vintor::LocalStorage> LoadedGameStore() {
  return vintor::LocalStorage::GetLocalStorage(JVAnalyticsEventManager::GetCurrentGameName());
}

}  // namespace

// Backend answers are the match manager's to handle; the game goes on whatever they are.
void JV_MatchEndAPI::RegisterOrRestorePlayerGame() {
  QBGameMatchManager::Instance().RegisterOrRestorePlayerGame([](quenbrook::QBPlayerGamePtr) {}, false);
}

void JV_MatchEndAPI::StartMatch(quenbrook::GameMode mode, bool isTutorial) {
  // Kept for SendMatchEndResults, so the match ends under the mode and tutorial flag it started
  // with.
  mGameMode = mode;
  mIsTutorial = isTutorial;
  QBGameMatchManager::Instance().StartMatch(LoadedCode(), LocalPlayerId(), int32_t(mode), isTutorial);
}

void JV_MatchEndAPI::SendMatchEndResults(bool didPlayerWin, bool isATie, bool /*didFetchResults*/) {
  // The tie flag is tested first: (true, true) gives "tie", (true, false) "win" and (false, false)
  // "loss".
  const char* result = isATie ? "tie" : didPlayerWin ? "win" : "loss";
  QBGameMatchManager& matches = QBGameMatchManager::Instance();
  matches.AddRoundStat(quenbrook::NewGuidText(), {{result, std::any(int32_t{1})}, {"score", std::any(int32_t{1})}});
  matches.EndMatch(LoadedCode(), LocalPlayerId(), int32_t(mGameMode), mIsTutorial);
}

JVAnalyticsEventManager& JVAnalyticsEventManager::Instance() {
  engine::assertMainThread("JVAnalyticsEventManager::Instance");
  // Never deleted, so a round's mode and start type stay until the next SendRoundStartedEventData,
  // even across games.
  static JVAnalyticsEventManager* instance = new JVAnalyticsEventManager();  // for the whole run
  return *instance;
}

std::string JVAnalyticsEventManager::GetCurrentGameName() { return GameLoader::GameName(); }
std::string JVAnalyticsEventManager::GetCurrentGameCode() { return LoadedCode(); }

void JVAnalyticsEventManager::StartTrackingAnalyticsEvents() {
  // Name and code are read now, so the game has to be loaded first. The callback is static and
  // needs no instance.
  GameAnalyticsEventTracker::Instance().StartTracking(GetCurrentGameName(), GetCurrentGameCode(),
                                                      &JVAnalyticsEventManager::GetParameterValue);
}

std::string JVAnalyticsEventManager::GetGamePlayModeParamValue(JVGamePlayMode mode) {
  switch (mode) {
    case JVGamePlayMode::ePlayerVsPlayer: return "vs_player";
    case JVGamePlayMode::ePlayerVsBot: return "vs_bot";
    default: return "";
  }
}

std::string JVAnalyticsEventManager::GetRoundStartByParamValue(JVRoundStartBy startBy) {
  switch (startBy) {
    case JVRoundStartBy::eNewRound: return "new";
    case JVRoundStartBy::eReplayRound: return "continue";
    default: return "";
  }
}

// These texts go to the tracker only; the match stats use the separate "win", "loss" and "tie" of
// SendMatchEndResults.
std::string JVAnalyticsEventManager::GetGameEndResultParamValue(JVGameEndResult result) {
  switch (result) {
    case JVGameEndResult::eGameWin: return GameAnalyticsEventTracker::result_won;
    case JVGameEndResult::eGameLost: return GameAnalyticsEventTracker::result_lost;
    case JVGameEndResult::eGameTie: return "tie";
    default: return "";
  }
}

std::string JVAnalyticsEventManager::GetGameScreenParamValue(JVGameScreen screen) {
  switch (screen) {
    case JVGameScreen::eGOScreen: return GameAnalyticsEventTracker::action_phase;
    case JVGameScreen::ePauseScreen: return GameAnalyticsEventTracker::pause_screen;
    case JVGameScreen::eWinLoseTieScreen: return GameAnalyticsEventTracker::round_end;
    default: return "";
  }
}

JVGameEndResult JVAnalyticsEventManager::LastRoundResult() {
  std::shared_ptr<vintor::LocalStorage> store = LoadedGameStore();
  if (!store->HasKey(kLastRoundResultKey)) store->SetInt(kLastRoundResultKey, int32_t(JVGameEndResult::eGameWin));
  // The enum is stored as its plain integer, so renumbering JVGameEndResult would change the
  // meaning of results already saved.
  return JVGameEndResult(store->GetInt(kLastRoundResultKey));
}

void JVAnalyticsEventManager::SetLastRoundResult(JVGameEndResult result) {
  LoadedGameStore()->SetInt(kLastRoundResultKey, int32_t(result));
}

vintor::JsonValue JVAnalyticsEventManager::GetParameterValue(const std::string& /*productName*/,
                                                             const std::string& parameterName) {
  if (parameterName != kLastRoundResultParameter) return vintor::JsonValue();
  return vintor::JsonValue(GetGameEndResultParamValue(LastRoundResult()));
}

namespace {

// The player counts and the round number are fixed; the rest depends on the round. ePlayerVsBot
// with eReplayRound and one bot gives "vs_bot", "continue" and botPlayers 1.
GameAnalyticsEventTracker::Round RoundOf(JVGamePlayMode mode, JVRoundStartBy startBy, int botPlayers) {
  GameAnalyticsEventTracker::Round round;
  round.roundMode = JVAnalyticsEventManager::GetGamePlayModeParamValue(mode);
  round.roundStartType = JVAnalyticsEventManager::GetRoundStartByParamValue(startBy);
  round.adultPlayers = 2;
  round.underagePlayers = 0;
  round.botPlayers = botPlayers;
  round.levelFirstPlay = GameLoader::IsPlayingFirstTime();
  round.roundNum = 1;
  return round;
}

}  // namespace

void JVAnalyticsEventManager::SendRoundStartedEventData(JVGamePlayMode gamePlayMode, JVRoundStartBy roundStartedBy) {
  // Stored before RoundOf is called, because GetNumberOfBotPlayers reads mGamePlayMode:
  // ePlayerVsPlayer gives 0 bots, any other mode, eNone included, gives 1.
  mGamePlayMode = gamePlayMode;
  mGameRoundStartBy = roundStartedBy;
  GameAnalyticsEventTracker::Instance().LogRoundStarted(
      GetCurrentGameName(), RoundOf(mGamePlayMode, mGameRoundStartBy, GetNumberOfBotPlayers()), nullptr);
}

void JVAnalyticsEventManager::SendRoundEndEventData(JVGameEndResult endResult, const GameAnalyticsData& analyticsData) {
  mGameEndResult = endResult;
  // Saved before the event is logged, so a tracker that asks for last_round_result while logging
  // gets this round's result, not the previous one.
  SetLastRoundResult(endResult);
  // Without an earlier SendRoundStartedEventData the round goes out with an empty mode, "new" and
  // one bot.
  GameAnalyticsEventTracker::Round round = RoundOf(mGamePlayMode, mGameRoundStartBy, GetNumberOfBotPlayers());
  round.result = GetGameEndResultParamValue(endResult);
  GameAnalyticsEventTracker::Instance().LogRoundEnded(GetCurrentGameName(), round, analyticsData);
}

// A screen the mapping does not list is still logged, with an empty text.
void JVAnalyticsEventManager::SendUIOpenEvents(JVGameScreen gameScreen) {
  GameAnalyticsEventTracker::Instance().LogUIOpen(GetCurrentGameName(), GameAnalyticsEventTracker::screen,
                                                  GetGameScreenParamValue(gameScreen), "");
}

}  // namespace jollivo::common

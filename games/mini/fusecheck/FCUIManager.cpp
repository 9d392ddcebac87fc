/*
 * Connects the match's events to the labels, the end report and the replay. It holds no score of
 * its own: numbers and state are read from the match singletons, which a replay destroys so that
 * the next Instance() call starts afresh. Time-up and target-reached share one handler, and the
 * game-over state lets only the first of them report.
 */
#include "games/mini/fusecheck/FCUIManager.h"

#include <string>

#include "games/mini/common/GameCourse.h"
#include "games/mini/fusecheck/FCGameEventManager.h"
#include "games/mini/fusecheck/FCGameManager.h"
#include "games/mini/fusecheck/FCGamePlayController.h"

namespace jollivo::fusecheck {

using common::GamesCommonEventHandler;

// The handlers capture a bare this, so each subscription added here needs its Remove in OnDisable,
// or the hub could call an object that is gone.
void FCUIManager::OnEnable() {
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  FCGameEventManager& events = FCGameEventManager::Instance();
  timeUp_.Add(hub.SessionTimerEndEvent, [this] { ShowWinLooseAnim(); });
  target_.Add(events.OnTargetScoreReached, [this] { ShowWinLooseAnim(); });
  score_.Add(events.OnScoreUpdated, [this](FCParticipantType participant) { UpdateScoreInUI(participant); });
  avatars_.Add(hub.UpdateParticipantAvatars, [this] { UpdateParticpantAvatars(); });
  replay_.Add(hub.ReplayButtonClickEvent, [this] { OnReplayGameButtonClick(); });
}

void FCUIManager::OnDisable() {
  timeUp_.Remove();
  target_.Remove();
  score_.Remove();
  avatars_.Remove();
  replay_.Remove();
}

void FCUIManager::Start() {
  for (const auto& label : mScoreHolders)
    if (label) label->setText("0");
}

void FCUIManager::ShowScores(FCParticipantType participant, int score) {
  // Anything but the player maps to 1, eNone included, so the test below must keep eNone off the
  // opponent's label.
  const size_t index = participant == FCParticipantType::ePlayer ? 0 : 1;
  if (participant != FCParticipantType::eNone && index < mScoreHolders.size() && mScoreHolders[index])
    mScoreHolders[index]->setText(std::to_string(score));
}

void FCUIManager::UpdateScoreInUI(FCParticipantType participant) {
  ShowScores(participant, FCScoreAndSpawnManager::Instance().GetCurrentScoreFor(participant));
  if (mGamePlayController) mGamePlayController->RespawnNextItem();
}

void FCUIManager::ShowWinLooseAnim() {
  FCGameManager& game = FCGameManager::Instance();
  // One report per match: the timer is stopped with the first end, so a second is only a
  // caller's replay of it.
  if (game.GetGameState() == FCGameState::eGameOver) return;
  // Set before the report goes out, so an end event raised during HandOnTheEnd already stops at
  // the check above.
  game.SetGameState(FCGameState::eGameOver);
  FCScoreAndSpawnManager& scores = FCScoreAndSpawnManager::Instance();
  // A score of 3 to 3 gives a tie and no win; 2 to 4 makes both flags false, which stands for a
  // loss.
  const bool won = scores.mPlayerCurrentScore > scores.mOpponentCurrentScore;
  const bool tie = scores.mPlayerCurrentScore == scores.mOpponentCurrentScore;
  common::HandOnTheEnd(won, tie, scores.FillAndGetAnalyticsData());
}

void FCUIManager::OnReplayGameButtonClick() {
  // This reads the current item from FCGameManager, so it must run before that instance is
  // destroyed below.
  FCGameEventManager::Instance().TriggerOnStopHintAnimationsEvent(FCGameManager::Instance().GetCurrentSpawnedItem());
  ShowScores(FCParticipantType::ePlayer, 0);
  ShowScores(FCParticipantType::eOpponent, 0);
  FCScoreAndSpawnManager::DestroyInstance();
  FCGameManager::DestroyInstance();
  if (mGamePlayController) mGamePlayController->DeleteAllLockers();
}

void FCUIManager::UpdateParticpantAvatars() { common::ShowParticipantAvatars(mPlayerAvatar, mOpponentAvatar); }

}  // namespace jollivo::fusecheck

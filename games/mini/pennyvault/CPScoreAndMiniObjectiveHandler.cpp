/*
 * Keeps the tray totals and scores and decides wins. Each booking through UpdateCoinValue ends in
 * a check against the current price; a match raises the score, announces the win and then advances
 * the objective index. The end of the match is tested separately by CheckForReachOfTargetScore,
 * and the tray totals stay until ResetCoinTrayValues is called.
 */
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"

#include "games/mini/pennyvault/CPEventManager.h"
#include "games/mini/pennyvault/CPGameConstants.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::pennyvault {

using P = CPParticipantType;

void CPScoreAndMiniObjectiveHandler::UpdateCoinValue(bool isPlayer, bool add, int32_t value, engine::Vector3 position) {
  int32_t& total = isPlayer ? mPlayerCoinTrayValue : mOpponentCoinTrayValue;
  if (add) {
    total += value;
    if (isPlayer && !mDidWinAtleastOneObjective) CheckForHintStop(value);
    CPEventManager::Instance().TriggerCoinPlaceParticlesEffect(isPlayer ? P::ePlayer : P::eOpponent, position);
  } else {
    total -= value;
  }
  // Runs after removals too, since taking a coin out can also win: at price 7, a tray of 8 that
  // loses a 1 matches.
  CheckForMiniObjectiveCompletion();
}

void CPScoreAndMiniObjectiveHandler::CheckForHintStop(int32_t value) {
  // Raised for every such coin until the first win, so handlers must accept repeats.
  if (value == 1) CPEventManager::Instance().TriggerStopHintAnimEvent(false, true, false);
  if (value == 2) CPEventManager::Instance().TriggerStopHintAnimEvent(false, false, true);
}

void CPScoreAndMiniObjectiveHandler::CheckForMiniObjectiveCompletion() {
  CPGameManager& game = CPGameManager::Instance();
  const CPItemDetail* item = game.GetCurrentMiniObjectiveDetail();
  // After the last item is won the index lies past the list, item is null and no further win is
  // given.
  if (game.GetGameState() != CPGameState::eGamePlaying || !item) return;
  const int32_t price = item->ItemCost;
  CPEventManager& events = CPEventManager::Instance();
  for (P side : {P::ePlayer, P::eOpponent}) {
    if ((side == P::ePlayer ? mPlayerCoinTrayValue : mOpponentCoinTrayValue) != price) continue;
    events.TriggerOnMoreCoinPlacedThanRequired(side, false);
    // The score rises before the win is announced, so handlers of that event read the new score.
    CheckAndIncrementParticipantCurrentScore(side);
    CheckAndPresentNextMiniObjective(side);
    return;
  }
  // At price 7 with trays of 9 and 4, the player's glow is turned on and the opponent's off; both
  // are sent on each check without a win.
  events.TriggerOnMoreCoinPlacedThanRequired(P::ePlayer, mPlayerCoinTrayValue > price);
  events.TriggerOnMoreCoinPlacedThanRequired(P::eOpponent, mOpponentCoinTrayValue > price);
}

void CPScoreAndMiniObjectiveHandler::CheckAndPresentNextMiniObjective(CPParticipantType participant) {
  if (CPGameManager::Instance().GetGameState() == CPGameState::eGameOver) return;
  CPEventManager::Instance().TriggerOnParticipantWinMiniObjective(participant);
  // Advanced after the event, so during it the current objective is still the one just won.
  IncrementObjectiveIdIndex();
}

void CPScoreAndMiniObjectiveHandler::IncrementObjectiveIdIndex() {
  ++mMiniObjectiveIdIndex;
  if (mDidWinAtleastOneObjective) return;
  // Set before the events below; it also keeps later deals from laying hint coins.
  mDidWinAtleastOneObjective = true;
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(quenbrook::GameLoader::GameName(), 3,
                                                           CPGameConstants::kPennyvaultFTUE_3,
                                                           CPGameConstants::kFtueVersion, nullptr);
  CPEventManager::Instance().TriggerStopHintAnimEvent(true, false, false);
}

void CPScoreAndMiniObjectiveHandler::CheckForReachOfTargetScore() {
  CPGameManager& game = CPGameManager::Instance();
  const int32_t target = game.GetTargetScoreForTheGame();
  if (mPlayerCurrentScore != target && mOpponentCurrentScore != target) return;
  // Set before the event, so its handlers see the match as over and later objective checks do
  // nothing.
  game.SetGameState(CPGameState::eGameOver);
  CPEventManager::Instance().TriggerOnTargetScoreReachedEvent();
}

int32_t CPScoreAndMiniObjectiveHandler::GetCurrentScoreFor(CPParticipantType participant) const {
  switch (participant) {
    case P::ePlayer: return mPlayerCurrentScore;
    case P::eOpponent: return mOpponentCurrentScore;
    default: return 0;
  }
}

CPParticipantType CPScoreAndMiniObjectiveHandler::GetWinner() const {
  // Equal scores, 0 to 0 included, give eNone, which stands for a draw here.
  if (mPlayerCurrentScore == mOpponentCurrentScore) return P::eNone;
  return mPlayerCurrentScore > mOpponentCurrentScore ? P::ePlayer : P::eOpponent;
}

void CPScoreAndMiniObjectiveHandler::CheckAndIncrementParticipantCurrentScore(CPParticipantType participant) {
  if (participant == P::ePlayer) ++mPlayerCurrentScore;
  if (participant == P::eOpponent) ++mOpponentCurrentScore;
}

}  // namespace jollivo::pennyvault

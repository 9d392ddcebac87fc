/*
 * Lays out the match's items and keeps its score. GenerateItemSpawnSequence fills the list from
 * the target score and bomb percent, and GetItemToBeSpawned reads it at the index
 * FCScoreAndSpawnManager holds. That index moves in UpdateParticipantScore, so a landing in either
 * area both adds a point and uses up one item. The configuration must be loaded first, as the
 * target shapes the list and decides when the match is won.
 */
#include "games/mini/fusecheck/FCGameManager.h"

#include <utility>

#include "engine/Random.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/fusecheck/FCConfigManager.h"
#include "games/mini/fusecheck/FCGameEventManager.h"

namespace jollivo::fusecheck {

void FCGameManager::GenerateItemSpawnSequence() {
  const int32_t target = FCConfigManager::Instance().GetTargetScore();
  const int32_t percent = FCConfigManager::Instance().GetBombProbability();
  const int32_t count = 2 * target;
  // With a target of 5 and 40 percent, count is 10 and 0.4 * 9 = 3.6 gives 3 bombs. The loops then
  // add 2 bombs and 4 gifts, and the three inserts in front bring the list to 9 items, 3 of them
  // bombs.
  const int32_t bombs = static_cast<int32_t>(static_cast<float>(percent) / 100.0f * static_cast<float>(count - 1));
  for (int32_t i = 0; i < bombs - 1; ++i) mSpawnSequence.push_back(FCSpawnItems::eBomb);
  for (int32_t i = 0; i < count - 3 - bombs; ++i) mSpawnSequence.push_back(FCSpawnItems::eGift);
  mSpawnSequence.insert(mSpawnSequence.begin(), FCSpawnItems::eGift);
  mSpawnSequence.insert(mSpawnSequence.begin() + 1, FCSpawnItems::eGift);
  mSpawnSequence.insert(mSpawnSequence.begin() + 2, FCSpawnItems::eBomb);
  ShuffleTheList();
}

void FCGameManager::ShuffleTheList() {
  const int length = static_cast<int>(mSpawnSequence.size());
  if (length < 4) return;
  // Each place from the third on swaps with itself or a later one, as range leaves out its upper
  // bound. The last place has nothing left to swap with, and places 0 and 1 are not touched, so
  // they stay gifts.
  for (int k = 2; k <= length - 2; ++k)
    std::swap(mSpawnSequence[static_cast<size_t>(k)],
              mSpawnSequence[static_cast<size_t>(engine::Random::range(k, length))]);
}

FCSpawnItems FCGameManager::GetItemToBeSpawned() const {
  const int32_t index = FCScoreAndSpawnManager::Instance().GetCurrentSpawnIndex();
  if (index < 0 || index >= static_cast<int32_t>(mSpawnSequence.size())) return FCSpawnItems::eNone;
  return mSpawnSequence[static_cast<size_t>(index)];
}

int FCGameManager::GetLockerForSpawningItem() const {
  if (FCScoreAndSpawnManager::Instance().GetTotalGameScore() < FCGameConstants::kMiddleLockerUntilScore)
    return FCGameConstants::kMiddleLocker;
  return engine::Random::range(0, FCGameConstants::kLockerCount);
}

void FCScoreAndSpawnManager::UpdateParticipantScore(FCParticipantType itemInArea, FCSpawnItems inItem) {
  const bool gift = inItem == FCSpawnItems::eGift;
  FCParticipantType scorer = FCParticipantType::eNone;
  if (itemInArea == FCParticipantType::ePlayer) scorer = gift ? FCParticipantType::ePlayer : FCParticipantType::eOpponent;
  if (itemInArea == FCParticipantType::eOpponent) scorer = gift ? FCParticipantType::eOpponent : FCParticipantType::ePlayer;
  UpdateBombGiftCounts(inItem, itemInArea);
  if (scorer == FCParticipantType::ePlayer) ++mPlayerCurrentScore;
  if (scorer == FCParticipantType::eOpponent) ++mOpponentCurrentScore;
  // Moved on before the raise, so a handler that asks for the next item does not get the one just
  // scored.
  ++mSpawnItemIndex;
  FCGameEventManager::Instance().TriggerOnScoreUpdatedEvent(scorer);
  CheckForReachOfTargetScore();
}

void FCScoreAndSpawnManager::CheckForReachOfTargetScore() {
  const int32_t target = FCConfigManager::Instance().GetTargetScore();
  // Scores climb by one, so equality cannot step over a positive target. A further landing while a
  // score still stands at the target raises the event again.
  if (mPlayerCurrentScore == target || mOpponentCurrentScore == target)
    FCGameEventManager::Instance().TriggerOnTargetScoreReachedEvent();
}

int32_t FCScoreAndSpawnManager::GetCurrentScoreFor(FCParticipantType participant) const {
  switch (participant) {
    case FCParticipantType::ePlayer: return mPlayerCurrentScore;
    case FCParticipantType::eOpponent: return mOpponentCurrentScore;
    default: return 0;
  }
}

FCParticipantType FCScoreAndSpawnManager::GetWinner() const {
  if (mPlayerCurrentScore == mOpponentCurrentScore) return FCParticipantType::eNone;
  return mOpponentCurrentScore > mPlayerCurrentScore ? FCParticipantType::eOpponent : FCParticipantType::ePlayer;
}

void FCScoreAndSpawnManager::UpdateBombGiftCounts(FCSpawnItems item, FCParticipantType participant) {
  const bool gift = item == FCSpawnItems::eGift;
  if (participant == FCParticipantType::ePlayer) ++(gift ? mNoOfGiftsReceivedByPlayer : mNoOfBombsReceivedByPlayer);
  if (participant == FCParticipantType::eOpponent) ++(gift ? mNoOfGiftsReceivedByOppo : mNoOfBombsReceivedByOppo);
}

common::GameAnalyticsData FCScoreAndSpawnManager::FillAndGetAnalyticsData() {
  // Passed by address so the counts can be zeroed once read; the scores and the spawn index are
  // left alone.
  return common::TakeCounts({{"self_total_bombs_got", &mNoOfBombsReceivedByPlayer},
                             {"self_total_gifts_got", &mNoOfGiftsReceivedByPlayer},
                             {"opp_total_bombs_got", &mNoOfBombsReceivedByOppo},
                             {"opp_total_gifts_got", &mNoOfGiftsReceivedByOppo}});
}

}  // namespace jollivo::fusecheck

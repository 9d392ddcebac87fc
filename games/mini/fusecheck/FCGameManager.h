#pragma once
// The two plain singletons that hold a Fusecheck match: FCGameManager (its state, the items
// of the match in order, the last item shown and where the last one was sent) and
// FCScoreAndSpawnManager (both scores, the items scored so far and what landed in each area).
// Each is made on first use and dropped by DestroyInstance (replay, the end of the scene), so
// every match starts from a fresh pair.
//
// Guarantees of the item sequence (T the target score, p the bomb percent, n the bombs the
// percent asks for, truncated from 32-bit floats):
// - It starts gift, gift; every later place, the bomb always put third included, is shuffled
//   with the engine's one random source.
// - With 1 <= n <= 2T - 3 it holds 2T - 1 items, n of them bombs, so one side reaches T within
//   it; with n = 0, 2T items and one bomb; with n above 2T - 3, n + 2 items (two gifts, n
//   bombs); T = 0 gives gift, gift, bomb.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/mini/common/GameSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

class FCGameManager : public common::GameSingleton<FCGameManager> {
 public:
  void GenerateItemSpawnSequence();
  // The item at the score manager's spawn index; eNone past the end of the sequence.
  FCSpawnItems GetItemToBeSpawned() const;
  // The middle locker while fewer than two points were scored, else a uniform draw of 0 to 2.
  int GetLockerForSpawningItem() const;

  FCGameState GetGameState() const { return mGameState; }
  void SetGameState(FCGameState state) { mGameState = state; }
  FCSpawnItems GetCurrentSpawnedItem() const { return mCurrentSpawnedItem; }
  void SetCurrentSpawnedItem(FCSpawnItems item) { mCurrentSpawnedItem = item; }
  FCParticipantType GetCurrentSwipeRegisteredFor() const { return mCurrentSwipeRegisteredFor; }
  void SetCurrentSwipeRegisteredFor(FCParticipantType participant) { mCurrentSwipeRegisteredFor = participant; }
  const std::vector<FCSpawnItems>& SpawnSequence() const { return mSpawnSequence; }

 private:
  void ShuffleTheList();

  std::vector<FCSpawnItems> mSpawnSequence;
  FCGameState mGameState = FCGameState::ePreparing;
  FCParticipantType mCurrentSwipeRegisteredFor = FCParticipantType::eNone;
  FCSpawnItems mCurrentSpawnedItem = FCSpawnItems::eNone;
};

class FCScoreAndSpawnManager : public common::GameSingleton<FCScoreAndSpawnManager> {
 public:
  // A gift scores for the area it lands in, a bomb for the other side; the landing is counted,
  // the spawn index moves on, OnScoreUpdated is raised, then OnTargetScoreReached when either
  // score equals the target.
  void UpdateParticipantScore(FCParticipantType itemInArea, FCSpawnItems inItem);
  int32_t GetTotalGameScore() const { return mPlayerCurrentScore + mOpponentCurrentScore; }
  int32_t GetCurrentSpawnIndex() const { return mSpawnItemIndex; }
  int32_t GetCurrentScoreFor(FCParticipantType participant) const;
  // eNone on equal scores.
  FCParticipantType GetWinner() const;
  // One more of that kind for that area; nothing for eNone. The match flow counts through
  // UpdateParticipantScore instead.
  void UpdateBombGiftCounts(FCSpawnItems item, FCParticipantType participant);
  // A new dictionary of the four landing counts in the report's order; the counts start again.
  common::GameAnalyticsData FillAndGetAnalyticsData();

  int32_t mPlayerCurrentScore = 0, mOpponentCurrentScore = 0;
  int32_t mSpawnItemIndex = 0;
  int32_t mNoOfBombsReceivedByPlayer = 0, mNoOfGiftsReceivedByPlayer = 0;
  int32_t mNoOfBombsReceivedByOppo = 0, mNoOfGiftsReceivedByOppo = 0;

 private:
  void CheckForReachOfTargetScore();
};

}  // namespace jollivo::fusecheck

#pragma once
// The worm plan of one Slicehaul match: which kinds come, in which order, and at which count
// of generated pieces each comes.
//
// Guarantees:
// - Each kind's share is its percent of the spawn points, rounded to the nearest with halves
//   to even (50 % of 3 and of 5 both give 2). The sequence is shuffled from its third entry
//   on, so the first two worms keep the document's order of kinds.
// - Spawn points are met strictly in document order: a point below the pieces count when its
//   turn comes is never met, and no later worm comes.
// - A plan with fewer ids than spawn points makes no worm once the ids run out (logged once);
//   nothing is ever read past a list.
// Every draw comes from the engine's one random source. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::slicehaul {

class SHWormGenerator : public common::GameSingleton<SHWormGenerator> {
 public:
  std::vector<std::string> mWormSpawnSequence;
  std::vector<int32_t> mWormSpawnIndices;
  int32_t mCurrentWormIndex = 0;
  std::optional<std::string> mCurrentSpawnedWormId;
  engine::Handle<engine::GameObject> mWormObject;

  void InitializeWormSpawnDetails();
  void PrepareWormGenerationSequence();
  void GenerateWormSpawnIndices();
  static std::vector<std::string>& ShuffleTheList(std::vector<std::string>& list);
  const std::string& GetWormToBeSpawned() const;
  int32_t GetNextWormSpawnIndex() const;
  void StoreWormDataAndIncrementWormIndex(engine::Handle<engine::GameObject> worm);
  const std::optional<std::string>& GetCurrentSpawnedWormId() const { return mCurrentSpawnedWormId; }
  void ResetCurrentSpawnedWorm() { mCurrentSpawnedWormId.reset(); }
  bool CheckCanGenerateWorm();

 private:
  bool loggedRunOut_ = false;
};

}  // namespace jollivo::slicehaul

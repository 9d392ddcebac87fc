/*
 * Draws up a match's worms as two lists, the ids in order of arrival and the piece counts at which
 * they arrive, and walks both with the single index mCurrentWormIndex. InitializeWormSpawnDetails
 * fills the lists from the loaded configuration. From then on CheckCanGenerateWorm has to say yes
 * before an id is taken, because the getters use at(), which throws past the end.
 */
#include "games/mini/slicehaul/SHWormGenerator.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "framework/QBDebug.h"

namespace jollivo::slicehaul {

void SHWormGenerator::InitializeWormSpawnDetails() {
  PrepareWormGenerationSequence();
  GenerateWormSpawnIndices();
}

void SHWormGenerator::PrepareWormGenerationSequence() {
  const SHConfigManager& config = SHConfigManager::Instance();
  const float total = float(config.GetTotalNumberOfWorms());
  std::vector<std::string> sequence;
  for (const SHWormDetail& worm : config.GetWormData()) {
    // Single precision, then the nearest integer with halves to even (the default rounding).
    const float share = float(worm.ProabilityCount) / 100.0f * total;
    const auto n = static_cast<int32_t>(std::nearbyint(share));
    for (int32_t i = 0; i < n; ++i) sequence.push_back(worm.WormId);
  }
  mWormSpawnSequence = std::move(ShuffleTheList(sequence));
}

std::vector<std::string>& SHWormGenerator::ShuffleTheList(std::vector<std::string>& list) {
  const int count = int(list.size());
  if (count <= 3) return list;
  // Each place from the third on swaps with itself or a later one: with five ids, place 2 draws
  // from 2 to 4 and place 3 from 3 to 4.
  for (int i = 2; i <= count - 2; ++i) std::swap(list[size_t(i)], list[size_t(engine::Random::range(i, count))]);
  return list;
}

void SHWormGenerator::GenerateWormSpawnIndices() {
  mWormSpawnIndices.clear();
  for (const SHWormSpawnDetail& spawn : SHConfigManager::Instance().GetWormSpawnDetails())
    mWormSpawnIndices.push_back(engine::Random::range(spawn.MinIndex, spawn.MaxIndex + 1));
}

const std::string& SHWormGenerator::GetWormToBeSpawned() const { return mWormSpawnSequence.at(size_t(mCurrentWormIndex)); }

int32_t SHWormGenerator::GetNextWormSpawnIndex() const { return mWormSpawnIndices.at(size_t(mCurrentWormIndex)); }

void SHWormGenerator::StoreWormDataAndIncrementWormIndex(engine::Handle<engine::GameObject> worm) {
  // The id is read before the index moves on; after the increment it would be the next worm's.
  mCurrentSpawnedWormId = GetWormToBeSpawned();
  mWormObject = std::move(worm);
  ++mCurrentWormIndex;
}

bool SHWormGenerator::CheckCanGenerateWorm() {
  if (mCurrentWormIndex < 0 || size_t(mCurrentWormIndex) >= mWormSpawnIndices.size()) return false;
  if (SHGameManager::Instance().GetTotalPizzaSliceGenerated() != GetNextWormSpawnIndex()) return false;
  // Shares are rounded one by one, so ids can run short: 5 points at 50 % and 50 % give 2 + 2 ids,
  // and the fifth point finds none.
  if (size_t(mCurrentWormIndex) < mWormSpawnSequence.size()) return true;
  if (!loggedRunOut_) {
    loggedRunOut_ = true;
    vintor::QBDebug::LogError("Slicehaul: the worm shares give fewer worms than spawn points; no more worms this match");
  }
  return false;
}

}  // namespace jollivo::slicehaul

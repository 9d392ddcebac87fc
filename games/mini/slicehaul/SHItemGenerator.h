#pragma once
// One of Slicehaul's three generator plates: it always offers one item, and when a plate has
// taken that item it makes the next: a worm when the match's worm plan says one is due, else
// the piece the participants' plates need (SHGameManager::GetAvaiablePizzaSlicePatterns).
// Items are made from the scene's templates as children of the plate's picture. A piece pops
// in (0 to 1 in 0.3 s, then to its resting 0.86 in 0.3 s); a worm has no spawn animation.
// Main thread only; a scene component.
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/mini/slicehaul/SHGameConstants.h"

namespace jollivo::slicehaul {

class SHSpawnItem;

class SHItemGenerator : public engine::Behaviour {
 public:
  // A template: makes an item under `parent` and answers its component.
  using Template = std::function<engine::Handle<SHSpawnItem>(engine::GameObject& parent)>;
  static constexpr float kPop = 0.3f;
  static constexpr engine::Vector3 kPieceOffset{-4.8f, -4.1f, 0};

  // --- set by the scene ---
  Template mSingleSlicePizzaGO, mDoubleSlicePizzaGO, mWormTemplate;
  engine::Handle<engine::GameObject> mPlateImage;

  void GenerateNextItemInEmptySlot(SHPlatePosition emptyPlate);
  void GenerateWorm(SHPlatePosition emptyPlate);
  void GeneratePizzaSlice(SHPlatePosition emptyPlate);
  engine::Handle<engine::GameObject> InstaniatePizzaSlice(SHPlatePosition platePosition, int32_t sliceId);
  const Template& GetCorrespondingTemplateFor(int32_t sliceId);
  static void ShowPizzaSpawnAnim(engine::GameObject& item);

 private:
  engine::Handle<SHSpawnItem> Make(const Template& from);

  SHPlatePosition mPlatePosition = SHPlatePosition::eLeftPlate;
  const Template* mCurrentPizzaSliceGO = nullptr;
};

}  // namespace jollivo::slicehaul

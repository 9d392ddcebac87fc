/*
 * Turns a request for an empty generator plate into a worm or a pizza piece. Both ways run through
 * Make, then initialise the item with its id, position and type, and finally record it in the game
 * manager. A failed Make ends the request before the record, so the record holds only items that
 * were really made.
 */
#include "games/mini/slicehaul/SHItemGenerator.h"

#include <string>

#include "engine/Log.h"
#include "engine/anim/Actions.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "games/mini/slicehaul/SHWormGenerator.h"
#include "framework/QBDebug.h"

namespace jollivo::slicehaul {

using engine::GameObject;
using engine::Handle;

const char* PlatePositionName(SHPlatePosition position) {
  switch (position) {
    case SHPlatePosition::eMiddlePlate: return "eMiddlePlate";
    case SHPlatePosition::eRightPlate: return "eRightPlate";
    default: return "eLeftPlate";
  }
}

// Answers null when the template or picture is missing or the template makes nothing, so callers
// must test the result. Position and scale are reset here; a piece then gets its own offset and
// starting scale on top.
Handle<SHSpawnItem> SHItemGenerator::Make(const Template& from) {
  if (!from || !mPlateImage) {
    vintor::QBDebug::LogError("Slicehaul: a generator plate lacks its item template or picture");
    return nullptr;
  }
  Handle<SHSpawnItem> item = from(*mPlateImage);
  if (!item) return nullptr;
  item->transform().setLocalPosition({0, 0, 0});
  item->transform().setLocalScale({1, 1, 1});
  item->gameObject().setActive(true);
  return item;
}

void SHItemGenerator::GenerateNextItemInEmptySlot(SHPlatePosition emptyPlate) {
  if (SHWormGenerator::Instance().CheckCanGenerateWorm()) GenerateWorm(emptyPlate);
  else GeneratePizzaSlice(emptyPlate);
}

// The worm plan is told of the worm only after it has been made and initialised, so a failed
// attempt leaves StoreWormDataAndIncrementWormIndex uncalled.
void SHItemGenerator::GenerateWorm(SHPlatePosition emptyPlate) {
  SHWormGenerator& worms = SHWormGenerator::Instance();
  const std::string id = worms.GetWormToBeSpawned();
  mPlatePosition = emptyPlate;
  Handle<SHSpawnItem> worm = Make(mWormTemplate);
  if (!worm) return;
  worm->InitializeSpawnItem(id, emptyPlate, SHSpawnItemType::eWorm);
  Handle<GameObject> object(&worm->gameObject());
  worms.StoreWormDataAndIncrementWormIndex(object);
  SHGameManager::Instance().StoreReferenceForGeneratedItems(emptyPlate, id, object);
}

void SHItemGenerator::GeneratePizzaSlice(SHPlatePosition emptyPlate) {
  const int32_t sliceId = SHGameManager::Instance().GetAvaiablePizzaSlicePatterns();
  Handle<GameObject> item = InstaniatePizzaSlice(emptyPlate, sliceId);
  if (item) SHGameManager::Instance().StoreReferenceForGeneratedItems(emptyPlate, std::to_string(sliceId), item);
}

Handle<GameObject> SHItemGenerator::InstaniatePizzaSlice(SHPlatePosition platePosition, int32_t sliceId) {
  mPlatePosition = platePosition;
  SHGameManager::Instance().IncremenetPizzaSliceGeneratedCount();
  Handle<SHSpawnItem> item = Make(GetCorrespondingTemplateFor(sliceId));
  if (!item) return nullptr;
  item->transform().setLocalPosition(kPieceOffset);
  ShowPizzaSpawnAnim(item->gameObject());
  item->InitializeSpawnItem(std::to_string(sliceId), mPlatePosition, SHSpawnItemType::ePizzaSlice);
  return Handle<GameObject>(&item->gameObject());
}

// The number of digits decides the template: id 3 is one slice, id 34 covers slots 3 and 4 and
// takes the double one.
const SHItemGenerator::Template& SHItemGenerator::GetCorrespondingTemplateFor(int32_t sliceId) {
  mCurrentPizzaSliceGO = std::to_string(sliceId).size() == 2 ? &mDoubleSlicePizzaGO : &mSingleSlicePizzaGO;
  return *mCurrentPizzaSliceGO;
}

void SHItemGenerator::ShowPizzaSpawnAnim(GameObject& item) {
  item.transform().setLocalScale({0, 0, 0});
  // The piece may be destroyed during the first pop, so the callback holds a handle and tests it
  // before scaling again.
  Handle<GameObject> object(&item);
  engine::anim::scale(item.transform(), 1.0f, kPop).onComplete([object] {
    if (object) engine::anim::scale(object->transform(), SHGameConstants::kSpawnItemDefaultScale, kPop);
  });
}

}  // namespace jollivo::slicehaul

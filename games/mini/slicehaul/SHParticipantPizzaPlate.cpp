/*
 * Keeps one participant's plate: a sorted list of free slot numbers, and the slice pictures that
 * show which slots are filled. A placed piece takes slots from the list; emptying it scores a
 * pizza, frees all slots again and starts the box animation, whose end callbacks clear the
 * pictures and bring the box back. A worm works the other way, hiding slices and giving their
 * slots back, or waiting until there is something to eat. Slot numbers start at 1 while pictures
 * and children are indexed from 0, so slot 3 is index 2.
 */
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/anim/Actions.h"
#include "engine/math/Quaternion.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHEventManager.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHGamePlayController.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "games/mini/slicehaul/SHWormGenerator.h"

namespace jollivo::slicehaul {

using common::JVGamePlayMode;
using common::JVParticipantType;
using engine::GameObject;
using engine::Handle;

// Operations are registered under their text names; PlacePizzaSliceInPlate invokes the hint by the
// same string, so the two must be changed together.
void SHParticipantPizzaPlate::Awake() {
  registerOperation("ShowPizzaPlaceHolderAnim", &SHParticipantPizzaPlate::ShowPizzaPlaceHolderAnim);
  registerOperation("OnCompleteOfPizzaBoxSlideOutAnim", &SHParticipantPizzaPlate::OnCompleteOfPizzaBoxSlideOutAnim);
  registerOperation("OnCompleteOfPizzaBoxSlideInAnim", &SHParticipantPizzaPlate::OnCompleteOfPizzaBoxSlideInAnim);
}

void SHParticipantPizzaPlate::OnEnable() {
  stopHint_.Add(SHEventManager::Instance().StopPizzaPlaceHolderTutoAnim, [this] { StopPizzaPlaceHolderTutoAnim(); });
}

void SHParticipantPizzaPlate::OnDisable() { stopHint_.Remove(); }

void SHParticipantPizzaPlate::Start() { mGamePlayController = SHGamePlayController::FindByTag(); }

int32_t SHParticipantPizzaPlate::SlotCount() const { return SHConfigManager::Instance().GetTotalPizzaSliceCount(); }

// Between two people both sides count; against the bot only the ePlayer side does.
bool SHParticipantPizzaPlate::CountsForHuman() const {
  return SHGameManager::Instance().GetCurrentGamePlayMode() == JVGamePlayMode::ePlayerVsPlayer ||
         mParticipantType == JVParticipantType::ePlayer;
}

void SHParticipantPizzaPlate::FreeEverySlot() {
  mVacantPizzaSlots.clear();
  for (int32_t slot = 1; slot <= SlotCount(); ++slot) mVacantPizzaSlots.push_back(slot);
}

// Must run before the plate is used, as it fills the free list; until then the list is empty and
// no piece fits. The half turn for the opponent changes only how the plate looks: slot numbers and
// child order stay the same.
void SHParticipantPizzaPlate::InitializePlateDetails(SHPlatePosition platePosition, JVParticipantType participantType) {
  mPlatePosition = platePosition;
  mParticipantType = participantType;
  gameObject().setName(std::string(PlatePositionName(platePosition)) +
                       (participantType == JVParticipantType::ePlayer ? "--ePlayer" : "--eOpponent"));
  const engine::Color tint =
      participantType == JVParticipantType::ePlayer ? SHGameConstants::kPlayerPlateColor : SHGameConstants::kOpponentPlateColor;
  for (const auto* sprite : {&mParticipantOpenPlateColor, &mParticipantClosePlateColor})
    if (*sprite) (*sprite)->setColor(tint);
  FreeEverySlot();
  if (participantType == JVParticipantType::eOpponent)
    for (const auto* object : {&mPizzaPlate, &mTutoPizzaHolder})
      if (*object) (*object)->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  if (mPizzaBoxAnimator) mPizzaBoxAnimator->setTrigger(kAppearTrigger);
}

// The list has to stay sorted, because GetRequiredPizzaSliceCombinations compares neighbours and
// the two ends. Duplicates are not filtered here, so the caller checks first that the slot is not
// yet listed.
void SHParticipantPizzaPlate::AddVacantPizzaSlotsToList(int32_t slotId) {
  mVacantPizzaSlots.push_back(slotId);
  std::sort(mVacantPizzaSlots.begin(), mVacantPizzaSlots.end());
}

// Each digit of the id is a slot that must be free: 34 needs both 3 and 4. This reading by digits
// requires slot numbers of at most 9. An id without digits, 0 or below, passes, since all_of over
// nothing is true.
bool SHParticipantPizzaPlate::CheckCanPlacePizza(int32_t pizzaId) const {
  const std::vector<int32_t> digits = SHGameManager::GetIndividualNumbersInSliceId(pizzaId);
  return std::all_of(digits.begin(), digits.end(), [this](int32_t d) {
    return std::find(mVacantPizzaSlots.begin(), mVacantPizzaSlots.end(), d) != mVacantPizzaSlots.end();
  });
}

// Lists the ids that would fit now: each free slot alone, then each free pair of neighbours. With
// 6 slots and 1, 2, 4, 6 free, the result is 1, 2, 4, 6, 12, 61.
std::vector<int32_t> SHParticipantPizzaPlate::GetRequiredPizzaSliceCombinations() const {
  const std::vector<int32_t>& v = mVacantPizzaSlots;
  const int32_t n = SlotCount();
  std::vector<int32_t> result = v;
  auto pair = [](int32_t first, int32_t second) { return std::stoi(std::to_string(first) + std::to_string(second)); };
  for (size_t k = 0; k < v.size(); ++k) {
    if (k + 1 < v.size()) {
      // The plate is round, so the last slot also neighbours the first. The test on the final
      // entry holds only when slot 1 and slot n are both free, and the pair is written last slot
      // first, as in 61.
      if (v[k + 1] - v[k] == 1) result.push_back(pair(v[k], v[k + 1]));
    } else if (v[k] - v[0] + 1 == n) {
      result.push_back(pair(v[k], v[0]));
    }
  }
  return result;
}

void SHParticipantPizzaPlate::ShowSelectDeselectPlateAnim(bool isPlateSelected) {
  if (!mOpenPlateHolder) return;
  const float s = isPlateSelected ? kSelectedScale : 1;
  mOpenPlateHolder->transform().setLocalScale({s, s, 1});
}

void SHParticipantPizzaPlate::CleanUpThePlateOnPizzaComplete() {
  if (!mPizzaPlate) return;
  for (int i = 0; i < mPizzaPlate->transform().childCount(); ++i)
    mPizzaPlate->transform().child(i)->gameObject().setActive(false);
}

// The dragged object is not kept on the plate: the plate switches on its own slice pictures for
// the id's digits and destroys the object.
void SHParticipantPizzaPlate::PlacePizzaSliceInPlate(GameObject& pizzaSliceObject, int32_t sliceId) {
  for (int32_t d : SHGameManager::GetIndividualNumbersInSliceId(sliceId))
    if (d >= 1 && size_t(d) <= mPizzaSlices.size() && mPizzaSlices[size_t(d - 1)]) mPizzaSlices[size_t(d - 1)]->setActive(true);
  ShowSelectDeselectPlateAnim(false);
  UpdateVacantPizzaSlots(sliceId);
  // A worm that found the plate empty is still waiting; it bites only now, after the new slice is
  // shown and its slots are taken.
  if (mPresentWormIdInPlate) ConsumePizzaByWorm();
  engine::destroy(pizzaSliceObject);
  SHGameManager::Instance().SetAnalyticsData(mParticipantType == JVParticipantType::ePlayer
                                                 ? SHAnalyticsEventKeys::ePizzaSliceDraggedForPlayer
                                                 : SHAnalyticsEventKeys::ePizzaSliceDraggedForOpponent,
                                             1);
  invoke("ShowPizzaPlaceHolderAnim", kPlaceHolderDelay);
}

// An empty list means the pizza is complete. The slots are freed at once, while the old slices
// stay visible until the slide-out callback, so list and pictures differ for that time;
// mIsPizzaPlateAnimating marks it and is cleared when the box has slid back in.
void SHParticipantPizzaPlate::UpdateVacantPizzaSlots(int32_t pizzaId) {
  for (int32_t d : SHGameManager::GetIndividualNumbersInSliceId(pizzaId)) std::erase(mVacantPizzaSlots, d);
  if (!mVacantPizzaSlots.empty()) return;
  SHGameManager& game = SHGameManager::Instance();
  mIsPizzaPlateAnimating = true;
  game.SetAnalyticsData(mParticipantType == JVParticipantType::ePlayer ? SHAnalyticsEventKeys::ePizzaCompletionForPlayer
                                                                        : SHAnalyticsEventKeys::ePizzaCompletionForOpponent,
                        1);
  game.IncrementScore(mParticipantType);
  if (CountsForHuman()) SHGameManager::Instance().SetHasCompletedAtleastOnePizza(true);
  if (mPizzaBoxAnimator) mPizzaBoxAnimator->setTrigger(kDisappearTrigger);
  FreeEverySlot();
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  sounds.PlayAudioClip(sounds.mCorrectClip);
}

// The pictures are cleared only while the box is out of view. Once the game is over the box does
// not return, and mIsPizzaPlateAnimating stays set.
void SHParticipantPizzaPlate::OnCompleteOfPizzaBoxSlideOutAnim() {
  if (SHGameManager::Instance().GetGameState() == common::JVGameState::eGameOver) return;
  CleanUpThePlateOnPizzaComplete();
  if (mPizzaBoxAnimator) mPizzaBoxAnimator->setTrigger(kAppearTrigger);
}

void SHParticipantPizzaPlate::OnCompleteOfPizzaBoxSlideInAnim() { mIsPizzaPlateAnimating = false; }

void SHParticipantPizzaPlate::ConsumePizzaByWorm() {
  if (!mPizzaPlate || !mPresentWormIdInPlate) return;
  // Child i is the picture of slot i + 1. The count is capped at the slot number because
  // PlaceWormInPlate puts the worm under the same parent, and it must not be taken for a slice.
  const int32_t n = std::min(SlotCount(), int32_t(mPizzaPlate->transform().childCount()));
  std::vector<Handle<GameObject>> shown;
  for (int32_t i = 0; i < n; ++i) {
    GameObject& slice = mPizzaPlate->transform().child(i)->gameObject();
    if (slice.activeSelf()) shown.emplace_back(&slice);
  }
  const int32_t damage = SHConfigManager::Instance().GetDamageCountFor(*mPresentWormIdInPlate);
  // With nothing to eat the worm's id is kept, which is what makes it wait for the next placed
  // piece.
  if (damage <= 0 || shown.empty()) return;
  // Slices go in child order, lowest slot first, and never more than are shown: with 2, 4 and 5
  // filled, a damage of 2 takes 2 and 4.
  shown.resize(std::min(shown.size(), size_t(damage)));
  // Cleared before the animation so that a piece placed meanwhile cannot start a second bite by
  // the same worm. The plate may also accept another worm from here on, which is why the callback
  // holds its own handle to this one.
  mPresentWormIdInPlate.reset();
  mIsShowingWormBiteAnimation = true;
  Handle<SHSpawnItem> worm = mPresentWormGOInPlate ? mPresentWormGOInPlate->getComponent<SHSpawnItem>() : Handle<SHSpawnItem>();
  // The bite ends later, when a replay may have destroyed the plate, so the callback goes through
  // a handle and gives up if it is empty.
  Handle<SHParticipantPizzaPlate> self(this);
  Handle<GameObject> wormObject = mPresentWormGOInPlate;
  auto bitten = [self, shown, wormObject](bool) {
    if (!self) return;
    for (const Handle<GameObject>& slice : shown)
      if (slice) slice->setActive(false);
    if (wormObject) engine::destroy(*wormObject, kWormLifeAfterBite);
    const int32_t count = self->SlotCount();
    // Free slots are worked out from the pictures: a hidden slice whose slot is not yet listed is
    // added. In the example above 1, 3, 6 becomes 1, 2, 3, 4, 6.
    for (int32_t i = 0; self->mPizzaPlate && i < std::min(count, int32_t(self->mPizzaPlate->transform().childCount())); ++i) {
      const int32_t slot = i + 1;
      const bool free = std::find(self->mVacantPizzaSlots.begin(), self->mVacantPizzaSlots.end(), slot) != self->mVacantPizzaSlots.end();
      if (!self->mPizzaPlate->transform().child(i)->gameObject().activeSelf() && !free) self->AddVacantPizzaSlotsToList(slot);
    }
    if (self->mVacantPizzaSlots.size() == 4) self->StopPizzaPlaceHolderTutoAnim();
    self->mIsShowingWormBiteAnimation = false;
  };
  // Without a spawn item component there is nothing to animate, and the bite takes effect at once.
  if (worm) worm->ShowWormBiteAnimation(bitten);
  else bitten(true);
}

// Only a waiting worm blocks the plate. A second one is sent back, and no refill is requested,
// since its generator plate has not lost its item.
void SHParticipantPizzaPlate::PlaceWormInPlate(SHSpawnItem& spawnItem) {
  if (mPresentWormIdInPlate) {
    spawnItem.SetBackToInitialPos(nullptr);
    return;
  }
  // Both the id and the object must be stored before ConsumePizzaByWorm, which reads them to find
  // the damage and the animation.
  mPresentWormIdInPlate = spawnItem.GetSpawnItemId();
  mPresentWormGOInPlate = Handle<GameObject>(&spawnItem.gameObject());
  ConsumePizzaByWorm();
  ShowSelectDeselectPlateAnim(false);
  if (mPizzaPlate) {
    // The parent is changed first because the position and scale set next are relative to it.
    spawnItem.transform().setParent(&mPizzaPlate->transform());
    if (spawnItem.transform().childCount() > 0) spawnItem.transform().child(0)->setLocalPosition({0, 0, 0});
    spawnItem.transform().setLocalPosition({0, 0, 0});
    spawnItem.transform().setLocalScale({kWormScale, kWormScale, kWormScale});
  }
  SHGameManager::Instance().SetAnalyticsData(mParticipantType == JVParticipantType::ePlayer ? SHAnalyticsEventKeys::eWormInPlayerPlate
                                                                                            : SHAnalyticsEventKeys::eWormInOpponentPlate,
                                             1);
  SHEventManager::Instance().TriggerGenerateNewItemInEmptySlot(spawnItem.GetGeneratedPizzaPlatePos());
  if (SHWormGenerator::Exists()) SHWormGenerator::Instance().ResetCurrentSpawnedWorm();
}

std::vector<Handle<engine::ui::Sprite>> SHParticipantPizzaPlate::HintPictures() const {
  std::vector<Handle<engine::ui::Sprite>> pictures;
  if (!mTutoPizzaHolder) return pictures;
  for (int i = 0; i < mTutoPizzaHolder->transform().childCount(); ++i)
    if (Handle<engine::ui::Sprite> s = mTutoPizzaHolder->transform().child(i)->gameObject().getComponent<engine::ui::Sprite>())
      pictures.push_back(s);
  return pictures;
}

// Shown only before the first pizza and started once per plate. Against the bot only the player's
// score counts, so with the bot at 2 and the player at 0 the hint still appears; between two
// people a pizza on either side rules it out.
void SHParticipantPizzaPlate::ShowPizzaPlaceHolderAnim() {
  SHGameManager& game = SHGameManager::Instance();
  const int32_t s = game.IsBotMatch() ? game.mPlayerScore : game.mPlayerScore + game.mOpponentScore;
  if (s != 0 || mHasStartedPlaceHolderTuto) return;
  mHasStartedPlaceHolderTuto = true;
  game.SetHasLoggedPizzaOverlayShownFTUEEvent(true);
  if (!CountsForHuman()) return;
  for (const Handle<engine::ui::Sprite>& picture : HintPictures()) {
    picture->gameObject().setActive(true);
    picture->setColor({1, 1, 1, kHintAlpha});
    // The fade repeats without end, so it runs until StopPizzaPlaceHolderTutoAnim kills it.
    engine::anim::fade(*picture, kHintPeakAlpha, kHintBlink).setLoops(-1, engine::anim::LoopType::PingPong);
  }
}

// The stop event reaches each enabled plate, and those that never started the hint ignore it. The
// started flag is left set, so the hint does not come back on this plate.
void SHParticipantPizzaPlate::StopPizzaPlaceHolderTutoAnim() {
  if (!mHasStartedPlaceHolderTuto) return;
  SHGameManager::Instance().SetHasLoggedPizzaOverlayDismisedFTUEEvent(true);
  for (const Handle<engine::ui::Sprite>& picture : HintPictures()) {
    engine::anim::killByTarget(*picture);
    picture->gameObject().setActive(false);
  }
}

}  // namespace jollivo::slicehaul

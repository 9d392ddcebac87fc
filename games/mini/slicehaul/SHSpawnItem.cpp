/*
 * Carries an item through pick-up, dragging, placement and return. InitializeSpawnItem records its
 * home, trigger callbacks choose the target plate, and both a finger's release and the end of the
 * bot's glide lead to PlaceSpawnItemInPlate. That step either hands the item to the plate or calls
 * SetBackToInitialPos, which undoes the drag and glides the item home. These paths share the flags
 * for finger, bot and placed item, which decide which callbacks may still act.
 */
#include "games/mini/slicehaul/SHSpawnItem.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/anim/Actions.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/EventSystem.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/slicehaul/SHEventManager.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHGamePlayController.h"
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"

namespace jollivo::slicehaul {

using common::JVGamePlayMode;
using common::JVParticipantType;
using engine::GameObject;
using engine::Handle;

namespace {

common::JVSoundManager& Sounds() { return common::JVSoundManager::Instance(); }

}  // namespace

void SHSpawnItem::OnEnable() {
  paused_.Add(common::GamesCommonEventHandler::Instance().PauseButtonClickEvent, [this] { OnGamePaused(); });
}

void SHSpawnItem::OnDisable() { paused_.Remove(); }

void SHSpawnItem::Start() { Controller(); }

// Looks the controller up by tag on first use and again whenever the handle is empty, so callers
// must be ready for null.
SHGamePlayController* SHSpawnItem::Controller() {
  if (!mGamePlayController) mGamePlayController = SHGamePlayController::FindByTag();
  return mGamePlayController.get();
}

bool SHSpawnItem::CanDragPizza() const {
  SHGamePlayController* controller = const_cast<SHSpawnItem*>(this)->Controller();
  return controller && controller->CanDragPizza();
}

SHParticipantPizzaPlate* SHSpawnItem::Target() const { return mItemCurrentlyPlacedIn.get(); }

// A pair is turned like the first slot in its id, so "41" gets the 90 degrees of "4". Each slot
// adds -90, which takes slot 4 to -270, the same turn as 90. Ids outside the list, worm ids such
// as "w_1" among them, get 0 or 180 at random, so two calls may differ.
float SHSpawnItem::GetRotationforPizzaSlice(const std::string& itemId) {
  if (itemId == "1" || itemId == "12") return 0;
  if (itemId == "2" || itemId == "23") return -90;
  if (itemId == "3" || itemId == "34") return 180;
  if (itemId == "4" || itemId == "41") return 90;
  return engine::Random::range(0, 2) == 0 ? 180 : 0;
}

// Id "w_1" picks entry 1 and every other id entry 0; a list too short for the index gives null
// instead of reading past its end.
std::shared_ptr<const engine::anim::SkeletonData> SHSpawnItem::GetSkeletonDataAssetForWorm(const std::string& wormId) const {
  const size_t index = wormId == "w_1" ? 1 : 0;
  return index < mWormSkeletonDataAsset.size() ? mWormSkeletonDataAsset[index] : nullptr;
}

void SHSpawnItem::LoadWormSkeletonAnimations() {
  if (!mWormAnimation) return;
  mWormAnimation->setSkeletonData(GetSkeletonDataAssetForWorm(mItemId));
  mWormAnimation->initialize();
  mWormAnimation->setAnimation(0, SHGameConstants::kWormIdleState, true);
}

// Call this with the item already lying in its generator plate: its current parent and local
// position become the home that a return glides to. The id is stored first because the worm's
// skeleton is chosen from it.
void SHSpawnItem::InitializeSpawnItem(const std::string& itemId, SHPlatePosition platePos, SHSpawnItemType itemType) {
  mItemId = itemId;
  if (itemType == SHSpawnItemType::eWorm) LoadWormSkeletonAnimations();
  gameObject().setName("pizza_slice_" + itemId + "_" + PlatePositionName(platePos));
  mGeneratedPlatePosition = platePos;
  mSpawnItemType = itemType;
  mInitialItemPos = transform().localPosition();
  mOriginalParentEle = transform().parent();
  transform().setLocalRotation(engine::Quaternion::euler({0, 0, GetRotationforPizzaSlice(itemId)}));
  AddDragListensers();
}

// Removing first keeps a single set of handlers when a return calls this while the old ones are
// still attached, as after a pause.
void SHSpawnItem::AddDragListensers() {
  RemoveAllDragListeners();
  if (!mItemImage) return;
  engine::ui::EventListener& listener = engine::ui::EventListener::get(*mItemImage);
  dragStartId_ = listener.onDragStart.add([this](GameObject&) { OnDragStart(); });
  dragId_ = listener.onDrag.add([this](GameObject&, engine::Vector2) { OnDrag(); });
  dragEndId_ = listener.onDragEnd.add([this](GameObject&) { OnDragEnd(); });
}

void SHSpawnItem::RemoveAllDragListeners() {
  if (!mItemImage) return;
  engine::Handle<engine::ui::EventListener> listener = mItemImage->getComponent<engine::ui::EventListener>();
  if (!listener) return;
  listener->onDragStart.remove(dragStartId_);
  listener->onDrag.remove(dragId_);
  listener->onDragEnd.remove(dragEndId_);
  dragStartId_ = dragId_ = dragEndId_ = 0;
}

void SHSpawnItem::SetSpriteDepths(int depth) {
  for (const Handle<engine::ui::Sprite>& sprite : mSpawnItemSprites)
    if (sprite) sprite->setDepth(depth);
}

void SHSpawnItem::SetImageScale(float scale) {
  if (mItemImage) mItemImage->transform().setLocalScale({scale, scale, 1});
}

void SHSpawnItem::EnableDisableColliders(bool shouldEnable) {
  for (const Handle<engine::BoxCollider2D>& box : gameObject().getComponents<engine::BoxCollider2D>()) box->setEnabled(shouldEnable);
  if (mItemImage)
    for (const Handle<engine::BoxCollider>& box : mItemImage->getComponents<engine::BoxCollider>()) box->setEnabled(shouldEnable);
}

void SHSpawnItem::OnDragStart() {
  if (mIsItemBeingDraggedByBot) return;
  if (engine::Input::pointerCount() > SHGameManager::Instance().GetTotalInputTouchPossible() || mIsItemBeingDragged ||
      !CanDragPizza())
    return;
  mIsItemBeingDragged = true;
  SetImageScale(kDraggedScale);
  SetSpriteDepths(kDraggedDepth);
}

void SHSpawnItem::OnDrag() {
  if (mIsItemBeingDraggedByBot || !mIsItemBeingDragged || !CanDragPizza()) return;
  SHGamePlayController* controller = Controller();
  engine::Camera* camera = controller ? controller->GetUICameraRef() : nullptr;
  const std::optional<engine::Vector3> pointer = engine::ui::EventSystem::get().pointerWorldPoint();
  if (!camera || !pointer) return;
  const float depth = mItemImage ? mItemImage->transform().position().z : transform().position().z;
  const engine::Vector3 viewport = camera->worldToViewportPoint({pointer->x, pointer->y, depth});
  // Viewport coordinates run from 0 to 1 across the screen with both edges included, so x = 1 may
  // stay and x = 1.02 sends the item home.
  if (!isWithinBounds(viewport.x) || !isWithinBounds(viewport.y)) return SetBackToInitialPos(nullptr);
  const engine::Vector3 world = camera->viewportToWorldPoint(viewport);
  transform().setPosition({world.x, world.y, transform().position().z});
}

void SHSpawnItem::OnDragEnd() {
  if (mIsItemBeingDraggedByBot) return;
  SetSpriteDepths(mSpawnItemType == SHSpawnItemType::eWorm ? kRestingWormDepth : kRestingPieceDepth);
  if (!mIsItemBeingDragged || !CanDragPizza()) return;
  SetImageScale(1);
  if (SHParticipantPizzaPlate* target = Target()) PlaceSpawnItemInPlate(target->gameObject(), false);
  else SetBackToInitialPos(nullptr);
}

void SHSpawnItem::TakeTarget(engine::Collider2D& other) {
  if (mItemCurrentlyPlacedIn || !other.gameObject().compareTag(SHGameConstants::kParticipantPlateTag)) return;
  mItemCurrentlyPlacedIn = other.gameObject().getComponent<SHParticipantPizzaPlate>();
  if (mItemCurrentlyPlacedIn) mItemCurrentlyPlacedIn->ShowSelectDeselectPlateAnim(true);
}

void SHSpawnItem::OnTriggerEnter2D(engine::Collider2D& other) { TakeTarget(other); }

// Stay events matter when two plates overlap the item: the second plate's enter event is ignored
// while the first is the target, so once the item leaves the first, a stay event selects the
// second.
void SHSpawnItem::OnTriggerStay2D(engine::Collider2D& other) { TakeTarget(other); }

void SHSpawnItem::OnTriggerExit2D(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(SHGameConstants::kParticipantPlateTag) || !mItemCurrentlyPlacedIn) return;
  if (&mItemCurrentlyPlacedIn->gameObject() != &other.gameObject()) return;
  mItemCurrentlyPlacedIn->ShowSelectDeselectPlateAnim(false);
  mItemCurrentlyPlacedIn = nullptr;
}

bool SHSpawnItem::CanPlacePizzaByParticipantIn(bool isPlacedByBot, const SHParticipantPizzaPlate& plate) const {
  return SHGameManager::Instance().GetCurrentGamePlayMode() != JVGamePlayMode::ePlayerVsBot || isPlacedByBot ||
         plate.GetParticipantType() != JVParticipantType::eOpponent || mSpawnItemType == SHSpawnItemType::eWorm;
}

// The listeners go first so that a placed item cannot be dragged again; a refusal goes through
// SetBackToInitialPos, which attaches them again. The checks that can refuse come before the item
// is marked as placed or its generator record is cleared, so a refused item has nothing of that to
// undo.
void SHSpawnItem::PlaceSpawnItemInPlate(GameObject& parentPlate, bool isPlacedByBot) {
  RemoveAllDragListeners();
  Handle<SHParticipantPizzaPlate> plate = parentPlate.getComponent<SHParticipantPizzaPlate>();
  if (!plate || plate->IsPizzaPlateInAnimationMode() || !CanPlacePizzaByParticipantIn(isPlacedByBot, *plate))
    return SetBackToInitialPos(plate.get());
  SHGameManager& game = SHGameManager::Instance();
  SHEventManager& events = SHEventManager::Instance();
  if (mSpawnItemType == SHSpawnItemType::ePizzaSlice) {
    int32_t id = 0;
    // The plates' slot check reads the id as a 16-bit number.
    if (!SHGameManager::ReadPieceId(mItemId, id) || !plate->CheckCanPlacePizza(int16_t(id))) return SetBackToInitialPos(plate.get());
    Sounds().PlayAudioClip(Sounds().mButtonClickClip);
    // Between two people a piece on either side counts; otherwise only one on the player's plate
    // does. The first that counts stops the arrow hint, and the flag keeps later pieces from doing
    // so again.
    const bool counts = game.GetCurrentGamePlayMode() == JVGamePlayMode::ePlayerVsPlayer ||
                        plate->GetParticipantType() == JVParticipantType::ePlayer;
    if (counts && !game.GetHasPlacedAtleastOneSlice()) {
      events.TriggerStopArrowDragAnimation();
      game.SetHasPlacedAtleastOneSlice(true);
    }
    EnableDisableColliders(false);
    mIsAlreadyPlacedInPlate = true;
    // Kept in a local so that the steps after the hand-over no longer read this item. The old
    // record is removed before a new item is requested for the same position.
    const SHPlatePosition from = mGeneratedPlatePosition;
    plate->PlacePizzaSliceInPlate(gameObject(), int16_t(id));
    game.RemoveGeneratedPizzaSliceOnPlacement(from);
    events.TriggerGenerateNewItemInEmptySlot(from);
    return;
  }
  if (!plate->CheckCanPlaceWorm()) return SetBackToInitialPos(nullptr);
  mIsAlreadyPlacedInPlate = true;
  Sounds().PlayAudioClip(Sounds().mButtonClickClip);
  game.RemoveGeneratedPizzaSliceOnPlacement(mGeneratedPlatePosition);
  if (mWormAnimation) mWormAnimation->sortingOrder = 1;
  EnableDisableColliders(false);
  plate->PlaceWormInPlate(*this);
}

// The parent is restored first because mInitialItemPos is local to it and the bot's glide puts the
// item under the plate. The boxes stay off until the glide ends, so plates passed on the way are
// not selected. The bot flag clears at once, but mIsItemBeingDragged, if set, stays so until the
// glide ends, which stops a new drag from starting midway.
void SHSpawnItem::SetBackToInitialPos(SHParticipantPizzaPlate* plate) {
  if (mOriginalParentEle) transform().setParent(mOriginalParentEle);
  const float s = SHGameConstants::kSpawnItemDefaultScale;
  transform().setLocalScale({s, s, 0});
  EnableDisableColliders(false);
  mIsItemBeingDraggedByBot = false;
  if (mItemCurrentlyPlacedIn) {
    mItemCurrentlyPlacedIn->ShowSelectDeselectPlateAnim(false);
    mItemCurrentlyPlacedIn = nullptr;
  }
  Sounds().PlayAudioClip(Sounds().mWrongClip);
  SetImageScale(1);
  Handle<SHSpawnItem> self(this);
  glide_.kill();
  glide_ = engine::anim::moveLocal(transform(), mInitialItemPos, kGlideBack).onComplete([self] {
    if (!self) return;
    self->EnableDisableColliders(true);
    self->mIsItemBeingDragged = false;
  });
  if (mWormAnimation) mWormAnimation->sortingOrder = 2;
  if (plate) plate->ShowSelectDeselectPlateAnim(false);
  AddDragListensers();
}

void SHSpawnItem::OnGamePaused() {
  if (mIsAlreadyPlacedInPlate) return;
  SetBackToInitialPos(nullptr);
}

// The callback gets true on both paths and, without a bite animation, runs before this call
// returns, so the caller must have its own state ready first.
void SHSpawnItem::ShowWormBiteAnimation(std::function<void(bool)> onBiteAnimComplete) {
  Sounds().PlayAudioClip(Sounds().mScurrierBiteClip, true);
  engine::anim::TrackEntry bite;
  if (mWormAnimation) {
    mWormAnimation->transform().setLocalScale({kBiteScale, kBiteScale, kBiteScale});
    bite = mWormAnimation->setAnimation(0, SHGameConstants::kWormBiteState, false);
  }
  // A worm without its figure bites at once rather than holding its plate for ever.
  if (!bite) return onBiteAnimComplete(true);
  bite.onComplete([done = std::move(onBiteAnimComplete)](engine::anim::TrackEntry) { done(true); });
}

// The item goes under the plate first, which makes local {0, 0, 0} the plate's origin and so the
// goal of the glide. Fingers are kept off only if SetIsItemBeingDraggedByBot(true) was called
// beforehand, as the flag is not set here.
void SHSpawnItem::ShowSpawnItemDragAnimByBot(GameObject& parentEle) {
  transform().setParent(&parentEle.transform());
  Handle<SHParticipantPizzaPlate> plate = parentEle.getComponent<SHParticipantPizzaPlate>();
  SHGamePlayController* controller = Controller();
  Handle<GameObject> hand = controller && plate ? controller->GetBotHandSceneObject(plate->GetPlatePosition()) : nullptr;
  if (hand) {
    hand->transform().setPosition(mItemImage ? mItemImage->transform().position() : transform().position());
    hand->setActive(true);
    if (Handle<engine::ui::Sprite> picture = hand->getComponent<engine::ui::Sprite>()) picture->setDepth(kBotHandDepth);
    // The hand's move takes 0.55 s but the item's 0.5 s, so the hand is hidden on the item's
    // arrival, just before its own move would end.
    engine::anim::move(hand->transform(), parentEle.transform().position(), kBotHandGlide);
  }
  Handle<SHSpawnItem> self(this);
  Handle<GameObject> target(&parentEle);
  glide_.kill();
  glide_ = engine::anim::moveLocal(transform(), {0, 0, 0}, kBotGlide).onComplete([self, hand, target] {
    if (hand) hand->setActive(false);
    if (self && target) self->PlaceSpawnItemInPlate(*target, true);
  });
}

}  // namespace jollivo::slicehaul

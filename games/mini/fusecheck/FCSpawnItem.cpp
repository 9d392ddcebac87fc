/*
 * Carries one gift or bomb from its locker to a side's area and turns that into a score. A press
 * stores the start point, drags measure from it, and contact with a named area picks the side and
 * starts the flight tween. When the flight completes, the score is updated, the shared burst is
 * shown and the object destroys itself. Initialize has to come first, because the kind it stores
 * chooses the picture, the sound, the score and the burst.
 */
#include "games/mini/fusecheck/FCSpawnItem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "engine/math/Quaternion.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/fusecheck/FCGameEventManager.h"
#include "games/mini/fusecheck/FCGameManager.h"

namespace jollivo::fusecheck {

using C = FCGameConstants;

namespace {

bool Playing() { return FCGameManager::Instance().GetGameState() == FCGameState::ePlaying; }

}  // namespace

void FCSpawnItem::OnEnable() {
  // The closure keeps a handle instead of a bare this, so a time-up call that comes after the item
  // is gone finds it empty and does nothing.
  engine::Handle<FCSpawnItem> self(this);
  timeUp_.Add(common::GamesCommonEventHandler::Instance().SessionTimerEndEvent, [self] {
    if (self) self->DestroySceneObject();
  });
}

void FCSpawnItem::OnDisable() { timeUp_.Remove(); }

void FCSpawnItem::Initialize(FCSpawnItems itemType, engine::Transform* lockerHolder) {
  mSpawnedItem = itemType;
  // Without a holder the handle stays empty, and MoveSpawnItemTo then leaves the item under its
  // present parent.
  mLockerHolder = lockerHolder ? engine::Handle<engine::GameObject>(&lockerHolder->gameObject())
                               : engine::Handle<engine::GameObject>();
  // FCUIManager reads this record on replay to say which item's hint must stop.
  FCGameManager::Instance().SetCurrentSpawnedItem(itemType);
  if (mAnimator) mAnimator->setTrigger(C::kIdleStateKey);
  AppearAnimation();
}

void FCSpawnItem::AppearAnimation() {
  if (mAnimator) mAnimator->setEnabled(false);
  if (!mSpawnItemImageCompo) return;
  engine::Transform& picture = mSpawnItemImageCompo->transform();
  // The enum value is the index into the two sprite names, so both orders must agree. Any other
  // kind, such as eNone, skips the lookup and keeps the sprite it has.
  if (mSpawnedItem == FCSpawnItems::eBomb || mSpawnedItem == FCSpawnItems::eGift)
    mSpawnItemImageCompo->setSpriteName(mSpawnItemSprites[static_cast<size_t>(mSpawnedItem)]);
  // A draw of 0 turns the picture by 180 degrees and a 1 leaves it upright. Gifts draw nothing
  // here, so under a fixed seed the later draws depend on how many bombs came before.
  if (mSpawnedItem == FCSpawnItems::eBomb)
    picture.setLocalRotation(engine::Quaternion::euler({0, 0, engine::Random::range(0, 2) == 0 ? 180.0f : 0.0f}));
  engine::anim::scale(picture, C::kPictureScale, C::kPictureSeconds);
}

SwipeDirection FCSpawnItem::GetDragDirection(engine::Vector2 direction) {
  // The comparison is strict, so a perfect diagonal counts as vertical: (0.5, 0.5) is Up and (0.5,
  // -0.5) is Down.
  if (std::fabs(direction.x) > std::fabs(direction.y))
    return direction.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return direction.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void FCSpawnItem::OnPress(bool pressed) {
  std::optional<engine::Vector3> at = engine::ui::EventSystem::get().pointerWorldPoint();
  // A release, or a press with no world point under it, clears the flag, and OnDrag then ignores
  // moves until the next good press.
  pressed_ = pressed && at;
  if (pressed_) pressedAt_ = *at;
}

// Looks for the box exactly two levels up, on the parent of the item's locker. If the parent, the
// row or the box is missing the answer is false, which OnDrag takes as outside the row.
bool FCSpawnItem::InsideLockerRow(engine::Vector3 world) const {
  const engine::Transform* locker = transform().parent();
  const engine::Transform* row = locker ? locker->parent() : nullptr;
  engine::Handle<engine::BoxCollider2D> box = row ? row->gameObject().getComponent<engine::BoxCollider2D>()
                                                  : engine::Handle<engine::BoxCollider2D>();
  return box && box->overlapPoint(world);
}

void FCSpawnItem::OnDrag(engine::Vector2) {
  if (!Playing() || !mCanDragSpawnItem || !pressed_) return;
  std::optional<engine::Vector3> at = engine::ui::EventSystem::get().pointerWorldPoint();
  if (!at) return;
  // The vector starts at the press, not at the last frame, so a small sideways wobble late in a
  // swipe doesn't change its direction. A finger 30 right and 200 up of the press gives Up; 200
  // right and 30 up gives Right and moves nothing.
  const engine::Vector2 drag{at->x - pressedAt_.x, at->y - pressedAt_.y};
  // GetDragDirection would call a zero vector Down, so it has to be dropped before that.
  if (drag.x == 0 && drag.y == 0) return;
  const SwipeDirection direction = GetDragDirection(drag.normalized());
  if (direction != SwipeDirection::Up && direction != SwipeDirection::Down) return;
  if (InsideLockerRow(*at)) return;
  transform().setPosition({at->x, at->y, transform().position().z});
}

void FCSpawnItem::OnTriggerEnter2D(engine::Collider2D& other) {
  if (mIsAlreadySwiped || !Playing()) return;
  mCanDragSpawnItem = false;
  const std::string& name = other.gameObject().name();
  FCParticipantType to = FCParticipantType::eNone;
  if (name == C::kOppoBoundaryName) to = FCParticipantType::eOpponent;
  if (name == C::kPlayerBoundaryName) to = FCParticipantType::ePlayer;
  if (to == FCParticipantType::eNone) return;
  // Set before the flight starts, because the flight itself carries the trigger into an area and a
  // further contact must not launch a second one.
  mIsAlreadySwiped = true;
  MoveSpawnItemTo(to);
}

void FCSpawnItem::MoveSpawnItemTo(FCParticipantType inParticipant) {
  if (!Playing()) return;
  if (mAnimator) mAnimator->setEnabled(false);
  FCGameManager::Instance().SetCurrentSwipeRegisteredFor(inParticipant);
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  // The clip follows the kind alone, not the side: a gift sent to the opponent still plays the
  // correct clip.
  sounds.PlayAudioClip(mSpawnedItem == FCSpawnItems::eGift ? sounds.mCorrectClip : sounds.mWrongClip);
  // Reparenting comes before the local position is read, since the target and the kept z both
  // belong to the new parent's space.
  if (mLockerHolder) transform().setParent(&mLockerHolder->transform(), true);
  const engine::Vector2 target =
      inParticipant == FCParticipantType::ePlayer ? C::kPlayerAreaTarget : C::kOpponentAreaTarget;
  const engine::Vector3 at = transform().localPosition();
  engine::Handle<FCSpawnItem> self(this);
  const FCSpawnItems kind = mSpawnedItem;
  engine::anim::Sequence flight = engine::anim::sequence();
  flight.append(engine::anim::moveLocal(transform(), {target.x, target.y, at.z}, C::kFlightSeconds))
      .join(engine::anim::rotateLocal(transform(), {0, 0, C::kFlightTurn}, C::kFlightSeconds));
  // DestroySceneObject finds the flight by this id. onStart uses only the copied kind, while
  // onComplete needs the item and so tests its handle first.
  flight.setId(C::kItemMoveTweenId)
      .onStart([kind] {
        if (FCScoreAndSpawnManager::Instance().GetTotalGameScore() <= C::kHintWhileScoreAtMost)
          FCGameEventManager::Instance().TriggerOnStopHintAnimationsEvent(kind);
      })
      .onComplete([self, inParticipant] {
        if (self) self->PlaySpawnItemConsumeAnimation(inParticipant);
      });
}

void FCSpawnItem::PlaySpawnItemConsumeAnimation(FCParticipantType inParticipant) {
  // The score comes before the lookup, so a missing animation player costs only the burst, not the
  // point.
  FCScoreAndSpawnManager::Instance().UpdateParticipantScore(inParticipant, mSpawnedItem);
  engine::Handle<engine::GameObject> player = engine::GameObject::find(C::kAnimationPlayerName);
  if (player && player->transform().childCount() > 0) {
    // The burst is the player's first child and is built inactive, so it is switched on before its
    // triggers are set. Moving the parent brings it to where the item stands.
    engine::GameObject& burst = player->transform().child(0)->gameObject();
    burst.setActive(true);
    player->transform().setPosition(transform().position());
    if (engine::Handle<engine::anim::Animator> animator = burst.getComponent<engine::anim::Animator>()) {
      animator->setTrigger(C::kIdleStateKey);
      animator->setTrigger(mSpawnedItem == FCSpawnItems::eGift ? C::kGiftShineStateKey : C::kBombBlastStateKey);
    }
  }
  DestroySceneObject();
}

void FCSpawnItem::DestroySceneObject() {
  // The tweens are stopped before the object goes, so that none of them keeps driving its
  // transform.
  engine::anim::killById(C::kItemMoveTweenId);
  engine::anim::killById(C::kItemScaleUpTweenId);
  engine::destroy(gameObject());
}

}  // namespace jollivo::fusecheck

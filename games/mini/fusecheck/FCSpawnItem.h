#pragma once
// The gift or bomb that a locker brings out: it follows a finger that swipes it up or down out
// of the locker row, is sent to the first area its trigger touches, flies there, scores and
// bursts on the shared animation player.
//
// Guarantees:
// - Drags move it only while the match plays and the item still follows: the drag's vector
//   (from where the press began) must point up or down, and the finger must be outside the
//   locker row's box; the item then sits under the finger. Sideways drags and drags inside
//   the row leave it where it is.
// - The first contact while the match plays stops it following; only an area's name sends
//   it, once (a later contact does nothing).
// - The flight of 0.1 s (with a turn to 340 degrees) goes in the parent of the locker row to
//   the area's anchored place; at its start, while at most one point was scored, the gift
//   hint is told to stop; at its end the point is scored and the burst shown.
// - At the session's end (and whenever it is destroyed) it kills the item tweens by id and
//   goes.
// - A bomb's picture is upside down with the chance 1/2, drawn from the engine's one random
//   source; a gift's never is.
// Main thread only.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

enum class SwipeDirection { Up, Down, Left, Right };

class FCSpawnItem : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  // In FCSpawnItems order: bomb, gift.
  std::array<std::string, 2> mSpawnItemSprites{"fc_bomb", "fc_gift"};
  engine::Handle<engine::ui::Sprite> mSpawnItemImageCompo;
  engine::Handle<engine::anim::Animator> mAnimator;
  FCSpawnItems mSpawnedItem = FCSpawnItems::eNone;
  engine::Handle<engine::GameObject> mLockerHolder;  // the flight parent
  bool mIsAlreadySwiped = false;
  bool mCanDragSpawnItem = true;

  void Initialize(FCSpawnItems itemType, engine::Transform* lockerHolder);
  void MoveSpawnItemTo(FCParticipantType inParticipant);
  void PlaySpawnItemConsumeAnimation(FCParticipantType inParticipant);
  void DestroySceneObject();

  // Sideways when |x| > |y|, else up for y > 0 and down otherwise.
  static SwipeDirection GetDragDirection(engine::Vector2 direction);

  void OnPress(bool pressed) override;
  void OnDrag(engine::Vector2 delta) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void AppearAnimation();
  bool InsideLockerRow(engine::Vector3 world) const;

  engine::Vector3 pressedAt_;
  bool pressed_ = false;
  common::HubSubscription<> timeUp_;
};

}  // namespace jollivo::fusecheck

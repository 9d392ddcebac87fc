/*
 * Animates one locker's doors and grows the item it brings out. A close chains into a delayed
 * opening from its completion callback, and the opening of the last locker raises the event that
 * leads to SpawnTheItem. The end of the item's growth sets the match playing, the state the next
 * close needs in order to reopen.
 */
#include "games/mini/fusecheck/FCLocker.h"

#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "games/mini/fusecheck/FCGameEventManager.h"
#include "games/mini/fusecheck/FCGameManager.h"
#include "games/mini/fusecheck/FCSpawnItem.h"

namespace jollivo::fusecheck {

using C = FCGameConstants;

void FCLocker::Initialize(int32_t id) {
  mLockerId = id;
  ShowLockerOpenAnimation(0);
}

void FCLocker::ScaleDoors(float to, float delay, std::function<void()> done) {
  engine::anim::Sequence doors = engine::anim::sequence();
  for (const engine::Handle<engine::GameObject>& door : {mDoorUpObject, mDoorDownObject}) {
    if (!door) continue;
    // Only the height changes; x and z are carried over so that a door keeps its own proportions.
    const engine::Vector3 scale = door->transform().localScale();
    doors.join(engine::anim::scale(door->transform(), engine::Vector3{scale.x, to, scale.z}, C::kDoorSeconds));
  }
  doors.setDelay(delay).setTarget(gameObject());
  doors.onComplete(std::move(done));
}

void FCLocker::ShowLockerOpenAnimation(float delay) {
  // The callback runs later, so it holds a handle and can tell when the locker has gone.
  engine::Handle<FCLocker> self(this);
  ScaleDoors(0, delay, [self] {
    if (!self) return;
    for (const auto& door : {self->mDoorUpObject, self->mDoorDownObject})
      if (door) door->setActive(false);
    // One locker speaks for the row; if all three did, a single opening would spawn three items.
    if (self->mLockerId == C::kLockerCount - 1) FCGameEventManager::Instance().TriggerOnLockerOpenEvent();
  });
}

void FCLocker::ShowLockerCloseAnimation() {
  // Opening hid the doors, so they are shown before they grow; otherwise the closing would not be
  // seen.
  for (const auto& door : {mDoorUpObject, mDoorDownObject})
    if (door) door->setActive(true);
  engine::Handle<FCLocker> self(this);
  // The state is read once the doors have shut, so a match that ends during those 0.2 s keeps them
  // shut.
  ScaleDoors(1, 0, [self] {
    if (self && FCGameManager::Instance().GetGameState() == FCGameState::ePlaying)
      self->ShowLockerOpenAnimation(C::kReopenDelay);
  });
}

void FCLocker::SpawnTheItem(FCSpawnItems item) {
  if (FCGameManager::Instance().GetGameState() == FCGameState::eGameOver || !mSpawnItemTemplate) return;
  // The template is kept hidden, so the copy waits hidden until its growth starts.
  engine::Handle<engine::GameObject> made = engine::instantiate(*mSpawnItemTemplate, &transform());
  made->setName(C::kSpawnItemName);
  made->transform().setLocalPosition({0, 0, 0});
  made->transform().setLocalScale({0, 0, 0});
  // The item is handed the locker's grandparent, the parent of the row holder, or null where the
  // locker has no holder.
  engine::Transform* holder = transform().parent();
  if (engine::Handle<FCSpawnItem> spawned = made->getComponent<FCSpawnItem>())
    spawned->Initialize(item, holder ? holder->parent() : nullptr);
  // Full size comes 0.6 s after the spawn, 0.1 s of delay and 0.5 s of growth, and play opens
  // then.
  engine::anim::scale(made->transform(), 1.0f, C::kItemGrowSeconds)
      .setDelay(C::kItemGrowDelay)
      .setId(C::kItemScaleUpTweenId)
      .setTarget(gameObject())
      .onStart([made] {
        if (!made) return;
        // An item still waiting hidden when the session ended is not heard by the end: it goes
        // now, without showing or reopening play.
        if (FCGameManager::Instance().GetGameState() == FCGameState::eGameOver)
          engine::destroy(made);
        else
          made->setActive(true);
      })
      .onComplete([] { FCGameManager::Instance().SetGameState(FCGameState::ePlaying); });
}

}  // namespace jollivo::fusecheck

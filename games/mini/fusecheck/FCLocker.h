#pragma once
// One of the three lockers of Fusecheck's row: an upper and a lower door whose vertical scale
// is 1 closed and 0 open, and the item it brings out.
//
// Guarantees:
// - Opening: after the delay both doors shrink together in 0.2 s and are then hidden; the
//   locker with id 2 (the last made, so the last to finish) raises OnLockerOpen.
// - Closing: both doors are shown and grow back in 0.2 s; while the match plays the locker
//   opens again 1 s later, and stays closed once it is over.
// - A spawn does nothing once the match is over; else the item, named "spawnItemInLocker",
//   waits hidden at scale 0 in the locker, shows and grows to 1 in 0.5 s after 0.1 s, and the
//   match plays from the end of that growth. An item whose growth would start after the match
//   ended goes without showing.
// Door and growth tweens belong to the locker, so they die with it. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

class FCLocker : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> mDoorUpObject, mDoorDownObject;
  engine::Handle<engine::GameObject> mSpawnItemTemplate;
  int32_t mLockerId = -1;

  // Sets the id and opens at once.
  void Initialize(int32_t id);
  void ShowLockerOpenAnimation(float delay);
  void ShowLockerCloseAnimation();
  void SpawnTheItem(FCSpawnItems item);

 private:
  void ScaleDoors(float to, float delay, std::function<void()> done);
};

}  // namespace jollivo::fusecheck

#pragma once
// The gift hint at the start of a Fusecheck match: 2 s in, the tutorial's first step is logged
// and a hand strokes from the locker row toward each player's own area in turn, the
// opponent's first, one 0.5-s stroke every 0.6 s while at most one point was scored. The first
// gift that sets off stops it; the second step is logged once, when the first was.
//
// Guarantees:
// - The routine runs on this component; starting it again stops the one held before, so one
//   hint runs at a time.
// - A stop for a bomb or for no item logs and sets the match playing but leaves the strokes
//   running.
// Main thread only.
#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

class FCHintManager : public engine::Behaviour {
 public:
  // Entry 0 is the hand of every stroke; entry 1 only marks where the opponent's start.
  std::array<engine::Handle<engine::GameObject>, 2> mHandGesture;
  engine::Vector3 mPlayerHandIntialPos, mOppoHandIntialPos;
  engine::RoutineHandle mGiftHintRoutine;
  bool mIsShowingHint = false;
  int32_t i = 0;  // strokes since the last stop

  engine::Routine ShowGiftHintAnimations();
  void CheckAndStarGiftHintAnimation();
  void StopHintAnimations(FCSpawnItems item);
  void ShowHandAnimForGift();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void LogStep(int step, const char* name);

  common::HubSubscription<FCSpawnItems> stop_;
};

}  // namespace jollivo::fusecheck

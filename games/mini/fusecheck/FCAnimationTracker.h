#pragma once
// Beside the animator of the animation player's burst: the blast and shine clips call its
// operations by name at their start and end; the end sends the animator back to idle.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/anim/Animator.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

class FCAnimationTracker : public engine::Behaviour {
 public:
  static constexpr const char* kOnComplete = "OnCompleteOfSpawnItemConsumeAnim";
  static constexpr const char* kOnStart = "OnStartOfSpawnItemConsumeAnim";

  void OnCompleteOfSpawnItemConsumeAnim() {
    if (engine::Handle<engine::anim::Animator> animator = getComponent<engine::anim::Animator>())
      animator->setTrigger(FCGameConstants::kIdleStateKey);
  }
  void OnStartOfSpawnItemConsumeAnim() {}

 protected:
  void Awake() override {
    registerOperation(kOnComplete, &FCAnimationTracker::OnCompleteOfSpawnItemConsumeAnim);
    registerOperation(kOnStart, &FCAnimationTracker::OnStartOfSpawnItemConsumeAnim);
  }
};

}  // namespace jollivo::fusecheck

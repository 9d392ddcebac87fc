#pragma once
// Slicehaul's drag tutorial and the fade-in of the score holders. 3 s into a match in which no
// counted piece has been placed the tutorial panel shows (the far side's arrows only between
// two people) and tutorial step 1 is logged; the first counted piece closes it and logs step
// 2. A replay hides it without logging. Once the six plates exist both score holders fade in
// over 0.3 s; a replay hides them.
// Main thread only; a scene component.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::slicehaul {

class SHAnimationController : public engine::Behaviour {
 public:
  static constexpr float kTutorialDelay = 3, kScoreFade = 0.3f;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> mTutorialPanel, mOpponentArrow;
  engine::Handle<engine::GameObject> mPlayerScoreHolder, mOpponentScoreHolder;

  // The drag tutorial routine; the round controller starts it at each match start.
  engine::Routine StartDragAnimation();
  void StopArrowDragAnimations();
  void OnReplayBtnClick();
  void ShowScoreAppearAnim();
  void HideScoreHolders();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool mIsGameReplayed = false;
  common::HubSubscription<> stop_, appear_, replay_;
};

}  // namespace jollivo::slicehaul

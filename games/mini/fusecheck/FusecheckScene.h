#pragma once
// The game's scene, built by code under its catalogue address (FCGamePlayController::
// kSceneName): a portrait UI root holding the opponent's area at the top and the player's at
// the bottom (trigger areas named as the game looks for them), the locker row between them
// with its box, the hidden locker and item templates, the animation player with its burst,
// the hint's hand and start marks, the score labels and avatar slots, the game's components;
// and the match shell with its session timer, which the tests of the rules leave out to play
// its part through the hub themselves.
//
// The item and the two areas are alone on their physics layer, which meets no other, so the
// item's trigger meets nothing but the areas while it follows a finger.
//
//   RegisterFusecheckScene();
//   engine::SceneManager::loadScene(FCGamePlayController::kSceneName);
// Main thread only.
#include <memory>

#include "engine/anim/Animator.h"

namespace jollivo::fusecheck {

inline constexpr int kBoardLayer = 20;
inline constexpr const char* kBoardLayerName = "FusecheckBoard";
// The board's places in the root, in UI units.
inline constexpr float kAreaY = 500, kAreaHeight = 280, kRowHeight = 300, kScreenWidth = 720;
inline constexpr float kItemSide = 140;

// The item's and the burst's animator controller, the shipped document
// FCGameConstants::kAnimatorControllerPath: idle, gift shine and bomb blast, each entered by
// its trigger from any state; the shine and the blast call the tracker's operations at their
// start and end. A missing or faulty document is logged and gives none.
std::shared_ptr<const engine::anim::AnimatorController> FusecheckAnimations();

void BuildFusecheckScene(bool withShell = true);
void RegisterFusecheckScene();

}  // namespace jollivo::fusecheck

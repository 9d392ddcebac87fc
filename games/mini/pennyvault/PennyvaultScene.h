#pragma once
// The game's scene, built by code under its catalogue address (CPGamePlayController::
// kSceneName). Two parts: a portrait UI root with each side's objective panel (item picture,
// price, red glow around the tray), avatars and star slots, the hint's label and price glow,
// the match controller and the screen; and the coin board, an engine canvas laid over the
// screen whose world positions are screen pixels, with the play box, the pile's box, both
// trays, the coin template and holder, the hint's ghost coins and the coin-drop effect. The
// player's side is the bottom of the phone, the opponent's the top, turned 180 degrees. The
// match shell with its session timer is added unless a test plays its part through the hub.
//
//   RegisterPennyvaultScene();
//   engine::SceneManager::loadScene(CPGamePlayController::kSceneName);
// Main thread only.
#include <memory>

#include "engine/anim/Animator.h"

namespace jollivo::pennyvault {

// The board in canvas units (a 1280-unit-high screen, origin at the bottom left).
inline constexpr float kBoardHeight = 1280;
inline constexpr float kPlayBoxBottom = 200, kPlayBoxTop = 1080;
inline constexpr float kPlayerTrayY = 280, kOpponentTrayY = 1000, kTrayRadius = 130;
inline constexpr float kPileY = 640, kPileWidth = 360, kPileHeight = 200;
inline constexpr float kGhostY = 470, kGhostX = 120;

// The objective panels' animator as the game ships it (CPGameConstants::
// kObjectivePanelControllerPath): idle, appear, win and lose, each entered by its trigger from
// any state, the win and appear clips' ends calling the panel's listener. The Idle transition
// comes first, so a replay's reset and the next objective's appear set in one frame play in
// that order. None, logged, when the resource is missing or refused.
std::shared_ptr<const engine::anim::AnimatorController> ObjectivePanelAnimations();

void BuildPennyvaultScene(bool withShell = true);
void RegisterPennyvaultScene();

}  // namespace jollivo::pennyvault

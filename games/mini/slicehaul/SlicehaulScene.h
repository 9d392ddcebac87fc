#pragma once
// The game's scene, built by code under its catalogue address (SHGamePlayController::kSceneName):
// a portrait UI root whose camera is fitted to the screen (SHResizeCamera), the background, the
// player's three plate holders along the near edge and the opponent's along the far edge, the
// generator panel with its three holders between them, both score holders with their bars,
// vans and delivery indicators, the avatars, the drag tutorial, the bot's three hands, and the
// round controller with the screen components; and the match shell, which the rules' tests
// leave out to play its part through the hub themselves. Plates and items are made by the
// templates below, as the round controller and the generator plates ask.
//
//   RegisterSlicehaulScene();
//   engine::SceneManager::loadScene(SHGamePlayController::kSceneName);
// Main thread only.
#include <memory>

#include "engine/anim/Animator.h"

namespace jollivo::slicehaul {

inline constexpr float kPlateSpacing = 235;  // plates of a row are 200 wide: a 35-unit gap between them
// The far side's score row and plates sit below the top strip the match shell keeps for its
// timer, pause button and call button (the top 140 units); the near side mirrors them.
inline constexpr float kPlateRowY = 300;
inline constexpr float kPlateSize = 200, kItemSize = 120;
inline constexpr const char* kPizzaBoxControllerPath = "Slicehaul/Animations/pizza_box_controller";

// The pizza box's animator controller, the shipped document kPizzaBoxControllerPath: hidden
// until "showPizzaBoxAppearAnim" slides it in, open until "showPizzaBoxDisappearAnim" slides
// it out; each slide's end calls the plate by name. A missing or faulty document is logged
// and gives none.
std::shared_ptr<const engine::anim::AnimatorController> PizzaBoxController();

void BuildSlicehaulScene(bool withShell = true);
void RegisterSlicehaulScene();

}  // namespace jollivo::slicehaul

#pragma once
// The game's scene, built by code under its catalogue address (HTGameManager::kSceneName): a
// landscape UI root holding the background, the track with its finish line, the wizard with
// his voice, both figures (player 2's carrying the bot) with their thunderbolts, both tap
// buttons with their glows, the look banner, the countdown label with its animator, the intro
// label, the flash, the decorations, the zap's source and the game manager; and the match
// shell with its session timer, which the tests of the rules leave out to play its part
// through the hub themselves.
//
//   RegisterHalteronScene();
//   engine::SceneManager::loadScene(HTGameManager::kSceneName);
// Main thread only.
#include <memory>

#include "engine/anim/Animator.h"

namespace jollivo::halteron {

// The figures' and the wizard's skeletons and the clips, among the resources.
inline constexpr const char* kPlayer1Data = "Halteron/Figures/Player1";
inline constexpr const char* kPlayer2Data = "Halteron/Figures/Player2";
inline constexpr const char* kWizardData = "Halteron/Figures/Wizard";
inline constexpr const char* kDecorationData = "Halteron/Figures/Decoration";
inline constexpr const char* kSoundsFolder = "Halteron/Sounds/";
inline constexpr int kCountClips = 4, kLookClips = 2;

// The countdown label's animator: it rests, and each "count" trigger pops the number once
// (a one-second clip, so a speed of 3 / L pops it for a third of the count clip).
std::shared_ptr<const engine::anim::AnimatorController> CountLabelController();

void BuildHalteronScene(bool withShell = true);
void RegisterHalteronScene();

}  // namespace jollivo::halteron

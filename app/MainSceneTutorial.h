#pragma once
// The main scene's tutorial layer ("Tutorial", over the screens, the HUD and the onboarding
// cards, under the popup layer): the first-time tutorial's manager with its dimmed background,
// rounded cut-out, message and tooltip, the handler that offers a step when its screen is
// ready, and the in-game onboarding carousel ("Tutorial/InGameOnboarding") its first step shows.
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/tutorial/TutorialManager.h"

namespace app {

engine::Handle<quenbrook::ui::TutorialManager> addMainTutorial(engine::GameObject& parent);

}  // namespace app

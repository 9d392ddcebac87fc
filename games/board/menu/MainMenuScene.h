#pragma once
// The board game's splash and menu scenes as code builds them: the splash ("DQ_Main") with the
// host's template, and the menu ("DQ_MainMenu") with its play buttons, Home, the loading
// overlay and the set-up screens, each hidden until the menu shows it.
// Main thread only.

namespace jollivo::dicequest {

void BuildSplashScene();
void BuildMainMenuScene();

}  // namespace jollivo::dicequest

#pragma once
// The board game's scenes as the app registers them: "DQ_Main", the game's way in from its
// catalogue item, and "DQ_LudoInGame", the match. Either makes the host when none is up.
//
//   jollivo::dicequest::RegisterDicequestScenes();   // app/Wiring
// Main thread only.

namespace jollivo::dicequest {

void RegisterDicequestScenes();
// The match scene's objects: the controller, what it draws and the podium (and the host's
// template, which a test that brings its own host leaves out).
void BuildLudoInGameScene(bool withHost = true);

}  // namespace jollivo::dicequest

#pragma once
// The board game's scenes as the app registers them: "DQ_Main", the game's way in from its
// catalogue item (the splash), "DQ_MainMenu", and "DQ_LudoInGame", the match. Each makes the
// host when none is up.
//
//   jollivo::dicequest::RegisterDicequestScenes();   // app/Wiring
// Main thread only.
#include "engine/GameObject.h"

namespace jollivo::dicequest {

void RegisterDicequestScenes();
// The match scene's objects: the controller, what it draws and the podium (and the host's
// template and the online start, which a test that brings its own host and pre-match screen
// leaves out).
void BuildLudoInGameScene(bool withHost = true);
// The host's template (inactive, so only its copy wakes) and the initializer that copies it.
void AddHostTemplate(engine::GameObject& root);

}  // namespace jollivo::dicequest

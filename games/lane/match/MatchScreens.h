#pragma once
// The match scene's screens around the play, built by code under the match manager's object:
// the versus intro and the game-over screens after a match against the bot and after two
// players on one phone. Each starts hidden. Main thread.
//
//   manager->vsScreen = BuildVsScreen(*managerObject);
#include "engine/GameObject.h"

namespace jollivo::lane {

class HC_VsScreen;
class HC_BotGameOverScript;
class HC_GameOverScript;

engine::Handle<HC_VsScreen> BuildVsScreen(engine::GameObject& parent);
engine::Handle<HC_BotGameOverScript> BuildBotGameOverScreen(engine::GameObject& parent);
engine::Handle<HC_GameOverScript> BuildLocalGameOverScreen(engine::GameObject& parent);

}  // namespace jollivo::lane

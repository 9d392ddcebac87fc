/*
 * Shows the splash for a fixed time, then loads the menu. The delayed call goes by name, so the
 * string given to invoke must match the one registered in the constructor.
 */
#include "games/board/menu/LudoSplashScript.h"

#include "engine/Application.h"
#include "games/board/shell/DQ_GameManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {

LudoSplashScript::LudoSplashScript() { registerOperation("LoadMenu", &LudoSplashScript::LoadMenu); }

void LudoSplashScript::Start() {
  engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
  invoke("LoadMenu", kMenuDelay);
}

void LudoSplashScript::LoadMenu() { quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene); }

}  // namespace jollivo::dicequest

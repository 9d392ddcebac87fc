#include "games/lane/menu/MainMenuPlaceholder.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/SceneTop.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

void MainMenuPlaceholder::Start() {
  if (m_HomeButton) m_HomeButton->onClick.add([this] { OnHomeButton(); });
  HC_MatchEndAPI::Instance().HC_RegisterOrRestorePlayerGame({});
  if (auto host = MyGameManager::Instance()) host->StartMenuMusic();
}

void MainMenuPlaceholder::OnHomeButton() {
  if (auto host = MyGameManager::Instance()) {
    host->PlaySoundFX(host->ButtonTapSound, false);
    // Gone at the end of this frame, before the unload's scenes come.
    engine::destroy(host->gameObject());
  }
  quenbrook::GameLoader::UnloadGame(nullptr);
}

void BuildMainMenuPlaceholder() {
  Handle<GameObject> top = BuildLaneSceneTop(kMainMenuSceneName);
  top->addComponent<MyGameInitializer>();
  LaneSprite("Bg", *top, "HC_SplashBg", 720, 1280, false);
  auto home = LaneSprite(MainMenuPlaceholder::kHomeButtonName, *top, "HC_Button", 240, 96, true, {0, -400, 0}, 1);
  auto label = GameObject::create("Label", home->gameObject())->addComponent<engine::ui::Label>();
  label->setText("Home");
  label->setDepth(2);
  Handle<MainMenuPlaceholder> menu = top->addComponent<MainMenuPlaceholder>();
  menu->m_HomeButton = home->gameObject().addComponent<engine::ui::Button>();
}

}  // namespace jollivo::lane

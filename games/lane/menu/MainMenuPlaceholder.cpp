#include "games/lane/menu/MainMenuPlaceholder.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/InGameScene.h"
#include "games/lane/menu/HC_ContentManager.h"
#include "games/lane/menu/HC_MyPhotonLobbyScript.h"
#include "games/lane/menu/HC_RulesScript.h"
#include "engine/Time.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

void MainMenuPlaceholder::Start() {
  if (m_HomeButton) m_HomeButton->onClick.add([this] { OnHomeButton(); });
  if (m_TwoPlayersButton) m_TwoPlayersButton->onClick.add([this] { OnTwoPlayersButton(); });
  if (m_VsComputerButton) m_VsComputerButton->onClick.add([this] { OnVsComputerButton(); });
  if (m_OnlineButton) m_OnlineButton->onClick.add([this] { OnOnlineButton(); });
  if (m_EditValuesButton) {
    m_EditValuesButton->gameObject().setActive(Hornclash::GameConfig::isTestingBuild);
    m_EditValuesButton->onClick.add([this] { OnEditValuesButton(); });
  }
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

void MainMenuPlaceholder::OnTwoPlayersButton() {
  using Hornclash::PlayerProfile;
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = false;
  PlayerProfile::round_type = "vs_player";
  PlayerProfile::OppPlayerName = "Player 2";
  PlayerProfile::OppAvatarImageName = "HC_Avatar";
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local);
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

void MainMenuPlaceholder::OnVsComputerButton() {
  using Hornclash::PlayerProfile;
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = true;
  PlayerProfile::round_type = "vs_bot";
  // The versus intro names the opponent and draws its avatar.
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

void MainMenuPlaceholder::OnOnlineButton() {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kLobbySceneName);
}

void MainMenuPlaceholder::OnEditValuesButton() {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
  if (m_RulesScreen) m_RulesScreen->setActive(true);
}

namespace {

// A labelled button of the menu.
Handle<engine::ui::Button> MenuButton(GameObject& top, const char* name, const char* text, float y) {
  auto button = LaneSprite(name, top, "HC_Button", 320, 96, true, {0, y, 0}, 1);
  auto label = GameObject::create("Label", button->gameObject())->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setText(text);
  label->setDepth(2);
  return button->gameObject().addComponent<engine::ui::Button>();
}

}  // namespace

void BuildMainMenuPlaceholder() {
  Handle<GameObject> top = BuildLaneSceneTop(kMainMenuSceneName);
  top->addComponent<MyGameInitializer>();
  top->addComponent<HC_ContentManager>();
  LaneSprite("Bg", *top, "HC_SplashBg", 720, 1280, false);
  Handle<MainMenuPlaceholder> menu = top->addComponent<MainMenuPlaceholder>();
  menu->m_OnlineButton = MenuButton(*top, MainMenuPlaceholder::kOnlineButtonName, "Online", 20);
  menu->m_VsComputerButton = MenuButton(*top, MainMenuPlaceholder::kVsComputerButtonName, "Vs computer", -120);
  menu->m_TwoPlayersButton = MenuButton(*top, MainMenuPlaceholder::kTwoPlayersButtonName, "Two players", -260);
  menu->m_HomeButton = MenuButton(*top, MainMenuPlaceholder::kHomeButtonName, "Home", -400);
  menu->m_EditValuesButton = MenuButton(*top, MainMenuPlaceholder::kEditValuesButtonName, "Edit values", -540);
  menu->m_RulesScreen = ObjectOf(BuildRulesScreen(*top));
}

}  // namespace jollivo::lane

/*
 * Registers the object templates and scene builders under their names, then carries the first
 * scene through to the main menu. RegisterLaneScenes has to run before one of these scenes is
 * loaded, because the builders are reached by name. The first scene's top object holds both the
 * initializer, which turns the templates into named objects, and the splash, whose timer and tap
 * both end in LoadMainMenu.
 */
#include "games/lane/core/Entry.h"
#include "games/lane/match/InGameScene.h"

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/LocalStorage.h"
#include "framework/UtilTime.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/menu/HC_MyPhotonLobbyScript.h"
#include "games/lane/menu/HC_MainMenuScript.h"
#include "games/lane/core/SceneTop.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

void MyGameInitializer::Awake() {
  auto store = Hornclash::PlayerProfile::Store();
  // The date is written just when the key is absent, so later launches keep the first value.
  if (!store->HasKey(Hornclash::LocalStorageKeys::InstalledDate))
    store->SetLong(Hornclash::LocalStorageKeys::InstalledDate, vintor::Util::CurrentUTCTimestamp());
  auto make = [](const std::string& templatePath, const char* name) {
    // The lookup by name prevents duplicates: when the first scene loads again, a host kept across
    // loads is found and no second one is made.
    if (templatePath.empty() || GameObject::find(name)) return;
    Handle<GameObject> original = engine::loadTemplate(templatePath);
    if (!original) return;
    Handle<GameObject> made = engine::instantiate(*original);
    // This name is what the lookup above searches for; without it the next load would build
    // another object.
    made->setName(name);
  };
  make(m_SFS_Connector, kConnectorName);
  make(m_GameManager, MyGameManager::kGameManagerName);
}

// invoke and cancelInvoke refer to the operation by this text, so it is registered in Awake,
// before Start uses it.
void HC_SplashScript::Awake() { registerOperation("LoadMainMenu", &HC_SplashScript::LoadMainMenu); }

void HC_SplashScript::Start() {
  if (m_Bg) {
    if (auto button = m_Bg->getComponent<engine::ui::Button>()) button->onClick.add([this] { LoadMainMenu(); });
  }
  MyGameManager::ActivateSocialLogin();
  invoke("LoadMainMenu", kSplashSeconds);
  engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void HC_SplashScript::LoadMainMenu() {
  // A tap can come before the two seconds are over; cancelling the pending call keeps the timer
  // from loading the menu a second time.
  cancelInvoke("LoadMainMenu");
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
}

void RegisterHostTemplates(int effectSources) {
  engine::registerTemplate(kConnectorTemplate, [](GameObject&) {});
  engine::registerTemplate(kGameManagerTemplate, [effectSources](GameObject& root) {
    root.addComponent<engine::AudioSource>()->setLoop(true);
    // MyGameManager::Awake looks up "FXBank", "TimerBuzzer" and "UFOSource" by name, so a rename
    // must be made in both places. The children are built before the manager is added, so they
    // exist whenever its Awake runs.
    Handle<GameObject> bank = GameObject::create("FXBank", root);
    for (int i = 0; i < effectSources; ++i) GameObject::create("FX" + std::to_string(i), *bank)->addComponent<engine::AudioSource>();
    GameObject::create("TimerBuzzer", root)->addComponent<engine::AudioSource>();
    GameObject::create("UFOSource", root)->addComponent<engine::AudioSource>();
    MyGameManager& host = *root.addComponent<MyGameManager>();
    host.LoadClips();
  });
}

namespace {

void BuildFirstScene() {
  Handle<GameObject> top = BuildLaneSceneTop(kFirstSceneName);
  top->addComponent<MyGameInitializer>();
  auto background = LaneSprite("Bg", *top, "HC_SplashBg", 720, 1280, true);
  background->gameObject().addComponent<engine::ui::Button>();
  LaneLabel("Title", *top, "Hornclash", {}, 1, 72);
  Handle<HC_SplashScript> splash = top->addComponent<HC_SplashScript>();
  // Start reads m_Bg and Awake does not, so it can be set after the component is added.
  splash->m_Bg = engine::handleOf(background->gameObject());
}

}  // namespace

void RegisterLaneScenes() {
  RegisterHostTemplates();
  RegisterLaneScene(kFirstSceneName, [] { BuildFirstScene(); });
  RegisterLaneScene(kMainMenuSceneName, [] { BuildMainMenu(); });
  RegisterLaneScene(kInGameSceneName, [] { BuildInGameScene(); });
  RegisterLaneScene(kLobbySceneName, [] { BuildLobbyScene(); });
}

}  // namespace jollivo::lane

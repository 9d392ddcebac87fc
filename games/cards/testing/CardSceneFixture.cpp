// The card game's scene fixtures' set-up and tear-down, compiled once for every test that uses
// them.
#include "games/cards/tests/CardSceneFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "shell/FacadeParts.h"

namespace jollivo::cards::testing {

// The constructor and destructor are defined in this source because the header only
// forward-declares quenbrook::ShellFacade, and destroying the std::unique_ptr that holds it needs
// the complete type from shell/FacadeParts.h.
CardScene::CardScene() = default;
CardScene::~CardScene() = default;

void CardScene::SetUp() {
  GameStandIn::SetUp();
  Identify(quenbrook::QBConstants::kBundleIdentifier);
  folders.writeResource("Quenbrook/jsons/gameitems", Shipped("Quenbrook/jsons/gameitems.json"));
  // The shipped card figures and deck pictures, as the app has them.
  for (const char* figure : {"Card_SkeletonData/AnswerCard", "Card_SkeletonData/CardFX", "Hand_SkeletonData/Hand"})
    folders.writeResource(std::string("Tullimo/") + figure, Shipped(std::string("Tullimo/") + figure + ".json"));
  for (const char* picture : {"Tullimo/Sprites/deck_list/say_what.png", "Tullimo/Sprites/deck_art/say_what.png"})
    vintor::testing::AppFolders::write(folders.resources / picture, Shipped(picture));
  // The item manager is shared by the whole process, so items an earlier test left are dropped
  // before this test's item is looked up.
  quenbrook::GameItemManager::Instance()->Clear();
  item = quenbrook::GameItemManager::GetGameWithGameCode("tl_cards");
  // A failed ASSERT returns from this function only; a derived SetUp that must not go on after it
  // has to check HasFatalFailure itself.
  ASSERT_TRUE(item);
  quenbrook::GameLoader::SetLoadedItem(item);
  vintor::Etcetera::UsePlatform(device);
  facade = std::make_unique<quenbrook::ShellFacade>(quenbrook::ShellFacadeParts());

  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  env.ShowDefaultAlert = [this](quenbrook::DefaultAlert alert) { alerts.push_back(std::move(alert)); };
  env.UnloadGame = [] { quenbrook::GameLoader::UnloadGame(nullptr); };
  matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
  // The reporter is built over *matchClient, so the client must outlive it; TearDown resets them
  // in the opposite order.
  matchReporter.emplace(*matchClient, env);
  quenbrook::PlayerProfile::SetId(me);

  engine::SceneManager::registerScene(kEmptyScene, [] {});
  engine::SceneManager::registerScene(quenbrook::QBConstants::MainScene,
                                      [] { engine::GameObject::create(quenbrook::QBConstants::MainScene); });
  RegisterCardScenes();
  // The shared values are the process's: each test starts from the first ones.
  AnalyticsEvents::APP_NAME = "Tullimo";
  AnalyticsEvents::app_code = "tlm";
  AnalyticsEvents::round_start_type = "new";
  // Installed last, so `log` starts without the lines of the set-up above.
  engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
}

void CardScene::TearDown() {
  // The sink captures this fixture, so it goes first; what the scene logs while it is replaced is
  // not recorded.
  engine::setLogSink(nullptr);
  // The scene is replaced and one frame stepped while the facade and the match client still exist,
  // since the scene's objects may use them until they are gone.
  engine::SceneManager::loadScene(kEmptyScene);
  engine.step(kFrame);
  MatchEndAPIHelper::DestroyInstance();
  matchReporter.reset();
  matchClient.reset();
  facade.reset();
  quenbrook::GameLoader::Reset();
  quenbrook::GameItemManager::Instance()->Clear();
  quenbrook::PlayerProfile::ResetForTests();
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  GameStandIn::TearDown();
}

void CardScene::Identify(const std::string& identifier) {
  engine::ApplicationSettings settings;
  settings.dataPath = folders.data;
  settings.cachePath = folders.cache;
  settings.resourcesPath = folders.resources;
  settings.identifier = identifier;
  engine::Application::configure(settings);
}

void CardScene::Open(const char* scene) {
  engine::SceneManager::loadScene(scene);
  // Run steps while t < seconds, so 2 * kFrame is exactly two steps, at t = 0 and t = 1/60. The
  // handles below are read only afterwards, when the new scene has had frames to start.
  Run(2 * kFrame);
  controller = GameController::instance;
  state = Tullimo::GameManager::Instance();
  ASSERT_TRUE(controller);
  ASSERT_TRUE(state);
  // The string_view compares the text of the names, not their pointers. kFadeTime is 0.6 s against
  // the 0.5 s fade of UIHandler, which leaves 0.1 s, about six frames, to spare.
  if (passSplash && std::string_view(scene) == kMainSceneName) Run(SplashPanelScript::kMemeWait + kFadeTime);
}

CardSceneWithPictures::CardSceneWithPictures() = default;
CardSceneWithPictures::~CardSceneWithPictures() = default;

void CardSceneWithPictures::SetUp() {
  CardScene::SetUp();
  // Starts from the settings in use, so only the certificate authority changes; TearDown puts the
  // default settings back.
  vintor::HttpSettings http = vintor::HttpSettingsInUse();
  http.caCertPem = content.CaPem();
  vintor::ConfigureHttp(http);
}

void CardSceneWithPictures::TearDown() {
  vintor::ConfigureHttp({});
  CardScene::TearDown();
}

// The limit is 10 s of real time, while each turn advances the scene by 1/60 s and sleeps at least
// 1 ms, so virtual time may run well ahead of the clock. `done` is tried after the step, so even a
// condition that already holds costs one frame.
bool CardSceneWithPictures::RunUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    engine.step(kFrame);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace jollivo::cards::testing

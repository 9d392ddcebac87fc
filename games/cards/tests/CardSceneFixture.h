#pragma once
// The card game's scene as the app hosts it, headless and on virtual time, against the backend
// stand-in over TLS: the facade, the match manager over the stand-in's Match service, the
// catalogue's card-game item loaded, a recording device whose launch data a test sets, and
// the app's package id unless a test names a stand-alone build's. Alerts are kept, not shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBMatchEndClient.h"
#include "devserver/api/MatchService.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "framework/Etcetera.h"
#include "framework/HttpRequest.h"
#include "framework/tests/AppFolders.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/MatchEndAPIHelper.h"
#include "games/cards/shell/SplashPanelScript.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/FacadeParts.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"

namespace jollivo::cards::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr const char* kStandAlone = "com.quenbrook.tullimo";
inline constexpr const char* kEmptyScene = "CardsTestEmpty";  // where each test's scene goes
inline constexpr double kFadeTime = 0.6;                       // a screen's fade in, and a frame

inline std::string Shipped(const std::string& relative) {
  std::ifstream file(std::filesystem::path(JOLLIVO_RESOURCES) / relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class CardScene : public quenbrook::testing::GameStandIn {
 protected:
  void SetUp() override {
    GameStandIn::SetUp();
    Identify(quenbrook::QBConstants::kBundleIdentifier);
    folders.writeResource("Quenbrook/jsons/gameitems", Shipped("Quenbrook/jsons/gameitems.json"));
    // The shipped card figures and deck pictures, as the app has them.
    for (const char* figure : {"Card_SkeletonData/AnswerCard", "Card_SkeletonData/CardFX", "Hand_SkeletonData/Hand"})
      folders.writeResource(std::string("Tullimo/") + figure, Shipped(std::string("Tullimo/") + figure + ".json"));
    for (const char* picture : {"Tullimo/Sprites/deck_list/say_what.png", "Tullimo/Sprites/deck_art/say_what.png"})
      vintor::testing::AppFolders::write(folders.resources / picture, Shipped(picture));
    quenbrook::GameItemManager::Instance()->Clear();
    item = quenbrook::GameItemManager::GetGameWithGameCode("tl_cards");
    ASSERT_TRUE(item);
    quenbrook::GameLoader::SetLoadedItem(item);
    vintor::Etcetera::UsePlatform(device);
    facade.emplace(quenbrook::ShellFacadeParts());

    env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
    env.ShowDefaultAlert = [this](quenbrook::DefaultAlert alert) { alerts.push_back(std::move(alert)); };
    env.UnloadGame = [] { quenbrook::GameLoader::UnloadGame(nullptr); };
    matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
    quenbrook::QBGameMatchManager::SetInstance(std::make_unique<quenbrook::QBGameMatchManager>(*matchClient, env));
    quenbrook::PlayerProfile::SetId(me);

    engine::SceneManager::registerScene(kEmptyScene, [] {});
    engine::SceneManager::registerScene(quenbrook::QBConstants::MainScene,
                                        [] { engine::GameObject::create(quenbrook::QBConstants::MainScene); });
    RegisterCardScenes();
    // The shared values are the process's: each test starts from the first ones.
    AnalyticsEvents::APP_NAME = "Tullimo";
    AnalyticsEvents::app_code = "tlm";
    AnalyticsEvents::round_start_type = "new";
    engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }

  void TearDown() override {
    engine::setLogSink(nullptr);
    engine::SceneManager::loadScene(kEmptyScene);
    engine.step(kFrame);
    MatchEndAPIHelper::DestroyInstance();
    quenbrook::QBGameMatchManager::DestroyInstance();
    matchClient.reset();
    facade.reset();
    quenbrook::GameLoader::Reset();
    quenbrook::GameItemManager::Instance()->Clear();
    quenbrook::PlayerProfile::ResetForTests();
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    GameStandIn::TearDown();
  }

  // The app's folders again, under another package id.
  void Identify(const std::string& identifier) {
    engine::ApplicationSettings settings;
    settings.dataPath = folders.data;
    settings.cachePath = folders.cache;
    settings.resourcesPath = folders.resources;
    settings.identifier = identifier;
    engine::Application::configure(settings);
  }

  // The scene loaded and started: its controller and state. Unless passSplash is cleared, the
  // meme game's splash is waited out and its fade into the mode selection finished (the
  // friends games stay on their splash: past it their loading panel would sign in).
  void Open(const char* scene = kMainSceneName) {
    engine::SceneManager::loadScene(scene);
    Run(2 * kFrame);
    controller = GameController::instance;
    state = Tullimo::GameManager::Instance();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(state);
    if (passSplash && std::string_view(scene) == kMainSceneName) Run(SplashPanelScript::kMemeWait + kFadeTime);
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.step(kFrame);
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  bool JoinShown() const { return controller->join_game_panel->activeSelf(); }


  bool passSplash = true;
  vintor::testing::AppFolders folders;
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  std::optional<quenbrook::ShellFacade> facade;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::shared_ptr<quenbrook::GameItem> item;
  std::vector<quenbrook::DefaultAlert> alerts;
  std::vector<std::string> log;
  engine::Handle<GameController> controller;
  engine::Handle<Tullimo::GameManager> state;
};

// The scene with pictures from the content host's stand-in, over TLS with its authority.
class CardSceneWithPictures : public CardScene {
 protected:
  void SetUp() override {
    CardScene::SetUp();
    vintor::HttpSettings http = vintor::HttpSettingsInUse();
    http.caCertPem = content.CaPem();
    vintor::ConfigureHttp(http);
  }
  void TearDown() override {
    vintor::ConfigureHttp({});
    CardScene::TearDown();
  }
  // Frames on real time until `done`, bounded: the download runs on the network's thread.
  bool RunUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      engine.step(kFrame);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  quenbrook::testing::StandInContent content;
};

}  // namespace jollivo::cards::testing

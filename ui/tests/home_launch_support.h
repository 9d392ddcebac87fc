#pragma once
// A headless app for the game-launch tests: a test-mode engine on virtual time, fresh data
// and cache folders over the shipped resources, the devserver's content host (HTTPS with its
// own authority, which the app verifies) serving the shipped bundles and pictures, a kept
// popup manager that records its alerts, and an analytics tracker that records the launch
// events by name.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "framework/HttpRequest.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/UtilHash.h"
#include "framework/tests/LocalHttpServer.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "shell/tests/ContentHostFixture.h"
#include "ui/home/GameLoading.h"
#include "shell/game/Interim.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home::testing {

namespace fs = std::filesystem;

// Funnel steps as "<step> <ui name> <game code>", the launch as "qnbk_game_launch <ui name>
// <game code>", other events by name.
struct RecordingTracker : GameAnalyticsEventTracker {
  std::vector<std::string> events;
  void LogEventWithBasicParameters(const std::string&, const std::string& name, const Params&) override {
    events.push_back(name);
  }
  void LogGameDownloadFunnel(const std::string& uiName, const std::string&, const std::string& step,
                             const std::string& code) override {
    events.push_back(step + " " + uiName + " " + code);
  }
  void LogGameLaunch(const std::string& uiName, const std::string&, const std::string& code) override {
    events.push_back(std::string(qnbk_game_launch) + " " + uiName + " " + code);
  }
};

// Alerts as "title / message {button}"; the touch switches in order.
struct RecordingPopups : ui::PopupManager {
  std::vector<std::string> alerts;
  std::vector<bool> touch;
  void ShowCustomPopup(const std::string&, const std::string& title, const std::string& message, const std::string&,
                       const std::string& positive, const std::string&, Callback, bool, bool, Dismiss,
                       bool) override {
    alerts.push_back(title + " / " + message + " {" + positive + "}");
  }
  void EnableTouch(bool value) override { touch.push_back(value); }
};

inline const std::string kGeneric = "Error / Some problem has occurred. Please try again later. {OK}";
inline const std::string kOffline = "Error / Please check your internet connection and try again later. {OK}";

// Dicequest as the catalogue has it, at `address`, with more members from `extra`.
inline std::shared_ptr<GameItem> Game(const std::string& extra = "", const std::string& address = "DQ_Main") {
  return std::make_shared<GameItem>(
      vintor::ParseJson(R"({"id":"QB-002","code":"dq_ludo","nm":"Dicequest","title":"Dicequest","prod":"Dicequest",)" +
                        extra + R"("assets":[{"addr":")" + address + R"("}]})")
          .object());
}

// The content catalogue of a local server whose one bundle, Dicequest's, it serves at
// /dq.bundle, for the content system to read.
inline void ServeDicequestCatalogue(vintor::testing::LocalHttpServer& server) {
  server.serve("/catalogue", 200,
               R"({"bundles":[{"name":"dicequest","url":")" + server.url("/dq.bundle") +
                   R"(","size":2,"md5":"99914b932bd37a50b983c5e7c90ae93b","labels":["dicequest"],
                   "assets":[{"address":"DQ_Main","kind":"scene"}]}]})",
               "application/json");
  AssetContent::Configure({.catalogue = server.url("/catalogue")});
}

// Dicequest's bundle held by its server until released (five seconds of real time at most), so
// a download stays under way.
struct HeldBundle {
  HeldBundle() {
    server.on("/dq.bundle", [this](const httplib::Request&, httplib::Response& response) {
      for (int wait = 0; wait < 5000 && !released; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      response.set_content("{}", "application/octet-stream");
    });
    ServeDicequestCatalogue(server);
  }
  ~HeldBundle() { released = true; }
  std::atomic<bool> released = false;
  vintor::testing::LocalHttpServer server;
};

// Dicequest's bundle refused by its server (as a host out of reach), so its download fails.
struct RefusedBundle {
  RefusedBundle() {
    server.serve("/dq.bundle", 503, "", "text/plain");
    ServeDicequestCatalogue(server);
  }
  vintor::testing::LocalHttpServer server;
};

class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() : engine(engine::Engine::Mode::Test) {
    std::random_device entropy;
    root = fs::temp_directory_path() / ("launch-test-" + std::to_string(entropy()) + std::to_string(entropy()));
    engine::ApplicationSettings settings;
    settings.dataPath = root / "data";
    settings.cachePath = root / "cache";
    settings.resourcesPath = engine::shippedResources();
    engine::Application::configure(settings);
    vintor::LocalStorage::Configure({});
    QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::HttpSettings http = vintor::HttpSettingsInUse();
    http.caCertPem = content.CaPem();
    vintor::ConfigureHttp(http);
    AssetContent::Configure({});
    GameAnalyticsEventTracker::SetInstance(&tracker);
    loads.clear();
    for (const char* scene : {QBConstants::MainScene, "DQ_Main"}) {
      engine::SceneManager::registerScene(scene, [scene] {
        engine::GameObject::create(std::string(scene) + "Root");
        ++loads[scene];
      });
    }
    engine::Handle<engine::GameObject> layer = engine::GameObject::create("PopupLayer");
    layer->keepAcrossLoads();
    transition = engine::GameObject::create("Transition", *layer);
    transition->setActive(false);
    popups = layer->addComponent<RecordingPopups>();
    popups->m_TransitionScreen = transition;
  }

  ~LaunchTest() override {
    for (const AssetDLCManager::Job& job : std::vector(AssetDLCManager::DownloadsInProgress())) {
      job->StopDownload();
      AssetDLCManager::RemoveJob(job);
    }
    AssetDLCManager::UnloadGameOperations();
    engine.runFrames(1);
    GameLoading::Reset();
    Interim::Reset();
    GameLoader::Reset();
    // A game scene that loaded left the app's state in game; the next test starts where a run does.
    QBGameManager::ChangeGameState(QBGameState::Splash);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    AssetContent::Configure({});
    QBConstants::Configure({});
    vintor::ConfigureHttp({});
    engine::Time::setTimeScale(1);
    vintor::LocalStorage::Configure({});
    engine::Application::reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // A shipped bundle already in the content cache, as a past download left it.
  void CacheDicequest(const std::string& bundle = "dicequest") {
    const fs::path shipped = devserver::shippedContentFolder() / ("jollivo/bundles/" + bundle + ".bundle");
    const fs::path cache = AssetContent::CacheFolder();
    fs::create_directories(cache);
    fs::copy_file(shipped, cache / vintor::Util::CheckMD5(shipped.string()), fs::copy_options::overwrite_existing);
  }

  // The frames after the game's scene is up, in which the launch hears of it.
  void Settle() { RunFor(0.1); }
  std::string Scene() const { return engine::SceneManager::activeScene().name(); }

  // Frames of 1/60 s until `done` holds, each giving replies over real sockets a millisecond.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      engine.step(1.0 / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void RunFor(double seconds) { engine.runFor(seconds, 1.0 / 60); }

  fs::path root;
  engine::Engine engine;
  quenbrook::testing::StandInContent content;
  RecordingTracker tracker;
  engine::Handle<engine::GameObject> transition;
  engine::Handle<RecordingPopups> popups;
  static inline std::map<std::string, int> loads;
};

}  // namespace quenbrook::home::testing

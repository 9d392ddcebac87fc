#include "app/StartUpScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Wiring.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/LocalStorage.h"
#include "base/util/QBConstants.h"

namespace app {
namespace {

struct LogLines {
  LogLines() {
    engine::setLogSink([this](engine::LogLevel, std::string_view message) {
      std::lock_guard lock(mutex);
      lines.emplace_back(message);
    });
  }
  ~LogLines() { engine::setLogSink(nullptr); }
  bool has(const std::string& text) {
    std::lock_guard lock(mutex);
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::mutex mutex;
  std::vector<std::string> lines;
};

struct Folder {
  Folder() {
    std::random_device entropy;
    path = std::filesystem::temp_directory_path() / ("jollivo-app-test-" + std::to_string(entropy()));
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

TEST(StartUpScene, AFreshDataFolderStartsUpAsAnUnregisteredPlayer) {
  devserver::BackendServer server;
  devserver::BackendApi api = devserver::addBackendApi(server);
  ASSERT_EQ(server.start(), "");
  Folder folder;
  LogLines log;
  {
    engine::Engine engine(engine::Engine::Mode::Test);
    engine::ApplicationSettings folders;
    folders.dataPath = folder.path / "data";
    folders.cachePath = folder.path / "cache";
    engine::Application::configure(folders);
    vintor::LocalStorage::Configure({});

    AppSettings settings;
    settings.backendHost = "localhost";
    settings.backendPort = server.port();
    settings.caFile = folder.path / "ca.pem";
    { std::ofstream(settings.caFile) << server.caCertPem(); }
    ASSERT_EQ(configureBackend(settings), "");
    settings.pingHost = "localhost";
    settings.pingPort = server.port();
    Wiring wiring(settings);
    ASSERT_TRUE(engine::SceneManager::loadScene(kStartUpSceneName));

    bool done = engine.runUntil([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return log.has("onboarding comes next");
    });
    EXPECT_TRUE(done);
    for (const char* step : {"jollivo: engine is up", "jollivo: server status ok", "start-up: syncing the platform configs",
                             "start-up: player not registered, no session", "jollivo: start-up progress full"})
      EXPECT_TRUE(log.has(step)) << step;
  }
  server.stop();
  quenbrook::QBConstants::Configure({});
  vintor::LocalStorage::Configure({});
  engine::Application::reset();
}

TEST(StartUpScene, AnUnreadableCaFileIsAnError) {
  AppSettings settings;
  settings.caFile = "/nonexistent/ca.pem";
  EXPECT_EQ(configureBackend(settings), "cannot read the CA file /nonexistent/ca.pem");
}

}  // namespace
}  // namespace app

/*
 * Loads the boot scene against a real local TLS server and judges the outcome by the log lines it
 * writes. LogLines collects the engine's log, the settings point the scene at the server's port
 * and at a CA file, and the engine is then run until the expected line appears or the limit is
 * reached. One test trusts the server's own CA, another a different server's, and a third checks
 * how the target address is written.
 */
#include "app/BootScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/BackendServer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace app {
namespace {

// Must be declared before the engine: it is then destroyed after it, so lines logged while the
// engine shuts down still reach a live object.
struct LogLines {
  LogLines() {
    engine::setLogSink([this](engine::LogLevel, std::string_view message) {
      // Lines may arrive from a thread other than the one calling has, so both sides take the
      // lock.
      std::lock_guard lock(mutex);
      lines.emplace_back(message);
    });
  }
  // The sink captured this object, so it has to be cleared before the members go.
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

TEST(BootScene, SaysTheEngineIsUpAndReachesTheBackendOverTls) {
  devserver::BackendServer server;
  ASSERT_EQ(server.start(), "");
  LogLines log;
  engine::Engine engine(engine::Engine::Mode::Test);

  AppSettings settings;
  settings.backendPort = server.port();
  // Two servers cannot listen on the same port at once, so the port makes the file name unique
  // among running tests. The unnamed stream closes at the end of its statement, which puts the
  // certificate on disk before the scene is registered.
  auto caFile = std::filesystem::temp_directory_path() / ("jollivo-boot-ca-" + std::to_string(server.port()) + ".pem");
  { std::ofstream(caFile) << server.caCertPem(); }
  settings.caFile = caFile;
  registerBootScene(settings);
  ASSERT_TRUE(engine::SceneManager::loadScene(kBootSceneName));

  EXPECT_TRUE(engine.runUntil([&] { return log.has("answered over TLS"); }, 100'000));
  EXPECT_TRUE(log.has("jollivo: engine is up"));
  std::filesystem::remove(caFile);
}

TEST(BootScene, ABackendWithAnotherCaIsReportedUnreachable) {
  devserver::BackendServer server;
  ASSERT_EQ(server.start(), "");
  // Started only for its CA certificate; the connection itself goes to server's port.
  devserver::BackendServer stranger;
  ASSERT_EQ(stranger.start(), "");
  LogLines log;
  engine::Engine engine(engine::Engine::Mode::Test);

  AppSettings settings;
  settings.backendPort = server.port();
  auto caFile = std::filesystem::temp_directory_path() / ("jollivo-boot-ca-" + std::to_string(stranger.port()) + ".pem");
  { std::ofstream(caFile) << stranger.caCertPem(); }
  settings.caFile = caFile;
  registerBootScene(settings);
  ASSERT_TRUE(engine::SceneManager::loadScene(kBootSceneName));

  EXPECT_TRUE(engine.runUntil([&] { return log.has("did not answer over TLS"); }, 10'000'000));
  std::filesystem::remove(caFile);
}

TEST(BootScene, BackendTargetBracketsIpv6Literals) {
  EXPECT_EQ(backendTarget("127.0.0.1", 5001), "127.0.0.1:5001");
  // Without brackets the port could not be told from the colons of the address itself.
  EXPECT_EQ(backendTarget("::1", 5001), "[::1]:5001");
  EXPECT_EQ(backendTarget("api.example.org", 443), "api.example.org:443");
}

}  // namespace
}  // namespace app

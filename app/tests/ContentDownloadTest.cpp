/*
 * Downloads a game's bundle from a local content server using settings parsed from real
 * command-line flags, then checks the file kept in the cache. The flags pass through parseSettings
 * and configureBackend, and the resulting folders configure the application before storage and
 * content are set up on top of them. GameLoader then runs while the test steps the engine by hand.
 * Much of this configuration is shared by the whole process, so the fixture resets it around the
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppSettings.h"
#include "app/StartUpScene.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"
#include "framework/HttpRequest.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/UtilHash.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"
#include "shell/tests/ShellTest.h"
#include "base/util/QBConstants.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace quenbrook;

// What the run configures is put back even when an assertion ends the test early, so the
// next test, in any order, starts from the defaults, and the folder goes with the test.
class ContentDownload : public ::testing::Test {
 protected:
  // Also cleared on entry, because a test from another fixture may have left catalogues loaded.
  ContentDownload() { quenbrook::testing::ForgetCatalogues(); }
  ~ContentDownload() override {
    // This body runs before the members are destroyed, so the engine and the folder still exist
    // while everything is reset.
    AssetDLCManager::UnloadGameOperations();
    GameLoader::Reset();
    quenbrook::testing::ForgetCatalogues();
    AssetContent::Configure({});
    QBConstants::Configure({});
    vintor::ConfigureHttp({});
    vintor::LocalStorage::Configure({});
    engine::Application::reset();
  }

  engine::Engine engine{engine::Engine::Mode::Test};
  engine::testing::TempFolder folder;
};

TEST_F(ContentDownload, TheSettingsScriptsRunPassesSendAShippedGamesBundleToTheStandInAndKeepIt) {
  quenbrook::testing::StandInContent content;
  { std::ofstream(folder.path / "ca.pem") << content.CaPem(); }
  // Named strings are needed because args keeps only their c_str pointers, which must stay valid
  // through parseSettings.
  const std::string url = content.host.url(), ca = (folder.path / "ca.pem").string(),
                    data = (folder.path / "data").string();
  const char* args[] = {"jollivo", "--content-host", url.c_str(), "--ca-file", ca.c_str(), "--data-dir", data.c_str()};
  // The lookup finds no variable at all, so the result depends on the flags and the defaults, not
  // on the machine running the test.
  ParsedSettings parsed = parseSettings(args, [](const std::string&) { return std::nullopt; }, engine::shippedResources());
  ASSERT_TRUE(parsed.settings) << parsed.error;
  // Returns an error text; an empty one means success.
  ASSERT_EQ(configureBackend(*parsed.settings), "");

  engine::ApplicationSettings folders;
  folders.dataPath = parsed.settings->dataDir;
  folders.cachePath = parsed.settings->cacheDir;
  folders.resourcesPath = parsed.settings->resourcesDir;
  engine::Application::configure(folders);
  vintor::LocalStorage::Configure({});
  AssetContent::Configure({});

  auto catalogue = vintor::ParseJson(*engine::Resources::loadText("Quenbrook/content/catalogue")).object();
  std::string shipped;
  for (const vintor::JsonValue& bundle : *catalogue->find("bundles")->array())
    if (bundle.object()->find("name")->asString() == "dicequest") shipped = bundle.object()->find("url")->asString();
  // The address in the shipped catalogue must be redirected to the local server with its path
  // kept.
  EXPECT_EQ(QBConstants::ContentUrl(shipped), content.host.url("/jollivo/bundles/dicequest.bundle"));

  std::vector<std::string> calls;
  GameLoader::Download(
      GameItemManager::GetGame("QB-002"), [&](GameLoader::Job, GameLoadStatus s) { calls.push_back("start " + std::to_string(int(s))); },
      [&](bool ok, GameLoadStatus s) { calls.push_back((ok ? "done ok " : "done failed ") + std::to_string(int(s))); });
  // The download advances as the engine is stepped. The loop ends at the second callback or after
  // 60 seconds, so a stalled download shows up as a mismatch below instead of a hang.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       calls.size() < 2 && std::chrono::steady_clock::now() < until;) {
    engine.step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"start 0", "done ok 0"}));
  const fs::path shippedFile = devserver::shippedContentFolder() / "jollivo/bundles/dicequest.bundle";
  const std::string md5 = vintor::Util::CheckMD5(shippedFile.string());
  // The cached file is named by the MD5 of its content, so the hash serves both to find it and to
  // show that it arrived whole.
  EXPECT_EQ(vintor::Util::CheckMD5((fs::path(AssetContent::CacheFolder()) / md5).string()), md5);
  // Exactly one request, so the bundle was neither fetched twice nor taken from an earlier cache.
  EXPECT_EQ(content.host.requestCount("/jollivo/bundles/dicequest.bundle"), 1u);
}

}  // namespace
}  // namespace app

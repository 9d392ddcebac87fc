#pragma once
// The fixture of the shell's tests: a test-mode engine with its log captured, fresh data,
// cache and resources folders configured as the app's, every catalogue and test forgotten
// before and after, and helpers to write documents and to run frames until something holds
// (sleeping a little between frames, so replies from other threads come in).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/tests/foundation_support.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "shell/catalogue/ABTestConfigManager.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameLayoutManager.h"
#include "shell/catalogue/GameMapManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "shell/catalogue/LayoutConfigManager.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"

namespace quenbrook::testing {

inline void ForgetCatalogues() {
  GameItemManager::Instance()->Clear();
  GameMapManager::Instance()->Clear();
  GameSettingsManager::Instance()->Clear();
  GameLayoutManager::Instance().Load();
  LayoutConfigManager::Reset();
  TutorialConfigManager::Reset();
  PageInfoConfig::Instance()->Clear();
  HomeTileManager::Clear();
  ABTestConfigManager::Instance().Refresh();
  ABTestManager::Reset();
  GameItemOnboardSettings::Instance().ForcedOnboardSetting = nullptr;
  GameItemOnboardSettings::Instance().Forget();
}

// A content job the engine never ran to its end is still listed, its completion unanswered:
// the test is over, so nobody is left to hear it, and the next test starts with none listed,
// and with no loaded game content left over either.
inline void StopDownloadsInProgress() {
  for (const AssetDLCManager::Job& job : std::vector(AssetDLCManager::DownloadsInProgress())) {
    job->StopDownload();
    std::move(job->callback).Abandon();
    AssetDLCManager::RemoveJob(job);
  }
  AssetDLCManager::StopAllOperations();
}

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() { ForgetCatalogues(); }
  ~ShellTest() override {
    StopDownloadsInProgress();
    ForgetCatalogues();
  }

  // A shipped document under Quenbrook/jsons, and the data folder's copy of one.
  void Ship(const std::string& name, const std::string& text) { folders.writeResource("Quenbrook/jsons/" + name, text); }
  void Save(const std::string& name, const std::string& text) { folders.writeData("Quenbrook/jsons/" + name, text); }

  // The app's folders again, with another version.
  void SetAppVersion(const std::string& version) {
    engine::ApplicationSettings settings;
    settings.dataPath = folders.data;
    settings.cachePath = folders.cache;
    settings.resourcesPath = folders.resources;
    settings.version = version;
    engine::Application::configure(settings);
  }

  // Frames until `done` holds, at most `limit` of real time.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      engine.step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }

  engine::testing::LogCapture log;
  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;
};

}  // namespace quenbrook::testing

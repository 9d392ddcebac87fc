// The lane battle fixture's set-up and tear-down, compiled once for every test that uses it.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/SourceTree.h"
#include "games/lane/testing/LaneBackend.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {

void LaneTest::SetUp() {
  backend_->Start();
  // Keeps error messages for the tests to look at and drops the other levels. The sink captures
  // this fixture, so TearDown has to take it away before the fixture goes.
  engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  std::filesystem::create_directories(folders.resources / "Quenbrook/jsons");
  // Each test works on its own copy of the game's data, so it can rewrite or delete a file without
  // touching the shipped one.
  std::filesystem::copy(engine::shippedResources() / "Hornclash", folders.resources / "Hornclash",
                        std::filesystem::copy_options::recursive);
  for (const char* document : {"Quenbrook/jsons/gameitems"})
    std::filesystem::copy(engine::shippedResources() / (std::string(document) + ".json"),
                          folders.resources / (std::string(document) + ".json"));
  quenbrook::ClientEnvironment& env = backend_->env;
  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  env.ShowDefaultAlert = [this](quenbrook::DefaultAlert alert) { alerts.push_back(std::move(alert)); };
  env.UnloadGame = [this] { ++unloads; };
  backend_->StartReporting();
  quenbrook::PlayerProfile::SetId(me);
  // The catalogues, the profile's run and the skeleton cache are reached without the fixture and
  // outlive it, so both ends of a test clear them.
  ClearCatalogues();
  PlayerProfile::ResetRun();
  CardManager::BullSkeletons().clear();
}

// The backend stops last, after the match end API and the reporter that works over its channel are
// gone.
void LaneTest::TearDown() {
  HC_MatchEndAPI::DestroyInstance();
  backend_->StopReporting();
  quenbrook::GameLoader::Reset();
  ClearCatalogues();
  PlayerProfile::ResetRun();
  CardManager::BullSkeletons().clear();
  engine::setLogSink(nullptr);
  backend_->Stop();
}

}  // namespace jollivo::lane::testing

#pragma once
// The lane battle against the backend stand-in over TLS: the game's shipped catalogues in the
// test's resources folder, its store a real file in the test's data folder, the match manager
// reporting as the loaded item's code, and every static of the game back to a fresh run. Its
// set-up and tear-down, and the match tests' (match_support.h), are compiled once, in
// games/lane/testing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/ClientEnvironment.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/BackendApi.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SourceTree.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/tests/AppFolders.h"
#include "games/lane/core/AvatarManager.h"
#include "games/lane/core/BotBehaviour.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Config.h"
#include "games/lane/core/Consumables.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/game/GameLoader.h"

namespace api {
class EndMatchRequest;
}  // namespace api

namespace sdk::realtime {
class RoomClient;  // sdk/realtime/RoomClient.h, included by the tests that join rooms
}  // namespace sdk::realtime

namespace jollivo::lane::testing {

using Hornclash::PlayerProfile;

inline void ClearCatalogues() {
  Hornclash::ConfigManager::Instance()->Clear();
  CardManager::Instance()->Clear();
  HC_LevelManager::Instance()->Clear();
  HC_AreanaManager::Instance()->Clear();
  HC_ArenaUnlockItemManager::Instance()->Clear();
  Hornclash::HC_ConsumableManager::Instance()->Clear();
  Hornclash::HC_ConsumableConfigManager::Instance()->Clear();
  Hornclash::HC_LaneSpawnTypeManager::Instance()->Clear();
  HC_BotBehaviourManager::Instance()->Clear();
  HC_ArenaBehaviourManager::Instance()->Clear();
  Hornclash::AvatarManager::Instance()->Clear();
}

// The backend stand-in (its server, services and the game side of the SDK) is held through
// a pointer and made in games/lane/testing, so a test file compiles neither the server's
// headers nor the clients'; the members below are the stand-in's own, by reference.
class LaneTest : public ::testing::Test {
 protected:
  struct Backend;

  // A realtime client of its own channel, so the stand-in tells it apart by its address; not
  // yet connected.
  std::unique_ptr<sdk::realtime::RoomClient> NewRoomClient();
  int phones_ = 0;

  LaneTest();
  ~LaneTest() override;
  void SetUp() override;
  void TearDown() override;

  // Frames of no time until `done` holds or `limit` passes in real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // How many calls reached a method, by its short name ("EndMatch").
  size_t CallsTo(const std::string& method) const;
  // The matches the stand-in holds as started by me, oldest first, and the ends reported of
  // one (backend/proto/Protos/match.pb.h reads them).
  std::vector<std::string> Matches() const;
  std::vector<api::EndMatchRequest> EndsOf(const std::string& matchId) const;

  // The app shell's popup layer, by whose presence the menu knows it runs inside the app.
  static void KeepAppShellLayer() { engine::GameObject::create("PopupManager")->keepAcrossLoads(); }

  // The game's atlas, which its scenes draw from.
  void CopyAtlases() {
    std::filesystem::create_directories(folders.resources / "Atlases");
    for (const char* file : {"Hornclash.json", "Hornclash.png"})
      std::filesystem::copy(engine::shippedResources() / "Atlases" / file,
                            folders.resources / "Atlases" / file);
  }

  // The game as the loader holds it once entered from its catalogue item.
  void LoadItem() {
    auto item = quenbrook::GameItemManager::GetGameWithGameCode(Hornclash::PlayerProfile::app_code);
    ASSERT_TRUE(item) << "the catalogue's lane battle item carries the game's own code";
    quenbrook::GameLoader::SetLoadedItem(item);
  }

  // A record as the server would send it: int stats and an unlocked list.
  static quenbrook::QBPlayerGamePtr Record(const std::map<std::string, int32_t>& stats,
                                           const std::vector<std::string>& unlocked = {});
  void Hold(quenbrook::QBPlayerGamePtr record) { HC_MatchEndAPI::Instance().mPlayerGame = std::move(record); }

  // A document of the test's own in the data folder, which wins over the shipped one.
  void WriteData(const std::string& name, const std::string& document) {
    ClearCatalogues();
    folders.writeData(name, document);
  }

  // The stand-in's lane battle ends follow the arenas the game ships.
  void UseShippedArenaRules();

  std::shared_ptr<vintor::LocalStorage> Store() { return PlayerProfile::Store(); }

  std::unique_ptr<Backend> backend_;
  engine::Engine& engine;
  engine::ManualClock& clock;
  devserver::BackendApi& api;
  std::string& me;   // the guest the calls are made as, with a session
  bool& online;      // whether the facade's record fetch finds the internet

  vintor::testing::AppFolders folders;
  std::vector<std::string> errors;
  std::vector<quenbrook::DefaultAlert> alerts;
  int unloads = 0;
};

}  // namespace jollivo::lane::testing

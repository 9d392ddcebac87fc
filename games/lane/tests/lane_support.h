#pragma once
// The lane battle against the backend stand-in over TLS: the game's shipped catalogues in the
// test's resources folder, its store a real file in the test's data folder, the match manager
// reporting as the loaded item's code, and every static of the game back to a fresh run. Its
// set-up and tear-down, and the match tests' (match_support.h), are compiled once, in
// games/lane/testing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/MatchService.h"
#include "devserver/tests/StorePlayers.h"
#include "engine/SourceTree.h"
#include "framework/JsonText.h"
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
#include "sdk/realtime/RoomClient.h"
#include "shell/game/GameLoader.h"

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

class LaneTest : public quenbrook::testing::GameStandIn {
 protected:
  // A realtime client of its own channel, so the stand-in tells it apart by its address; not
  // yet connected.
  std::unique_ptr<sdk::realtime::RoomClient> NewRoomClient();
  int phones_ = 0;

  LaneTest();
  ~LaneTest() override;
  void SetUp() override;
  void TearDown() override;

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
                                           const std::vector<std::string>& unlocked = {}) {
    auto game = std::make_shared<api::PlayerGame>();
    for (const auto& [key, value] : stats) (*game->mutable_stats())[key].set_intvalue(value);
    for (const std::string& id : unlocked) game->mutable_inventory()->add_unlocked(id);
    return std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(game);
  }
  void Hold(quenbrook::QBPlayerGamePtr record) { HC_MatchEndAPI::Instance().mPlayerGame = std::move(record); }

  // A document of the test's own in the data folder, which wins over the shipped one.
  void WriteData(const std::string& name, const std::string& document) {
    ClearCatalogues();
    folders.writeData(name, document);
  }

  // The stand-in's lane battle ends follow the arenas the game ships.
  void UseShippedArenaRules() {
    std::ifstream file(engine::shippedResources() / "Hornclash/Areana.json");
    std::stringstream text;
    text << file.rdbuf();
    auto rules = devserver::LaneBattleRules::FromDocument(*vintor::ParseJson(text.str()).object());
    ASSERT_TRUE(rules) << "the stand-in reads the arenas the game ships";
    api.matches->SetLaneBattleRules(*rules);
  }

  std::shared_ptr<vintor::LocalStorage> Store() { return PlayerProfile::Store(); }

  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
  std::vector<std::string> errors;
  std::vector<quenbrook::DefaultAlert> alerts;
  int unloads = 0;
};

}  // namespace jollivo::lane::testing

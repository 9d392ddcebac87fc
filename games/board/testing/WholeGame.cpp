// The whole board game fixture's set-up and ways through the game, compiled once for every
// test that uses it.
#include "engine/SourceTree.h"
#include "games/board/tests/whole_game.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jollivo::dicequest::testing {

WholeGame::WholeGame() = default;
WholeGame::~WholeGame() = default;

void WholeGame::SetUp() {
  GameStandIn::SetUp();
  PlayerProfile::ResetStatics();
  const std::filesystem::path shipped(engine::shippedResources());
  for (const char* file : {"Atlases/Dicequest.json", "Atlases/Dicequest.png", "Atlases/MatchShell.json",
                           "Atlases/MatchShell.png", "Quenbrook/jsons/gameitems.json", "Quenbrook/content/catalogue.json",
                           "R_Dicequest/DailyReward.json", "R_Dicequest/Store.json"}) {
    std::filesystem::create_directories((folders.resources / file).parent_path());
    std::filesystem::copy(shipped / file, folders.resources / file);
  }
  engine::Application::setScreenSize(720, 1280);
  quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
  vintor::ConfigureHttp({.caCertPem = content.CaPem()});
  quenbrook::AssetContent::Configure({});
  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  RemakeMatchManagers();
  calendar.emplace(channel, env);
  rewards->calendar = &**calendar;
  quenbrook::PlayerProfile::SetId(me);
  facade.emplace(quenbrook::ShellFacadeParts());
  loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add([this](auto) { ++gamesLoaded; });
  scenes = engine::SceneManager::sceneLoaded().add(
      [this](engine::Scene scene, engine::LoadSceneMode) { sceneNames.push_back(scene.name()); });
  RegisterDicequestScenes();
  for (const char* scene : {"QBInterim", "QBMain"})
    engine::SceneManager::registerScene(scene, [scene] { engine::GameObject::create(scene); });
}

void WholeGame::TearDown() {
  // A match's end or a calendar call may still be on its way: its reply lands here, not
  // after the queue it posts to is gone.
  EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  engine::SceneManager::sceneLoaded().remove(scenes);
  quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
  if (auto host = DQ_GameManager::Instance()) engine::destroyImmediate(host->gameObject());
  facade.reset();
  rewards->calendar = nullptr;
  calendar.reset();
  quenbrook::AssetDLCManager::UnloadGameOperations();
  matchReporter.reset();
  matchClient.reset();
  quenbrook::GameLoader::Reset();
  quenbrook::AssetContent::Configure({});
  quenbrook::QBConstants::Configure({});
  vintor::ConfigureHttp({});
  PlayerProfile::ResetStatics();
  GameStandIn::TearDown();
}

void WholeGame::RemakeMatchManagers() {
  auto client = std::make_unique<quenbrook::QBMatchManager>(channel, env);
  matchReporter.emplace(*client, env);
  matchClient = std::move(client);
}

bool WholeGame::PlayUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    engine.step(kFrame);
    if (done()) return true;
  }
  return false;
}

void WholeGame::DownloadTheItem() {
  auto item = quenbrook::GameItemManager::GetGameWithGameCode("dq_ludo");
  ASSERT_TRUE(item) << "the catalogue's board game item";
  quenbrook::GameLoader::SetLoadedItem(item);
  bool downloaded = false;
  quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
  ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
}

void WholeGame::EnterTheMenu() {
  DownloadTheItem();
  bool entered = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
  ASSERT_TRUE(Pump([&] { return entered; }));
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4)) << "the splash opens the menu";
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10)) << "the record came";
  CloseTheDailyRewards();
}

void WholeGame::CloseTheDailyRewards() {
  ASSERT_TRUE(PlayUntil([&] { return Shown("DQ_MainMenu/DailyRewards"); }, 3)) << "the daily panel came up";
  if (Shown(kDaily + std::string("Close"))) engine::ui::testing::Driver(engine).click(kDaily + std::string("Close"));
}

void WholeGame::AgainstTheComputer(const std::string& colour, int bots, const std::string& mode) {
  engine::ui::testing::Driver ui(engine);
  ui.click(std::string(kMenu) + "VsComputer");
  ui.click(kColours + colour);
  ui.click(std::string(kColours) + (bots == 3 ? "Bot3" : "Bot1"));
  // A change of bot count selects blue again.
  if (colour != "Blue") ui.click(kColours + colour);
  ui.click(std::string(kColours) + "GameMode/" + mode);
  ui.click(std::string(kColours) + "Play");
  ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 3));
}

std::vector<LudoInGameScript::TraceEntry> WholeGame::TapToThePodium() {
  engine::ui::testing::Driver ui(engine);
  auto match = LudoInGameScript::Instance();
  std::vector<LudoInGameScript::TraceEntry> trace;
  const bool podium = PlayUntil(
      [&] {
        if (auto shown = PodiumScreen::Instance(); shown && shown->shown > 0) return true;
        if (match->isArrowShown) {
          ui.click("DQ_LudoInGame/Seats/" + match->Match().Seats()[size_t(match->Match().SelectedPlayer())].name + "/Tab");
        } else if (!match->ringedTokens.empty()) {
          ui.click(TopRingedToken(*match));
        }
        trace = match->trace;
        return false;
      },
      60 * 60);
  EXPECT_TRUE(podium);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().endReports, ++ends);
  return trace;
}

void WholeGame::HomeFromThePodium() {
  engine::ui::testing::Driver ui(engine);
  ui.click("DQ_LudoInGame/Podium/Home");
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4));
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10));
  CloseTheDailyRewards();
  ui.click(std::string(kMenu) + "Home");
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 10));
  ASSERT_GE(sceneNames.size(), 2u);
  EXPECT_EQ(sceneNames[sceneNames.size() - 2], "QBInterim") << "home through the interim scene";
}

}  // namespace jollivo::dicequest::testing

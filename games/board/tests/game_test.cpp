// The whole board game, headless and in virtual time against the backend stand-in and the
// content host: the catalogue item goes through the loader, the way in plays red against three
// bots, a player's taps on the drawn dice and tokens carry the bottom-left seat to the podium,
// the match's start and end reach the stand-in's ledger, and home is the main scene again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "devserver/api/MatchService.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/testing/Driver.h"
#include "framework/HttpRequest.h"
#include "framework/tests/AppFolders.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/ringed_support.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"

namespace jollivo::dicequest {
namespace {

constexpr double kFrame = 1.0 / 60;

class WholeGame : public quenbrook::testing::GameStandIn {
 protected:
  void SetUp() override {
    GameStandIn::SetUp();
    PlayerProfile::ResetStatics();
    const std::filesystem::path shipped(JOLLIVO_RESOURCES);
    for (const char* file : {"Atlases/Dicequest.json", "Atlases/Dicequest.png", "Quenbrook/jsons/gameitems.json",
                             "Quenbrook/content/catalogue.json"}) {
      std::filesystem::create_directories((folders.resources / file).parent_path());
      std::filesystem::copy(shipped / file, folders.resources / file);
    }
    engine::Application::setScreenSize(720, 1280);
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::ConfigureHttp({.caCertPem = content.CaPem()});
    quenbrook::AssetContent::Configure({});
    env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
    matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
    quenbrook::QBGameMatchManager::SetInstance(std::make_unique<quenbrook::QBGameMatchManager>(*matchClient, env));
    quenbrook::PlayerProfile::SetId(me);
    facade.emplace(quenbrook::ShellFacadeParts());
    loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add([this](auto) { ++gamesLoaded; });
    scenes = engine::SceneManager::sceneLoaded().add(
        [this](engine::Scene scene, engine::LoadSceneMode) { sceneNames.push_back(scene.name()); });
    RegisterDicequestScenes();
    for (const char* scene : {"QBInterim", "QBMain"})
      engine::SceneManager::registerScene(scene, [scene] { engine::GameObject::create(scene); });
  }
  void TearDown() override {
    engine::SceneManager::sceneLoaded().remove(scenes);
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
    if (auto host = DQ_GameManager::Instance()) engine::destroyImmediate(host->gameObject());
    facade.reset();
    quenbrook::AssetDLCManager::UnloadGameOperations();
    quenbrook::QBGameMatchManager::DestroyInstance();
    matchClient.reset();
    quenbrook::GameLoader::Reset();
    quenbrook::AssetContent::Configure({});
    quenbrook::QBConstants::Configure({});
    vintor::ConfigureHttp({});
    PlayerProfile::ResetStatics();
    GameStandIn::TearDown();
  }

  // Frames of game time, the backend's replies taken as they come.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      engine.step(kFrame);
      if (done()) return true;
    }
    return false;
  }

  // From the catalogue item, through the content host, into the way in, which opens the match.
  void DownloadTheItem() {
    auto item = quenbrook::GameItemManager::GetGameWithGameCode("dq_ludo");
    ASSERT_TRUE(item) << "the catalogue's board game item";
    quenbrook::GameLoader::SetLoadedItem(item);
    bool downloaded = false;
    quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
    ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
  }
  void EnterFromTheItem() {
    DownloadTheItem();
    bool entered = false;
    quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
    ASSERT_TRUE(Pump([&] { return entered; }));
    ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 2));
  }

  // The dice of the seat whose arrow shows (against the computer, the bottom-left one's), else
  // the ringed token on top.
  std::vector<LudoInGameScript::TraceEntry> TapToThePodium() {
    engine::ui::testing::Driver ui(engine);
    auto match = LudoInGameScript::Instance();
    std::vector<LudoInGameScript::TraceEntry> trace;
    const bool podium = PlayUntil(
        [&] {
          // The podium call hands the game back: the scene goes home with it.
          if (!match) return true;
          if (match->isArrowShown) {
            ui.click("DQ_LudoInGame/Seats/" + match->Match().Seats()[size_t(match->Match().SelectedPlayer())].name + "/Tab");
          } else if (!match->ringedTokens.empty()) {
            ui.click(testing::TopRingedToken(*match));
          }
          if (match) trace = match->trace;
          return false;
        },
        60 * 60);
    EXPECT_TRUE(podium);
    EXPECT_EQ(DQ_MatchEndAPI::Instance().endReports, ++ends);
    return trace;
  }

  quenbrook::testing::StandInContent content;
  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::ShellFacade> facade;
  vintor::Replaceable<DQ_MatchEndAPI>::Made reports;
  uint64_t loaded = 0, scenes = 0;
  int gamesLoaded = 0, ends = 0;
  std::vector<std::string> sceneNames;
};

TEST_F(WholeGame, TheItemPlaysRedAgainstThreeBotsByTapsToThePodiumReportsItOnceAndGoesHome) {
  // The developer paths: the same match rules in a few moves a token.
  PlayerProfile::isCheatOn = true;
  engine::Random::seed(110);
  EnterFromTheItem();
  EXPECT_EQ(gamesLoaded, 1);
  EXPECT_EQ(PlayerProfile::iRotationIndex, 1) << "red, as the colour screen leaves it";
  EXPECT_EQ(PlayerProfile::iAiCounrt, 3);
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 34) << "solo, classic, four seats";

  const auto trace = TapToThePodium();
  EXPECT_GT(trace.size(), 20u);
  std::set<int> places;
  for (const PlayerData& record : PlayerProfile::listPlayerData) places.insert(record.iPos);
  EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
  ASSERT_TRUE(Pump([&] { return !Ledger().empty() && !Ledger()[0].ends.empty(); })) << "the end reached the stand-in";
  const auto ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u) << "one match started";
  ASSERT_EQ(ledger[0].ends.size(), 1u) << "and ended once";
  ASSERT_EQ(ledger[0].ends[0].roundstats_size(), 1);
  const auto& stats = ledger[0].ends[0].roundstats(0).stats();
  int mine = -1;
  for (const PlayerData& record : PlayerProfile::listPlayerData)
    if (record.isMe) mine = record.iPos;
  const std::string place = "p:" + std::to_string(mine + 1);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().lastRoundStat, place);
  EXPECT_TRUE(stats.contains(place)) << "the player's place, counted from 1";

  ASSERT_TRUE(PlayUntil([&] { return !sceneNames.empty() && sceneNames.back() == "QBMain"; }, 10))
      << "home through the interim scene after the podium";
  EXPECT_FALSE(DQ_GameManager::Instance());

  // The same seed, the same match, tap for tap.
  engine::Random::seed(110);
  EnterFromTheItem();
  EXPECT_EQ(TapToThePodium(), trace);
}

TEST_F(WholeGame, PassAndPlayOfThreeSeatsStartsAsALocalMatchOfThreeAndEveryTapPlaysItsOwnSeat) {
  engine::Random::seed(1033);
  DownloadTheItem();
  // As the colour screen leaves them for three players on one device.
  PlayerProfile::IsAiMode = false;
  PlayerProfile::iGameMode = PlayerProfile::CLASSIC;
  PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer"};
  PlayerProfile::round_type = "pass_n_play";
  PlayerProfile::isCheatOn = true;
  DQ_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local);
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 1033) << "local, classic, three seats";
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
  ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 2));
  const auto trace = TapToThePodium();
  std::set<int> seats, places;
  for (const auto& [seat, number, token, iPos] : trace) seats.insert(seat);
  EXPECT_EQ(seats.size(), 3u) << "each seat rolled by a tap on its own dice";
  for (const PlayerData& record : PlayerProfile::listPlayerData) {
    places.insert(record.iPos);
    EXPECT_FALSE(record.isMe) << "no seat is the device's own player";
  }
  EXPECT_EQ(places, (std::set<int>{0, 1, 2}));
  ASSERT_TRUE(Pump([&] { return !Ledger().empty() && !Ledger()[0].ends.empty(); }));
  EXPECT_EQ(Ledger()[0].ends.size(), 1u);
  EXPECT_TRUE(Ledger()[0].ends[0].roundstats(0).stats().contains("p:0")) << "no place of the player's own, and still an end";
}

}  // namespace
}  // namespace jollivo::dicequest

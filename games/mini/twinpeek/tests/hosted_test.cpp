// Twinpeek as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played to its end inside the match
// shell, reported to the stand-in's Match service and left through the end overlay's home.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/util/QBConstants.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/HttpRequest.h"
#include "games/mini/common/tests/MatchShellFixture.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/GameManager.h"
#include "games/mini/twinpeek/TwinpeekScene.h"
#include "games/mini/twinpeek/tests/twinpeek_support.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/tests/ContentHostFixture.h"

namespace jollivo::twinpeek {
namespace {

using common::JVGamePlayMode;

std::string shipped(const std::string& relative) {
  std::ifstream file(std::filesystem::path(JOLLIVO_RESOURCES) / relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What one match left behind: the result, the scores, the tap counts and the frame of its end.
struct Trace {
  bool won = false, tie = false;
  int p1 = 0, p2 = 0;
  std::string counts;
  int64_t frame = 0;
  auto operator<=>(const Trace&) const = default;
};

class Hosted : public common::testing::MatchShell {
 protected:
  void SetUp() override {
    MatchShell::SetUp();
    testing::ShipGameResources(folders);
    folders.writeResource("Jollivo/Config/sounds_config",
                          R"({"buttonClick": "click", "winSound": "win", "background_Clip": "music",)"
                          R"( "correctSound": "click", "wrongClip": "click"})");
    folders.writeResource("Quenbrook/content/catalogue", shipped("Quenbrook/content/catalogue.json"));
    folders.writeResource("Quenbrook/jsons/gameitems", shipped("Quenbrook/jsons/gameitems.json"));
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::ConfigureHttp({.caCertPem = content.CaPem()});
    quenbrook::AssetContent::Configure({});
    engine::SceneManager::registerScene(quenbrook::QBConstants::MainScene, [] { engine::GameObject::create("Main"); });
    RegisterTwinpeekScene();
    ended.Add(common::GamesCommonEventHandler::Instance().EndTheGameEvent,
              [this](bool won, bool tie, const common::GameAnalyticsData& data) {
                std::string counts;
                for (const auto& [key, value] : *data) counts += key + "=" + std::to_string(value.asInteger()) + " ";
                ends.push_back({won, tie, game ? game->P1_Score : -1, game ? game->P2_Score : -1, counts,
                                engine::Time::frameCount() - startFrame});
              });
    started.Add(common::GamesCommonEventHandler::Instance().StartTheGameEvent,
                [this](JVGamePlayMode) { startFrame = engine::Time::frameCount(); });
  }
  void TearDown() override {
    ended.Remove();
    started.Remove();
    quenbrook::AssetDLCManager::UnloadGameOperations();
    quenbrook::AssetContent::Configure({});
    quenbrook::QBConstants::Configure({});
    vintor::ConfigureHttp({});
    TPConfigManager::DestroyInstance();
    MatchShell::TearDown();
  }

  // From the catalogue item to the start overlay over the game's scene.
  void Enter() {
    item = quenbrook::GameItemManager::GetGameWithGameCode("jv_twinpeek");
    ASSERT_TRUE(item);
    bool downloaded = false, loaded = false;
    quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
    ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
    quenbrook::GameLoader::LoadGameScene(GameManager::kSceneName, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    engine.step(kFrame);
    game = GameManager::instance;
    ASSERT_TRUE(game);
    ASSERT_TRUE(popups->GameStartScreen->gameObject().activeSelf()) << "the shell asks for the opponent";
  }
  void Choose(bool bot) {
    Tap(bot ? popups->GameStartScreen->BotButton : popups->GameStartScreen->FriendButton);
    Run(4.2 + 1.5);
    ASSERT_FALSE(game->isTimeup);
  }
  Draggable& OnSlot(bool p1, int slot) {
    for (const auto& cup : game->Row(p1))
      if (cup->CupID == slot) return *cup;
    throw std::logic_error("no cup on that slot");
  }
  bool Open(bool p1) { return OnSlot(p1, 0).interactable; }

  // Scripted players until the match ends: player 1 drags row 2's middle cup onto slot 0 in
  // every shuffle and taps row 1's middle cup a second after its taps open; a second person
  // (without the bot) taps row 2's middle cup at once.
  Trace Play(bool bot) {
    const size_t before = ends.size();
    bool dragged = false, tapped = false;
    double open = -1;
    for (int frame = 0; ends.size() == before && frame < 100 * 60; ++frame) {
      if (game->GameState == GameManager::State::Shuffle) {
        tapped = false;
        open = -1;
        if (game->canDrag && !dragged) {
          dragged = true;
          Draggable& middle = OnSlot(false, 1);
          middle.OnDragStart();
          for (int step = 0; step < 10; ++step) {
            middle.OnDrag({-kCupSpacing / 10, 0});
            Run(kFrame);
          }
          middle.OnDragEnd();
        }
      } else {
        dragged = false;
        if (Open(true) && open < 0) {
          open = 0;
          if (!bot && Open(false)) OnSlot(false, 1).OnClick();
        }
        if (open >= 0 && !tapped && (open += kFrame) >= 1) {
          tapped = true;
          if (Open(true)) OnSlot(true, 1).OnClick();
        }
      }
      Run(kFrame);
    }
    EXPECT_EQ(ends.size(), before + 1);
    return ends.size() > before ? ends.back() : Trace{};
  }

  // Home from the end overlay: through the interim scene to the main scene.
  void LeaveHome() {
    ASSERT_TRUE(Pump([&] { return popups->GameEndScreen->gameObject().activeSelf(); }));
    Run(1.2);
    Tap(popups->GameEndScreen->mHomeBtnWinLose);
    Run(2);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), quenbrook::QBConstants::MainScene);
    EXPECT_FALSE(GameManager::instance) << "the game's scene is gone";
  }

  Trace PlayTheBot(uint64_t seed) {
    engine::Random::seed(seed);
    Enter();
    Choose(/*bot=*/true);
    Trace trace = Play(/*bot=*/true);
    LeaveHome();
    return trace;
  }

  quenbrook::testing::StandInContent content;
  std::shared_ptr<quenbrook::GameItem> item;
  engine::Handle<GameManager> game;
  common::HubSubscription<bool, bool, const common::GameAnalyticsData&> ended;
  common::HubSubscription<JVGamePlayMode> started;
  int64_t startFrame = 0;
  std::vector<Trace> ends;
};

TEST_F(Hosted, TwoScriptedPlayersPlayToThreeStarsAndTheMatchIsReportedOnceAsALocal) {
  Enter();
  Choose(/*bot=*/false);
  EXPECT_FALSE(game->isBotMode);
  const Trace trace = Play(/*bot=*/false);
  EXPECT_TRUE(trace.won) << "player 1 finds every heart, player 2's was moved away";
  EXPECT_EQ(trace.p1, 3);
  EXPECT_EQ(trace.p2, 0);
  EXPECT_EQ(trace.counts,
            "self_total_correct_taps=3 self_total_wrong_taps=0 opp_total_correct_taps=0 opp_total_wrong_taps=3 ");
  ASSERT_TRUE(AwaitEnds(1));
  std::vector<Reported> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u);
  ASSERT_EQ(ledger[0].ends.size(), 1u);
  EXPECT_EQ(ledger[0].ends[0].gameid(), "jv_twinpeek");
  EXPECT_EQ(IntStat(ledger[0].ends[0].roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(ledger[0].ends[0].roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  LeaveHome();
}

TEST_F(Hosted, AScriptedPlayerAgainstTheSeededBotPlaysToTheEndAndOneSeedGivesOneTrace) {
  const Trace first = PlayTheBot(6161);
  EXPECT_TRUE(first.p1 == 3 || first.p2 == 3 || first.frame >= 90 * 60) << "three stars or the 90-s end";
  ASSERT_TRUE(AwaitEnds(1));
  std::vector<Reported> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u);
  ASSERT_EQ(ledger[0].ends.size(), 1u);
  EXPECT_EQ(IntStat(ledger[0].ends[0].roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  const Trace second = PlayTheBot(6161);
  EXPECT_EQ(second, first) << "result, scores, tap counts and the frame of the end";
}

}  // namespace
}  // namespace jollivo::twinpeek

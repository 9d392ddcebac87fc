#pragma once
// A mini-game as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played inside the match shell and
// left through the end overlay's home. Each end of the game is kept as a Trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/HttpRequest.h"
#include "games/mini/common/tests/MatchShellFixture.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/tests/ContentHostFixture.h"
#include "ui/home/GameEndDisplay.h"
#include "ui/home/GameStartDisplay.h"

namespace jollivo::common::testing {

inline std::string Shipped(const std::string& relative) {
  std::ifstream file(engine::shippedResources() / relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What one match left behind: the result, the scores (where the game keeps them), the tap
// counts and the frame of its end.
struct Trace {
  bool won = false, tie = false;
  int p1 = 0, p2 = 0;
  std::string counts;
  int64_t frame = 0;
  auto operator<=>(const Trace&) const = default;
};

// What tells one hosted game from another.
struct Hosting {
  const char* gameCode;   // its catalogue item
  const char* resources;  // its shipped folder among the resources
  const char* clips;      // its entries in the shell's sound configuration
  void (*registerScene)();
  bool offersBot = true;  // else the friend on this phone is the only opponent
};

template <class Game>
class HostedGame : public MatchShell {
 protected:
  explicit HostedGame(Hosting hosting) : hosting_(hosting) {}

  void SetUp() override {
    MatchShell::SetUp();
    ShipGameResources(folders, hosting_.resources);
    folders.writeResource("Jollivo/Config/sounds_config",
                          std::string(R"({"buttonClick": "click", "winSound": "win", "background_Clip": "music", )") +
                              hosting_.clips + "}");
    folders.writeResource("Quenbrook/content/catalogue", Shipped("Quenbrook/content/catalogue.json"));
    folders.writeResource("Quenbrook/jsons/gameitems", Shipped("Quenbrook/jsons/gameitems.json"));
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::ConfigureHttp({.caCertPem = content.CaPem()});
    quenbrook::AssetContent::Configure({});
    engine::SceneManager::registerScene(quenbrook::QBConstants::MainScene, [] { engine::GameObject::create("Main"); });
    hosting_.registerScene();
    ended.Add(GamesCommonEventHandler::Instance().EndTheGameEvent,
              [this](bool won, bool tie, const GameAnalyticsData& data) {
                std::string counts;
                for (const auto& [key, value] : *data) counts += key + "=" + std::to_string(value.asInteger()) + " ";
                const auto [p1, p2] = Scores();
                ends.push_back({won, tie, p1, p2, counts, engine::Time::frameCount() - startFrame});
              });
    started.Add(GamesCommonEventHandler::Instance().StartTheGameEvent,
                [this](JVGamePlayMode) { startFrame = engine::Time::frameCount(); });
  }
  void TearDown() override {
    ended.Remove();
    started.Remove();
    quenbrook::AssetDLCManager::UnloadGameOperations();
    quenbrook::AssetContent::Configure({});
    quenbrook::QBConstants::Configure({});
    vintor::ConfigureHttp({});
    MatchShell::TearDown();
  }

  // The overlays of the loaded game's orientation.
  engine::Handle<quenbrook::home::GameStartDisplay> StartOverlay() const {
    return quenbrook::GameLoader::IsLoadedGameLandscape() ? popups->GameStartScreen_Landscape : popups->GameStartScreen;
  }
  engine::Handle<quenbrook::home::GameEndDisplay> EndOverlay() const {
    return quenbrook::GameLoader::IsLoadedGameLandscape() ? popups->GameEndScreen_Landscape : popups->GameEndScreen;
  }

  // The players' scores at an end, for a game that keeps them.
  virtual std::pair<int, int> Scores() const { return {0, 0}; }

  // From the catalogue item to the start overlay over the game's scene.
  void Enter() {
    item = quenbrook::GameItemManager::GetGameWithGameCode(hosting_.gameCode);
    ASSERT_TRUE(item);
    bool downloaded = false, loaded = false;
    quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
    ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
    quenbrook::GameLoader::LoadGameScene(Game::kSceneName, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    engine.step(kFrame);
    game = Game::instance;
    ASSERT_TRUE(game);
    ASSERT_TRUE(StartOverlay()->gameObject().activeSelf()) << "the shell asks for the opponent";
  }
  // The start overlay's choice, then the countdown and the GO banner: the match plays.
  virtual void Choose(bool bot) {
    if (!hosting_.offersBot) {
      ASSERT_FALSE(StartOverlay()->BotButton->template getComponent<engine::ui::Button>()->isEnabled())
          << "no bot is offered";
    }
    Tap(bot ? StartOverlay()->BotButton : StartOverlay()->FriendButton);
    Run(4.2 + 1.5);
    ASSERT_TRUE(Playing()) << "the match plays";
  }
  // Whether the match is under way; a game whose controller keeps no time-up flag tells it
  // by its own state.
  virtual bool Playing() const {
    if constexpr (requires { game->isTimeup; }) {
      return !game->isTimeup;
    } else {
      ADD_FAILURE() << "the game's fixture says how its match is seen to play";
      return false;
    }
  }

  // Frames until the match ends, at most `seconds` of them, with `move` played before each:
  // the end's trace.
  Trace UntilTheEnd(double seconds, const std::function<void()>& move) {
    const size_t before = ends.size();
    for (int frame = 0; ends.size() == before && frame < int(seconds * 60); ++frame) {
      move();
      Run(kFrame);
    }
    EXPECT_EQ(ends.size(), before + 1);
    return ends.size() > before ? ends.back() : Trace{};
  }
  // One match from a seed: from the catalogue item through the start overlay's choice and
  // `play` home again.
  Trace WholeMatch(uint64_t seed, bool bot, const std::function<Trace()>& play) {
    engine::Random::seed(seed);
    Enter();
    Choose(bot);
    Trace trace = play();
    LeaveHome();
    return trace;
  }

  // Home from the end overlay: through the interim scene to the main scene.
  void LeaveHome() {
    ASSERT_TRUE(Pump([&] { return EndOverlay()->gameObject().activeSelf(); }));
    Run(1.2);
    Tap(EndOverlay()->mHomeBtnWinLose);
    Run(2);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), quenbrook::QBConstants::MainScene);
    EXPECT_FALSE(Game::instance) << "the game's scene is gone";
  }

  // Waits for the stand-in to hear the run's match end: its ledger holds one match, ended once.
  void OnlyReportedEnd(api::EndMatchRequest& end) {
    ASSERT_TRUE(AwaitEnds(1));
    std::vector<Reported> ledger = Ledger();
    ASSERT_EQ(ledger.size(), 1u);
    ASSERT_EQ(ledger[0].ends.size(), 1u);
    end = ledger[0].ends[0];
  }

  quenbrook::testing::StandInContent content;
  std::shared_ptr<quenbrook::GameItem> item;
  engine::Handle<Game> game;
  HubSubscription<bool, bool, const GameAnalyticsData&> ended;
  HubSubscription<JVGamePlayMode> started;
  int64_t startFrame = 0;
  std::vector<Trace> ends;

 private:
  Hosting hosting_;
};

}  // namespace jollivo::common::testing

// The loading scene over the real loader and content system, on virtual time; downloads go
// to the devserver's content host, or to a local server that holds them.
#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextureWidget.h"
#include "home_launch_support.h"
#include "ui/home/GameLoading.h"

namespace quenbrook::home::testing {
namespace {

// Starts launches through the static GameLoading::Load, steps the engine on virtual time and
// watches which scene is up, what was logged, which alerts appeared and what the caller's callback
// heard. A successful launch passes from the loading scene to the game's own scene. Closing leads
// through the interim scene to the main scene. The controller is looked up afresh because it
// exists only while the loading scene does, so conditions polled across a scene change must allow
// for null.
class Loading : public LaunchTest {
 protected:
  GameLoading* Controller() const {
    engine::Handle<engine::GameObject> root = engine::GameObject::find(GameLoading::kSceneName);
    return root ? root->getComponent<GameLoading>().get() : nullptr;
  }
  bool CloseShown() const { return Controller() && Controller()->CloseButton->activeSelf(); }
  // Up to the loading scene's first frame.
  void Launch(std::shared_ptr<GameItem> game, GameLoading::DownloadCallback done = nullptr) {
    // Load only requests the switch; the scene is up after the next step. A failed ASSERT in this
    // helper leaves the helper alone, not the calling test.
    GameLoading::Load("lobby", std::move(game), std::move(done), nullptr);
    engine.step(1.0 / 60);
    ASSERT_EQ(Scene(), GameLoading::kSceneName);
  }
};

TEST_F(Loading, ACachedGameFillsTheBarToNineTenthsInAboutTwoSecondsThenLoadsAndLogsOnlyTheLaunch) {
  CacheDicequest();
  std::vector<std::string> downloads;
  auto done = [&](bool ok, std::shared_ptr<GameItem> game) { downloads.push_back((ok ? "ok " : "failed ") + game->GameCode()); };
  for (int launch = 1; launch <= 2; ++launch) {
    tracker.events.clear();
    Launch(Game(), done);
    // -1 means not seen yet. Each time is taken once, at the first poll where the condition holds,
    // and the controller is checked because the last polls may find the loading scene gone.
    double start = -1, nineTenths = -1;
    ASSERT_TRUE(RunUntil([&] {
      GameLoading* controller = Controller();
      if (controller && start < 0 && controller->progressJob) start = engine::Time::time();
      if (controller && start >= 0 && nineTenths < 0 && controller->ProgressValue() >= 0.9f)
        nineTenths = engine::Time::time();
      return Scene() == "DQ_Main";
    })) << launch;
    Settle();
    // Nine tenths in 1.8 seconds is a rate of 0.5 per second, so a full bar would take two.
    EXPECT_NEAR(nineTenths - start, 1.8, 0.05) << launch;
    EXPECT_LT(engine::Time::time() - nineTenths, 0.2) << "the scene follows at once";
    const std::vector<std::string> logged =
        launch == 1 ? std::vector<std::string>{"qnbk_gd_04_game_first_launch lobby dq_ludo", "qnbk_game_launch lobby dq_ludo"}
                    : std::vector<std::string>{"qnbk_game_launch lobby dq_ludo"};
    EXPECT_EQ(tracker.events, logged) << launch;
    // This list is not cleared between launches, so it holds one true after the first and two
    // after the second.
    EXPECT_EQ(popups->touch, std::vector<bool>(launch, true));
  }
  EXPECT_EQ(downloads, (std::vector<std::string>{"ok dq_ludo", "ok dq_ludo"}));
  EXPECT_EQ(loads["DQ_Main"], 2);
  EXPECT_EQ(GameLoading::Instance(), nullptr);
}

TEST_F(Loading, ALandscapeGameTurnsTheScreenFirstAndShowsALargerCloseButtonATenthOfASecondLater) {
  CacheDicequest();
  struct Case {
    const char* orientation;
    engine::ScreenOrientation screen;
    double closeAfter;
    float scale;
  } cases[] = {{"p", engine::ScreenOrientation::Portrait, 0, 1.0f},
               {"l", engine::ScreenOrientation::LandscapeLeft, 0.1, 1.5f}};
  for (const Case& c : cases) {
    // An orientation neither case asks for, so the portrait game has to turn the screen too.
    engine::Application::setOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    GameLoading::Load("deeplink", Game(R"("o":")" + std::string(c.orientation) + R"(",)"), nullptr, nullptr);
    EXPECT_EQ(engine::Application::orientation(), c.screen) << "before the scene is up: " << c.orientation;
    EXPECT_NE(Scene(), GameLoading::kSceneName);
    engine.step(1.0 / 60);
    const double up = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return CloseShown(); }, 60)) << c.orientation;
    // The button appears one frame after its delay: about 0.017 seconds for portrait and 0.117 for
    // landscape.
    EXPECT_NEAR(engine::Time::time() - up, c.closeAfter + 1.0 / 60, 0.02) << c.orientation;
    EXPECT_FLOAT_EQ(Controller()->CloseButton->transform().localScale().x, c.scale) << c.orientation;
    ASSERT_TRUE(RunUntil([&] { return Scene() == "DQ_Main"; })) << c.orientation;
  }
}

// A game of unknown size keeps the scene up, so the splash has all the time it needs.
TEST_F(Loading, TheSplashComesFromTheContentHostAndAGameWithoutOneShowsTheLogo) {
  const std::string splash = R"("splash":"https://cdn.quenbrook.com/jollivo/splash/dicequest.jpg",)";
  // The picture folder is the run's, not the test's: no copy from an earlier test.
  const fs::path cached = fs::path(GameItem::DownloadRootPath()) / Game(splash)->SplashFileName();
  fs::remove(cached);
  for (bool withSplash : {false, true}) {
    Launch(Game(withSplash ? splash : "", "Nowhere"));
    engine::Handle<GameLoading> controller = engine::handleOf(*Controller());
    ASSERT_TRUE(RunUntil([&] { return withSplash ? controller->LoadingTexture->texture() != nullptr : controller->Logo->activeSelf(); }))
        << withSplash;
    // Another second shows that the choice holds and the logo does not appear or vanish late.
    RunFor(1);
    EXPECT_EQ(controller->Logo->activeSelf(), !withSplash);
    controller->CloseButtonTapped(nullptr);
    // Waits out the interim scene's hold and fade, with 0.2 seconds to spare for the switch.
    RunFor(Interim::kHoldSeconds + Interim::kFadeSeconds + 0.2);
    ASSERT_EQ(Scene(), QBConstants::MainScene);
  }
  // Two launches but one request: the game without a splash asks for nothing.
  EXPECT_EQ(content.host.requestCount("/jollivo/splash/dicequest.jpg"), 1u);
  fs::remove(cached);
}

TEST_F(Loading, ASecondLaunchWhileTheProgressRunsAndALaunchWithoutAGameAreRefused) {
  CacheDicequest();
  GameLoading::Load("lobby", nullptr, nullptr, nullptr);
  engine.step(1.0 / 60);
  EXPECT_NE(Scene(), GameLoading::kSceneName) << "no game: no scene switch";
  EXPECT_EQ(GameLoading::Item, nullptr);

  std::shared_ptr<GameItem> first = Game();
  Launch(first);
  // The refusal is tested in this state, so the second launch has to wait until the progress is
  // running.
  ASSERT_TRUE(RunUntil([&] { return Controller()->progressJob != nullptr; }));
  // Differs from the first in source and orientation, so accepting any part of it would show in
  // the item, the screen name or the final portrait check.
  GameLoading::Load("deeplink", Game(R"("o":"l",)"), nullptr, nullptr);
  EXPECT_EQ(GameLoading::Item, first);
  EXPECT_EQ(GameLoading::ViaScreen, "lobby");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "DQ_Main"; }));
  Settle();
  EXPECT_EQ(loads["DQ_Main"], 1);
  EXPECT_EQ(engine::Application::orientation(), engine::ScreenOrientation::Portrait);
}

TEST_F(Loading, AnUnknownSizeShowsTheErrorForTheConnectionAndTheCallerHearsFalse) {
  // The same failure twice with only the reachability changed, so the alert text must follow from
  // the connection.
  for (bool reachable : {true, false}) {
    popups->alerts.clear();
    engine::Application::setInternetReachability(reachable ? engine::Reachability::ViaLocalNetwork
                                                           : engine::Reachability::NotReachable);
    std::vector<bool> downloads;
    Launch(Game("", "Nowhere"), [&](bool ok, std::shared_ptr<GameItem>) { downloads.push_back(ok); });
    ASSERT_TRUE(RunUntil([&] { return !downloads.empty(); }, 120)) << reachable;
    EXPECT_EQ(downloads, std::vector<bool>{false});
    EXPECT_EQ(popups->alerts, std::vector<std::string>{reachable ? kGeneric : kOffline});
    // Time enough to show that the scene does not leave by itself after the error.
    RunFor(3);
    EXPECT_EQ(Scene(), GameLoading::kSceneName) << "the loading scene stays; close leads back";
    EXPECT_FALSE(Controller()->ProgressBar->gameObject().activeSelf());
    EXPECT_TRUE(CloseShown());
    Controller()->CloseButtonTapped(nullptr);
    RunFor(Interim::kHoldSeconds + Interim::kFadeSeconds + 0.2);
    EXPECT_EQ(Scene(), QBConstants::MainScene);
  }
}

TEST_F(Loading, AGameSceneThatFailsToLoadBringsBackTheCloseButtonAndTheError) {
  // The content is cached first, so the launch gets past the download and fails at the scene load.
  CacheDicequest("bekora");  // a scene the app has no builder for
  Launch(Game("", "BKR_Main"));
  ASSERT_TRUE(RunUntil([&] { return !popups->alerts.empty(); }));
  EXPECT_EQ(popups->alerts, std::vector<std::string>{kGeneric});
  EXPECT_EQ(Scene(), GameLoading::kSceneName);
  EXPECT_TRUE(CloseShown());
  EXPECT_EQ(tracker.events, std::vector<std::string>{}) << "no launch is logged";
}

// The game's bundle is held back, so its download stays under way.
class HeldLoading : public Loading {
 protected:
  // Being a member, it is in place before the test body launches anything and is gone before the
  // base fixture is torn down.
  HeldBundle held;
};

TEST_F(HeldLoading, CloseDuringADownloadStopsItAndGoesHomeThroughTheInterimSceneWithoutTheGame) {
  std::shared_ptr<GameItem> game = Game();
  std::vector<bool> downloads;
  Launch(game, [&](bool ok, std::shared_ptr<GameItem>) { downloads.push_back(ok); });
  ASSERT_TRUE(RunUntil([&] { return Controller()->progressJob != nullptr; }));
  ASSERT_TRUE(game->downloaderJob->IsRunning());
  // Goes through the button's own listener, so the wiring of the button is tested along with the
  // handler. The checks that follow run before any step, so the stop must happen within the click.
  engine::ui::EventListener::get(*Controller()->CloseButton).onClick.raise(*Controller()->CloseButton);
  EXPECT_FALSE(GameLoading::canLoadGame);
  EXPECT_TRUE(game->downloaderJob->IsKilled());
  engine.step(1.0 / 60);
  EXPECT_EQ(Scene(), QBConstants::Interim);
  // Let go only after the job was killed. A bundle arriving now must not start the game, which the
  // zero loads and the single false confirm.
  held.released = true;
  RunFor(Interim::kHoldSeconds + Interim::kFadeSeconds + 0.2);
  EXPECT_EQ(Scene(), QBConstants::MainScene);
  EXPECT_EQ(loads["DQ_Main"], 0);
  EXPECT_EQ(downloads, std::vector<bool>{false});
  // Closing is the player's choice, so the caller hears false but no error is shown.
  EXPECT_TRUE(popups->alerts.empty());
}

}  // namespace
}  // namespace quenbrook::home::testing

// The app's start-up scenes in process, end to end against the backend stand-in over real
// gRPC and TLS, in frames of 1/60 s of virtual time: the splash brings the services up in
// order, pings, starts the facade under its bar and opens the main scene, whose screen
// manager answers the HUD's handshake; a failed start offers its retry.
#include "app/StartUpScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/StartUpScenes.h"
#include "base/texts/MessageTexts.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/testing/Driver.h"
#include "framework/RetryBackoff.h"
#include "framework/tests/FullDisk.h"
#include "platform/events/GameActionManager.h"
#include "social/AvatarDisplay.h"

namespace app {
namespace {

using testing::StartUpScenes;
using quenbrook::core::testing::Steps;

// No player is stored before the splash opens, so this run must end without a single CreateSession
// call.
TEST_F(StartUpScenes, AnUnregisteredPlayerGoesThroughTheStepsInOrderAndReachesTheMainSceneInAboutASecond) {
  // Set to 30 so that the 60 read at the end can only come from the start-up itself.
  engine::Application::setTargetFrameRate(30);
  // -1 stands for "no ping yet", so a later ping cannot overwrite the frame of the first one.
  int64_t pingFrame = -1;
  uint64_t pingId = quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.add(
      [&](bool) { if (pingFrame < 0) pingFrame = engine::Time::frameCount(); });
  double facadeStart = -1, mainAt = -1;
  Open(AppSettings::PopupAnswer::None);
  // The condition runs once after each frame, so the facade's start is timed to the frame in which
  // its line was logged.
  ASSERT_TRUE(FramesUntil([&] {
    if (facadeStart < 0 && Logged("splash: starting the facade")) facadeStart = engine::Time::unscaledTime();
    return InMainScene();
  }));
  mainAt = engine::Time::unscaledTime();
  // The handler holds references to this test's locals, so it has to go before they do.
  quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(pingId);

  // Two sources feed this list: the log sink adds the "splash: step" lines and the recording
  // services add their ".Init" entries. A service started under the wrong step therefore shows up
  // as a changed order.
  const Steps expected = {"splash: step 1 social login", "login.Init", "splash: step 2 network status",
                          "splash: step 3 referrals", "referrals.Init", "splash: step 4 cloud messaging",
                          "messaging.Init", "splash: step 5 deep links and push", "links.Init",
                          "splash: step 6 game manager", "splash: step 7 analytics tracking",
                          "analytics.StartTracking Quenbrook jollivo", "splash: step 8 downloadable content",
                          "splash: step 9 contacts", "contacts.Init", "splash: step 10 server-status ping",
                          "splash: step 11 avatar folder", "splash: step 12 launch count"};
  // Strictly more, because the entry just after the expected ones is read below.
  ASSERT_GT(steps.size(), expected.size());
  EXPECT_EQ(Steps(steps.begin(), steps.begin() + expected.size()), expected);
  // rfind with position 0 is a prefix test: it gives 0 only when the entry begins with the text,
  // whatever follows it.
  EXPECT_EQ(steps[expected.size()].rfind("splash: handlers added", 0), 0u) << steps[expected.size()];
  EXPECT_FALSE(engine::logEnabled());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_TRUE(std::filesystem::is_directory(quenbrook::AvatarDisplay::ProfilePicRootPath()));
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetIntOrDefault("auto_feedbk_chk"), 1);

  // The splash started in frame 2 (built at the end of frame 1); the ping answers later.
  EXPECT_GE(pingFrame, 3);
  EXPECT_TRUE(Logged("splash: starting the facade at 0.112"));
  // Both times are virtual. The tolerance of 0.15 s is nine frames of 1/60 s.
  EXPECT_NEAR(mainAt - facadeStart, 1.0, 0.15);
  EXPECT_TRUE(Logged("splash: progress 1.000"));
  EXPECT_EQ(Count("CreateSession"), 0u);

  // The main scene's handshake, and no more pings than the one of start-up.
  EXPECT_TRUE(FramesUntil([&] { return Logged("main: onboarding"); }, 10));
  // Only the onboarding line is waited for, so these two must already be in the log when it
  // appears.
  EXPECT_TRUE(Logged("main: HUD loaded"));
  EXPECT_TRUE(Logged("main: screen manager ready"));
  // Two more virtual seconds, in which a repeated ping would add a second "server status ok" line.
  for (int frame = 0; frame < 120; ++frame) Frame();
  EXPECT_EQ(LogCount("splash: server status ok"), 1u);
  EXPECT_EQ(Count("CreateSession"), 0u);
}

// Where each part of the splash is drawn, in screen pixels.
engine::Rect DrawnRect(const std::string& path) {
  for (const engine::ui::DrawItem& item : engine::ui::buildDrawList().items)
    if (item.object && engine::ui::testing::Driver::pathOf(*item.object) == path) {
      // A filled sprite's rectangle is its whole frame: the drawn part is its geometry's.
      float x0 = item.rect.xMax(), x1 = item.rect.xMin();
      // x0 starts at the right edge and x1 at the left, so the vertices pull both to the drawn
      // part. For a frame from 100 to 500 with vertices at 100 and 145, x0 becomes 100 and x1 145,
      // a width of 45 instead of 400.
      for (const engine::Vector2& v : item.vertices) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
      return engine::Rect::minMax(x0, item.rect.yMin(), x1, item.rect.yMax());
    }
  // Reached when no drawn item has the path. Nothing fails here, so callers have to check the size
  // they get.
  return {};
}

TEST_F(StartUpScenes, TheSplashDrawsItsLogoAndABarThatFillsAsTheAppConnects) {
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return Logged("splash: starting the facade"); }));
  const engine::Rect screen{0, 0, float(engine::Application::screenWidth()), float(engine::Application::screenHeight())};
  const engine::Rect logo = DrawnRect("QBSplash/Logo"), track = DrawnRect("QBSplash/ProgressBar");
  EXPECT_GT(logo.width, 300);
  // These rectangles have y growing upwards, so "over" means the logo's lowest edge is above the
  // bar's highest.
  EXPECT_TRUE(logo.yMin() > track.yMax()) << "the logo over the bar";
  for (const engine::Rect& part : {logo, track})
    EXPECT_TRUE(part.xMin() >= 0 && part.xMax() <= screen.xMax() && part.yMin() >= 0 && part.yMax() <= screen.yMax());
  // The filled share of the track, such as 45 / 400 = 0.1125. It can be compared with the slider's
  // value as long as the slider runs from 0 to 1.
  const float early = DrawnRect("QBSplash/ProgressBar/Fill").width / track.width;
  const float value = engine::GameObject::find("QBSplash/ProgressBar")->getComponent<engine::ui::Slider>()->value();
  EXPECT_NEAR(early, value, 0.01);
  // A third of a virtual second: enough for the bar to move, yet short of the second or so that
  // the facade takes. The splash must still be there, as its bar is measured again.
  for (int frame = 0; frame < 20; ++frame) Frame();
  ASSERT_FALSE(InMainScene());
  EXPECT_GT(DrawnRect("QBSplash/ProgressBar/Fill").width / track.width, early) << "the bar fills";
  EXPECT_TRUE(FramesUntil([&] { return InMainScene(); }));  // the start-up ends as it always does
}

TEST_F(StartUpScenes, ARegisteredPlayerReachesTheMainSceneAfterTheConnect) {
  // The player exists at the backend and is stored as signed in before the splash opens, which is
  // what makes the start-up connect.
  StoreSignedIn(RegisterPlayer());
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return InMainScene(); }));
  EXPECT_EQ(Count("CreateSession"), 1u);
  // The sign-in line may come a little after the scene change, hence a few more frames.
  EXPECT_TRUE(FramesUntil([&] { return Logged("jollivo: signed in as Zed"); }, 10));
}

TEST_F(StartUpScenes, TheInternetGoneAfterThePingOffersTryAgainWhichStartsTheFacadeAgainAfterTheFirstBackOff) {
  // The internet goes the moment the status ping has said yes, before the facade starts.
  struct Drop {
    // Built with the object and removed by its destructor, so the handler also goes when a failed
    // ASSERT leaves the test early.
    uint64_t id = quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.add([](bool ok) {
      if (ok) engine::Application::setInternetReachability(engine::Reachability::NotReachable);
    });
    ~Drop() { quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(id); }
  } drop;
  // Yes taps the first button of an alert: Try Again here, Reset for a forgotten player.
  Open(AppSettings::PopupAnswer::Yes);
  ASSERT_TRUE(FramesUntil([&] { return Logged("[Alert] tapped Try Again"); }));
  EXPECT_TRUE(Logged("splash: start-up failed with code 5"));
  EXPECT_TRUE(Logged("[Alert] Alert / Please check your internet connection and try again later. {Try Again, Quit}"));
  const double tapped = engine::Time::unscaledTime();
  // The first start's line stays in the log, so the second start shows only as a count of 2. The
  // limit of 60 frames is one virtual second, which the back-off has to fit in.
  ASSERT_TRUE(FramesUntil([&] { return LogCount("splash: starting the facade at 0.112") == 2; }, 60));
  // Time is read only at the end of a frame, so the wait may be off by one frame; 1e-6 covers
  // rounding.
  EXPECT_NEAR(engine::Time::unscaledTime() - tapped, vintor::RetryBackoff::First, 1.0 / 60 + 1e-6);
  // The network is still gone here; the fixture's destructor brings it back.
  EXPECT_FALSE(InMainScene());
}

TEST_F(StartUpScenes, ADiskFullAtSignInShowsTheGenericAlertAndTheLogNamesTheWriteThatFailed) {
  // Registration and the stored sign-in are written first, while the disk still takes writes.
  StoreSignedIn(RegisterPlayer());
  // The disk fills the moment the status ping has said yes.
  std::optional<vintor::testing::FullDisk> full;
  struct Fill {
    std::optional<vintor::testing::FullDisk>& full;
    // The handler keeps `this`, so the object must stay where it was built until its destructor
    // removes the handler.
    uint64_t id = quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.add([this](bool ok) {
      // A later ping leaves the full disk already in place alone.
      if (ok && !full) full.emplace();
    });
    ~Fill() { quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(id); }
  } fill{full};
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return Logged("splash: start-up failed with code 2"); }));
  // The quote is left open after the data folder, so a failed write to any file below it matches.
  EXPECT_TRUE(Logged(": a write to the device failed: cannot write \"" + (root / "data").string()));
  EXPECT_TRUE(Logged("[Alert] Alert / " + quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE() + " {Try Again, Quit}"));
  EXPECT_FALSE(InMainScene());
}

TEST_F(StartUpScenes, AStandInThatForgotThePlayerOffersResetWhichStartsAgainAsANewPlayer) {
  StoreSignedIn("p-forgotten");
  Open(AppSettings::PopupAnswer::Yes);
  // One wait spans the failed start, the tap on Reset and the second start; the log then tells
  // whether each took place.
  ASSERT_TRUE(FramesUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(Logged("splash: start-up failed with code 4"));
  EXPECT_TRUE(Logged("{Reset, Contact Support}"));
  EXPECT_TRUE(Logged("[Alert] tapped Reset"));
  EXPECT_EQ(LogCount("splash: starting the facade at 0.112"), 2u);
  EXPECT_TRUE(FramesUntil([&] { return Logged("main: onboarding"); }, 10));
}

}  // namespace
}  // namespace app

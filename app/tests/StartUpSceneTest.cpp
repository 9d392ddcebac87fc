// The app's start-up scenes in process, end to end against the backend stand-in over real
// gRPC and TLS, in frames of 1/60 s of virtual time: the splash brings the services up in
// order, pings, starts the facade under its bar and opens the main scene, whose screen
// manager answers the HUD's handshake; a failed start offers its retry.
#include "app/StartUpScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/LoggedPopups.h"
#include "engine/Log.h"
#include "engine/NetworkActivity.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "platform/events/GameActionManager.h"
#include "platform/tests/PlatformFixture.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/status/QBServerStatusManager.h"
#include "social/AvatarDisplay.h"
#include "social/DeeplinkManager.h"
#include "social/FBManager.h"
#include "social/QBFirebaseManager.h"
#include "social/QBReferralManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/startup/SplashScript.h"

namespace app {
namespace {

using quenbrook::core::testing::PlatformTest;
using quenbrook::core::testing::Steps;

// A service of the social subsystem whose start is noted in the steps.
template <class Service>
struct RecordingStart : Service {
  RecordingStart(Steps& s, std::string n) : steps(s), name(std::move(n)) {}
  void Init() override { steps.push_back(name + ".Init"); }
  Steps& steps;
  std::string name;
};

class StartUpScenes : public PlatformTest {
 protected:
  StartUpScenes() {
    engine::setLogSink([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(mutex);
      log.emplace_back(line);
      // The splash's own lines come on the main thread, between the services' calls.
      if (line.starts_with("splash: step") || line.starts_with("splash: handlers")) steps.emplace_back(line);
    });
    quenbrook::FBManager::SetInstance(&login);
    quenbrook::QBReferralManager::SetInstance(&referrals);
    quenbrook::QBFirebaseManager::SetInstance(&messaging);
    quenbrook::DeeplinkManager::SetInstance(&links);
  }
  ~StartUpScenes() override {
    quenbrook::QBServerStatusManager::Instance().CancelStatusPing();
    quenbrook::QBNetworkStatusManager::Instance().StopStatusCheck();
    quenbrook::FBManager::SetInstance(nullptr);
    quenbrook::QBReferralManager::SetInstance(nullptr);
    quenbrook::QBFirebaseManager::SetInstance(nullptr);
    quenbrook::DeeplinkManager::SetInstance(nullptr);
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    engine::Application::setTargetFrameRate(60);
    engine::setLogSink(nullptr);
  }

  // Opens the splash with popups answered as `answer` says.
  void Open(AppSettings::PopupAnswer answer) {
    popups = addLoggedPopupLayer(answer);
    registerStartUpScene({.popupAnswer = answer, .guestName = ""});
    ASSERT_TRUE(engine::SceneManager::loadScene(kStartUpSceneName));
  }

  // One frame of 1/60 s, then the replies it asked for land before the next one, so the
  // run is the same whatever the machine's speed. The bar is checked to never go back, but
  // for each start of the facade, which puts it where a start begins.
  void Frame() {
    engine.step(1.0 / 60);
    EXPECT_EQ(engine::NetworkActivity::waitSettled(5000), "");
    if (size_t starts = LogCount("splash: starting the facade"); starts != facadeStarts) {
      facadeStarts = starts;
      lastBar = 0;
    }
    if (auto bar = engine::GameObject::find("QBSplash/ProgressBar")) {
      float value = bar->getComponent<engine::ui::Slider>()->value();
      EXPECT_GE(value, lastBar) << "at " << engine::Time::unscaledTime() << " s";
      lastBar = value;
    }
  }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  bool InMainScene() { return engine::SceneManager::activeScene().name() == quenbrook::startup::kMainSceneName; }

  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return log;
  }
  bool Logged(const std::string& text) {
    std::vector<std::string> lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  size_t LogCount(const std::string& text) {
    std::vector<std::string> lines = Lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  std::mutex mutex;
  std::vector<std::string> log;
  RecordingStart<quenbrook::FBManager> login{steps, "login"};
  RecordingStart<quenbrook::QBReferralManager> referrals{steps, "referrals"};
  RecordingStart<quenbrook::QBFirebaseManager> messaging{steps, "messaging"};
  RecordingStart<quenbrook::DeeplinkManager> links{steps, "links"};
  engine::Handle<quenbrook::ui::PopupManager> popups;
  float lastBar = 0;
  size_t facadeStarts = 0;
};

TEST_F(StartUpScenes, AnUnregisteredPlayerGoesThroughTheStepsInOrderAndReachesTheMainSceneInAboutASecond) {
  engine::Application::setTargetFrameRate(30);
  int64_t pingFrame = -1;
  uint64_t pingId = quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.add(
      [&](bool) { if (pingFrame < 0) pingFrame = engine::Time::frameCount(); });
  double facadeStart = -1, mainAt = -1;
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] {
    if (facadeStart < 0 && Logged("splash: starting the facade")) facadeStart = engine::Time::unscaledTime();
    return InMainScene();
  }));
  mainAt = engine::Time::unscaledTime();
  quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(pingId);

  const Steps expected = {"splash: step 1 social login", "login.Init", "splash: step 2 network status",
                          "splash: step 3 referrals", "referrals.Init", "splash: step 4 cloud messaging",
                          "messaging.Init", "splash: step 5 deep links and push", "links.Init",
                          "splash: step 6 game manager", "splash: step 7 analytics tracking",
                          "analytics.StartTracking Quenbrook jollivo", "splash: step 8 downloadable content",
                          "splash: step 9 contacts", "contacts.Init", "splash: step 10 server-status ping",
                          "splash: step 11 avatar folder", "splash: step 12 launch count"};
  ASSERT_GT(steps.size(), expected.size());
  EXPECT_EQ(Steps(steps.begin(), steps.begin() + expected.size()), expected);
  EXPECT_EQ(steps[expected.size()].rfind("splash: handlers added", 0), 0u) << steps[expected.size()];
  EXPECT_FALSE(engine::logEnabled());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_TRUE(std::filesystem::is_directory(quenbrook::AvatarDisplay::ProfilePicRootPath()));
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetIntOrDefault("auto_feedbk_chk"), 1);

  // The splash started in frame 2 (built at the end of frame 1); the ping answers later.
  EXPECT_GE(pingFrame, 3);
  EXPECT_TRUE(Logged("splash: starting the facade at 0.112"));
  EXPECT_NEAR(mainAt - facadeStart, 1.0, 0.15);
  EXPECT_TRUE(Logged("splash: progress 1.000"));
  EXPECT_EQ(Count("CreateSession"), 0u);

  // The main scene's handshake, and no more pings than the one of start-up.
  EXPECT_TRUE(FramesUntil([&] { return Logged("main: onboarding"); }, 10));
  EXPECT_TRUE(Logged("main: HUD loaded"));
  EXPECT_TRUE(Logged("main: screen manager ready"));
  for (int frame = 0; frame < 120; ++frame) Frame();
  EXPECT_EQ(LogCount("splash: server status ok"), 1u);
  EXPECT_EQ(Count("CreateSession"), 0u);
}

TEST_F(StartUpScenes, ARegisteredPlayerReachesTheMainSceneAfterTheConnect) {
  StoreSignedIn(RegisterPlayer());
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return InMainScene(); }));
  EXPECT_EQ(Count("CreateSession"), 1u);
  EXPECT_TRUE(FramesUntil([&] { return Logged("jollivo: signed in as Zed"); }, 10));
}

TEST_F(StartUpScenes, OfflineTryAgainStartsTheFacadeAgainATenthOfASecondLaterAtTheStartOfTheBar) {
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Open(AppSettings::PopupAnswer::Yes);
  ASSERT_TRUE(FramesUntil([&] { return Logged("[Alert] tapped Try Again"); }));
  EXPECT_TRUE(Logged("splash: start-up failed with code 5"));
  EXPECT_TRUE(Logged("[Alert] Alert / Please check your internet connection and try again later. {Try Again, Quit}"));
  const double tapped = engine::Time::unscaledTime();
  ASSERT_TRUE(FramesUntil([&] { return LogCount("splash: starting the facade at 0.112") == 2; }, 60));
  EXPECT_NEAR(engine::Time::unscaledTime() - tapped, 0.1, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(InMainScene());
}

TEST_F(StartUpScenes, AStandInThatForgotThePlayerOffersResetWhichStartsAgainAsANewPlayer) {
  StoreSignedIn("p-forgotten");
  Open(AppSettings::PopupAnswer::Yes);
  ASSERT_TRUE(FramesUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(Logged("splash: start-up failed with code 4"));
  EXPECT_TRUE(Logged("{Reset, Contact Support}"));
  EXPECT_TRUE(Logged("[Alert] tapped Reset"));
  EXPECT_EQ(LogCount("splash: starting the facade at 0.112"), 2u);
  EXPECT_TRUE(FramesUntil([&] { return Logged("main: onboarding"); }, 10));
}

}  // namespace
}  // namespace app

#pragma once
// The app's two scenes in process against the backend stand-in: the fixture of the scene
// tests. Open() loads the splash with popups answered as asked; Frame() runs one frame of
// 1/60 s and lets the replies it asked for land before the next one, so a run is the same
// whatever the machine's speed; the log is kept to read from.
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/LoggedPopups.h"
#include "app/StartUpScene.h"
#include "engine/Log.h"
#include "engine/NetworkActivity.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "platform/tests/PlatformFixture.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/status/QBServerStatusManager.h"
#include "shell/tests/ShellTest.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/social/FBManager.h"
#include "social/QBFirebaseManager.h"
#include "platform/social/QBReferralManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/startup/SplashScript.h"

namespace app::testing {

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
    // The catalogues the shipped scenes read, not the ones an earlier test loaded or synced.
    quenbrook::testing::ForgetCatalogues();
  }
  ~StartUpScenes() override {
    quenbrook::testing::ForgetCatalogues();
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

}  // namespace app::testing

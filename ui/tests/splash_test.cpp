// The splash's progress bar and its answers to the facade's results, with the facade start
// recorded and the error popup's buttons pressed by the test.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ExitStatus.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Controls.h"
#include "framework/LocalStorage.h"
#include "framework/tests/FullDisk.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/status/ExitCodes.h"
#include "shell/status/QBServerStatusManager.h"
#include "platform/ui/PopupScript.h"
#include "ui/popups/FeedbackManager.h"
#include "ui/startup/SplashScript.h"

namespace quenbrook::startup {
namespace {

using core::QBProfileResponse;
using engine::GameObject;
using engine::Handle;

// The real alert, noting each showing as "header | positive | negative".
class RecordingPopup : public PopupScript {
 public:
  void Show(const std::string& header, const std::string& icon, const std::string& body, const std::string& sub,
            const std::string& positive, const std::string& negative, Callback callback, bool swap, bool autoTap,
            Dismiss onDismiss, bool closeOnTap, bool showClose) override {
    shown.push_back(header + " | " + positive + " | " + negative);
    bodies.push_back(body);
    PopupScript::Show(header, icon, body, sub, positive, negative, std::move(callback), swap, autoTap,
                      std::move(onDismiss), closeOnTap, showClose);
  }
  using PopupScript::Show;
  void tap(bool positive) { positive ? OnPositiveTap() : OnNegativeTap(); }
  std::vector<std::string> shown, bodies;
};

QBProfileResponse result(api::ErrorCode code) { return QBProfileResponse(code, "no internet", nullptr); }

class Splash : public ::testing::Test {
 protected:
  // On a full disk the splash starts with its writes failing; the disk is free again once it
  // has started.
  explicit Splash(bool fullDisk = false) {
    std::optional<vintor::testing::FullDisk> full;
    if (fullDisk) full.emplace();
    engine::ApplicationSettings settings;
    settings.dataPath = folder.path / "data";
    engine::Application::configure(settings);
    vintor::LocalStorage::Configure({});
    engine::SceneManager::registerScene(kMainSceneName, [this] { ++mainLoads; });
    Handle<GameObject> object = GameObject::create("Splash");
    bar = GameObject::create("Bar", *object)->addComponent<engine::ui::Slider>();
    splash = object->addComponent<SplashScript>();
    splash->ProgressBar = bar;
    splash->errorPopups = &*errors;
    splash->startFacade = [this](core::InitDone done, core::InitProgress progress) {
      ++starts;
      this->done = std::move(done);
      this->progress = std::move(progress);
    };
    engine.runFrames(1, kFrame);
  }
  ~Splash() override {
    QBServerStatusManager::Instance().CancelStatusPing();
    QBNetworkStatusManager::Instance().StopStatusCheck();
    vintor::LocalStorage::Configure({});
    engine::Application::reset();
  }
  void finish(api::ErrorCode code) { std::move(done).Run(result(code)); }

  static constexpr double kFrame = 1.0 / 60;
  engine::testing::TempFolder folder;
  engine::Engine engine{engine::Engine::Mode::Test};
  Handle<RecordingPopup> popup = GameObject::create("ErrorPopup")->addComponent<RecordingPopup>();
  core::QBErrorPopupManager::Made errors{popup};
  Handle<engine::ui::Slider> bar;
  Handle<SplashScript> splash;
  int starts = 0, mainLoads = 0;
  core::InitDone done;
  core::InitProgress progress;
};

class SplashOnAFullDisk : public Splash {
 protected:
  SplashOnAFullDisk() : Splash(true) {}
};

// Every step runs on a full disk, the ping's among them; once they have, the player sees the
// generic error with Try Again / Quit, a good ping starts nothing, and Try Again starts the
// facade.
TEST_F(SplashOnAFullDisk, TheStartUpShowsTheGenericErrorAndOnlyTryAgainStartsTheFacade) {
  ASSERT_EQ(popup->shown.size(), 1u);
  EXPECT_EQ(popup->shown[0], "Alert | Try Again | Quit");
  EXPECT_EQ(popup->bodies[0], "Some problem has occurred. Please try again later.");
  EXPECT_EQ(ui::FeedbackManager::AutoFeedbackCounter(), 0) << "the launch count was not written";
  splash->OnServerStatusPing(true);
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(splash->creeping()) << "the bar waits with the player";
  popup->tap(true);
  engine.runFrames(31, kFrame);
  EXPECT_EQ(starts, 1);
  splash->OnServerStatusPing(true);
  EXPECT_EQ(starts, 1) << "a later ping does not start it over";
  finish(api::SUCCESS);
}

TEST_F(Splash, TheBarCreepsToItsCeilingOnlyRisesAndFillsOnSuccess) {
  EXPECT_EQ(ui::FeedbackManager::AutoFeedbackCounter(), 1) << "the start counts the launch for the feedback prompt";
  splash->OnServerStatusPing(false);
  EXPECT_EQ(starts, 0);
  splash->OnServerStatusPing(true);
  splash->OnServerStatusPing(true);  // a later ping does not start it over
  ASSERT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(bar->value(), 0.112f);

  float last = bar->value();
  for (int frame = 0; frame < 60 * 20; ++frame) {
    engine.runFrames(1, kFrame);
    ASSERT_GE(bar->value(), last);
    last = bar->value();
  }
  EXPECT_NEAR(bar->value(), 0.8f, 0.001f) << "no further without a push";

  progress(0.3f);  // the step reaches 0.412 only: the bar stays at its ceiling
  engine.runFrames(60, kFrame);
  EXPECT_NEAR(bar->value(), 0.8f, 0.001f);
  progress(1.0f);  // the step passes the bar: the creep goes on
  engine.runFrames(60, kFrame);
  EXPECT_NEAR(bar->value(), 0.85f, 0.002f);
  progress(1.0f);  // the bar is pushed to the step
  EXPECT_FLOAT_EQ(bar->value(), 1);

  finish(api::SUCCESS);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_TRUE(splash->IsApiInitComplete);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(mainLoads, 1);
}

TEST_F(Splash, EachTryAgainWaitsLongerThanTheLastAndQuitEndsWithTheStartUpStatus) {
  splash->InitAndSync();
  engine.runFrames(30, kFrame);
  finish(api::SERVICE_UNAVAILABLE);
  EXPECT_FALSE(splash->creeping());
  ASSERT_EQ(popup->shown.size(), 1u);
  EXPECT_EQ(popup->shown[0], "Alert | Try Again | Quit");

  // Failures in a row: half a second, then one, then two.
  int waited = 0;
  for (int wait : {30, 60, 120}) {
    popup->tap(true);
    engine.runFrames(wait - 1, kFrame);
    EXPECT_EQ(starts, 1 + waited) << "not before " << wait << " frames";
    engine.runFrames(2, kFrame);
    EXPECT_EQ(starts, 2 + waited);
    EXPECT_FLOAT_EQ(bar->value(), 0.112f);
    finish(api::SERVICE_UNAVAILABLE);
    ++waited;
  }

  // A forced reconnect resumes the creep, and its result cancels a retry still waiting.
  popup->tap(true);
  splash->OnForceSessionStart();
  EXPECT_TRUE(splash->creeping());
  splash->OnForceSession(result(api::SUCCESS));
  engine.runFrames(300, kFrame);
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(mainLoads, 1);
  EXPECT_EQ(engine::exitStatus(), 0);
}

TEST_F(Splash, QuitAfterAFailedStartEndsWithTheStartUpStatusAndAFailedPingHoldsTheBar) {
  splash->OnServerStatusPing(false);
  EXPECT_FALSE(splash->creeping()) << "the ping's alert is up";
  const float before = bar->value();
  engine.runFrames(60, kFrame);
  EXPECT_FLOAT_EQ(bar->value(), before);
  EXPECT_EQ(starts, 0);
  splash->OnServerStatusPing(true);
  EXPECT_TRUE(splash->creeping());
  EXPECT_EQ(starts, 1);

  finish(api::SERVICE_UNAVAILABLE);
  popup->tap(false);
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_EQ(engine::exitStatus(), ExitCodes::StartUpFailed);
}

TEST_F(Splash, AnswersAfterTheSplashIsGoneAreDropped) {
  splash->InitAndSync();
  engine::destroyImmediate(splash->gameObject());
  progress(0.5f);
  finish(api::SUCCESS);
  engine.runFrames(2, kFrame);
  EXPECT_EQ(mainLoads, 0);
  EXPECT_TRUE(popup->shown.empty());
}

}  // namespace
}  // namespace quenbrook::startup

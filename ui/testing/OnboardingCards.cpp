// The onboarding cards fixture's set-up, tear-down and recording doubles, compiled once for every
// test that uses them.
#include "ui/tests/onboarding_support.h"

#include <memory>
#include <string>

namespace quenbrook::testing {

void RecordingPopups::ShowCustomPopup(const std::string&, const std::string& title, const std::string& message,
                                      const std::string& subMessage, const std::string& positive,
                                      const std::string& negative, Callback callback, bool, bool, Dismiss, bool) {
  // Joins the texts into one line that a test can compare whole. An empty sub-message still keeps
  // its place, so title T, message M and buttons Yes and No read "alert T | M |  | Yes | No".
  shown->push_back("alert " + title + " | " + message + " | " + subMessage + " | " + positive + " | " + negative);
  // The callback is kept, not run, so the test answers when it chooses; a later popup replaces the
  // one held.
  answer = std::move(callback);
}

void RecordingPopups::ShowDefaultAlert(const std::string& icon, const std::string& title, const std::string& message,
                                       const std::string& positive, const std::string& negative, Callback callback,
                                       bool closeOnTap, bool swap, Dismiss dismiss, bool showClose) {
  // Goes through the custom popup with an empty sub-message, so both kinds are noted in one form
  // and leave their callback in one place.
  ShowCustomPopup(icon, title, message, "", positive, negative, std::move(callback), closeOnTap, swap,
                  std::move(dismiss), showClose);
}

void StepTracker::LogFTUE(const std::string&, int step, const std::string& name, float, const Params& parameters) {
  std::string line = "step " + std::to_string(step) + " " + name;
  // Only the keys are noted: step 3 named "x" with parameter "k" reads "step 3 x +k", and absent
  // parameters add nothing.
  if (parameters)
    for (const auto& [key, value] : *parameters) line += " +" + key;
  steps.push_back(line);
}

void StepTracker::LogProfile(const std::string&, const std::string&, const std::string&, const std::string& action) {
  steps.push_back("profile " + action);
}

OnboardingCards::OnboardingCards() = default;
OnboardingCards::~OnboardingCards() = default;

void OnboardingCards::SetUp() {
  PlatformTest::SetUp();
  // The tracker, device and popups go in before Start, so whatever it sets off reaches them.
  GameAnalyticsEventTracker::SetInstance(&tracker);
  vintor::Etcetera::UsePlatform(device);
  engine::Application::setScreenSize(1080, 1920);
  uiRoot = engine::GameObject::create("UI Root");
  uiRoot->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  uiRoot->addComponent<engine::Camera>()->orthographicSize = 1;
  popups = uiRoot->addComponent<RecordingPopups>();
  popups->shown = &shown;
  Start();  // a device no player has registered on
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
}

void OnboardingCards::TearDown() {
  // These settings are process-wide and outlive the fixture, so they are put back by hand.
  // Reachability is among them because a test may have changed it.
  ScreenManager::SetInstance(nullptr);
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
}

void OnboardingCards::Arm(BaseSlidingCard& card) {
  card.ShowForm(std::make_shared<ScreenProperties>(vintor::ParseJson(R"({"shouldanim":false})").object()),
                [this](BaseSlidingCard&) { shown.push_back("shown"); },
                [this](BaseSlidingCard&, ScreenOutputData* output) {
                  shown.push_back("hidden " + output->NextScreenId + " " + output->CustomData +
                                  (output->ForceNextScreenAnim ? " forced" : ""));
                });
  // One frame passes before returning, so the test sees the card after an update and not straight
  // after ShowForm.
  engine.runFrames(1);
}

}  // namespace quenbrook::testing

#pragma once
// The onboarding cards' tests: one app run against the stand-in (platform/tests), a UI root,
// the popup manager with its alerts and loader noted, the onboarding steps noted, and the
// scripted Android device whose SMS reader the cards start and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Root.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "platform/tests/PlatformFixture.h"
#include "platform/ui/CustomButton.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::testing {

using core::testing::Steps;

// The popup manager with its alerts and loader noted, and the alert's answer kept.
struct RecordingPopups : ui::PopupManager {
  void ShowCustomPopup(const std::string&, const std::string& title, const std::string& message,
                       const std::string& subMessage, const std::string& positive, const std::string& negative,
                       Callback callback, bool, bool, Dismiss, bool) override;
  void ShowDefaultAlert(const std::string& icon, const std::string& title, const std::string& message,
                        const std::string& positive, const std::string& negative, Callback callback, bool closeOnTap,
                        bool swap, Dismiss dismiss, bool showClose) override;
  void ShowLoading(const std::string& message, bool, bool) override { shown->push_back("loader " + message); }
  void HideLoading() override { shown->push_back("loader hidden"); }
  Steps* shown = nullptr;
  Callback answer;
};

// Each onboarding step as "step <number> <name>", with the names of its extra parameters.
struct StepTracker : core::testing::RecordingTracker {
  using RecordingTracker::RecordingTracker;
  void LogFTUE(const std::string&, int step, const std::string& name, float, const Params& parameters) override;
  void LogProfile(const std::string&, const std::string&, const std::string&, const std::string& action) override;
};

class OnboardingCards : public core::testing::PlatformTest {
 protected:
  OnboardingCards();
  ~OnboardingCards() override;
  void SetUp() override;
  void TearDown() override;

  // A card's button as the scene makes one.
  engine::Handle<CustomButton> Button(const std::string& name, engine::GameObject& parent) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
    engine::Handle<CustomButton> button = object->addComponent<CustomButton>();
    button->Button = object->addComponent<engine::ui::Button>();
    return button;
  }
  // Arms the card without animation; its shown and hidden reports are noted.
  void Arm(BaseSlidingCard& card);
  bool Hidden() const {
    return std::any_of(shown.begin(), shown.end(), [](const std::string& e) { return e.rfind("hidden", 0) == 0; });
  }
  size_t Landed(const std::string& method) const { return landings->Of("/api.Player/" + method).size(); }
  size_t Logged(const std::string& step) const { return std::count(steps.begin(), steps.end(), step); }

  StepTracker tracker{steps};
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  engine::Handle<engine::GameObject> uiRoot;
  engine::Handle<RecordingPopups> popups;
  Steps shown;
};

}  // namespace quenbrook::testing

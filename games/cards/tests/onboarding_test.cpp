// The first-time onboarding of friends mode: the Next taps of each variant with the events they
// log, the typing of the sample answer and the winner's dance, headless and on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "games/cards/shell/GameRecords.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/OnBoardingScript.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;

// Walks the onboarding screen page by page in real card scenes and checks three things together:
// the visible page, the animator's state and the logged events. The fixture listens to the shared
// analytics event from SetUp to TearDown and keeps the names that contain "onboarding". Show opens
// a scene and activates the screen, and Next taps its button; both then run two frames so the
// change has taken effect before a test looks. Time passes just when a test runs or steps the
// engine, which makes the typing and dance checks repeatable.
class OnBoarding : public CardScene {
 protected:
  void SetUp() override {
    CardScene::SetUp();
    listening = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) {
          if (name.find("onboarding") != std::string::npos) events.push_back(name);
        });
  }
  void TearDown() override {
    // The listener holds `this`, so it is taken off the shared event before the fixture goes; a
    // later event would otherwise write into a destroyed `events`.
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(listening);
    CardScene::TearDown();
  }
  Handle<OnBoardingScript> Show(const char* scene) {
    Open(scene);
    controller->mOnBoardingScreen->setActive(true);
    Run(2 * kFrame);
    return controller->mOnBoardingScreen->getComponent<OnBoardingScript>();
  }
  void Next(const Handle<OnBoardingScript>& onboarding) {
    onboarding->m_NextButton->getComponent<engine::ui::Button>()->click();
    Run(2 * kFrame);
  }
  // Joins the names of all active pages instead of stopping at the first. Two pages left on would
  // read "Page1Page2" and none would read "", so either mistake fails a comparison with a single
  // name.
  std::string ShownPage() const {
    std::string shown;
    const engine::Transform& panel = controller->mOnBoardingScreen->transform();
    for (int i = 0; i < panel.childCount(); ++i)
      if (const engine::GameObject& child = panel.child(i)->gameObject(); child.name().starts_with("Page") && child.activeSelf())
        shown += child.name();
    return shown;
  }

  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id listening{};
  std::vector<std::string> events;
};

TEST_F(OnBoarding, TheFunniestAnswerGameWalksSixStepsLoggingEachAndTheSixthHidesIt) {
  Handle<OnBoardingScript> onboarding = Show(GameSplitter::kFunniestScene);
  ASSERT_TRUE(onboarding);
  EXPECT_EQ(onboarding->mTutorialAnimator->currentState(), "DRX_OnboardingScreen1");
  EXPECT_EQ(ShownPage(), "Page1");
  EXPECT_FALSE(controller->mHomeButton->activeSelf());
  const std::vector<std::string> states = {"DRX_OnboardingScreen2", "DRX_OnboardingScreen3", "DRX_OnboardingScreen4",
                                           "DRX_MainScreenTutorial1", "DRX_MainScreenTutorial2"};
  // Page 1 is already up, so tap i leads to page i + 2: the first tap to Page2, the fifth to
  // Page6. The screen has to stay open through all five.
  for (size_t i = 0; i < states.size(); ++i) {
    Next(onboarding);
    EXPECT_EQ(onboarding->mTutorialAnimator->currentState(), states[i]);
    EXPECT_EQ(ShownPage(), "Page" + std::to_string(i + 2));
    EXPECT_TRUE(controller->mOnBoardingScreen->activeSelf());
  }
  Next(onboarding);
  EXPECT_FALSE(controller->mOnBoardingScreen->activeSelf());
  // Seven events for six taps: one as the screen appears, then one per tap, named after the page
  // being left. The order counts as well.
  EXPECT_EQ(events, (std::vector<std::string>{"qb-drollix_onboarding_shown", "qb-drollix_onboarding_screen1_next",
                                              "qb-drollix_onboarding_screen2_next", "qb-drollix_onboarding_screen3_next",
                                              "qb-drollix_onboarding_screen4_next", "qb-drollix_onboarding_tutorial1_next",
                                              "qb-drollix_onboarding_tutorial2_done"}));

  // Shown again, it starts at its first page.
  controller->mOnBoardingScreen->setActive(true);
  Run(2 * kFrame);
  // The index counts from 1, and activating the screen again resets it together with the animator.
  EXPECT_EQ(onboarding->mCurrScreenIndex, 1);
  EXPECT_EQ(onboarding->mTutorialAnimator->currentState(), "DRX_OnboardingScreen1");
}

TEST_F(OnBoarding, InTheOtherGamesOneNextHidesIt) {
  for (const char* scene : {GameSplitter::kBluffScene, kMainSceneName}) {
    SCOPED_TRACE(scene);
    // Both scenes run within one fixture, so the first scene's events must go before the second is
    // counted.
    events.clear();
    Handle<OnBoardingScript> onboarding = Show(scene);
    ASSERT_TRUE(onboarding);
    EXPECT_EQ(ShownPage(), "Page1");
    Next(onboarding);
    EXPECT_FALSE(controller->mOnBoardingScreen->activeSelf());
    // One event for the screen being shown and one for the tap; the prefix of the last one is the
    // app code in force for the scene just opened.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), AnalyticsEvents::app_code + "_onboarding_next");
  }
}

TEST_F(OnBoarding, TheSampleAnswerIsTypedWithOneSlipTakenBack) {
  Handle<OnBoardingScript> onboarding = Show(GameSplitter::kFunniestScene);
  ASSERT_TRUE(onboarding);
  // TypedAt gives the text after a number of steps. Step 7 types a wrong "d" and step 8 takes it
  // back, so the 16 characters of the full answer need 16 + 2 = 18 steps.
  EXPECT_EQ(OnBoardingScript::TypedAt(0), "");
  EXPECT_EQ(OnBoardingScript::TypedAt(6), "Big Bo");
  EXPECT_EQ(OnBoardingScript::TypedAt(7), "Big Bod");
  EXPECT_EQ(OnBoardingScript::TypedAt(8), "Big Bo");
  EXPECT_EQ(OnBoardingScript::TypedAt(18), "Big Boss results");

  // The second page's clip starts it; each step stays 0.08 s.
  Next(onboarding);
  std::vector<std::string> shown;
  // 250 frames of 0.01 s make 2.5 s, more than the 18 steps of 0.08 s (1.44 s) need. A step lasts
  // about eight frames, so the short-lived slip can't fall between two looks.
  for (int frame = 0; frame < 250; ++frame) {
    engine.step(0.01);
    const std::string text = onboarding->mTypingLabel->text();
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  ASSERT_GE(shown.size(), 10u);
  EXPECT_EQ(shown.back(), "Big Boss results");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Big Bod"), shown.end()) << "the slip";
  onboarding->mTypingLabel->setText("kept");
  // Half a second would be enough for six steps, so an untouched "kept" shows that this start
  // typed nothing.
  onboarding->StartAnswerTyping(1);
  Run(0.5);
  EXPECT_EQ(onboarding->mTypingLabel->text(), "kept") << "only a start of 0 types";
}

TEST_F(OnBoarding, TheFourthPagesClipDancesTheFixedAvatarAsAWinner) {
  // Written before the scene opens, so the avatar's data is in the resource folder by the time the
  // fourth page asks for it.
  folders.writeResource("Quenbrook/Avatar/IGC-002", Shipped("Quenbrook/Avatar/IGC-002.json"));
  const ProfileInfo dancer = OnBoardingScript::DanceProfile();
  EXPECT_EQ(dancer.pAvatarCfg, std::string(OnBoardingScript::kDanceAvatar));
  ASSERT_TRUE(dancer.pAvatarMap);
  EXPECT_EQ(dancer.pAvatarMap->size(), 12u);
  EXPECT_EQ(dancer.pAvatarMap->find("avpart-026")->asString(), "17A589");

  Handle<OnBoardingScript> onboarding = Show(GameSplitter::kFunniestScene);
  ASSERT_TRUE(onboarding);
  ASSERT_TRUE(onboarding->mPlayerAvatarDisplay);
  // Three taps lead from page 1 to page 4. The avatar stays hidden at first and appears within the
  // next half second of the clip; its texture is checked another half second later.
  for (int page = 1; page < 4; ++page) Next(onboarding);
  EXPECT_EQ(ShownPage(), "Page4");
  EXPECT_FALSE(onboarding->mPlayerAvatarDisplay->gameObject().activeSelf()) << "not before its moment in the clip";
  Run(0.5);
  EXPECT_TRUE(onboarding->mPlayerAvatarDisplay->gameObject().activeInHierarchy());
  EXPECT_EQ(onboarding->mPlayerAvatarDisplay->Avatar->CharacterId(), "IGC-002");
  Run(0.5);
  EXPECT_TRUE(onboarding->mPlayerAvatarDisplay->Picture->texture()) << "its frames drawn on the page";
}

}  // namespace
}  // namespace jollivo::cards::testing

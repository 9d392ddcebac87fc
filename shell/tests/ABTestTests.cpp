/*
 * Drives the onboarding A/B test from shipped JSON to its effects on storage, layout, tutorial
 * flow, analytics and the screens. The fixture ships the catalogues and installs a recording
 * tracker. A test usually ships three variants with their weights, calls InitOnboardingTest, then
 * reads the outcome from the managers' static state. Giving one variant 100 and the others 0 makes
 * the draw certain. The two scene components record what reaches them once they have registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "shell/tests/ShellTest.h"
#include "shell/screens/QBUIManager.h"
#include "shell/screens/TutorialService.h"

namespace quenbrook::testing {
namespace {

// The onboarding screens as they register when the main scene wakes.
struct Screens : QBUIManager {
  void Awake() override { RegisterInstance(); }
  // Keeps one entry per call, repeats included, so the vector's size also counts the calls; the
  // two change tables are ignored.
  void UpdateOnboardingSettings(const std::string& variation, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) override {
    variations.push_back(variation);
  }
  std::vector<std::string> variations;
};

struct Tutorial : ui::TutorialService {
  void Awake() override { RegisterInstance(); }
  void LoadTutorial() override { ++loads; }
  int loads = 0;
};

class ABTests : public ShellTest {
 protected:
  ABTests() {
    // Only G1 has a code, so the "jv_one" expected later can come only from variant `b` naming G1
    // as its item.
    Ship("gameitems", R"({"gameitems":[{"id":"G1","code":"jv_one","sort":1},{"id":"G2","sort":2}]})");
    // Both layouts put G1 first, so a game order led by G2 proves that a variant's changes were
    // applied, not merely that another layout was loaded.
    for (int n : {1, 2}) Ship("layout_" + std::to_string(n), R"({"layout":[{"item":"G1","sort":1},{"item":"G2","sort":2}]})");
    Ship("ftue_2", R"({"ftue":[{"id":"flow2","sort":1}]})");
    GameAnalyticsEventTracker::SetInstance(&analytics);
  }
  // The tracker is a member of this fixture, so it is uninstalled in the destructor body, which
  // runs before the members are destroyed.
  ~ABTests() override { GameAnalyticsEventTracker::SetInstance(nullptr); }

  // Three variants; `b` moves G2 first as a layout test.
  void ShipTests(int distA, int distB, int distC) {
    // In `b`, G2's sort of -1 goes below G1's 1, which brings G2 to the front.
    Ship("testsetting", R"({"testsetting":[{"key":"onboard","items":[
      {"id":"a","dist":)" + std::to_string(distA) + R"(,"grp":1,"var":"control","iscontrol":true,"layout":1,"ftue":1},
      {"id":"b","dist":)" + std::to_string(distB) + R"(,"grp":2,"var":"game_first","layout":2,"ftue":2,"type":"layout",
       "item":"G1","onboard_var":"var_game","layout_chg":{"G2":{"sort":-1,"isbt":true}},
       "ftue_chg":{"flow2":{"msg":"Pick a game"}}},
      {"id":"c","dist":)" + std::to_string(distC) + R"(,"grp":0,"var":"quiet","layout":1,"ftue":1}]}]})");
    ABTestConfigManager::Instance().Refresh();
  }

  // A new launch: the stores are opened again from their files and no test is running.
  void Restart() {
    vintor::LocalStorage::Configure({});
    ABTestManager::Reset();
  }

  // Declared before `analytics`, which holds a reference to it and so must be constructed later
  // and destroyed earlier.
  std::vector<std::string> logged;
  struct Analytics : GameAnalyticsEventTracker {
    explicit Analytics(std::vector<std::string>& l) : logged(l) {}
    void LogABTest(const std::string& test, const std::string& variant) override { logged.push_back(test + ":" + variant); }
    std::vector<std::string>& logged;
  } analytics{logged};
};

TEST_F(ABTests, TheStoredVariantIsReusedOnTheNextStartWhateverTheWeights) {
  ShipTests(0, 100, 0);
  ABTestManager::InitOnboardingTest(-1);
  EXPECT_EQ(ABTestManager::VariantName(), "game_first");
  // Storage holds the variant's id under the test's key, while analytics gets its name: "b" here,
  // "game_first" in the log.
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetStringOrDefault("onboard"), "b");
  EXPECT_EQ(logged, (std::vector<std::string>{"onboard:game_first"}));
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 2);
  ASSERT_NE(TutorialConfigManager::GetConfigForStep("flow2"), nullptr);
  // The shipped flow2 has no message; this text comes from the variant's ftue_chg.
  EXPECT_EQ(TutorialConfigManager::GetConfigForStep("flow2")->Message(), "Pick a game");
  EXPECT_EQ(LayoutConfigManager::LoadedOption(), 2);
  // A layout variant's changes reach the layout, and through it the game order.
  EXPECT_EQ(GameItemManager::AllGames().front()->GetTileId(), "G2");
  EXPECT_EQ(ABTestManager::ABTestGameCode(), "jv_one");

  Restart();
  // A fresh draw with these weights would pick `a`, so still getting "game_first" shows that the
  // stored id decided.
  ShipTests(100, 0, 0);
  ABTestManager::InitOnboardingTest(-1);
  EXPECT_EQ(ABTestManager::VariantName(), "game_first");
  EXPECT_EQ(ABTestManager::LayoutOption(), 2);
}

TEST_F(ABTests, AnUnknownStoredIdFallsBackToControlAndStaysStored) {
  ShipTests(0, 100, 0);
  // Stored before the set-up, which looks for an earlier choice. All the weight is on `b`, so
  // ending on `a` also shows that an unknown id does not lead to a new draw.
  vintor::LocalStorage::Instance()->SetString("onboard", "gone");
  ABTestManager::InitOnboardingTest(-1);
  EXPECT_EQ(ABTestManager::Test()->SelectedSetting->Id(), "a");
  EXPECT_EQ(ABTestManager::VariantName(), "control");
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetStringOrDefault("onboard"), "gone");
}

TEST_F(ABTests, DefaultsHoldWithoutATestAndForcedSettingsWin) {
  EXPECT_EQ(ABTestManager::VariantName(), "control");
  EXPECT_EQ(ABTestManager::ABTestGroup(), 1);
  EXPECT_EQ(ABTestManager::FTUEOption(), 1);
  EXPECT_EQ(ABTestManager::LayoutOption(), 1);
  EXPECT_EQ(ABTestManager::TestSettingType(), "none");
  EXPECT_TRUE(ABTestManager::ShowAudioOnStart());
  ABTestManager::InitOnboardingTest(-1);  // the document has no test
  EXPECT_EQ(ABTestManager::Test(), nullptr);

  // A variant of group 0 is not reported; forced onboarding decides the tutorial flow.
  ShipTests(0, 0, 100);
  // Variant `c` asks for flow 1, so the 4 expected below can come only from these settings.
  Ship("gamesettings", R"({"gamesettings":[{"force_onboard":true,"ftue_option":4}]})");
  GameSettingsManager::Instance()->Refresh();
  ABTestManager::InitOnboardingTest(-1);
  EXPECT_EQ(ABTestManager::VariantName(), "quiet");
  EXPECT_EQ(ABTestManager::ABTestGroup(), 0);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(ABTestManager::FTUEOption(), 4);
}

TEST_F(ABTests, ATutorialTestForcesTheFirstGroupOneVariantAndLoadsTheLayoutOfItsGroup) {
  Ship("ftue_3", R"({"ftue":[{"id":"flow3","sort":1}]})");
  engine::Handle<Tutorial> tutorial = engine::GameObject::create("Tutorial")->addComponent<Tutorial>();
  // Loads are compared as a difference, because registering may already have delivered a pending
  // reload.
  const int loadsBefore = tutorial->loads;  // reloads other tests left waiting for the screen
  auto setting = [](const char* json) { return std::make_shared<ABTestSetting>(vintor::ParseJson(json).object()); };
  FTUEABTest test;
  // The group 2 variant comes first, so picking "y" shows that the choice goes by group and not by
  // position.
  test.TestItems = {setting(R"({"id":"x","grp":2,"ftue":2,"layout":2})"),
                    setting(R"({"id":"y","grp":1,"ftue":3,"layout":2})")};
  EXPECT_EQ(test.ForcedOption(), -1);
  test.RefreshOnTestStatusChanged(true);
  EXPECT_EQ(test.ForcedOption(), 1);
  ASSERT_TRUE(test.SelectedSetting);
  EXPECT_EQ(test.SelectedSetting->Id(), "y");
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 3);
  // "y" has grp 1 and layout 2, so a loaded option of 1 tells the two apart.
  EXPECT_EQ(LayoutConfigManager::LoadedOption(), 1) << "the group's number, not the layout option";
  EXPECT_EQ(tutorial->loads, loadsBefore + 1);
}

TEST_F(ABTests, TheOnboardingScreensGetTheVariationWhenTheyComeUp) {
  ShipTests(0, 100, 0);
  ABTestManager::InitOnboardingTest(-1);
  // Created after the set-up on purpose: the variation and the tutorial reload must wait until
  // these components register.
  engine::Handle<Screens> screens = engine::GameObject::create("Screens")->addComponent<Screens>();
  engine::Handle<Tutorial> tutorial = engine::GameObject::create("Tutorial")->addComponent<Tutorial>();
  EXPECT_EQ(screens->variations, (std::vector<std::string>{"var_game"}));
  EXPECT_EQ(tutorial->loads, 1);
  ABTestManager::InitOnboardingTest(-1);  // a later set-up reaches them at once
  EXPECT_EQ(screens->variations.size(), 2u);
  EXPECT_EQ(tutorial->loads, 2);
}

TEST_F(ABTests, ShowAudioOnStartIsKeptOnceReadAndSetByTheHomeScreen) {
  ShipTests(0, 100, 0);  // "b" does not offer voice chat
  ABTestManager::InitOnboardingTest(-1);
  // Read once before the setter, so the next check shows that setting replaces a value already
  // kept.
  EXPECT_FALSE(ABTestManager::ShowAudioOnStart());
  ABTestManager::SetShowAudioOnStart(true);
  EXPECT_TRUE(ABTestManager::ShowAudioOnStart());
}

}  // namespace
}  // namespace quenbrook::testing

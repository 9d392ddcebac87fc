// The friends-mode main screen's showings: the notice of a forced exit, the feedback popup,
// the home button and the back arrow, headless and on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/ui/Button.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/MainScreen.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;

class Main : public CardScene {
 protected:
  void OpenMain(const char* scene) {
    Open(scene);
    main = controller->main_panel->getComponent<MainScreen>();
    ASSERT_TRUE(main);
  }
  void Reshow() {
    controller->main_panel->setActive(false);
    controller->main_panel->setActive(true);
  }
  static void CountTo(int32_t count) {
    while (AnalyticsEvents::GAMES_PLAYED() < count) AnalyticsEvents::SetGAMES_PLAYED(0);
  }
  void Tap(const Handle<engine::GameObject>& object, const char* child = nullptr) {
    engine::GameObject& target = child ? object->transform().find(child)->gameObject() : *object;
    target.getComponent<engine::ui::Button>()->click();
  }

  Handle<MainScreen> main;
};

TEST_F(Main, TheFeedbackPopupOpensAtEveryFifthGameOfAStandAloneBuildAndANoticeWinsOverIt) {
  OpenMain(GameSplitter::kBluffScene);
  const struct {
    int32_t count;
    bool standAlone, rejoining, joinShown, opens;
  } cases[] = {
      {4, true, false, false, false},  {5, false, false, false, false}, {5, true, true, false, false},
      {5, true, false, true, false},   {5, true, false, false, true},   {6, true, false, false, false},
      {10, true, false, false, true},  {15, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << (c.standAlone ? " stand-alone" : " in the app")
                                      << (c.rejoining ? " rejoining" : "") << (c.joinShown ? " join shown" : ""));
    Identify(c.standAlone ? kStandAlone : quenbrook::QBConstants::kBundleIdentifier);
    state->isReconnect = c.rejoining;
    controller->join_game_panel->setActive(c.joinShown);
    CountTo(c.count);
    Reshow();
    EXPECT_EQ(main->feedback_panel->activeSelf(), c.opens);
    EXPECT_EQ(AnalyticsEvents::GAMES_PLAYED(), c.opens ? c.count + 1 : c.count) << "opening counts one more";
    EXPECT_FALSE(main->action_panel->activeSelf());
  }

  state->isReconnect = false;
  controller->join_game_panel->setActive(false);
  CountTo(20);
  state->endedMsg = "Kicked <b>out</b>";
  Reshow();
  EXPECT_FALSE(main->feedback_panel->activeSelf()) << "the notice wins";
  EXPECT_EQ(AnalyticsEvents::GAMES_PLAYED(), 20);
  EXPECT_TRUE(main->action_panel->activeSelf());
  EXPECT_EQ(main->action_lbl->text(), "Kicked <b>out</b>");
  EXPECT_FALSE(main->action_lbl->supportEncoding()) << "the server's text, shown as it came";
  EXPECT_EQ(state->endedMsg, "") << "shown once";
  Run(0.5);
  Tap(main->action_panel, "OK");
  Run(0.5);
  EXPECT_FALSE(main->action_panel->activeSelf()) << "played back, the notice hides";
  Reshow();
  EXPECT_FALSE(main->action_panel->activeSelf());
}

TEST_F(Main, InAFriendsVariantTheHomeButtonShowsHalfASecondAfterTheScreenAndLeavesWithItsEvent) {
  OpenMain(GameSplitter::kBluffScene);
  EXPECT_FALSE(main->m_BackButton->activeSelf());
  EXPECT_EQ(main->mDecksInfoLabel->text(), main->mBluffText + ". Pick a deck to begin.");
  controller->EnableHomeBtn(false);
  Reshow();
  Run(0.4);
  EXPECT_FALSE(controller->mHomeButton->activeSelf());
  Run(0.2);
  EXPECT_TRUE(controller->mHomeButton->activeSelf());
  controller->main_panel->setActive(false);
  EXPECT_FALSE(controller->mHomeButton->activeSelf()) << "hidden with the screen";
  controller->main_panel->setActive(true);

  std::vector<std::string> events;
  auto listening = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) {
        events.push_back(name);
      });
  Tap(controller->mHomeButton);
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(listening);
  EXPECT_EQ(std::count(events.begin(), events.end(), "tlm_home_button_tapped"), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find(GameController::kHomeLeaveReason) != std::string::npos; }),
            1)
      << "left once";
}

TEST_F(Main, TheMemeGamesBackArrowLeadsToTheModeSelectionAndItsHomeButtonStaysHidden) {
  OpenMain(kMainSceneName);
  controller->mModeSelectionScreen->setActive(false);
  controller->SwitchToMain(controller->mModeSelectionScreen);
  Run(1);
  EXPECT_FALSE(controller->mHomeButton->activeSelf());
  ASSERT_TRUE(main->m_BackButton->activeInHierarchy());
  Tap(main->m_BackButton);
  Run(0.6);
  EXPECT_TRUE(controller->mModeSelectionScreen->activeSelf());
  EXPECT_FALSE(controller->main_panel->activeSelf());
}

}  // namespace
}  // namespace jollivo::cards::testing

// The scene's splash and the friends-mode main screen's showings: the splash's hand-over, the
// notice of a forced exit, the feedback popup, the title, a stored game code, the home button
// and the back arrow, headless and on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "games/cards/friends/JoinGame.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/SplashPanelScript.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/MainScreen.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;

// Works on the main screen's component, mostly by setting some state, showing the screen again and
// reading what it displays.
class Main : public CardScene {
 protected:
  // Takes the component from the scene just opened; a test that changes scene goes through here
  // again so that it does not keep the old screen.
  void OpenMain(const char* scene) {
    Open(scene);
    main = controller->main_panel->getComponent<MainScreen>();
    ASSERT_TRUE(main);
  }
  // The screen reads the title, game code, notice and game count when it is shown, so a change
  // made by a test takes effect only after this off-and-on.
  void Reshow() {
    controller->main_panel->setActive(false);
    controller->main_panel->setActive(true);
  }
  // Each setter call moves the stored count up, whatever its argument, so this loops until the
  // count is reached. It can only raise it: a target below the present count changes nothing, and
  // callers must ask for rising numbers.
  static void CountTo(int32_t count) {
    while (AnalyticsEvents::GAMES_PLAYED() < count) AnalyticsEvents::SetGAMES_PLAYED(0);
  }
  // Clicks the button on the object itself, or on the named child when one is given; that child
  // must exist.
  void Tap(const Handle<engine::GameObject>& object, const char* child = nullptr) {
    engine::GameObject& target = child ? object->transform().find(child)->gameObject() : *object;
    target.getComponent<engine::ui::Button>()->click();
  }

  Handle<MainScreen> main;
};

TEST_F(Main, TheSplashHandsOverToTheLoadingPanelOrInTheMemeGameToTheModeSelectionAfterItsWait) {
  const struct {
    const char* scene;
    double wait;
    bool toLoader;
  } cases[] = {{GameSplitter::kBluffScene, 0.5, true}, {GameSplitter::kFunniestScene, 0.5, true}, {kMainSceneName, 2, false}};
  // Set before any scene opens, so that the splash stays up to be timed.
  passSplash = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    // Looked up beside the main panel, under their common parent.
    Handle<SplashPanelScript> splash =
        controller->main_panel->transform().parent()->find("Splash")->gameObject().getComponent<SplashPanelScript>();
    ASSERT_TRUE(splash);
    const Handle<engine::GameObject> next = c.toLoader ? controller->mFullBCLoader : controller->mModeSelectionScreen;
    EXPECT_TRUE(splash->gameObject().activeSelf());
    EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::Splash);
    EXPECT_TRUE(controller->mHomeButton->activeSelf());
    EXPECT_FALSE(controller->main_panel->activeSelf()) << "no screen but the splash at first";
    // The two runs bracket the wait: with 0.5 s the next screen is still hidden at 0.4 s and up by
    // 0.55 s; with 2 s, at 1.9 s and 2.05 s.
    Run(c.wait - 0.1);
    EXPECT_FALSE(next->activeSelf()) << "not before its wait";
    Run(0.15);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(splash->gameObject().activeSelf());
  }
}

TEST_F(Main, OutsideTheFunniestAnswerGameTheTitleReadsTullimoAndTheSecondWordInCapitals) {
  OpenMain(GameSplitter::kBluffScene);
  Reshow();
  EXPECT_EQ(main->lbl_title_1->text(), "TULLIMO");
  EXPECT_EQ(main->lbl_title_2->text(), "GAME!");
  for (const Handle<engine::ui::Label>& title : {main->lbl_title_1, main->lbl_title_2}) {
    EXPECT_EQ(title->fontSize(), MainScreen::kTitleSize);
    EXPECT_EQ(title->color(), engine::Color::white());
  }
  // The second word is read at the next showing, put in capitals and given an exclamation mark:
  // "Party" becomes "PARTY!".
  GameSplitter::Instance()->titleSecondWord = "Party";
  Reshow();
  EXPECT_EQ(main->lbl_title_2->text(), "PARTY!");

  OpenMain(GameSplitter::kFunniestScene);
  // Mixed case on purpose: had the screen rewritten the title, it would read in capitals.
  main->lbl_title_1->setText("Drollix");
  Reshow();
  EXPECT_EQ(main->lbl_title_1->text(), "Drollix") << "the funniest-answer game keeps the scene's title";
}

TEST_F(Main, AStoredGameCodeOpensTheJoinScreenWithItOnceThePlayerHasAName) {
  OpenMain(GameSplitter::kBluffScene);
  state->game_code = "AB12";
  Reshow();
  EXPECT_FALSE(JoinShown()) << "a first-timer names themself first";
  AnalyticsEvents::Store()->SetString(AnalyticsEvents::USERNAME, "Ann");
  // The code is not set again, so the first showing, refused for want of a name, must have left it
  // stored.
  Reshow();
  ASSERT_TRUE(JoinShown());
  EXPECT_TRUE(state->hasJoinedUsingLink);
  EXPECT_EQ(AnalyticsEvents::round_start_type, "invite_link");
  Handle<JoinGame> join = controller->join_game_panel->getComponent<JoinGame>();
  ASSERT_FALSE(join->secret_inputs.empty());
  // The whole code goes into the first input field, not one character into each.
  EXPECT_EQ(join->secret_inputs.front()->value(), "AB12");
}

TEST_F(Main, TheFeedbackPopupOpensAtEveryFifthGameOfAStandAloneBuildAndANoticeWinsOverIt) {
  OpenMain(GameSplitter::kBluffScene);
  // The rows with 5 switch off one condition at a time before the one that opens. Blocked rows
  // leave the count alone, so it is still 5 there; opening makes it 6, which is the next row.
  // Counts rise down the table because CountTo cannot lower them.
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
  // Twenty is a multiple of five and the other conditions are met, so only the stored notice keeps
  // the feedback popup shut.
  CountTo(20);
  state->endedMsg = "Kicked <b>out</b>";
  Reshow();
  EXPECT_FALSE(main->feedback_panel->activeSelf()) << "the notice wins";
  // The extra count belongs to opening the popup, so it stays at 20 here.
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
  // Switched off by hand first, so that its return can only come from showing the screen.
  controller->EnableHomeBtn(false);
  Reshow();
  // The two runs stop at 0.4 s and 0.6 s, on either side of the half second.
  Run(0.4);
  EXPECT_FALSE(controller->mHomeButton->activeSelf());
  Run(0.2);
  EXPECT_TRUE(controller->mHomeButton->activeSelf());
  controller->main_panel->setActive(false);
  EXPECT_FALSE(controller->mHomeButton->activeSelf()) << "hidden with the screen";
  controller->main_panel->setActive(true);

  std::vector<std::string> events;
  // The listener writes to a local list by reference, so it is removed right after the tap, before
  // that list goes out of scope.
  auto listening = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) {
        events.push_back(name);
      });
  Tap(controller->mHomeButton);
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(listening);
  EXPECT_EQ(std::count(events.begin(), events.end(), "tlm_home_button_tapped"), 1);
  // The tap must also reach the exit: the log holds the leave reason in exactly one line.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find(GameController::kHomeLeaveReason) != std::string::npos; }),
            1)
      << "left once";
}

TEST_F(Main, TheMemeGamesBackArrowLeadsToTheModeSelectionAndItsHomeButtonStaysHidden) {
  OpenMain(kMainSceneName);
  controller->mModeSelectionScreen->setActive(false);
  controller->SwitchToMain(controller->mModeSelectionScreen);
  // Well past the half second after which a friends variant shows the button, so hidden here means
  // it stays hidden and is not just late.
  Run(1);
  EXPECT_FALSE(controller->mHomeButton->activeSelf());
  ASSERT_TRUE(main->m_BackButton->activeInHierarchy());
  // Brought up first, so that the back arrow can be seen to hide it.
  controller->mOnBoardingScreen->setActive(true);
  Tap(main->m_BackButton);
  Run(0.6);
  EXPECT_TRUE(controller->mModeSelectionScreen->activeSelf());
  EXPECT_FALSE(controller->main_panel->activeSelf());
  EXPECT_FALSE(controller->mOnBoardingScreen->activeSelf()) << "the onboarding that showed";
  // The onboarding is shown or hidden only while it shows: a hidden one is not brought up.
  controller->EnableOnBoardingScreen(true);
  EXPECT_FALSE(controller->mOnBoardingScreen->activeSelf());
}

}  // namespace
}  // namespace jollivo::cards::testing

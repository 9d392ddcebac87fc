// The way into quick play in the meme scene, against the zone-and-room stand-in and its bots:
// the mode selection, the tutorial and its mark, the join screen's players, count-down and
// hand-over, and the popups of leaving, an abandoned game and a lost connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "games/cards/quickplay/ModeSelectionScreen.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPOnBoardingTutorial.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QuickPlayJoinUI.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::testing {
namespace {

using Tullimo::GameType;

// Drives the screens through their handles and keeps the names of the logged events in order. The
// handles belong to one opened scene, so whatever loads the scene again has to call Take again
// before a test uses them.
class QuickPlayScreens : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // The listener captures this fixture and sits on an event that outlives it, so the id is kept
    // and TearDown removes the listener before anything else goes.
    listening_ = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) {
          events.push_back(name);
        });
    Take();
  }
  void TearDown() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(listening_);
    QuickPlay::TearDown();
  }
  // The screens of the scene now open.
  void Take() {
    mode = controller->mModeSelectionScreen->getComponent<ModeSelectionScreen>();
    tutorial = controller->mQPTutorial->getComponent<QPOnBoardingTutorial>();
    join = controller->mQPJoinUI->getComponent<QuickPlayJoinUI>();
    popups = PopupUIManger::Instance();
    // A failed ASSERT returns from this helper only and the caller carries on, which is why tests
    // ask HasFatalFailure after helpers of this kind.
    ASSERT_TRUE(mode && tutorial && join && popups);
  }
  // The scene again, with the tutorial seen or not.
  void Reopen(bool tutorialSeen) {
    // The mark is stored before the scene opens, so that the mode selection finds it when it
    // starts.
    AnalyticsEvents::Store()->SetBool(TutorialManager::kOnBoarding, tutorialSeen);
    Open();
    // The connector and the screens of the former scene are of no use after Open, so all of them
    // are fetched again.
    connector = Connector::Instance();
    Aim();
    Take();
  }
  static void Click(const engine::Handle<engine::GameObject>& button) {
    // The click goes straight to the button component and not through a point on the screen, so it
    // also reaches a button that is sliding away.
    button->getComponent<engine::ui::Button>()->click();
  }
  int Count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
  // A null handle counts as not shown, and so does a screen that is active itself but lies under
  // an inactive parent.
  bool Shown(const engine::Handle<engine::GameObject>& screen) const { return screen && screen->activeInHierarchy(); }
  // Picks meme quick play with the tutorial seen and waits for the join screen and the room.
  void JoinARoom() {
    Reopen(true);
    Click(mode->mBtnQuickPlay);
    // Half a second of scene time lets the mode selection slide out, since the join screen appears
    // only after that slide.
    Run(0.5);
    ASSERT_TRUE(Shown(controller->mQPJoinUI));
    ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState == State::Lobby; }));
  }
  std::string CountText() const { return join->mJoinedCountLbl->printedText(); }
  // Frames until the hand-over, the digits the count-down showed on the way.
  std::vector<std::string> DigitsUntilHandOver(double limit) {
    std::vector<std::string> digits;
    // The limit is in scene seconds and ends the loop if no hand-over happens, in which case the
    // caller's check of the question screen fails.
    for (double t = 0; t < limit && !Shown(controller->mQuestionScreen); t += kFrame) {
      engine.step(kFrame);
      const std::string digit = join->mCountDownAlphaLbl->printedText();
      // The label is read on each frame, so a digit that stays for many frames is kept once. Text
      // that is empty or on a hidden label is passed over, which leaves an empty list when no
      // count-down is shown.
      if (join->mCountDownAlphaLbl->gameObject().activeInHierarchy() && !digit.empty() &&
          (digits.empty() || digits.back() != digit))
        digits.push_back(digit);
    }
    return digits;
  }
  engine::Handle<PopupUI> Aborted() const { return popups->mGameAbortedPopup; }

  engine::Handle<ModeSelectionScreen> mode;
  engine::Handle<QPOnBoardingTutorial> tutorial;
  engine::Handle<QuickPlayJoinUI> join;
  engine::Handle<PopupUIManger> popups;
  std::vector<std::string> events;

 private:
  uint64_t listening_ = 0;
};

TEST_F(QuickPlayScreens, AFirstPickShowsTheTutorialWhoseStartStoresTheMarkSearchesAndInitsTheJoinScreen) {
  EXPECT_TRUE(Shown(controller->mModeSelectionScreen)) << "the meme game opens on the mode selection";
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::ModeSelection);
  Click(mode->mBtnQuickPlay);
  EXPECT_TRUE(Shown(controller->mQPTutorial)) << "at once";
  EXPECT_FALSE(QPRoomManager::Instance().pRoomData.pCurrentRoom);
  EXPECT_EQ(state->pCurrGameType, GameType::QuickPlay);
  EXPECT_EQ(Count("qb-meme_quickplay_tile_tapped"), 1);
  Run(1);
  EXPECT_FALSE(Shown(controller->mModeSelectionScreen)) << "slid out";
  EXPECT_FALSE(Shown(controller->mQPJoinUI)) << "nothing more until the tutorial ends";
  EXPECT_TRUE(Received("extension", "QUICK_JOIN").empty());
  EXPECT_EQ(tutorial->mInfoLbl->text(), tutorial->mAnswerInfoTxt) << "the demo question was shown";
  // The demo cards and the hand are figures, drawn in the tutorial's UI tree.
  ASSERT_TRUE(tutorial->mAnswerCardSkeletonObj && tutorial->mVotingCardSkeletonObj && tutorial->mHandSkeletonObj);
  EXPECT_EQ(tutorial->mAnswerCardSkeletonObj->currentAnimationName(), "card_idle");
  EXPECT_EQ(tutorial->mHandSkeletonObj->currentAnimationName(), "drag");
  EXPECT_TRUE(tutorial->mHandSkeletonObj->current(0).loop());
  std::vector<std::string> drawn;
  // The draw list covers the whole UI, so it is narrowed to what lies under the tutorial. Two card
  // bodies are expected, one for the answer demo and one for the voting demo, and a single hand.
  for (const engine::ui::DrawItem& item : engine::ui::buildDrawList().items)
    if (item.object->transform().isChildOf(controller->mQPTutorial->transform())) drawn.push_back(item.spriteName);
  for (const char* sprite : {"tl_card_body", "tl_hand"})
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), sprite), sprite == std::string("tl_hand") ? 1 : 2) << sprite;
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "tl_answer"), 0) << "no flat demo cards";

  // Each Next press once its demo has shown the button again.
  auto next = [&] {
    // The wait is bounded by 600 frames, so a demo that never brings its button back fails at the
    // ASSERT below instead of hanging. That ASSERT leaves the lambda only.
    for (int frame = 0; frame < 600 && !tutorial->NextButton->activeSelf(); ++frame) engine.step(kFrame);
    ASSERT_TRUE(tutorial->NextButton->activeSelf());
    Click(tutorial->NextButton);
  };
  next();
  EXPECT_FALSE(tutorial->NextButton->activeSelf()) << "hidden while the answer demo plays";
  next();
  EXPECT_EQ(tutorial->mInfoLbl->text(), tutorial->mVotingInfoTxt);
  next();
  EXPECT_EQ(tutorial->mVotingCardSkeletonObj->currentAnimationName(), "card_vote_tap") << "the demo vote";
  // Three presses have led here, logged as steps 1 to 3. The label now reads Start, and the press
  // on it is the one that logs step 4 and stores the mark.
  EXPECT_EQ(tutorial->mNextButtonLbl->printedText(), "Start");
  EXPECT_EQ(tutorial->mCurrStep, QPOnBoardingTutorial::TutorialStep::DanceScreen);
  EXPECT_FALSE(TutorialManager::Instance()->IsTutorialComplete(TutorialManager::kOnBoarding));
  Click(tutorial->NextButton);
  // Checked without running a frame after the click, so the mark does not depend on the exit slide
  // coming to its end.
  EXPECT_TRUE(TutorialManager::Instance()->IsTutorialComplete(TutorialManager::kOnBoarding)) << "before the slide";
  Click(tutorial->NextButton);  // while sliding out: the event without a digit
  EXPECT_EQ(events, (std::vector<std::string>{"qb-meme_quickplay_tile_tapped", "qb-meme_tutorial_step1",
                                              "qb-meme_tutorial_step2", "qb-meme_tutorial_step3",
                                              "qb-meme_tutorial_step4", "qb-meme_tutorial_step"}));
  Run(1);
  EXPECT_FALSE(Shown(controller->mQPTutorial));
  EXPECT_TRUE(Shown(controller->mQPJoinUI));
  ASSERT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == 1; }));
  EXPECT_EQ(Received("extension", "QUICK_JOIN")[0].params.getObject("params")->getUtfString("GTYPE"), "MEME");
  EXPECT_TRUE(join->mIsShowingJoinUI) << "Init ran";
  EXPECT_EQ(Count("qb-meme_finding_players"), 1);

  // The mark holds: a second pick goes straight to the search.
  Reopen(true);
  EXPECT_TRUE(mode->mIsOnBoardTutorialDone);
}

TEST_F(QuickPlayScreens, WithTheMarkAPickSearchesBeforeTheExitSlideAndTheJoinScreenFollowsIt) {
  Reopen(true);
  Click(mode->mBtnQuickPlayTN);
  // No frame has run since the click, so the client was made within the click itself and the
  // search does not wait for the slide.
  EXPECT_TRUE(connector->client()) << "the search has begun";
  EXPECT_FALSE(Shown(controller->mQPTutorial));
  EXPECT_TRUE(Shown(controller->mModeSelectionScreen)) << "still sliding";
  EXPECT_FALSE(Shown(controller->mQPJoinUI));
  EXPECT_FALSE(controller->mHomeButton->activeSelf());
  Run(0.5);
  EXPECT_FALSE(Shown(controller->mModeSelectionScreen));
  EXPECT_TRUE(Shown(controller->mQPJoinUI));
  ASSERT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == 1; }));
  // The other tile of the mode selection leads down the same path; what differs in the request is
  // the game type, TN here and MEME in the test above.
  EXPECT_EQ(Received("extension", "QUICK_JOIN")[0].params.getObject("params")->getUtfString("GTYPE"), "TN");
}

TEST_F(QuickPlayScreens, AnInviteActsOnceAQuickPlayOneSkippingTheTutorialAFriendsOneGoingToTheLoader) {
  // Both cases start with the tutorial unseen. The quick-play invite must reach the join screen
  // all the same, and the friends one must reach the loader without creating a room manager.
  struct Case {
    GameType invite;
    bool search, loader;
  } cases[] = {{GameType::QuickPlay, true, false}, {GameType::Normal, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.invite));
    AnalyticsEvents::Store()->SetBool(TutorialManager::kOnBoarding, false);
    engine::SceneManager::loadScene(kMainSceneName);
    // Before the scene's first frame, as an invite the platform hands over on entry.
    engine.step(0);
    ASSERT_TRUE(GameController::instance);
    GameController::instance->pIsInvitedGame = true;
    GameController::instance->pInvitedGameType = c.invite;
    // One second beyond the splash wait leaves time for the mode selection to take up the invite
    // and for the slide that follows.
    Run(SplashPanelScript::kMemeWait + 1);  // the mode selection takes it up after the splash
    // Loading the scene made a new controller, so the fixture's pointers are renewed before Take
    // reads the screens through them.
    controller = GameController::instance;
    state = Tullimo::GameManager::Instance();
    Take();
    // The invite is used up by setting its type back to None. The second showing below relies on
    // this: it finds nothing to act on and stays on the mode selection.
    EXPECT_EQ(controller->pInvitedGameType, GameType::None);
    EXPECT_FALSE(Shown(controller->mQPTutorial));
    EXPECT_EQ(Shown(controller->mQPJoinUI), c.search);
    EXPECT_EQ(Shown(controller->mFullBCLoader), c.loader);
    // The manager's existence tells whether a search was begun, so the one from the first case is
    // destroyed at the end of the loop, or the second case would find it.
    EXPECT_EQ(QPRoomManager::Exists(), c.search);
    // Shown again, the screen does not repeat the invite's choice.
    controller->mFullBCLoader->setActive(false);
    controller->mQPJoinUI->setActive(false);
    controller->SwitchToModeSelectionScreen(controller->main_panel);
    Run(1);
    EXPECT_TRUE(Shown(controller->mModeSelectionScreen));
    EXPECT_FALSE(Shown(controller->mFullBCLoader));
    QPRoomManager::DestroyInstance();
  }
}

TEST_F(QuickPlayScreens, FriendsModeClosesTheQuickPlayConnectionAndForgetsTheManager) {
  // A search is begun first, so that there is a client and a manager for the friends button to
  // close and forget.
  Search();
  ASSERT_TRUE(connector->client());
  Click(mode->mBtnFriendsMode);
  EXPECT_FALSE(QPRoomManager::Exists());
  EXPECT_FALSE(connector->client());
  EXPECT_EQ(state->pCurrGameType, GameType::Normal);
  Run(0.5);
  EXPECT_TRUE(Shown(controller->mFullBCLoader));
  EXPECT_FALSE(Shown(controller->mQPJoinUI));
}

TEST_F(QuickPlayScreens, TheJoinScreenCountsThePlayersAndShowsTheirNamesCutAndAsText) {
  join->Init();
  EXPECT_EQ(CountText(), "") << "an empty room";
  // The name is set before the room is joined, because it is the joining that carries it to the
  // players' list.
  quenbrook::PlayerProfile::SetPlayerName("[b]Ann[/b] Longname");
  JoinARoom();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(CountText(), "1 PLAYER");
  auto names = join->mJoinProfileContainer->gameObject().getComponentsInChildren<engine::ui::Label>();
  ASSERT_EQ(names.size(), 1u);
  // The tags count as ordinary characters: "[b]" is 3, "Ann" 3, "[/b]" 4 and the space 1, which
  // makes 11, so the cut falls just before "Longname".
  EXPECT_EQ(names[0]->printedText(), "[b]Ann[/b] ..") << "markup off, 11 units and two dots";

  OnTheServer([](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
    game.addBot(api, room);
  });
  ASSERT_TRUE(Pump([&] { return CountText() == "2 PLAYERS"; }));
  EXPECT_EQ(join->mJoinProfileContainer->gameObject().getComponentsInChildren<engine::ui::Label>().size(), 2u);

  // Ten units stay whole. Eleven get the two dots although no letter is lost, and twelve lose the
  // last one. The name with Ä has ten letters but eleven bytes in UTF-8, so a count by bytes would
  // wrongly add dots to it.
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {{"ABCDEFGHIJ", "ABCDEFGHIJ"}, {"ABCDEFGHIJK", "ABCDEFGHIJK.."}, {"ABCDEFGHIJKL", "ABCDEFGHIJK.."},
               {"ÄBCDEFGHIJ", "ÄBCDEFGHIJ"}};
  for (const Case& c : cases) EXPECT_EQ(QuickPlayJoinUI::ShownName(c.name), c.shown) << c.name;
}

TEST_F(QuickPlayScreens, AGameStartCountsDownFromItsTimeLessTwoAndHandsOverAtItsEnd) {
  // The count-down runs for the start time less two seconds. 7000 ms leave 5 s and the digits 5 to
  // 1; 2000 ms leave 0 s, so no digit may appear and the hand-over still has to happen.
  struct Case {
    int32_t startMillis;
    std::vector<std::string> digits;
  } cases[] = {{7000, {"5", "4", "3", "2", "1"}}, {2000, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startMillis);
    devserver::cards::CardSettings settings;
    // Entry 2 is the length of the game-start state, from which the timer checked below is worked
    // out.
    settings.stateMillis[2] = c.startMillis;
    settings.stateMillis[3] = 120000;  // the first question waits for the hand-over
    Serve(11, settings);
    log.clear();
    CardScene::log.clear();
    JoinARoom();
    ASSERT_FALSE(HasFatalFailure());
    RunTo(State::GameStart);
    // RunTo waits for the room's state. The join screen keeps its own copy, so that one is awaited
    // too before its timer is read.
    ASSERT_TRUE(Pump([&] { return join->mcurrState == State::GameStart; }));
    EXPECT_FLOAT_EQ(join->mGameLoadingTimer, c.startMillis / 1000.0f - 2);
    // The digits are collected only after these 1.1 s and a 5 is still expected among them, so the
    // count must not use up its first second while the panels change places.
    Run(1.1);
    EXPECT_FALSE(join->mJoinUI->activeSelf());
    EXPECT_TRUE(join->mLoadingUI->activeSelf());
    EXPECT_EQ(DigitsUntilHandOver(8), c.digits);
    EXPECT_EQ(join->mLoadingProfileContainer->transform().childCount(), 3) << "the players moved to the header";
    EXPECT_TRUE(Shown(controller->mQuestionScreen));
    EXPECT_FALSE(Shown(controller->mQPJoinUI)) << "handed over";
    // The hand-over keeps the player in the room; a leave request here would mean that the join
    // screen treated its own end as a departure.
    EXPECT_TRUE(Received("extension", "LEAVE_GAME").empty());
    Manager().Disconnect();
    QPRoomManager::DestroyInstance();
    listening = false;
  }
}

TEST_F(QuickPlayScreens, TheFirstQuestionHandsOverALaterOneLeavesTheRoomForTheModeSelection) {
  JoinARoom();
  ASSERT_FALSE(HasFatalFailure());
  QPRoomData& mirror = Manager().pRoomData;
  mirror.pTurnData.pTurnNo = 3;
  mirror.UpdateGameState(int64_t(State::ShowQuestion));
  ASSERT_TRUE(Pump([&] { return Received("extension", "LEAVE_GAME").size() == 1; }));
  Run(0.6);
  EXPECT_TRUE(Shown(controller->mModeSelectionScreen));
  EXPECT_FALSE(Shown(controller->mQPJoinUI));

  CardScene::log.clear();
  mirror.pTurnData.pTurnNo = 1;
  // The state goes back to Lobby first, so that the question state further down arrives as a
  // change and not as a repeat.
  mirror.UpdateGameState(int64_t(State::Lobby));
  controller->SwitchToQuickPlayJoinUI({}, true, "Init");
  Run(kFrame);
  ASSERT_TRUE(Shown(controller->mQPJoinUI));
  mirror.UpdateGameState(int64_t(State::ShowQuestion));
  // No frame runs between the state change and this check, so the hand-over happens within
  // UpdateGameState.
  EXPECT_TRUE(Shown(controller->mQuestionScreen));
  EXPECT_FALSE(Shown(controller->mQPJoinUI));
  // The one request is still that of turn 3 from above; the hand-over on turn 1 has added none.
  EXPECT_EQ(Received("extension", "LEAVE_GAME").size(), 1u);
}

TEST_F(QuickPlayScreens, AnAbandonedGameOffersHomeOrAnotherGameAndEachInitLogsFindingPlayersOnce) {
  JoinARoom();
  ASSERT_FALSE(HasFatalFailure());
  Manager().pRoomData.UpdateGameState(int64_t(State::Lobby));  // the panel again: not logged twice
  EXPECT_EQ(Count("qb-meme_finding_players"), 1);
  Manager().pRoomData.UpdateGameState(int64_t(State::GameAbandoned));
  ASSERT_TRUE(Aborted()->pIsActive());
  EXPECT_EQ(Aborted()->mBodyLbls[0]->printedText(), "We're sorry to spoil the fun but.....");
  EXPECT_EQ(Aborted()->mBodyLbls[1]->text(),
            "This game has ended because only 3 players were left in the game. Want to join another game instead?");
  EXPECT_EQ(Aborted()->mOkBtnLabel->printedText(), "Take Me Home");
  EXPECT_EQ(Aborted()->mCancelBtnLabel->printedText(), "Join another game");
  EXPECT_EQ(Count("qb-meme_fewer_players"), 1);
  // The sound manager's flag goes up with the popup and must come down again when it closes, as is
  // checked after the click.
  EXPECT_TRUE(QPSoundManager::Instance()->PopUpEnabled);

  // On this popup the cancel button is the one that joins another game, while the OK button takes
  // the player home. Closing is only part of what either of them does.
  Click(Aborted()->mCancelBtn);
  EXPECT_FALSE(Aborted()->pIsActive());
  EXPECT_TRUE(popups->pActivePopups.empty());
  EXPECT_FALSE(QPSoundManager::Instance()->PopUpEnabled);
  // The second search follows the first with no leave request in between, as the check after next
  // confirms.
  ASSERT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == 2; }));
  EXPECT_EQ(Count("qb-meme_finding_players"), 2) << "once more for the new Init";
  EXPECT_TRUE(Received("extension", "LEAVE_GAME").empty());

  // The new room has to reach its lobby before it is abandoned in turn, otherwise the popup would
  // belong to a search still under way.
  ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState == State::Lobby; }));
  Manager().pRoomData.UpdateGameState(int64_t(State::GameAbandoned));
  Click(Aborted()->mOkBtn);
  ASSERT_TRUE(Pump([&] { return Received("extension", "LEAVE_GAME").size() == 1; }));
  Run(0.6);
  EXPECT_TRUE(Shown(controller->mModeSelectionScreen));
}

TEST_F(QuickPlayScreens, LeavingAsksFirstAndCancelOnlyClosesTheAsk) {
  JoinARoom();
  ASSERT_FALSE(HasFatalFailure());
  engine::Handle<PopupUI> leave = popups->mLeaveGamePopup;
  // Read before the popup is first shown, so the comparison below proves that asking does not
  // replace the text. The abandoned-game popup, by contrast, has its texts filled in for each
  // occasion.
  const std::string heading = leave->mHeadingLbl->printedText();
  join->OnLeaveGameClicked();
  ASSERT_TRUE(leave->pIsActive());
  EXPECT_EQ(leave->mHeadingLbl->printedText(), heading) << "the layout's own texts";
  Click(leave->mCancelBtn);
  EXPECT_FALSE(leave->pIsActive());
  EXPECT_TRUE(Shown(controller->mQPJoinUI));
  // Asked a second time after the cancel, which also shows that a cancelled ask leaves the popup
  // fit for use.
  join->OnLeaveGameClicked();
  Click(leave->mOkBtn);
  ASSERT_TRUE(Pump([&] { return Received("extension", "LEAVE_GAME").size() == 1; }));
  EXPECT_FALSE(leave->pIsActive());
}

TEST_F(QuickPlayScreens, OfflineThePopupComesBackEachSecondFromTheSixthCheckAndTheReturnSearchesAnew) {
  JoinARoom();
  ASSERT_FALSE(HasFatalFailure());
  // A popup sound with a length, so each showing is a start in the play log.
  QPSoundManager::Instance()->PopUpMenu_Sound = std::make_shared<engine::AudioClip>("PopUpMenu_Sound", 0.3);
  // Cleared after the room is joined, so that sounds from the way in are not counted as showings.
  engine::AudioSource::clearPlayLog();
  auto popupSounds = [] {
    const auto& played = engine::AudioSource::playLog();
    return int(std::count_if(played.begin(), played.end(),
                             [](const engine::AudioSource::Played& p) { return p.clip == "PopUpMenu_Sound"; }));
  };
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  std::vector<int> showings;
  // One sample is taken after each second. The first six see nothing, the seventh counts 1 and the
  // eighth 2, so the popup is shown again each second although it is already open.
  for (int second = 1; second <= 8; ++second) {
    Run(1);
    showings.push_back(popupSounds());
  }
  EXPECT_TRUE(Aborted()->pIsActive());
  EXPECT_EQ(showings, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2})) << "from the sixth check on, each a showing";
  EXPECT_EQ(Aborted()->mBodyLbls[0]->printedText(), "You are disconnected from Network");
  EXPECT_EQ(Aborted()->mCancelBtnLabel->printedText(), "New Game");
  EXPECT_TRUE(Shown(controller->mQPJoinUI)) << "the wait goes on underneath";

  // The requests so far are counted before the network returns, so the check below asks for
  // exactly one more, whatever the joining took.
  const size_t joins = Received("extension", "QUICK_JOIN").size();
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  Run(2);
  // Nobody has pressed a button: the return of the network alone closes the popup and starts the
  // new search.
  EXPECT_FALSE(Aborted()->pIsActive());
  ASSERT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == joins + 1; }));
  EXPECT_TRUE(join->mIsShowingJoinUI);
}

}  // namespace
}  // namespace jollivo::cards::testing

// The question-card screen's bar and rounds: the count-down's schedule, seven players, a player
// who leaves, a screen shown mid-turn, phases shorter than their intros and a whole game played
// by taps, in the meme scene against the zone-and-room stand-in.
#include "games/cards/tests/QuestionScreenFixture.h"

namespace jollivo::cards::testing {
namespace {

// The count-down waits on the bar of every phase but the vote results: once their bar starts,
// none is due.
TEST_F(QuestionScreen, TheVotingBarSchedulesTheCountDownAndTheResultsBarNone) {
  StartAGame();
  // A fatal assertion inside a helper returns from that helper alone, so the test asks after each
  // helper call and stops itself. Without this it would go on with a game that never started.
  ASSERT_FALSE(HasFatalFailure());
  Handle<QPSoundManager> sounds = QPSoundManager::Instance();
  ASSERT_TRUE(sounds);
  AnswerWithTheNewCard();
  ASSERT_FALSE(HasFatalFailure());
  Run(6);
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer");
  // The check comes before the phase is changed, so the later false shows that a count-down known
  // to be pending has gone, not that none was ever due.
  EXPECT_TRUE(sounds->isInvoking(QPSoundManager::kCountDown)) << "the voting bar's";
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  ASSERT_TRUE(Step([&] { return screen->pTimerBarText->printedText() == "results"; })) << "the results bar started";
  // The results bar has just started, and half a second more leaves room for a schedule made a
  // little after it to show up.
  Run(0.5);
  EXPECT_FALSE(sounds->isInvoking(QPSoundManager::kCountDown));
}

TEST_F(QuestionScreen, OfSevenPlayersAndSevenAnswersSixAreShownAndTheResultsReachNoFurther) {
  devserver::cards::CardSettings seven = Waiting();
  // Both bounds are 7, so the game cannot start with fewer players and the limit of six on the
  // screen is really exceeded by one.
  seven.minPlayers = seven.maxPlayers = 7;
  StartAGame(seven);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Manager().pRoomData.pUsersInfo.size(), 7u);
  EXPECT_EQ(screen->InGameUserProfiles.size(), 6u);
  AnswerWithTheNewCard();
  ASSERT_FALSE(HasFatalFailure());
  // The mirror holds all seven answers before the grid is looked at. A sixth and last card in the
  // grid is therefore the screen's own limit and not an answer still on its way.
  ASSERT_EQ(Manager().pRoomData.pTurnData.pAnswerPlayed.size(), 7u);
  Run(6);
  EXPECT_EQ(screen->VotingCards.size(), 6u);
  EXPECT_EQ(Filled(), 6u);
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  Run(12);
  // Points fly from the cards shown only: an avatar whose answer is the seventh keeps its 0.
  for (const Handle<QPProfile>& avatar : screen->InGameUserProfiles) {
    const std::string& id = avatar->pProfileInfo.pId;
    // The cards carry answer ids, not player ids, so each shown card is traced back to its author
    // through the manager. An avatar whose id matches none of the six authors is the one left out:
    // its label must read 0 even if the mirror gives that player a higher total.
    const bool shown = std::any_of(screen->VotingCards.begin(), screen->VotingCards.end(),
                                   [&](const Handle<QPAnswerCard>& card) { return Manager().GetUserIdForAnswerId(card->id) == id; });
    EXPECT_EQ(avatar->score_lbl->printedText(), shown ? std::to_string(Manager().GetUserTotalScore(id)) : "0") << id;
  }
}

TEST_F(QuestionScreen, APlayerWhoLeavesAsTheResultsComeLosesTheAvatarAndTheCardsPointsFlyNowhere) {
  StartAGame(Waiting(), false, 3);  // four seats: one may go and the game goes on
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Manager().pRoomData.pUsersInfo.size(), 4u);
  AnswerWithTheNewCard();
  ASSERT_FALSE(HasFatalFailure());
  Run(6);
  // The handle is kept for the rest of the test, because this same card is examined again after
  // its author has gone.
  const Handle<QPAnswerCard> theirs = VotingSlot(0);
  const std::optional<std::string> leaver = Manager().GetUserIdForAnswerId(theirs->id);
  // The order of the two tests matters: the id is read from the optional after it is known to hold
  // one. The author must also be another player, since a vote for the own card is not possible and
  // the player under test has to stay seated.
  ASSERT_TRUE(leaver && *leaver != me);
  Tap(theirs);
  Tap(theirs);
  ASSERT_TRUE(Pump([&] { return Manager().IsPlayerVoted(me); }));
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  // The score is read while the author is still seated and kept in a local, so the expected label
  // does not depend on what the mirror holds once the seat is empty.
  const int32_t earned = Manager().GetUserTurnScore(*leaver);
  ASSERT_GE(earned, 100) << "the leaver's card earned points";
  // The seat is emptied on the server's side after the screen has entered the results. The avatar
  // is then lost while the reveal is under way, which is the case where points have no place to
  // fly to.
  OnTheServer([&](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
    game.seatLeaves(api, room, *leaver);
  });
  ASSERT_TRUE(Pump([&] { return screen->InGameUserProfiles.size() == 3u; }));
  Run(12);
  EXPECT_EQ(screen->mGameState, State::ShowVotes) << "three are enough to go on";
  // The label keeps the text of the reveal, for instance +100 for 100 points. A card whose points
  // have flown off reads as empty, as the loop at the end checks.
  EXPECT_EQ(theirs->mVoteCount->text(), "+" + std::to_string(earned))
      << "its points stay on the card";
  for (const Handle<QPProfile>& avatar : screen->InGameUserProfiles) {
    const std::string& id = avatar->pProfileInfo.pId;
    EXPECT_NE(id, *leaver);
    EXPECT_EQ(avatar->score_lbl->printedText(), std::to_string(Manager().GetUserTotalScore(id))) << id;
  }
  // Slot 0 is the leaver's card and keeps its points, so the loop starts at 1.
  for (size_t slot = 1; slot < Filled(); ++slot)
    EXPECT_EQ(VotingSlot(slot)->mVoteCount->text(), "") << "a stayer's points flew off slot " << slot;
}

TEST_F(QuestionScreen, ShownInTheMiddleOfTurnThreeItBuildsTheAvatarsPlaysTheTurnAndCountsNoGame) {
  // The counter may already stand above zero from earlier games, so the test compares against this
  // first reading instead of a fixed number.
  const int32_t before = Tullimo::GameManager::GetQuickPlayGamesPlayed();
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), before + 1) << "turn 1 counts a game";
  // From here to the second setActive the screen is inactive while the game goes on, so turns 2
  // and 3 begin without it.
  controller->mQuestionScreen->setActive(false);
  QPRoomData& mirror = Manager().pRoomData;
  for (int32_t turn = 2; turn <= 3; ++turn) {
    RunTo(State::ShowVotes);
    RunTo(State::ShowQuestion);
    // The wait looks at the mirror because the hidden screen's own state is no measure of the
    // game. The turn number is needed too: the question state comes back every turn and alone
    // could match the turn before.
    ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowQuestion && mirror.pTurnData.pTurnNo == turn; }));
  }
  Run(5);
  controller->mQuestionScreen->setActive(true);
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), before + 1) << "turn 3 counts none";
  std::vector<std::string> shown, seated;
  for (const Handle<QPProfile>& avatar : screen->InGameUserProfiles) shown.push_back(avatar->pProfileInfo.pId);
  for (const auto& [id, user] : mirror.pUsersInfo) seated.push_back(id);
  // The avatars and the mirror's users need not come in the same order, so both lists are sorted
  // and compared as sets of ids.
  std::sort(shown.begin(), shown.end());
  std::sort(seated.begin(), seated.end());
  EXPECT_EQ(shown, seated) << "an avatar for each player in the room";

  // The short wait of turn 1 is enough although this is turn 3. The player has played no card so
  // far, so there is no last turn's card to bring out of the grid first.
  Run(1.7);
  const Handle<QPAnswerCard> card = screen->AnswerCards.front();
  EXPECT_EQ(card->mCardCurrentState, CardState::Normal) << "the hand came in";
  Tap(card);
  Tap(card);
  // The count covers the whole game, so 1 also shows that nothing was picked for the player during
  // the turns the screen was hidden.
  ASSERT_TRUE(Pump([&] { return Sent("PICK_ANSWER").size() == 1; }));
  EXPECT_EQ(Sent("PICK_ANSWER"), std::vector<std::string>{card->id});
  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  Run(6);
  Tap(VotingSlot(0));
  Tap(VotingSlot(0));
  ASSERT_TRUE(Pump([&] { return Sent("PICK_VOTE").size() == 1; }));
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), before + 1);
}

TEST_F(QuestionScreen, PhasesShorterThanTheirIntrosLeaveTheBarAtZeroAndEachPhasesRoutineRunsToItsEnd) {
  // The stand-in's clock held: its phases end by the test's hand only, however short "tds" says.
  devserver::ServerClock::setManual(0, engine::ManualClock::kDefaultUtcMillis);
  devserver::cards::CardSettings brief = Waiting();
  // The times are in milliseconds here and in seconds in the mirror: 300 arrives as 0.3.
  for (int32_t state : {3, 4, 5}) brief.stateMillis[state] = 300;
  StartAGame(brief);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FLOAT_EQ(Manager().pRoomData.pGameConfigData.GetTimeForState(State::ShowAnswers), 0.3f);
  RunTo(State::ShowAnswers);  // before the answering intro is over
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  Run(1);
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Submit your answer") << "the answering routine went on";
  // The plain difference is 0.3 - 0.6 = -0.3. The bar has to stop at zero, in its time and in its
  // width, or it would be drawn with a negative scale.
  EXPECT_EQ(TimerTime(), 0) << "0.3 s less a 0.6-s intro";
  EXPECT_EQ(screen->TimerBar->transform().localScale().x, 0);
  Run(6);
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer") << "and so did the voting one";
  EXPECT_EQ(TimerTime(), 0);
  // The player under test has sent no answer, so the grid is compared with the number of answers
  // in the mirror and not with the number of seats.
  EXPECT_EQ(Filled(), Manager().pRoomData.pTurnData.pAnswerPlayed.size()) << "the bots' answers in the grid";
  RunTo(State::GameEnd);
  ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState == State::GameEnd; }));
  EXPECT_TRUE(controller->mResultScreen->activeInHierarchy());
}

TEST_F(QuestionScreen, AWholeGamePlayedByTapsPicksAndVotesOncePerTurnShowsTheScoresAndEnds) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  QPRoomData& mirror = Manager().pRoomData;
  for (int32_t turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowQuestion && mirror.pTurnData.pTurnNo == turn; }));
    // Later turns need 3 s more before the hand is in, the time last turn's own card takes to
    // leave the grid.
    Run(turn == 1 ? 1.7 : 4.7);
    // The bar runs the phase less its intro: 0.6 s, and 3 s more from turn 2 on, when last
    // turn's own card comes out of the grid first.
    EXPECT_NEAR(TimerTime(), kLongPhase / 1000.0f - (turn == 1 ? 0.6f : 3.6f), 1e-3);
    const Handle<QPAnswerCard> card = screen->AnswerCards.front();
    EXPECT_EQ(card->mCardCurrentState, CardState::Normal) << "the new card turned over";
    Tap(card);
    Tap(card);
    // The phase is ended by hand, so the answer must have come back into the mirror first. Moving
    // on earlier could close the phase before the pick is counted.
    ASSERT_TRUE(Pump([&] { return Manager().IsPlayerAnswered(me); }));
    RunTo(State::ShowAnswers);
    ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
    Run(6);
    const Handle<QPAnswerCard> vote = VotingSlot(0);
    Tap(vote);
    Tap(vote);
    ASSERT_TRUE(Pump([&] { return Manager().IsPlayerVoted(me); }));
    RunTo(State::ShowVotes);
    ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
    Run(12);  // the reveal, the flights and the counts
    for (const Handle<QPProfile>& avatar : screen->InGameUserProfiles)
      EXPECT_EQ(avatar->score_lbl->printedText(), std::to_string(Manager().GetUserTotalScore(avatar->pProfileInfo.pId)))
          << "the totals arrived";
    // The record of sent commands is never cleared during the game, so the expected count grows
    // with the turn. A pick sent twice in turn 1 would give 2 here instead of 1.
    EXPECT_EQ(Sent("PICK_ANSWER").size(), size_t(turn));
    EXPECT_EQ(Sent("PICK_VOTE").size(), size_t(turn));
    // After turn 3 there is no further question: the same step then leads to the game's end, which
    // is awaited after the loop.
    RunTo(State::ShowQuestion);
  }
  ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::GameEnd; }));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(controller->mResultScreen->activeInHierarchy()) << "the result screen takes over";

  // The ranking: best first, a winner at 360 and each further winner 150 lower, others 90.
  auto result = controller->mResultScreen->getComponent<QPResultScreen>();
  Run(4);
  std::vector<std::shared_ptr<QPUserInfo>> ranked;
  for (const auto& [id, user] : mirror.pUsersInfo) ranked.push_back(user);
  // The sort has to be stable. Players of equal rank keep the order of the mirror's users, and the
  // widgets are expected in that order too.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a->pGameData->pRank < b->pGameData->pRank; });
  float y = 0;
  size_t winners = 0;
  for (size_t i = 0; i < ranked.size(); ++i) {
    const bool winner = ranked[i]->pGameData->pRank == 1;
    winners += winner;
    // Each place is measured from the one above. Ranks 1, 1, 3 give 360, 210 and 120; ranks 1, 2,
    // 3 give 360, 270 and 180.
    y = i == 0 ? (winner ? 360.0f : 270.0f) : y - (winner ? 150.0f : 90.0f);
    const Handle<QPProfile> widget = result->pProfileSet->Profiles[i];
    EXPECT_EQ(widget->gameObject().transform().localPosition(), (engine::Vector3{0, y, 0})) << i;
    EXPECT_EQ(widget->score_lbl->text(), std::to_string(ranked[i]->pGameData->pScore));
    EXPECT_EQ(widget->pCrownObj->activeSelf(), winner);
  }
  // With the 4 s already run this makes 8.1 s, just past the moment the dance takes over.
  Run(4.1);
  EXPECT_FALSE(controller->mResultScreen->activeInHierarchy());
  auto dance = controller->mDanceScreen->getComponent<QPDanceScreen>();
  ASSERT_TRUE(controller->mDanceScreen->activeInHierarchy()) << "the dance at 8 s";
  EXPECT_EQ(dance->userList.size(), winners);
  EXPECT_EQ(dance->userList.front()->AndLabel->text(), "");
  Run(0.5);
  for (const Handle<QPDancingAvatar>& entry : dance->userList) {
    EXPECT_FALSE(entry->Avatar->CharacterId().empty()) << "each winner's figure is dressed";
    EXPECT_TRUE(entry->Picture->texture()) << "and its frames are shown";
  }
  // The wait grows with the number of winners, one Delay for each and a second on top; two winners
  // take twice the Delay plus 1 s.
  Run(dance->Delay * float(std::max<size_t>(winners, 1)) + 1);
  // Nothing may have left the game before the click, so that the single command awaited next can
  // be put down to the Home button.
  EXPECT_EQ(Received("extension", "LEAVE_GAME").size(), 0u);
  dance->pHomeButton->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(Pump([&] { return Received("extension", "LEAVE_GAME").size() == 1; })) << "Home leaves";
  Run(0.6);
  EXPECT_TRUE(controller->mModeSelectionScreen->activeInHierarchy());
}

}  // namespace
}  // namespace jollivo::cards::testing

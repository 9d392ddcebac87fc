// The question-card screen's card widget, its looks, hints, lost connection and the dance of
// the winners, in the meme scene against the zone-and-room stand-in.
#include "games/cards/tests/QuestionScreenFixture.h"

namespace jollivo::cards::testing {
namespace {

TEST_F(QuestionScreen, ACardWidgetRevealsThumbsAndPointsOnlyForAVoterAndANewAnswerClearsThem) {
  const Handle<QPAnswerCard> card = ShownCard();
  ASSERT_EQ(card->mThumbsUPList.size(), 5u);
  // A voter is a user whose voted answer is set, whichever card it names. The vote here is for c9
  // and the card is c1, and the card is still treated as a voter's.
  auto voter = std::make_shared<QPUserInfo>();
  voter->pGameData->pVotedAnswerId = "c9";
  voter->pGameData->pTurnScore = 300;
  QPAnswerCardInfo answer;
  answer.pId = "c1";
  answer.pText = "<b>not markup</b>";
  answer.pVotedBy = {"x", "y", "z"};
  card->InitializeThisCard(answer, {});
  EXPECT_EQ(card->mAnswerCardTextField->text(), "<b>not markup</b>");
  // With encoding off the label prints the tags as they are, so a player's text cannot style the
  // card.
  EXPECT_FALSE(card->mAnswerCardTextField->supportEncoding());
  card->myUser = voter;

  auto shownThumbs = [&] {
    return std::count_if(card->mThumbsUPList.begin(), card->mThumbsUPList.end(),
                         [](const Handle<engine::ui::Sprite>& thumb) { return thumb->gameObject().activeSelf(); });
  };
  card->startRoutine(card->ShowThumbs(true, 3));
  // The first thumb is there as soon as the routine starts, before a frame has run; the next one
  // needs its 0.2 s.
  EXPECT_EQ(shownThumbs(), 1);
  Run(0.21);
  EXPECT_EQ(shownThumbs(), 2) << "0.2 s apart";
  Run(0.6);
  // By now 0.81 s have passed. At 0.2 s apart all five thumbs could have appeared, at 0, 0.2, 0.4,
  // 0.6 and 0.8 s, so it is the vote count of 3 that stops them.
  EXPECT_EQ(shownThumbs(), 3) << "three of five";
  card->ShowExplosion(true);
  EXPECT_EQ(card->ShownEffect(), "blast");
  ASSERT_TRUE(card->CardFXAnim->valid()) << "the shipped effect layer";
  // The effect layer is a figure: "blast" plays once in its skin, drawn over the caption.
  EXPECT_EQ(card->CardFXAnim->skinName(), "blast");
  EXPECT_EQ(card->CardFXAnim->currentAnimationName(), "blast");
  EXPECT_FALSE(card->CardFXAnim->current(0).loop());
  // DrawnAt gives a place in the drawing order, where a later place lies on top, and -1 for what
  // is not drawn. The caption is a label without a sprite, so it is looked up by the empty name.
  EXPECT_GT(DrawnAt("tl_blast", card->gameObject()), DrawnAt("", card->mAnswerCardTextField->gameObject()));
  EXPECT_EQ(DrawnAt("tl_stamp", card->gameObject()), -1);
  card->ShowScore(answer, false, false);
  // The number is the user's turn score of 300 and is not worked out from the three votes on the
  // answer.
  EXPECT_EQ(card->mVoteCount->printedText(), "+300");
  EXPECT_EQ(card->ShownEffect(), "blast") << "a voter's card: no stamp";

  // The copy differs from the first answer in its votes alone. The user still holds 300 points, so
  // the empty score below comes from the missing votes and not from a score of zero.
  QPAnswerCardInfo none = answer;
  none.pVotedBy.clear();
  card->InitializeThisCard(none, {});
  card->myUser = voter;
  EXPECT_EQ(card->ShownEffect(), "") << "a new answer clears the last turn's effects";
  EXPECT_EQ(DrawnAt("tl_blast", card->gameObject()), -1);
  EXPECT_FALSE(card->mVoteCount->gameObject().activeSelf());
  card->ShowScore(none, false, false);
  EXPECT_EQ(card->mVoteCount->printedText(), "") << "a voter's card without votes: an empty score";
  card->ShowExplosion(false);
  EXPECT_EQ(card->ShownEffect(), "");

  // The same user becomes a non-voter, while the answer keeps its three votes and the user the 300
  // points. Neither may show: the card gets the stamp, an empty score and no thumbs.
  voter->pGameData->pVotedAnswerId.reset();
  card->ShowScore(answer, false, false);
  EXPECT_EQ(card->ShownEffect(), "stamp") << "a non-voter's card: the stamp";
  EXPECT_EQ(card->CardFXAnim->currentAnimationName(), "stamp");
  EXPECT_GE(DrawnAt("tl_stamp", card->gameObject()), 0);
  EXPECT_EQ(DrawnAt("tl_blast", card->gameObject()), -1);
  EXPECT_EQ(card->mVoteCount->printedText(), "");
  // The thumbs are hidden first, so that the zero below speaks for the second call and not for
  // what was left over.
  card->startRoutine(card->ShowThumbs(false, 0));
  card->startRoutine(card->ShowThumbs(true, 3));
  EXPECT_EQ(shownThumbs(), 0) << "no thumbs for a non-voter";
}

// The looks play on the card's body, which the screen's UI camera draws under the caption; the
// flat sprite stands in only while the voting grid switches the body off.
TEST_F(QuestionScreen, EachLookPlaysItsAnimationOnTheCardsBodyWhichIsDrawnUnderTheCaption) {
  const Handle<QPAnswerCard> card = ShownCard();
  const engine::GameObject* object = &card->gameObject();
  ASSERT_TRUE(card->HasCardBody()) << "the shipped card body";
  QPCardInfo caption;
  caption.pId = "c1";
  caption.pText = "A caption";
  card->InitializeThisCard(caption, {}, {});

  struct Case {
    CardState state;
    const char* animation;
    bool loop;
  };
  // Highlighted and Shine play once and the other looks loop. Normal and New share the idle
  // animation, so the animation alone does not tell a new card from a normal one; the state has to
  // be asked.
  const Case cases[] = {
      {CardState::Highlighted, "card_single_tap", false}, {CardState::Normal, "card_idle", true},
      {CardState::Submitted, "card_activate", true},      {CardState::Hidden, "card_hide", true},
      {CardState::Disabled, "card_deselect", true},       {CardState::New, "card_idle", true},
      {CardState::Spin, "spin", true},                    {CardState::BlackSpin, "spin2", true},
      {CardState::Voted, "card_vote_tap", true},          {CardState::Shine, "card_tap_highlight", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    screen->SetCardState(card.get(), c.state);
    // Read straight after the state is set, with no frame in between, so the look must start its
    // animation at once. Each change blends from the last look over 0.1 s.
    const engine::anim::TrackEntry entry = card->CardSkeletonAnim->current(0);
    EXPECT_EQ(entry.animationName(), c.animation);
    EXPECT_EQ(entry.loop(), c.loop);
    EXPECT_FLOAT_EQ(entry.mixDuration(), 0.1f);
  }
  screen->SetCardState(card.get(), CardState::Highlighted);
  // Long enough for the single tap animation to run out, so the 16 units of lift are the pose it
  // holds at its end.
  Run(0.4);
  EXPECT_NEAR(card->CardSkeletonAnim->bonePosition("body")->y, 16, 1e-3) << "a highlighted card stands lifted";

  auto drawn = [&](const char* sprite) { return DrawnAt(sprite, *object); };
  auto captionAt = [&] { return DrawnAt("", card->mAnswerCardTextField->gameObject()); };
  ASSERT_GE(drawn("tl_card_body"), 0) << "the body draws in the UI tree";
  EXPECT_LT(drawn("tl_card_body"), captionAt());
  EXPECT_EQ(drawn("tl_answer"), -1) << "no flat card over the body";
  // Body and flat sprite are switched as a pair: the body goes off and the sprite becomes opaque.
  // Changing one without the other would draw the card twice or hardly at all.
  card->EnableCardSkeletonMesh(false);
  card->CardSpriteAlpha(1);
  EXPECT_EQ(drawn("tl_card_body"), -1);
  EXPECT_GE(drawn("tl_answer"), 0);
  EXPECT_LT(drawn("tl_answer"), captionAt());
  card->EnableCardSkeletonMesh(true);
  // An alpha of 0.01 makes the flat sprite as good as invisible again, now that the body is back.
  card->CardSpriteAlpha(0.01f);
  EXPECT_GE(drawn("tl_card_body"), 0);

  // The new card turns over once by "spin2" and takes taps when the turn completes.
  screen->SetActiveAndEnabled(card.get(), true, CardState::New);
  screen->NewCardTapped(card);
  EXPECT_EQ(card->CardSkeletonAnim->currentAnimationName(), "spin2");
  Run(0.5);
  // The state changes when the animation ends and not when the card is tapped. At 0.5 s it is
  // still New, and after 1 s in all it is Normal.
  EXPECT_EQ(card->mCardCurrentState, CardState::New) << "still turning";
  Run(0.5);
  EXPECT_EQ(card->mCardCurrentState, CardState::Normal);
  EXPECT_EQ(card->CardSkeletonAnim->currentAnimationName(), "card_idle");
}

TEST_F(QuestionScreen, TurnOneHintsComeAt3And45SecondsTheirTextFollowsATapAndTurnTwoMarksThemDone) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  auto marks = TutorialManager::Instance();
  ASSERT_TRUE(marks);
  const auto hint = [&] { return screen->mTutorialInfoGO->activeSelf(); };
  // The two runs take the time from 2.9 to 3.1 s and so close in on the 3 s mark from both sides.
  // The voting hint below is tested the same way, at 4.4 and 4.6 s around 4.5 s.
  Run(2.9);
  EXPECT_FALSE(hint());
  Run(0.2);
  ASSERT_TRUE(hint()) << "3 s into turn 1";
  EXPECT_EQ(screen->mTutorialInfoLabel->text(), screen->mAnswerInfoTxt);
  // The first tap only picks the card out and changes the hint's text; the second tap on the same
  // card submits it.
  Tap(screen->AnswerCards[1]);
  EXPECT_EQ(screen->mTutorialInfoLabel->text(), "Tap again to submit as answer");
  Tap(screen->AnswerCards[1]);
  EXPECT_FALSE(hint()) << "the pick hides it";
  RunTo(State::ShowAnswers);
  // The hint's delay runs from the moment the screen takes the new phase, which can be later than
  // the room's own change, so the screen's state is awaited before time is counted.
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  Run(4.4);
  EXPECT_FALSE(hint());
  Run(0.2);
  ASSERT_TRUE(hint()) << "4.5 s into the voting phase";
  EXPECT_EQ(screen->mTutorialInfoLabel->text(), screen->mVotingTap1InfoTxt);
  EXPECT_FALSE(marks->IsTutorialComplete(TutorialManager::kInGameAnswerTap)) << "turn 1 marks nothing";
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  EXPECT_FALSE(hint()) << "the results phase hides it";
  RunTo(State::ShowQuestion);
  ASSERT_TRUE(Pump([&] { return screen->mTurnData.pTurnNo == 2; }));
  // Each mark is stored when its phase comes round in turn 2: the answer mark with the question,
  // the voting mark only once the answers are shown.
  EXPECT_TRUE(marks->IsTutorialComplete(TutorialManager::kInGameAnswerTap));
  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  EXPECT_TRUE(marks->IsTutorialComplete(TutorialManager::kInGameVotingTap));
  EXPECT_FALSE(hint());
}

TEST_F(QuestionScreen, ALostConnectionFreezesTheBarStopsTheRoutinesAndRepeatsItsPopupAndTheEndClosesPopups) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  // Gives the bar time to move off its start, so that a frozen bar can be told from one that was
  // set back.
  Run(1.7);
  auto popups = PopupUIManger::Instance();
  const Handle<PopupUI> aborted = popups->mGameAbortedPopup;
  const Handle<QPAnswerCard> card = screen->AnswerCards[0];
  // The tap comes just before the loss. A highlighted card would otherwise fall back by itself
  // after a while, and the 3 s below are there to show that this routine has stopped as well.
  Tap(card);
  Manager().OnConnectionLost.raise();
  ASSERT_TRUE(aborted->pIsActive());
  EXPECT_EQ(aborted->mBodyLbls[0]->text(), "You are disconnected from Network");
  const float frozen = screen->TimerBar->transform().localScale().x;
  Run(3);
  // An exact comparison is right here: a stopped bar keeps the very same scale, and any step at
  // all would change it.
  EXPECT_EQ(screen->TimerBar->transform().localScale().x, frozen) << "the bar froze";
  EXPECT_EQ(card->mCardCurrentState, CardState::Highlighted) << "no fall-back runs any more";
  // The popup is hidden in between, so that its being active after the second raise cannot be left
  // over from the first.
  popups->HidePopup(aborted.get());
  Manager().OnConnectionLost.raise();
  EXPECT_TRUE(aborted->pIsActive()) << "each raise shows it again";

  RunTo(State::GameEnd);
  ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState == State::GameEnd; }));
  EXPECT_FALSE(aborted->pIsActive()) << "the game's end closes every popup";
  EXPECT_FALSE(Shown());
}

TEST_F(QuestionScreen, AnAvatarsAddedPointsFlyOntoItsScoreWhichCountsFromTheOldTotal) {
  auto result = controller->mResultScreen->getComponent<QPResultScreen>();
  const Handle<QPProfile> profile = result->pProfileSet->Profiles[0];
  profile->gameObject().setActive(true);
  // The component is switched off before its screen is activated, otherwise it would start its own
  // ranking and move the avatar under test.
  controller->mResultScreen->getComponent<QPResultScreen>()->setEnabled(false);  // no ranking over it
  controller->mResultScreen->setActive(true);
  // The arguments are the old total, the new total and the points added, here 50, 150 and 100. The
  // label keeps showing 50 until the points have landed.
  profile->UpdateScore(50, 150, 100);
  EXPECT_EQ(profile->pScoreToAdd->text(), "100");
  EXPECT_EQ(profile->score_lbl->text(), "50");
  Run(0.8);
  EXPECT_EQ(profile->score_lbl->text(), "150");
  EXPECT_EQ(profile->pScoreToAdd->text(), "") << "landed";
  // The start of -20 is shown as 0, so a player never sees a negative total at the beginning of
  // the count.
  profile->UpdateScore(-20, 30, 100);
  EXPECT_EQ(profile->score_lbl->text(), "0") << "a negative start counts from 0";
}

TEST_F(QuestionScreen, ADanceWithoutWinnersIsAnEmptyRowItsButtonsComeAfterTheDelayAndReplaySearchesWithoutLeaving) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  // Rank 1 makes a winner, so rank 2 for everyone leaves the row empty. The ranks have to be set
  // before the switch, because the row is filled during it.
  for (const auto& [id, user] : Manager().pRoomData.pUsersInfo) user->pGameData->pRank = 2;
  controller->SwitchToDancecreen(controller->mQuestionScreen);
  auto dance = controller->mDanceScreen->getComponent<QPDanceScreen>();
  ASSERT_TRUE(controller->mDanceScreen->activeInHierarchy());
  EXPECT_TRUE(dance->userList.empty());
  // The button waits 500 units below its place, so its resting position is worked out from where
  // it stands right after the switch.
  const engine::Vector3 rest = dance->pReplayButton->transform().localPosition() + engine::Vector3{0, 500, 0};
  Run(dance->Delay - 0.1);
  EXPECT_NE(dance->pReplayButton->transform().localPosition(), rest) << "not before the delay";
  // Together with the run before, this is half a second past the delay, by which time the slide
  // must have ended exactly at the resting position.
  Run(0.6);
  EXPECT_EQ(dance->pReplayButton->transform().localPosition(), rest);
  // Starting the game has already sent a join request, so the check asks for one more than before
  // and not for a fixed number.
  const size_t joins = Received("extension", "QUICK_JOIN").size();
  dance->pReplayButton->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(controller->mQPJoinUI->activeInHierarchy()) << "the join screen at once";
  EXPECT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == joins + 1; }));
  EXPECT_TRUE(Received("extension", "LEAVE_GAME").empty()) << "Replay does not leave";
}

TEST_F(QuestionScreen, ThreeWinnersSpringTheRowTwiceByAnEntryAndOnlyThenMayThePlayerDragIt) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  auto& users = Manager().pRoomData.pUsersInfo;
  ASSERT_GE(users.size(), 3u);
  int winners = 0;
  for (const auto& [id, user] : users) {
    // The counter runs over all users in the order of the map, so the first three get rank 1 and
    // the rest rank 2. The long name goes to the second winner, where a wider entry would push the
    // third out of its place.
    user->pGameData->pRank = winners < 3 ? 1 : 2;
    if (winners == 1) user->pProfileData->pDisplayName = "Abcdefghijklmnop";  // a long name keeps its entry's width
    ++winners;
  }
  controller->SwitchToDancecreen(controller->mQuestionScreen);
  const double shown = engine::Time::unscaledTime();
  // Times are given from the moment of the showing and turned into the time still to run, so
  // rounding to whole frames does not add up over the test.
  const auto runTo = [&](double at) { Run(shown + at - engine::Time::unscaledTime()); };
  auto dance = controller->mDanceScreen->getComponent<QPDanceScreen>();
  ASSERT_EQ(dance->userList.size(), 3u);
  // The row that moves is the parent of the avatar table; the panel, the scroll view and the
  // spring all sit on that object.
  engine::Transform& row = *dance->pDanceAvatarTable->transform().parent();
  auto panel = row.gameObject().getComponent<engine::ui::Panel>();
  auto scroll = row.gameObject().getComponent<engine::ui::ScrollView>();
  ASSERT_TRUE(panel && scroll);
  std::vector<std::string> ands;
  for (size_t i = 0; i < 3; ++i) {
    ands.push_back(dance->userList[i]->AndLabel->text());
    // Entries lie at fixed multiples of the step: 0, one step and two steps from the first. This
    // holds for the third entry despite the long name before it.
    EXPECT_FLOAT_EQ(dance->userList[i]->transform().localPosition().x - dance->userList[0]->transform().localPosition().x,
                    QPDanceScreen::kStep * float(i));
  }
  EXPECT_EQ(ands, (std::vector<std::string>{"", "..and", "..and"}));
  const float y = row.localPosition().y;
  const engine::GameObject& second = dance->userList[1]->gameObject();
  const engine::Vector2 grabbed = engine::ui::testing::Driver::screenPoint(dance->userList[0]->gameObject());
  Drag(dance->userList[0]->gameObject(), {grabbed.x - 200, grabbed.y});
  EXPECT_EQ(row.localPosition().x, 0) << "no drag while the row moves by itself";

  // Each step springs from where the row stands toward one entry further, and is not a jump.
  float start = 0;
  for (int step = 1; step <= 2; ++step) {
    // Each round looks three times: just before the step, when the row rests; 0.3 s into it, when
    // it must be between both ends; and just before the next step, when it must be nearly there.
    runTo(dance->Delay * step - 0.1);
    EXPECT_NEAR(row.localPosition().x, start, 2) << step << " settling, no jump yet";
    // The start is read from the row again, because a spring may stop a little short and the next
    // target counts from the place where the row really stands.
    start = row.localPosition().x;
    runTo(dance->Delay * step + 0.3);
    auto spring = row.gameObject().getComponent<engine::ui::SpringPanel>();
    ASSERT_TRUE(spring && spring->enabled()) << step;
    EXPECT_NEAR(spring->target.x, start - QPDanceScreen::kStep, 2) << step;
    EXPECT_EQ(spring->target.y, y);
    EXPECT_LT(row.localPosition().x, start - 10) << step;
    EXPECT_GT(row.localPosition().x, start - QPDanceScreen::kStep + 10) << step << " still on its way";
    runTo(dance->Delay * (step + 1) - 0.1);
    EXPECT_NEAR(row.localPosition().x, start - QPDanceScreen::kStep, 10) << step;
    EXPECT_FALSE(scroll->enabled()) << step;
    start = row.localPosition().x;
  }
  // The row has moved left, so its x is negative and the offset is the same amount to the right.
  // That keeps the visible window in place while its contents travel.
  EXPECT_EQ(panel->clipOffset().x, -start) << "the panel and its clip offset move together";
  // Three winners need two steps, at one and two delays. The buttons come at the third delay, and
  // the scroll view is switched on with them.
  runTo(dance->Delay * 3 + 0.8);
  EXPECT_TRUE(scroll->enabled()) << "the buttons are in: the player may scroll";
  const engine::Vector2 from = engine::ui::testing::Driver::screenPoint(second);
  // The same kind of drag that did nothing at the start now moves the row; 50 of the 150 units are
  // asked for, which leaves room for the way a drag begins.
  Drag(second, {from.x + 150, from.y});
  EXPECT_GT(row.localPosition().x, start + 50) << "the row follows a finger now";

  // The row is left scrolled when it is hidden, so the second showing has to put back the
  // position, the clip offset and the disabled scrolling by itself.
  controller->mDanceScreen->setActive(false);
  controller->SwitchToDancecreen(controller->mQuestionScreen);
  EXPECT_EQ(row.localPosition(), (engine::Vector3{0, y, 0})) << "a new showing starts at the first winner";
  EXPECT_EQ(panel->clipOffset(), (engine::Vector2{0, 0}));
  EXPECT_FALSE(scroll->enabled());
}

TEST_F(QuestionScreen, AWinnersFigureDancesSoThePictureShowsOtherFramesAsTimeGoesOn) {
  // The figure's skeleton and the parts' art, as the app ships them.
  folders.writeResource("Quenbrook/Avatar/IGC-001",
                        vintor::testing::AppFolders::read(engine::shippedResources() / "Quenbrook/Avatar/IGC-001.json"));
  std::filesystem::create_directories(folders.resources / "Atlases");
  for (const char* file : {"App.json", "App.png"})
    std::filesystem::copy_file(engine::shippedResources() / "Atlases" / file, folders.resources / "Atlases" / file);
  engine::ui::Atlases::setShared({"Atlases/App"});
  // The shared atlases outlive the test, so a destructor takes them back. It also runs when an
  // ASSERT below returns early.
  struct Unshare {
    ~Unshare() { engine::ui::Atlases::setShared({}); }
  } unshare;
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [id, user] : Manager().pRoomData.pUsersInfo) {
    // Only the player gets rank 1, so the row holds a single figure. Rank and avatar parts are
    // both set before the switch, which reads them to build it.
    user->pGameData->pRank = user->pGameData->pIsMe ? 1 : 2;
    user->pProfileData->pAvatarParts = {{"charId", "IGC-001"}};
  }
  controller->SwitchToDancecreen(controller->mQuestionScreen);
  auto dance = controller->mDanceScreen->getComponent<QPDanceScreen>();
  ASSERT_EQ(dance->userList.size(), 1u);
  const Handle<QPDancingAvatar> winner = dance->userList.front();
  std::vector<std::vector<engine::Color32>> frames;
  for (int i = 0; i < 10; ++i) {
    Run(QPDancingAvatar::kFrameSeconds);
    // The picture may not have a texture yet in the first rounds, so such rounds are skipped; of
    // ten at least eight must have given one. That check also makes sure front() below has an
    // element.
    if (auto picture = winner->Picture->texture()) frames.push_back(picture->pixels());
  }
  ASSERT_GE(frames.size(), 8u);
  // The comparison is with a picture of the same size made of default colours, which is what an
  // undrawn texture would hold.
  EXPECT_NE(frames.front(), std::vector<engine::Color32>(frames.front().size())) << "the figure is drawn";
  size_t changes = 0;
  // Neighbouring pictures are compared, so ten frames give nine pairs, of which five must differ.
  // Asking for half allows for moments when the figure looks the same twice.
  for (size_t i = 1; i < frames.size(); ++i) changes += frames[i] != frames[i - 1];
  EXPECT_GE(changes, frames.size() / 2) << "the win animation moves the figure";
}

TEST(QuestionScreenNames, TenUnitsShowWholeElevenAndMoreAreCutToElevenAndTwoDots) {
  // The question screen follows the join screen's rule: eleven letters get the dots although none
  // is cut, and fourteen are cut to eleven. An empty name stays empty and gets no dots.
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"Abcdefghij", "Abcdefghij"}, {"Abcdefghijk", "Abcdefghijk.."}, {"Abcdefghijklmn", "Abcdefghijk.."},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(QPQuestionCardScreen::ShownName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace jollivo::cards::testing

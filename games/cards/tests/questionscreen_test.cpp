// The question-card screen in the meme scene, against the zone-and-room stand-in and its bots:
// the hand-over reaches it, two taps pick and two taps vote, the player's own answer stands
// disabled in the grid's last slot, and the timer bar runs for the phase's time less the intro.
#include "games/cards/tests/QuestionScreenFixture.h"

namespace jollivo::cards::testing {
namespace {

TEST_F(QuestionScreen, TwoTapsPickACardOneTapHighlightsFallsBackOrMovesToTheNextAndTheBarRunsThePhaseLessTheIntro) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  Run(1.7);  // the hand's intro
  ASSERT_EQ(screen->AnswerCards.size(), 5u) << "the stand-in's hand";
  EXPECT_NEAR(TimerTime(), kLongPhase / 1000.0f - 0.6f, 1e-3) << "turn 1's intro is 0.6 s";
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Submit your answer");
  const Handle<QPAnswerCard> a = screen->AnswerCards[0], b = screen->AnswerCards[1];

  Tap(a);
  EXPECT_EQ(a->mCardCurrentState, CardState::Highlighted);
  // The wait is 0.1 s longer than the time a highlight lasts, so the card must have fallen back
  // without a second tap.
  Run(2.6);
  EXPECT_EQ(a->mCardCurrentState, CardState::Normal) << "fell back after 2.5 s";
  // The two taps fall on different cards with no time between them. They must not count as the two
  // taps of a pick, which is why nothing may have been sent by then.
  Tap(a);
  Tap(b);
  EXPECT_EQ(a->mCardCurrentState, CardState::Normal);
  EXPECT_EQ(b->mCardCurrentState, CardState::Highlighted) << "the highlight moved";
  EXPECT_TRUE(Sent("PICK_ANSWER").empty());
  Tap(b);
  EXPECT_EQ(b->mCardCurrentState, CardState::Submitted);
  ASSERT_TRUE(Pump([&] { return Sent("PICK_ANSWER").size() == 1; }));
  EXPECT_EQ(Sent("PICK_ANSWER"), std::vector<std::string>{b->id});
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Waiting for everyone's answers");
  for (const Handle<QPAnswerCard>& other : screen->AnswerCards)
    if (other != b) {
      EXPECT_EQ(other->mCardCurrentState, CardState::Disabled);
      EXPECT_FALSE(other->ButtonEnabled());
    }
  Tap(a);
  EXPECT_EQ(a->mCardCurrentState, CardState::Disabled) << "a disabled card does not respond";
  // An unwanted second command would need time to reach the server. Without this wait the count of
  // 1 could hold simply because it was read too early.
  Run(0.5);
  EXPECT_EQ(Sent("PICK_ANSWER").size(), 1u);
}

TEST_F(QuestionScreen, ACardDraggedUpOntoTheQuestionIsPickedWhileOneLetGoElsewhereGoesBackAndASidewaysDragScrollsTheHand) {
  devserver::cards::CardSettings settings = Waiting();
  settings.handSize = 7;  // wider than the screen
  StartAGame(settings);
  ASSERT_FALSE(HasFatalFailure());
  Run(1.7);
  ASSERT_EQ(screen->AnswerCards.size(), 7u);
  // b stays on screen when the hand has scrolled to its other end.
  const Handle<QPAnswerCard> a = screen->AnswerCards[0], b = screen->AnswerCards[3], c = screen->AnswerCards[2];
  // The resting places are noted before any drag, in the parent's space, so that scrolling the
  // hand does not change what a card's place is compared with.
  const engine::Vector3 slotA = a->gameObject().transform().localPosition();
  const engine::Vector3 slotB = b->gameObject().transform().localPosition();
  engine::Transform& hand = screen->pQuestionScreenTable_Horizontal->transform();
  const engine::Vector3 start = hand.localPosition();
  ASSERT_TRUE(screen->pQuestionCard->activeInHierarchy()) << "a text question";
  const engine::Vector2 question = engine::ui::testing::Driver::screenPoint(*screen->pQuestionCard);

  const engine::Vector2 atA = Centre(a);
  // The path goes 300 to the left and 20 up, so it is clearly sideways and belongs to the hand's
  // scrolling, although it begins on a card.
  Drag(a, {atA.x - 300, atA.y + 20});
  Run(1);
  EXPECT_NEAR(a->gameObject().transform().localPosition().x, slotA.x, 1e-3) << "a sideways drag moves no card";
  EXPECT_LT(hand.localPosition().x, start.x - 50) << "it scrolls the hand";
  // The check asks that the card is not submitted and leaves open whether it is normal or
  // highlighted.
  EXPECT_NE(a->mCardCurrentState, CardState::Submitted);

  // The centre is measured again here because the hand has scrolled since the start and b now
  // stands elsewhere on the screen.
  const engine::Vector2 atB = Centre(b);
  Drag(b, {atB.x + 10, atB.y - 120});  // down, away from the question
  EXPECT_NEAR(b->gameObject().transform().localPosition().x, slotB.x, 1e-3) << "let go elsewhere, it goes back";
  EXPECT_NEAR(b->gameObject().transform().localPosition().y, slotB.y, 1e-3);
  // A drag that leaves the hand returns it to its start as well, undoing the scroll of the
  // sideways drag before it. The tolerance is wider than the card's.
  EXPECT_NEAR(hand.localPosition().x, start.x, 0.5f) << "and so does the hand";
  EXPECT_EQ(b->gameObject().transform().localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_NE(b->mCardCurrentState, CardState::Submitted);
  Run(0.5);
  EXPECT_TRUE(Sent("PICK_ANSWER").empty());

  // The target was measured before the hand scrolled; the question does not scroll with it, so the
  // point still holds.
  Drag(c, question);
  EXPECT_EQ(c->mCardCurrentState, CardState::Submitted);
  EXPECT_EQ(c->gameObject().transform().localScale(), (engine::Vector3{1, 1, 1}));
  ASSERT_TRUE(Pump([&] { return Sent("PICK_ANSWER").size() == 1; }));
  EXPECT_EQ(Sent("PICK_ANSWER"), std::vector<std::string>{c->id});
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Waiting for everyone's answers");
  EXPECT_EQ(a->mCardCurrentState, CardState::Disabled);
  EXPECT_EQ(b->mCardCurrentState, CardState::Disabled);

  // The card a is disabled by now, so dropping it on the same spot that worked for c has to have
  // no effect.
  Drag(a, question);
  Run(0.5);
  EXPECT_EQ(Sent("PICK_ANSWER").size(), 1u) << "after the pick no drag picks again";
}

// The meme pictures from the content host's stand-in, trusted for this test only.
class WithPictures {
 public:
  // Sets up the pictures' host for as long as the object lives. The member content is built before
  // this body runs, so its address and certificate can be used here, and it is destroyed after the
  // destructor's body, so the settings are changed back while the host still stands.
  WithPictures() {
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    // The settings in use are copied and one field is changed, which leaves the other HTTP
    // settings as they were.
    vintor::HttpSettings http = vintor::HttpSettingsInUse();
    http.caCertPem = content.CaPem();
    vintor::ConfigureHttp(http);
  }
  // Both configurations go back to default values, not to a saved copy, so that later tests do not
  // look for a host that is gone.
  ~WithPictures() {
    vintor::ConfigureHttp({});
    quenbrook::QBConstants::Configure({});
  }
  quenbrook::testing::StandInContent content;
};

TEST_F(QuestionScreen, AMemeShowsItsPictureAndACardDroppedOnItStandsThereSubmittedUntilItFliesIntoTheVote) {
  // The object has to exist before the game starts, since the question's picture is asked for from
  // the configured host. It lasts to the end of the test.
  WithPictures pictures;
  StartAGame(Waiting(), true);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(screen->pTextureForMeme->gameObject().activeInHierarchy()) << "a meme question";
  ASSERT_TRUE(Pump([&] { return !screen->mLoadingAnim->activeSelf(); })) << "the picture came";
  Run(1.7);
  ASSERT_TRUE(screen->pTextureForMeme->texture());
  EXPECT_EQ(screen->pTextureForMeme->gameObject().transform().localPosition(), screen->mMemeInitPos) << "at rest";
  EXPECT_FALSE(screen->pSelectedCard->gameObject().activeSelf());

  const Handle<QPAnswerCard> b = screen->AnswerCards.at(1);
  const engine::Vector3 handAt = screen->pQuestionScreenTable_Horizontal->transform().localPosition();
  const engine::Vector2 meme = engine::ui::testing::Driver::screenPoint(screen->pTextureForMeme->gameObject());
  Drag(b, meme);
  const Handle<QPAnswerCard> shown = screen->pSelectedCard;
  ASSERT_TRUE(shown->gameObject().activeSelf()) << "the dropped card stands on the question";
  // The resting place is stored in the parent's space, so it is turned into a world point and then
  // into a screen point before it can be compared with the place of the drop.
  const engine::Vector2 rest = engine::ui::testing::Driver::worldToScreen(
      shown->gameObject(), shown->gameObject().transform().parent()->transformPoint(screen->pSelectedCardInitPos));
  const engine::Vector2 now = Centre(shown);
  // The card must be nearer to the drop than half the way to its rest. If the two lie 200 pixels
  // apart, it has to be within 100 of the drop, which rules out a jump straight to the resting
  // place.
  EXPECT_LT((now - meme).magnitude(), (rest - meme).magnitude() / 2) << "first where it was let go";
  EXPECT_EQ(shown->gameObject().transform().localScale(), (engine::Vector3{1, 1, 1}));
  Run(0.15);
  EXPECT_NE(shown->gameObject().transform().localPosition(), screen->pSelectedCardInitPos) << "sliding for 0.2 s";
  // This brings the time to 0.25 s, past the slide's 0.2 s, so the position can be compared
  // exactly.
  Run(0.1);
  EXPECT_EQ(shown->gameObject().transform().localPosition(), screen->pSelectedCardInitPos) << "it settled";
  Run(1);
  EXPECT_NEAR(screen->pQuestionScreenTable_Horizontal->transform().localPosition().x, handAt.x, 0.5f) << "the hand is back";
  // The card on the question is a second object that takes over the dragged card's id, while the
  // original stays in the hand. Both read as submitted, yet one pick is sent.
  EXPECT_EQ(shown->id, b->id);
  EXPECT_EQ(shown->mCardCurrentState, CardState::Submitted);
  EXPECT_FALSE(shown->ButtonEnabled());
  EXPECT_EQ(b->mCardCurrentState, CardState::Submitted);
  ASSERT_TRUE(Pump([&] { return Sent("PICK_ANSWER").size() == 1; }));
  EXPECT_EQ(Sent("PICK_ANSWER"), std::vector<std::string>{b->id});

  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  // Five cards at 0.25 s each take 1.25 s, which leaves about 0.35 s for the flight.
  Run(1.6);  // the five hand cards drop, one every 0.25 s, then it flies
  EXPECT_EQ(b->gameObject().transform().localPosition().y, -800) << "its twin left with the hand";
  EXPECT_EQ(shown->gameObject().transform().localPosition(), (engine::Vector3{261, -115, 0})) << "it flew";
  Run(3.5);  // the pause and the grid's zoom
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer");
  EXPECT_FALSE(shown->gameObject().activeSelf()) << "put away with the hand";
}

TEST_F(QuestionScreen, TheOwnAnswerStandsDisabledInTheLastSlotAndTwoTapsOnAnotherSendOneVote) {
  devserver::cards::CardSettings four = Waiting();
  four.minPlayers = 4;  // the bots fill the room to four
  StartAGame(four);
  ASSERT_FALSE(HasFatalFailure());
  Run(1.7);
  // The id is kept, not the card: the grid shows the answer on a card of its own, and the id is
  // what ties the two together.
  const std::string mine = screen->AnswerCards[2]->id;
  Tap(screen->AnswerCards[2]);
  Tap(screen->AnswerCards[2]);
  ASSERT_TRUE(Pump([&] { return Manager().IsPlayerAnswered(me); }));
  Run(0.5);
  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  // The tap comes as soon as the screen enters the voting phase, before the hand has left, when an
  // old hand card can still be hit.
  Tap(screen->AnswerCards[0]);
  EXPECT_NE(screen->AnswerCards[0]->mCardCurrentState, CardState::Highlighted) << "a hand card in the voting phase";
  Run(6);  // the hand leaves, the grid zooms in
  const size_t filled = Filled();
  ASSERT_EQ(filled, 4u) << "the bots answered";
  // Slots count from 0, so with four answers the own card is in slot 3, whatever the order in
  // which the answers came.
  const Handle<QPAnswerCard> own = VotingSlot(filled - 1);
  EXPECT_EQ(own->id, mine);
  EXPECT_EQ(own->gameObject().transform().localPosition(), (engine::Vector3{-220, -100, 0})) << "slot 3 of the grid";
  EXPECT_EQ(own->mCardCurrentState, CardState::Disabled);
  EXPECT_FALSE(own->ButtonEnabled());
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer");
  // The condition is written as i + 1 because filled is unsigned: filled - 1 would wrap to a huge
  // number if the grid were empty. The own card's slot is left out.
  for (size_t i = 0; i + 1 < filled; ++i) {
    EXPECT_NE(VotingSlot(i)->id, mine);
    EXPECT_EQ(VotingSlot(i)->gameObject().transform().localPosition(), screen->mVotingCardsFinalPos[i]);
  }

  Tap(own);
  Tap(own);
  EXPECT_EQ(own->mCardCurrentState, CardState::Disabled) << "the own card ignores taps";
  const Handle<QPAnswerCard> pick = VotingSlot(0);
  Tap(pick);
  Tap(pick);
  EXPECT_EQ(pick->mCardCurrentState, CardState::Voted);
  ASSERT_TRUE(Pump([&] { return Sent("PICK_VOTE").size() == 1; }));
  EXPECT_EQ(Sent("PICK_VOTE"), std::vector<std::string>{pick->id});
  // One more tap on the voted card must not send a second vote, and the half second gives such a
  // vote time to arrive.
  Tap(pick);
  Run(0.5);
  EXPECT_EQ(Sent("PICK_VOTE").size(), 1u);
}

TEST_F(QuestionScreen, InTurnTwoLastTurnsOwnCardLeavesTheGridForTheQuestionsSideBeforeTheHandComes) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  QPRoomData& mirror = Manager().pRoomData;
  AnswerWithTheNewCard();
  ASSERT_FALSE(HasFatalFailure());
  Run(6);
  Tap(VotingSlot(0));
  Tap(VotingSlot(0));
  ASSERT_TRUE(Pump([&] { return Manager().IsPlayerVoted(me); }));
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  Run(12);
  // The handle is taken while the results still stand, since the next turn takes this card out of
  // the grid and its slot no longer tells where it is.
  const Handle<QPAnswerCard> own = VotingSlot(Filled() - 1);
  ASSERT_TRUE(own->IsMyCard());
  EXPECT_EQ(own->gameObject().transform().localPosition(), screen->mVotingCardsFinalPos[Filled() - 1]);

  RunTo(State::ShowQuestion);
  // The moment the new phase is seen is the zero of the times below: the card is looked at 0.4 s
  // and then 2.8 s into turn 2, both within the 3 s that pass before the hand's usual intro.
  ASSERT_TRUE(Step([&] { return screen->mGameState == State::ShowQuestion && mirror.pTurnData.pTurnNo == 2; }));
  Run(0.4);  // the grid flies out; the own card goes to the middle
  EXPECT_EQ(own->gameObject().transform().localPosition(), screen->MyCardVotingPosition);
  Run(2.4);  // its looks, then half a second to the question's side
  const engine::Vector3 at = own->gameObject().transform().localPosition();
  EXPECT_NEAR(at.x, -194.1428f, 1e-3);
  EXPECT_NEAR(at.y, -30, 1e-3);
  EXPECT_EQ(own->gameObject().transform().localScale(), (engine::Vector3{1.35f, 1.35f, 1}));
}

}  // namespace
}  // namespace jollivo::cards::testing

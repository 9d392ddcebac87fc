// The question-card screen in the meme scene, against the zone-and-room stand-in and its bots:
// the hand-over reaches it, two taps pick and two taps vote, the player's own answer stands
// disabled in the grid's last slot, the timer bar runs for the phase's time less the intro,
// and a whole game played by taps reaches its end. The card widget's reveal on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "devserver/ServerClock.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "framework/HttpRequest.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "games/cards/quickplay/ModeSelectionScreen.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPAnswerCard.h"
#include "games/cards/quickplay/QPDanceScreen.h"
#include "games/cards/quickplay/QPResultScreen.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QPQuestionCardScreen.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "shell/tests/ContentHostFixture.h"

namespace jollivo::cards::testing {
namespace {

using CardState = QPAnswerCard::CardState;
using engine::Handle;

constexpr int32_t kLongPhase = 120000;  // the stand-in waits for the test to move the room on

class QuestionScreen : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    screen = controller->mQuestionScreen->getComponent<QPQuestionCardScreen>();
    ASSERT_TRUE(screen);
  }
  void TearDown() override {
    QuickPlay::TearDown();
    devserver::ServerClock::useSystem();  // after the stand-in has gone
  }
  // A search by the mode selection's button, `bots` seated in the lobby beside the fewest
  // players, the room run to the first question: the join screen hands over.
  void StartAGame(devserver::cards::CardSettings settings = Waiting(), bool meme = false, int bots = 0) {
    Manager().Disconnect();
    QPRoomManager::DestroyInstance();
    listening = false;
    Serve(11, settings);
    AnalyticsEvents::Store()->SetBool(TutorialManager::kOnBoarding, true);
    Open();
    connector = Connector::Instance();
    Aim();
    screen = controller->mQuestionScreen->getComponent<QPQuestionCardScreen>();
    // Text questions unless asked: a meme's picture needs the content host (WithPictures).
    ModeSelectionScreen& modes = *controller->mModeSelectionScreen->getComponent<ModeSelectionScreen>();
    (meme ? modes.mBtnQuickPlay : modes.mBtnQuickPlayTN)->getComponent<engine::ui::Button>()->click();
    ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState == State::Lobby; }));
    for (int i = 0; i < bots; ++i)
      OnTheServer([&](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
        game.addBot(api, room);
      });
    RunTo(State::ShowQuestion);
    ASSERT_TRUE(Pump([&] { return Shown(); }));
  }
  static devserver::cards::CardSettings Waiting() {
    devserver::cards::CardSettings settings;
    for (int32_t state : {2, 3, 4, 5}) settings.stateMillis[state] = kLongPhase;
    settings.stateMillis[2] = 1000;
    settings.botEarliestPercent = 0;
    settings.botLatestPercent = 1;  // the bots act at once
    return settings;
  }
  // As Pump, but in frames that take time: a tween begun in a frame of no time ends where it
  // starts, so what a state starts moving is waited for this way.
  bool Step(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frames(1);
    }
    return true;
  }
  // The hand's intro, two taps on the card that came in, and the room on to the vote.
  void AnswerWithTheNewCard() {
    Run(1.7);
    Tap(screen->AnswerCards.front());
    Tap(screen->AnswerCards.front());
    ASSERT_TRUE(Pump([&] { return Manager().IsPlayerAnswered(me); }));
    RunTo(State::ShowAnswers);
    ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  }
  bool Shown() const { return controller->mQuestionScreen->activeInHierarchy(); }
  static void Tap(const Handle<QPAnswerCard>& card) { card->OnTapped(); }
  // A finger down on the card's centre, moved evenly to `to` (screen pixels) and lifted there.
  void Drag(const Handle<QPAnswerCard>& card, engine::Vector2 to) { Drag(card->gameObject(), to); }
  void Drag(const engine::GameObject& object, engine::Vector2 to) {
    using engine::ui::testing::Driver;
    const engine::Vector2 from = Driver::screenPoint(object);
    engine::Input::injectPointerDown(Driver::kPointerId, from);
    Frames(1);
    constexpr int kMoves = 30;
    for (int i = 1; i <= kMoves; ++i) {
      const float part = float(i) / kMoves;
      engine::Input::injectPointerMove(Driver::kPointerId, {from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part});
      Frames(1);
    }
    engine::Input::injectPointerUp(Driver::kPointerId, to);
    Frames(2);
  }
  engine::Vector2 Centre(const Handle<QPAnswerCard>& card) const {
    return engine::ui::testing::Driver::screenPoint(card->gameObject());
  }
  // The card ids the player sent with that command, in order.
  std::vector<std::string> Sent(const char* command) const {
    const char* key = std::string(command) == "PICK_ANSWER" ? "pai" : "vai";
    std::vector<std::string> ids;
    for (const devserver::WireEntry& entry : Received("extension", command)) {
      const sdk::zoneroom::Payload* params = entry.params.getObject("params");
      ids.push_back(params ? params->getUtfString(key).value_or("?") : "?");
    }
    return ids;
  }
  float TimerTime() const { return screen->TimerBar->getComponent<engine::ui::ScaleTween>()->duration; }
  // A card of the screen's template on the screen, shown.
  Handle<QPAnswerCard> ShownCard() {
    Handle<engine::GameObject> object =
        engine::instantiate(*screen->pAnswerCardTemplate, &controller->mQuestionScreen->transform());
    object->setActive(true);
    controller->mQuestionScreen->setActive(true);
    return object->getComponent<QPAnswerCard>();
  }
  // Where the UI camera draws the first item of that sprite at or under `under` (any item of the
  // object itself for an empty name), -1 when it does not.
  static int DrawnAt(const std::string& sprite, const engine::GameObject& under) {
    const engine::ui::DrawList list = engine::ui::buildDrawList();
    for (size_t i = 0; i < list.items.size(); ++i) {
      const engine::GameObject& at = *list.items[i].object;
      if (sprite.empty() ? &at == &under : list.items[i].spriteName == sprite && at.transform().isChildOf(under.transform()))
        return int(i);
    }
    return -1;
  }
  Handle<QPAnswerCard> VotingSlot(size_t slot) const { return screen->VotingCards.at(slot); }
  size_t Filled() const {
    return size_t(std::count_if(screen->VotingCards.begin(), screen->VotingCards.end(),
                                [](const Handle<QPAnswerCard>& card) { return card && card->isUsed; }));
  }

  Handle<QPQuestionCardScreen> screen;
};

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
  Run(2.6);
  EXPECT_EQ(a->mCardCurrentState, CardState::Normal) << "fell back after 2.5 s";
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
  const engine::Vector3 slotA = a->gameObject().transform().localPosition();
  const engine::Vector3 slotB = b->gameObject().transform().localPosition();
  engine::Transform& hand = screen->pQuestionScreenTable_Horizontal->transform();
  const engine::Vector3 start = hand.localPosition();
  ASSERT_TRUE(screen->pQuestionCard->activeInHierarchy()) << "a text question";
  const engine::Vector2 question = engine::ui::testing::Driver::screenPoint(*screen->pQuestionCard);

  const engine::Vector2 atA = Centre(a);
  Drag(a, {atA.x - 300, atA.y + 20});
  Run(1);
  EXPECT_NEAR(a->gameObject().transform().localPosition().x, slotA.x, 1e-3) << "a sideways drag moves no card";
  EXPECT_LT(hand.localPosition().x, start.x - 50) << "it scrolls the hand";
  EXPECT_NE(a->mCardCurrentState, CardState::Submitted);

  const engine::Vector2 atB = Centre(b);
  Drag(b, {atB.x + 10, atB.y - 120});  // down, away from the question
  EXPECT_NEAR(b->gameObject().transform().localPosition().x, slotB.x, 1e-3) << "let go elsewhere, it goes back";
  EXPECT_NEAR(b->gameObject().transform().localPosition().y, slotB.y, 1e-3);
  EXPECT_NEAR(hand.localPosition().x, start.x, 0.5f) << "and so does the hand";
  EXPECT_EQ(b->gameObject().transform().localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_NE(b->mCardCurrentState, CardState::Submitted);
  Run(0.5);
  EXPECT_TRUE(Sent("PICK_ANSWER").empty());

  Drag(c, question);
  EXPECT_EQ(c->mCardCurrentState, CardState::Submitted);
  EXPECT_EQ(c->gameObject().transform().localScale(), (engine::Vector3{1, 1, 1}));
  ASSERT_TRUE(Pump([&] { return Sent("PICK_ANSWER").size() == 1; }));
  EXPECT_EQ(Sent("PICK_ANSWER"), std::vector<std::string>{c->id});
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Waiting for everyone's answers");
  EXPECT_EQ(a->mCardCurrentState, CardState::Disabled);
  EXPECT_EQ(b->mCardCurrentState, CardState::Disabled);

  Drag(a, question);
  Run(0.5);
  EXPECT_EQ(Sent("PICK_ANSWER").size(), 1u) << "after the pick no drag picks again";
}

// The meme pictures from the content host's stand-in, trusted for this test only.
class WithPictures {
 public:
  WithPictures() {
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::HttpSettings http = vintor::HttpSettingsInUse();
    http.caCertPem = content.CaPem();
    vintor::ConfigureHttp(http);
  }
  ~WithPictures() {
    vintor::ConfigureHttp({});
    quenbrook::QBConstants::Configure({});
  }
  quenbrook::testing::StandInContent content;
};

TEST_F(QuestionScreen, AMemeShowsItsPictureAndACardDroppedOnItStandsThereSubmittedUntilItFliesIntoTheVote) {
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
  const engine::Vector2 rest = engine::ui::testing::Driver::worldToScreen(
      shown->gameObject(), shown->gameObject().transform().parent()->transformPoint(screen->pSelectedCardInitPos));
  const engine::Vector2 now = Centre(shown);
  EXPECT_LT((now - meme).magnitude(), (rest - meme).magnitude() / 2) << "first where it was let go";
  EXPECT_EQ(shown->gameObject().transform().localScale(), (engine::Vector3{1, 1, 1}));
  Run(0.15);
  EXPECT_NE(shown->gameObject().transform().localPosition(), screen->pSelectedCardInitPos) << "sliding for 0.2 s";
  Run(0.1);
  EXPECT_EQ(shown->gameObject().transform().localPosition(), screen->pSelectedCardInitPos) << "it settled";
  Run(1);
  EXPECT_NEAR(screen->pQuestionScreenTable_Horizontal->transform().localPosition().x, handAt.x, 0.5f) << "the hand is back";
  EXPECT_EQ(shown->id, b->id);
  EXPECT_EQ(shown->mCardCurrentState, CardState::Submitted);
  EXPECT_FALSE(shown->ButtonEnabled());
  EXPECT_EQ(b->mCardCurrentState, CardState::Submitted);
  ASSERT_TRUE(Pump([&] { return Sent("PICK_ANSWER").size() == 1; }));
  EXPECT_EQ(Sent("PICK_ANSWER"), std::vector<std::string>{b->id});

  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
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
  const std::string mine = screen->AnswerCards[2]->id;
  Tap(screen->AnswerCards[2]);
  Tap(screen->AnswerCards[2]);
  ASSERT_TRUE(Pump([&] { return Manager().IsPlayerAnswered(me); }));
  Run(0.5);
  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  Tap(screen->AnswerCards[0]);
  EXPECT_NE(screen->AnswerCards[0]->mCardCurrentState, CardState::Highlighted) << "a hand card in the voting phase";
  Run(6);  // the hand leaves, the grid zooms in
  const size_t filled = Filled();
  ASSERT_EQ(filled, 4u) << "the bots answered";
  const Handle<QPAnswerCard> own = VotingSlot(filled - 1);
  EXPECT_EQ(own->id, mine);
  EXPECT_EQ(own->gameObject().transform().localPosition(), (engine::Vector3{-220, -100, 0})) << "slot 3 of the grid";
  EXPECT_EQ(own->mCardCurrentState, CardState::Disabled);
  EXPECT_FALSE(own->ButtonEnabled());
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer");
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
  const Handle<QPAnswerCard> own = VotingSlot(Filled() - 1);
  ASSERT_TRUE(own->IsMyCard());
  EXPECT_EQ(own->gameObject().transform().localPosition(), screen->mVotingCardsFinalPos[Filled() - 1]);

  RunTo(State::ShowQuestion);
  ASSERT_TRUE(Step([&] { return screen->mGameState == State::ShowQuestion && mirror.pTurnData.pTurnNo == 2; }));
  Run(0.4);  // the grid flies out; the own card goes to the middle
  EXPECT_EQ(own->gameObject().transform().localPosition(), screen->MyCardVotingPosition);
  Run(2.4);  // its looks, then half a second to the question's side
  const engine::Vector3 at = own->gameObject().transform().localPosition();
  EXPECT_NEAR(at.x, -194.1428f, 1e-3);
  EXPECT_NEAR(at.y, -30, 1e-3);
  EXPECT_EQ(own->gameObject().transform().localScale(), (engine::Vector3{1.35f, 1.35f, 1}));
}

// The count-down waits on the bar of every phase but the vote results: once their bar starts,
// none is due.
TEST_F(QuestionScreen, TheVotingBarSchedulesTheCountDownAndTheResultsBarNone) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  Handle<QPSoundManager> sounds = QPSoundManager::Instance();
  ASSERT_TRUE(sounds);
  AnswerWithTheNewCard();
  ASSERT_FALSE(HasFatalFailure());
  Run(6);
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer");
  EXPECT_TRUE(sounds->isInvoking(QPSoundManager::kCountDown)) << "the voting bar's";
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  ASSERT_TRUE(Step([&] { return screen->pTimerBarText->printedText() == "results"; })) << "the results bar started";
  Run(0.5);
  EXPECT_FALSE(sounds->isInvoking(QPSoundManager::kCountDown));
}

TEST_F(QuestionScreen, OfSevenPlayersAndSevenAnswersSixAreShownAndTheResultsReachNoFurther) {
  devserver::cards::CardSettings seven = Waiting();
  seven.minPlayers = seven.maxPlayers = 7;
  StartAGame(seven);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Manager().pRoomData.pUsersInfo.size(), 7u);
  EXPECT_EQ(screen->InGameUserProfiles.size(), 6u);
  AnswerWithTheNewCard();
  ASSERT_FALSE(HasFatalFailure());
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
  const Handle<QPAnswerCard> theirs = VotingSlot(0);
  const std::optional<std::string> leaver = Manager().GetUserIdForAnswerId(theirs->id);
  ASSERT_TRUE(leaver && *leaver != me);
  Tap(theirs);
  Tap(theirs);
  ASSERT_TRUE(Pump([&] { return Manager().IsPlayerVoted(me); }));
  RunTo(State::ShowVotes);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowVotes; }));
  const int32_t earned = Manager().GetUserTurnScore(*leaver);
  ASSERT_GE(earned, 100) << "the leaver's card earned points";
  OnTheServer([&](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
    game.seatLeaves(api, room, *leaver);
  });
  ASSERT_TRUE(Pump([&] { return screen->InGameUserProfiles.size() == 3u; }));
  Run(12);
  EXPECT_EQ(screen->mGameState, State::ShowVotes) << "three are enough to go on";
  EXPECT_EQ(theirs->mVoteCount->text(), "+" + std::to_string(earned))
      << "its points stay on the card";
  for (const Handle<QPProfile>& avatar : screen->InGameUserProfiles) {
    const std::string& id = avatar->pProfileInfo.pId;
    EXPECT_NE(id, *leaver);
    EXPECT_EQ(avatar->score_lbl->printedText(), std::to_string(Manager().GetUserTotalScore(id))) << id;
  }
  for (size_t slot = 1; slot < Filled(); ++slot)
    EXPECT_EQ(VotingSlot(slot)->mVoteCount->text(), "") << "a stayer's points flew off slot " << slot;
}

TEST_F(QuestionScreen, ShownInTheMiddleOfTurnThreeItBuildsTheAvatarsPlaysTheTurnAndCountsNoGame) {
  const int32_t before = Tullimo::GameManager::GetQuickPlayGamesPlayed();
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), before + 1) << "turn 1 counts a game";
  controller->mQuestionScreen->setActive(false);
  QPRoomData& mirror = Manager().pRoomData;
  for (int32_t turn = 2; turn <= 3; ++turn) {
    RunTo(State::ShowVotes);
    RunTo(State::ShowQuestion);
    ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowQuestion && mirror.pTurnData.pTurnNo == turn; }));
  }
  Run(5);
  controller->mQuestionScreen->setActive(true);
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), before + 1) << "turn 3 counts none";
  std::vector<std::string> shown, seated;
  for (const Handle<QPProfile>& avatar : screen->InGameUserProfiles) shown.push_back(avatar->pProfileInfo.pId);
  for (const auto& [id, user] : mirror.pUsersInfo) seated.push_back(id);
  std::sort(shown.begin(), shown.end());
  std::sort(seated.begin(), seated.end());
  EXPECT_EQ(shown, seated) << "an avatar for each player in the room";

  Run(1.7);
  const Handle<QPAnswerCard> card = screen->AnswerCards.front();
  EXPECT_EQ(card->mCardCurrentState, CardState::Normal) << "the hand came in";
  Tap(card);
  Tap(card);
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
  for (int32_t state : {3, 4, 5}) brief.stateMillis[state] = 300;
  StartAGame(brief);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FLOAT_EQ(Manager().pRoomData.pGameConfigData.GetTimeForState(State::ShowAnswers), 0.3f);
  RunTo(State::ShowAnswers);  // before the answering intro is over
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  Run(1);
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Submit your answer") << "the answering routine went on";
  EXPECT_EQ(TimerTime(), 0) << "0.3 s less a 0.6-s intro";
  EXPECT_EQ(screen->TimerBar->transform().localScale().x, 0);
  Run(6);
  EXPECT_EQ(screen->pTimerBarText->printedText(), "Vote for the funniest answer") << "and so did the voting one";
  EXPECT_EQ(TimerTime(), 0);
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
    Run(turn == 1 ? 1.7 : 4.7);
    // The bar runs the phase less its intro: 0.6 s, and 3 s more from turn 2 on, when last
    // turn's own card comes out of the grid first.
    EXPECT_NEAR(TimerTime(), kLongPhase / 1000.0f - (turn == 1 ? 0.6f : 3.6f), 1e-3);
    const Handle<QPAnswerCard> card = screen->AnswerCards.front();
    EXPECT_EQ(card->mCardCurrentState, CardState::Normal) << "the new card turned over";
    Tap(card);
    Tap(card);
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
    EXPECT_EQ(Sent("PICK_ANSWER").size(), size_t(turn));
    EXPECT_EQ(Sent("PICK_VOTE").size(), size_t(turn));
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
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a->pGameData->pRank < b->pGameData->pRank; });
  float y = 0;
  size_t winners = 0;
  for (size_t i = 0; i < ranked.size(); ++i) {
    const bool winner = ranked[i]->pGameData->pRank == 1;
    winners += winner;
    y = i == 0 ? (winner ? 360.0f : 270.0f) : y - (winner ? 150.0f : 90.0f);
    const Handle<QPProfile> widget = result->pProfileSet->Profiles[i];
    EXPECT_EQ(widget->gameObject().transform().localPosition(), (engine::Vector3{0, y, 0})) << i;
    EXPECT_EQ(widget->score_lbl->text(), std::to_string(ranked[i]->pGameData->pScore));
    EXPECT_EQ(widget->pCrownObj->activeSelf(), winner);
  }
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
  Run(dance->Delay * float(std::max<size_t>(winners, 1)) + 1);
  EXPECT_EQ(Received("extension", "LEAVE_GAME").size(), 0u);
  dance->pHomeButton->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(Pump([&] { return Received("extension", "LEAVE_GAME").size() == 1; })) << "Home leaves";
  Run(0.6);
  EXPECT_TRUE(controller->mModeSelectionScreen->activeInHierarchy());
}

TEST_F(QuestionScreen, ACardWidgetRevealsThumbsAndPointsOnlyForAVoterAndANewAnswerClearsThem) {
  const Handle<QPAnswerCard> card = ShownCard();
  ASSERT_EQ(card->mThumbsUPList.size(), 5u);
  auto voter = std::make_shared<QPUserInfo>();
  voter->pGameData->pVotedAnswerId = "c9";
  voter->pGameData->pTurnScore = 300;
  QPAnswerCardInfo answer;
  answer.pId = "c1";
  answer.pText = "<b>not markup</b>";
  answer.pVotedBy = {"x", "y", "z"};
  card->InitializeThisCard(answer, {});
  EXPECT_EQ(card->mAnswerCardTextField->text(), "<b>not markup</b>");
  EXPECT_FALSE(card->mAnswerCardTextField->supportEncoding());
  card->myUser = voter;

  auto shownThumbs = [&] {
    return std::count_if(card->mThumbsUPList.begin(), card->mThumbsUPList.end(),
                         [](const Handle<engine::ui::Sprite>& thumb) { return thumb->gameObject().activeSelf(); });
  };
  card->startRoutine(card->ShowThumbs(true, 3));
  EXPECT_EQ(shownThumbs(), 1);
  Run(0.21);
  EXPECT_EQ(shownThumbs(), 2) << "0.2 s apart";
  Run(0.6);
  EXPECT_EQ(shownThumbs(), 3) << "three of five";
  card->ShowExplosion(true);
  EXPECT_EQ(card->ShownEffect(), "blast");
  ASSERT_TRUE(card->CardFXAnim->valid()) << "the shipped effect layer";
  // The effect layer is a figure: "blast" plays once in its skin, drawn over the caption.
  EXPECT_EQ(card->CardFXAnim->skinName(), "blast");
  EXPECT_EQ(card->CardFXAnim->currentAnimationName(), "blast");
  EXPECT_FALSE(card->CardFXAnim->current(0).loop());
  EXPECT_GT(DrawnAt("tl_blast", card->gameObject()), DrawnAt("", card->mAnswerCardTextField->gameObject()));
  EXPECT_EQ(DrawnAt("tl_stamp", card->gameObject()), -1);
  card->ShowScore(answer, false, false);
  EXPECT_EQ(card->mVoteCount->printedText(), "+300");
  EXPECT_EQ(card->ShownEffect(), "blast") << "a voter's card: no stamp";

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

  voter->pGameData->pVotedAnswerId.reset();
  card->ShowScore(answer, false, false);
  EXPECT_EQ(card->ShownEffect(), "stamp") << "a non-voter's card: the stamp";
  EXPECT_EQ(card->CardFXAnim->currentAnimationName(), "stamp");
  EXPECT_GE(DrawnAt("tl_stamp", card->gameObject()), 0);
  EXPECT_EQ(DrawnAt("tl_blast", card->gameObject()), -1);
  EXPECT_EQ(card->mVoteCount->printedText(), "");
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
    const engine::anim::TrackEntry entry = card->CardSkeletonAnim->current(0);
    EXPECT_EQ(entry.animationName(), c.animation);
    EXPECT_EQ(entry.loop(), c.loop);
    EXPECT_FLOAT_EQ(entry.mixDuration(), 0.1f);
  }
  screen->SetCardState(card.get(), CardState::Highlighted);
  Run(0.4);
  EXPECT_NEAR(card->CardSkeletonAnim->bonePosition("body")->y, 16, 1e-3) << "a highlighted card stands lifted";

  auto drawn = [&](const char* sprite) { return DrawnAt(sprite, *object); };
  auto captionAt = [&] { return DrawnAt("", card->mAnswerCardTextField->gameObject()); };
  ASSERT_GE(drawn("tl_card_body"), 0) << "the body draws in the UI tree";
  EXPECT_LT(drawn("tl_card_body"), captionAt());
  EXPECT_EQ(drawn("tl_answer"), -1) << "no flat card over the body";
  card->EnableCardSkeletonMesh(false);
  card->CardSpriteAlpha(1);
  EXPECT_EQ(drawn("tl_card_body"), -1);
  EXPECT_GE(drawn("tl_answer"), 0);
  EXPECT_LT(drawn("tl_answer"), captionAt());
  card->EnableCardSkeletonMesh(true);
  card->CardSpriteAlpha(0.01f);
  EXPECT_GE(drawn("tl_card_body"), 0);

  // The new card turns over once by "spin2" and takes taps when the turn completes.
  screen->SetActiveAndEnabled(card.get(), true, CardState::New);
  screen->NewCardTapped(card);
  EXPECT_EQ(card->CardSkeletonAnim->currentAnimationName(), "spin2");
  Run(0.5);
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
  Run(2.9);
  EXPECT_FALSE(hint());
  Run(0.2);
  ASSERT_TRUE(hint()) << "3 s into turn 1";
  EXPECT_EQ(screen->mTutorialInfoLabel->text(), screen->mAnswerInfoTxt);
  Tap(screen->AnswerCards[1]);
  EXPECT_EQ(screen->mTutorialInfoLabel->text(), "Tap again to submit as answer");
  Tap(screen->AnswerCards[1]);
  EXPECT_FALSE(hint()) << "the pick hides it";
  RunTo(State::ShowAnswers);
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
  EXPECT_TRUE(marks->IsTutorialComplete(TutorialManager::kInGameAnswerTap));
  RunTo(State::ShowAnswers);
  ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  EXPECT_TRUE(marks->IsTutorialComplete(TutorialManager::kInGameVotingTap));
  EXPECT_FALSE(hint());
}

TEST_F(QuestionScreen, ALostConnectionFreezesTheBarStopsTheRoutinesAndRepeatsItsPopupAndTheEndClosesPopups) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  Run(1.7);
  auto popups = PopupUIManger::Instance();
  const Handle<PopupUI> aborted = popups->mGameAbortedPopup;
  const Handle<QPAnswerCard> card = screen->AnswerCards[0];
  Tap(card);
  Manager().OnConnectionLost.raise();
  ASSERT_TRUE(aborted->pIsActive());
  EXPECT_EQ(aborted->mBodyLbls[0]->text(), "You are disconnected from Network");
  const float frozen = screen->TimerBar->transform().localScale().x;
  Run(3);
  EXPECT_EQ(screen->TimerBar->transform().localScale().x, frozen) << "the bar froze";
  EXPECT_EQ(card->mCardCurrentState, CardState::Highlighted) << "no fall-back runs any more";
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
  controller->mResultScreen->getComponent<QPResultScreen>()->setEnabled(false);  // no ranking over it
  controller->mResultScreen->setActive(true);
  profile->UpdateScore(50, 150, 100);
  EXPECT_EQ(profile->pScoreToAdd->text(), "100");
  EXPECT_EQ(profile->score_lbl->text(), "50");
  Run(0.8);
  EXPECT_EQ(profile->score_lbl->text(), "150");
  EXPECT_EQ(profile->pScoreToAdd->text(), "") << "landed";
  profile->UpdateScore(-20, 30, 100);
  EXPECT_EQ(profile->score_lbl->text(), "0") << "a negative start counts from 0";
}

TEST_F(QuestionScreen, ADanceWithoutWinnersIsAnEmptyRowItsButtonsComeAfterTheDelayAndReplaySearchesWithoutLeaving) {
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [id, user] : Manager().pRoomData.pUsersInfo) user->pGameData->pRank = 2;
  controller->SwitchToDancecreen(controller->mQuestionScreen);
  auto dance = controller->mDanceScreen->getComponent<QPDanceScreen>();
  ASSERT_TRUE(controller->mDanceScreen->activeInHierarchy());
  EXPECT_TRUE(dance->userList.empty());
  const engine::Vector3 rest = dance->pReplayButton->transform().localPosition() + engine::Vector3{0, 500, 0};
  Run(dance->Delay - 0.1);
  EXPECT_NE(dance->pReplayButton->transform().localPosition(), rest) << "not before the delay";
  Run(0.6);
  EXPECT_EQ(dance->pReplayButton->transform().localPosition(), rest);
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
    user->pGameData->pRank = winners < 3 ? 1 : 2;
    if (winners == 1) user->pProfileData->pDisplayName = "Abcdefghijklmnop";  // a long name keeps its entry's width
    ++winners;
  }
  controller->SwitchToDancecreen(controller->mQuestionScreen);
  const double shown = engine::Time::unscaledTime();
  const auto runTo = [&](double at) { Run(shown + at - engine::Time::unscaledTime()); };
  auto dance = controller->mDanceScreen->getComponent<QPDanceScreen>();
  ASSERT_EQ(dance->userList.size(), 3u);
  engine::Transform& row = *dance->pDanceAvatarTable->transform().parent();
  auto panel = row.gameObject().getComponent<engine::ui::Panel>();
  auto scroll = row.gameObject().getComponent<engine::ui::ScrollView>();
  ASSERT_TRUE(panel && scroll);
  std::vector<std::string> ands;
  for (size_t i = 0; i < 3; ++i) {
    ands.push_back(dance->userList[i]->AndLabel->text());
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
    runTo(dance->Delay * step - 0.1);
    EXPECT_NEAR(row.localPosition().x, start, 2) << step << " settling, no jump yet";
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
  EXPECT_EQ(panel->clipOffset().x, -start) << "the panel and its clip offset move together";
  runTo(dance->Delay * 3 + 0.8);
  EXPECT_TRUE(scroll->enabled()) << "the buttons are in: the player may scroll";
  const engine::Vector2 from = engine::ui::testing::Driver::screenPoint(second);
  Drag(second, {from.x + 150, from.y});
  EXPECT_GT(row.localPosition().x, start + 50) << "the row follows a finger now";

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
  struct Unshare {
    ~Unshare() { engine::ui::Atlases::setShared({}); }
  } unshare;
  StartAGame();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [id, user] : Manager().pRoomData.pUsersInfo) {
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
    if (auto picture = winner->Picture->texture()) frames.push_back(picture->pixels());
  }
  ASSERT_GE(frames.size(), 8u);
  EXPECT_NE(frames.front(), std::vector<engine::Color32>(frames.front().size())) << "the figure is drawn";
  size_t changes = 0;
  for (size_t i = 1; i < frames.size(); ++i) changes += frames[i] != frames[i - 1];
  EXPECT_GE(changes, frames.size() / 2) << "the win animation moves the figure";
}

TEST(QuestionScreenNames, TenUnitsShowWholeElevenAndMoreAreCutToElevenAndTwoDots) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"Abcdefghij", "Abcdefghij"}, {"Abcdefghijk", "Abcdefghijk.."}, {"Abcdefghijklmn", "Abcdefghijk.."},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(QPQuestionCardScreen::ShownName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace jollivo::cards::testing

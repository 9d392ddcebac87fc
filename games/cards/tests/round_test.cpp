// A friends-mode round from the scene's side: the question screen (counter, answer, options
// with the player's own first, picks, the results' way on), the round splash (countdown,
// title sizes, the review's verdict and its move on) and the answer review (rows, real
// answer, verdict, scoreboard, ready ticks, the last round), read without a server; then a
// whole bluff game of two rounds a host plays alone on the zone-and-room stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "framework/JsonText.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/friends/GameFiller.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/friends/QuestionReview.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "sdk/recording/Recorder.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;
using sdk::zoneroom::Payload;
using vintor::JsonObject;

// The three screens are taken from the controller's panels and driven in two ways: Show brings one
// up as a new showing, and onActionHandling hands it a numbered message as if the server had sent
// it. What the screens share lies in `state`, above all running_game and game_stats, so a test
// sets those before the Show that reads them. The last test starts a server and plays through the
// buttons instead.
class Round : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the panels are used.
    ASSERT_FALSE(HasFatalFailure());
    OpenFriendsMode();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    question = controller->to_question->getComponent<QuestionManager>();
    filler = controller->filler_panel->getComponent<GameFiller>();
    review = controller->review_panel->getComponent<QuestionReview>();
    ASSERT_TRUE(question && filler && review);
    // Every test starts from a bluff game of five rounds with ann, bob and the local player, which
    // is where the "/5" of the counters comes from.
    state->running_game.gameMode = "BLUFF";
    state->running_game.rounds = 5;
    for (const char* id : {"ann", "bob"}) state->addPlayers(*Reply(R"({"id":")" + std::string(id) + R"(","username":")" + id + R"("})").object());
    state->addPlayers(*Reply(R"({"id":")" + MyId() + R"(","username":"Me"})").object());
  }

  static vintor::JsonValue Reply(const std::string& json) { return vintor::ParseJson(json); }
  static JsonObject Object(const std::string& json) { return *Reply(json).object(); }
  std::string MyId() const { return Tullimo::ProfileManager::Instance()->Id(); }
  // The screen alone shown, `before` done once the others are hidden (hiding one clears flags).
  void Show(const Handle<engine::GameObject>& screen, const std::function<void()>& before = {}) {
    // Hiding everything first makes the activation below a real change even for the screen already
    // up, so each Show counts as a new showing. Flags belong in `before`: set any earlier, they
    // would be cleared by the hiding.
    controller->HideScreenPanels();
    if (before) before();
    screen->setActive(true);
    Run(2 * kFrame);
  }
  // Counts over everything the device has recorded since the test began, so a test that looks for
  // one more, or for none, must compare with an earlier count.
  int Vibrations(int64_t ms) const {
    int count = 0;
    for (const auto& record : device->recorded())
      count += sdk::recording::toText(record) == "vibrate(" + std::to_string(ms) + ")";
    return count;
  }
  // The options shown: their answers in order, whether each can be tapped, whether its dot shows.
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows;
    for (const Handle<Options>& option : question->options_objects) {
      const bool tappable = option->getComponent<engine::Collider>()->enabled();
      // The dot is found by position, as the option's second child, so reordering the option's
      // children breaks this helper.
      const bool dot = option->transform().child(1)->gameObject().activeSelf();
      rows.push_back(option->answer + (tappable ? "" : " locked") + (dot ? " *" : ""));
    }
    return rows;
  }
  bool SubmitTappable() const { return question->submit_btn->getComponent<engine::Collider>()->enabled(); }
  // "options" is a JSON array written as a string inside the outer object, hence the doubled
  // escapes: the screen parses twice. The player's own answer comes last here so that moving it to
  // the front shows. "myResponse" is the id of an earlier pick, or the word "undefined" for none.
  static std::string Options3(const char* myResponse) {
    return std::string(R"({"options":"[{\"id\":\"o1\",\"answer\":\"one\",\"isMe\":false},{\"id\":\"o2\",\"answer\":\"two\",\"isMe\":false},{\"id\":\"o3\",\"answer\":\"mine\",\"isMe\":true}]","myResponse":")") +
           myResponse + R"("})";
  }

  Handle<QuestionManager> question;
  Handle<GameFiller> filler;
  Handle<QuestionReview> review;
};

TEST_F(Round, TheCounterCountsEachShowingUnlessTheQuestionNamedItsRound) {
  // The showing adds one, so 0 becomes "Question 1/5".
  state->running_game.currentRound = 0;
  Show(controller->to_question);
  EXPECT_EQ(question->question_counter_lbl->text(), "Question 1/5");
  controller->onActionHandling(703, Object(R"({"question":"Q","round":3})"));
  Show(controller->to_question);
  EXPECT_EQ(question->question_counter_lbl->text(), "Question 3/5") << "the server's round, none added";
  // The flag is set after the hiding and before the activation, the one point where it survives to
  // be read by the showing.
  Show(controller->to_question, [&] { state->isReconnect = true; });
  EXPECT_EQ(question->question_counter_lbl->text(), "Question 3/5") << "a rejoin counts none";
  state->isReconnect = false;
  Show(controller->to_question);
  // 3 plus one: the round named by the question and the rejoin held the count back only for their
  // own showings.
  EXPECT_EQ(question->question_counter_lbl->text(), "Question 4/5");
}

TEST_F(Round, ThePlayersOwnAnswerStandsFirstAndLockedAndARestoredPickKeepsItsDot) {
  Show(controller->to_question);
  question->onActionHandling(705, Object(Options3("undefined")));
  // The own answer changes places with the first: one, two, mine becomes mine, two, one. Moving it
  // to the front alone would give mine, one, two. Tests that tap by index rely on this order.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mine locked", "two", "one"}));
  EXPECT_EQ(question->game_mode_lbl->text(), "Pick the real answer");
  EXPECT_EQ(Vibrations(QuestionManager::kOptionsVibration), 1);

  // "o1" is the answer "one", now in third place, so the pick has to be matched by id and not by
  // position.
  question->onActionHandling(705, Object(Options3("o1")));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mine locked", "two", "one *"})) << "the dot on the option it names";

  // None of the player's: none is locked, the real answer among them can be picked.
  question->onActionHandling(
      705, Object(R"({"options":"[{\"id\":\"t\",\"answer\":\"truth\",\"isMe\":false},{\"id\":\"b\",\"answer\":\"bluff\"}]"})"));
  // With no own answer there is nothing to swap and the order stays as sent. "bluff" has no "isMe"
  // at all, which reads as not the player's.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"truth", "bluff"}));

  // Not an array: no options, no vibration.
  const int before = Vibrations(QuestionManager::kOptionsVibration);
  question->onActionHandling(705, Object(R"({"options":"{\"id\":\"x\"}"})"));
  EXPECT_TRUE(question->options.empty());
  EXPECT_EQ(Vibrations(QuestionManager::kOptionsVibration), before);
}

TEST_F(Round, ATapChoosesASecondTapClearsAndTheOwnAnswerCannotBeChosen) {
  Show(controller->to_question);
  question->onActionHandling(705, Object(Options3("undefined")));
  // The index is the place on screen: 0 is "mine", 1 is "two", 2 is "one".
  const auto tap = [&](size_t i) { question->options_objects[i]->getComponent<engine::ui::Button>()->click(); };
  EXPECT_FALSE(SubmitTappable());
  tap(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mine locked", "two", "one"})) << "the own answer takes no pick";
  tap(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mine locked", "two *", "one"}));
  EXPECT_TRUE(SubmitTappable());
  // Tapping another option moves the pick in one step, without clearing the old one first.
  tap(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mine locked", "two", "one *"})) << "the dot moves";
  // The same option again takes the pick back, and the submit button must lock with it or an empty
  // pick could be sent.
  tap(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mine locked", "two", "one"}));
  EXPECT_FALSE(SubmitTappable()) << "cleared";
  tap(1);
  // Place 1 holds "two", whose id is "o2": the selection carries the option's id, not its place.
  EXPECT_EQ(question->selected_option.id, "o2");
}

TEST_F(Round, AnAnswerOfBlanksIsNotSentAndATakenAnswerReopensTheBoxWithItsText) {
  Show(controller->to_question);
  // Done before the real answer, since a sent answer hides the button this check looks at.
  question->SubmitAnswer("   ");
  EXPECT_TRUE(question->submit_btn->activeSelf()) << "nothing sent";
  EXPECT_TRUE(question->answer_input->isEnabled.get());
  question->answer_input->setValue("Paris");
  question->SubmitAnswer(question->answer_input->value());
  // The button goes and the box locks at the moment of sending; no server is there to answer.
  EXPECT_FALSE(question->submit_btn->activeSelf());
  EXPECT_FALSE(question->answer_input->isEnabled.get());
  // 713 says the answer was taken. It comes with an empty body, so the text shown afterwards can
  // only be what the box still held.
  question->onActionHandling(713, {});
  EXPECT_TRUE(question->answer_input->isEnabled.get());
  EXPECT_EQ(question->answer_input->value(), "Paris");
  EXPECT_TRUE(question->submit_btn->activeSelf());
  EXPECT_TRUE(SubmitTappable());
  EXPECT_TRUE(question->already_taken->activeSelf());
  // The player's own answered report locks the box; another's only ticks.
  question->onActionHandling(704, Object(R"({"profile":{"id":"ann"}})"));
  EXPECT_EQ(question->ticked_id, std::vector<std::string>{"ann"});
  EXPECT_EQ(question->waiting_lbl->text(), "");
  // The box was opened again by the 713 above, so it is this report, carrying the player's own id,
  // that puts up the waiting text and marks the answer submitted.
  question->onActionHandling(704, Object(R"({"profile":{"id":")" + MyId() + R"("}})"));
  EXPECT_EQ(question->waiting_lbl->text(), QuestionManager::kWaiting);
  EXPECT_TRUE(question->answer_submitted);
}

TEST_F(Round, TheResultsGoToTheSplashInTheBluffGameAndToTheReviewOtherwise) {
  // The same result message is sent in both modes, so the mode alone decides which panel opens.
  // Show hides the panel the first pass left up, which would otherwise be counted in the second.
  for (const char* mode : {"BLUFF", "TCO"}) {
    SCOPED_TRACE(mode);
    state->running_game.gameMode = mode;
    Show(controller->to_question);
    // "scores" and "answers" are JSON objects inside strings, empty here but still parseable.
    question->onActionHandling(707, Object(R"({"isCorrect":true,"gameOver":false,"round":1,"scores":"{}","answers":"{}"})"));
    Run(0.1);
    EXPECT_EQ(controller->filler_panel->activeSelf(), std::string(mode) == "BLUFF");
    EXPECT_EQ(controller->review_panel->activeSelf(), std::string(mode) == "TCO");
  }
}

TEST_F(Round, TheSplashCountsDownTheStartsWholeSecondsAndSizesItsTitleByItsMarkers) {
  struct Case {
    int32_t timeout;
    const char* title;
    std::vector<std::string> shown;  // the timer label, tick by tick
    const char *head, *tail;
    int headSize, tailSize;
  };
  // 3000 ms is three whole seconds: the label reads 3, 2, 1 and then stays at 1. 999 ms holds no
  // whole second, so the label is never written. In the title ";" separates head and tail, and the
  // marker picks the size: "*1" is 80 and "*2" is 60. "Plain" has neither, so its tail is empty
  // and the sizes stay as they were.
  const Case cases[] = {
      {3000, "Big*1;Small*2", {"3", "2", "1", "1"}, "Big", "Small", 80, 60},
      {999, "Plain", {"", "", ""}, "Plain", "", 80, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeout);
    state->running_game.timeout = c.timeout;
    state->running_game.unformattedTitle = c.title;
    // Emptied so that the 999 ms case cannot read the "1" left by the case before it.
    UIHandler::PlainText(filler->timer_lbl, "");
    // A part without a marker keeps the label's present size, so both labels start from known
    // ones.
    filler->title_lbl->setFontSize(80);
    filler->subtitle_lbl->setFontSize(60);
    Show(controller->filler_panel);
    std::vector<std::string> shown;
    for (size_t tick = 0; tick < c.shown.size(); ++tick) {
      // Read before the second is run: the first reading falls right after the showing and the
      // fourth about three seconds later.
      shown.push_back(filler->timer_lbl->text());
      Run(1.0);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(filler->title_lbl->text(), c.head);
    EXPECT_EQ(filler->title_lbl->fontSize(), c.headSize);
    EXPECT_EQ(filler->subtitle_lbl->text(), c.tail);
    EXPECT_EQ(filler->subtitle_lbl->fontSize(), c.tailSize);
  }
  EXPECT_EQ(GameFiller::SizedPart("A*2").size, 60);
  // No marker gives no size at all, rather than a default, which is what lets the label keep its
  // own.
  EXPECT_FALSE(GameFiller::SizedPart("A").size);
}

TEST_F(Round, TheSplashsReviewSaysHowTheRoundWentAndMovesOnOnce) {
  Show(controller->filler_panel);  // its first showing sets it up twice: this one is not it
  // Fooled: the fooler's name and a long vibration; 5 s later the review.
  state->game_stats.isCorrect = false;
  state->game_stats.psyched_profile = "<b>ann</b>";
  // The flag makes this showing the one after a round and not the one before a game, and it has to
  // be set after the hiding.
  Show(controller->filler_panel, [&] { state->isReviewScreen = true; });
  EXPECT_EQ(filler->splash_lbl->text(), "Tullied!\n<b>ann</b> got you");
  EXPECT_FALSE(filler->splash_lbl->supportEncoding()) << "a name, not markup";
  EXPECT_EQ(Vibrations(GameFiller::kFooledVibration), 1);
  // The two runs bracket the 5 s: the review must still be closed after 4.9 s and open after 5.1
  // s.
  Run(4.9);
  EXPECT_FALSE(controller->review_panel->activeSelf());
  Run(0.2);
  EXPECT_TRUE(controller->review_panel->activeSelf());

  // Right, in the funniest-answer mode: on at once, and the 5 s call then does nothing.
  state->running_game.gameMode = "TCO";
  state->game_stats.isCorrect = true;
  Show(controller->filler_panel, [&] { state->isReviewScreen = true; });
  EXPECT_EQ(filler->splash_lbl->text(), GameFiller::kFoundIt);
  // Open within the two frames Show runs, while the 5 s call of this showing is still to come.
  EXPECT_TRUE(controller->review_panel->activeSelf()) << "at once";
  Show(controller->filler_panel);
  // Long enough for the call left from the showing before to fall due. This showing has no review
  // flag, so that call must leave the splash up.
  Run(5.5);
  EXPECT_TRUE(controller->filler_panel->activeSelf()) << "no review due: it stays";
}

TEST_F(Round, TheReviewSortsTheAnswersByPicksSetsTheRealOneApartAndNamesWhomThePlayerFooled) {
  // cat has left, so the name "Cat" can be found only among the disconnected players.
  state->running_game.pDisconnectedPlayersInfo = {{"cat", ProfileInfo{.pId = "cat", .pUsername = "Cat", .pPicUrl = {}, .pAvatarMap = {}, .pAvatarCfg = {}}}};
  const std::string me = MyId();
  // bob's score comes as a string and the others as numbers, and both have to be read. cat's 2000
  // is the highest, so a board that still counted leavers would show cat first.
  state->UpdateStats(Object(std::string(R"({"gameOver":false,"round":2,"scores":"{\"ann\":500,\")") + me +
                            R"(\":1500,\"bob\":\"900\",\"cat\":2000}","answers":"{)"
                            R"(\"a1\":{\"answer\":\"lonely\",\"psyched\":[],\"playerId\":\"bob\"},)"
                            R"(\"a2\":{\"answer\":\"mine\",\"psyched\":[\"ann\",\"cat\"],\"playerId\":\")" + me + R"(\"},)"
                            R"(\"a3\":{\"answer\":\"truth\",\"psyched\":[\"bob\"],\"correct\":true,\"playerId\":\"\"},)"
                            R"(\"a4\":{\"answer\":\"also lonely\",\"psyched\":[],\"playerId\":\"ann\"}}"})"));
  Show(controller->review_panel);
  std::vector<std::string> rows;
  for (int i = 0; i < review->answer_table->transform().childCount(); ++i) {
    engine::GameObject& row = review->answer_table->transform().child(i)->gameObject();
    rows.push_back(row.transform().find("question_lbl")->gameObject().getComponent<engine::ui::Label>()->text() +
                   (row.transform().find("bottom_border")->gameObject().activeSelf() ? " |" : ""));
  }
  // "mine" was picked twice and comes first. The two answers nobody picked keep the order they
  // were sent in, bob's before ann's. "truth" was picked once but is the correct one, so it is
  // left out of the table. Every row but the last has a border.
  EXPECT_EQ(rows, (std::vector<std::string>{"mine |", "lonely |", "also lonely"}));
  EXPECT_EQ(review->real_answer_lbl->text(), "truth");
  // One child for the one player who picked the truth, bob.
  EXPECT_EQ(review->real_answer_grid->transform().childCount(), 1);
  // The names come from two places: ann from the players still in the game, Cat from those who
  // left.
  EXPECT_EQ(review->verdict_lbl->text(), "You Tullied\nann,Cat!") << "a picker who left still fooled";
  std::vector<std::string> board;
  for (const Handle<Tullimo::Profile>& widget : review->profile_objects) board.push_back(widget->pProfileInfo.pId);
  // 1500, 900, 500: "900" has to be compared as a number.
  EXPECT_EQ(board, (std::vector<std::string>{me, "bob", "ann"})) << "highest first, the leaver not listed";
  EXPECT_EQ(review->counter_lbl->text(), "Question 2/5");
  // "gameOver" is false, so another question follows.
  EXPECT_EQ(review->button_lbl->text(), "Next Question");
  EXPECT_EQ(QuestionReview::Verdict({}), "You Tullied\nNO ONE!");

  // A ready report ticks the player; the local player's hides the button.
  review->onActionHandling(712, Object(R"({"profile":{"id":"bob"}})"));
  // bob's report leaves the button up, because the local player has not pressed it yet.
  EXPECT_TRUE(review->next_btn->activeSelf());
  review->onActionHandling(712, Object(R"({"profile":{"id":")" + me + R"("}})"));
  EXPECT_FALSE(review->next_btn->activeSelf());
  EXPECT_EQ(review->waiting_lbl->text(), QuestionReview::kWaiting);
  EXPECT_EQ(review->ticked_id, (std::vector<std::string>{"bob", me}));
}

// The host alone (the stand-in lets one start) plays a two-round bluff game: the splash, each
// question with its counter, the answer, the options with the own answer first, the pick of the
// real answer, the found-it splash, the review and Next; the last review reads "Continue" and
// the match end is reported as it shows.
TEST_F(Round, AHostAlonePlaysATwoRoundBluffGameToContinueOnTheStandIn) {
  devserver::cards::CardSettings alone;
  // With the minimum at one the play button shows for the host alone, and 2000 ms of start gives
  // the splash its "2".
  alone.friendsMinPlayers = 1;
  alone.startMillis = 2000;
  Serve(11, alone);
  OpenFriendsMode();
  // The mode has been opened again on the new server, so the handles SetUp took are looked up
  // anew.
  question = controller->to_question->getComponent<QuestionManager>();
  review = controller->review_panel->getComponent<QuestionReview>();
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  Handle<DeckManager> decks = DeckManager::Instance();
  Handle<Deck> bluffDeck;
  // The tile is chosen by its deck's type and not by its place, so the order of the decks does not
  // matter. Children without a Deck are skipped.
  for (int i = 0; i < decks->mGrid->transform().childCount(); ++i)
    if (Handle<Deck> tile = decks->mGrid->transform().child(i)->gameObject().getComponent<Deck>();
        tile && tile->pDeckInfo.type == "BLUFF")
      bluffDeck = tile;
  ASSERT_TRUE(bluffDeck);
  bluffDeck->getComponent<engine::ui::Button>()->click();
  decks->mPlayButton->getComponent<engine::ui::Button>()->click();
  Handle<Create_game> create = controller->create_game_panel->getComponent<Create_game>();
  // Pump repeats the condition; stepping the engine a frame each time lets the screens' timers and
  // delayed moves go on while the server's messages come in.
  const auto until = [&](const std::function<bool()>& done) {
    return Pump([&] {
      engine.step(kFrame);
      return done();
    });
  };
  // The count reads one only once the player is in the room, and the play button is looked at
  // after that.
  ASSERT_TRUE(until([&] { return create->player_count_lbl->text() == "1 Player"; }));
  ASSERT_TRUE(create->play_btn->activeSelf());
  create->game_length_obj[0]->toggle->setValue(true);
  // Overwritten after the toggle has chosen this length; the "/2" in the counters below shows that
  // the changed value is the one the game starts with.
  create->game_length_obj[0]->value = 2;  // two rounds are enough here
  create->play_btn->getComponent<engine::ui::Button>()->click();
  ASSERT_TRUE(until([&] { return controller->filler_panel->activeSelf(); })) << "the start's splash";
  GameFiller& splash = *controller->filler_panel->getComponent<GameFiller>();
  EXPECT_EQ(splash.timer_lbl->text(), "2");
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(until([&] { return controller->to_question->activeSelf(); }));
    Run(2 * kFrame);  // a player's taps come frames after the screen
    EXPECT_EQ(question->question_counter_lbl->text(), "Question " + std::to_string(round) + "/2");
    EXPECT_FALSE(question->question_lbl->text().empty());
    question->answer_input->setValue("surely not " + std::to_string(round));
    question->submit_btn->getComponent<engine::ui::Button>()->click();
    // With nobody else to bluff there are two options. Their arrival is waited for, because the
    // server sends them after it has the answer.
    ASSERT_TRUE(until([&] { return question->options_objects.size() == 2; })) << "the own answer and the truth";
    EXPECT_EQ(question->options_objects[0]->answer, "surely not " + std::to_string(round));
    EXPECT_TRUE(question->options_objects[0]->isMe);
    // The own answer is at 0, so 1 is the truth. The button that sent the answer now sends the
    // pick.
    question->options_objects[1]->getComponent<engine::ui::Button>()->click();
    question->submit_btn->getComponent<engine::ui::Button>()->click();
    ASSERT_TRUE(until([&] { return controller->filler_panel->activeSelf(); })) << "the bluff round's splash";
    EXPECT_EQ(splash.splash_lbl->text(), GameFiller::kFoundIt);
    ASSERT_TRUE(until([&] { return controller->review_panel->activeSelf(); }));
    EXPECT_EQ(review->counter_lbl->text(), "Question " + std::to_string(round) + "/2");
    // Only the last of the two rounds reads "Continue"; the counter's 2/2 agrees with it.
    EXPECT_EQ(review->button_lbl->text(), round == 2 ? "Continue" : "Next Question");
    Run(2 * kFrame);
    review->next_btn->getComponent<engine::ui::Button>()->click();
  }
  // One command from the button of each review, so two rounds give at least two. Waiting for the
  // second keeps back() from being the first round's.
  ASSERT_TRUE(Pump([&] { return Commands(604).size() >= 2; }));
  EXPECT_EQ(Commands(604).back(), Payload().putUtfString("room", state->current_game.room_name)) << "Continue still goes";
  // back() is reached only once a match is known to exist, so the condition can be asked before
  // the report is in.
  EXPECT_TRUE(Pump([&] { return !api.matches->MatchesOf(me).empty() && !api.matches->EndsOf(api.matches->MatchesOf(me).back()).empty(); }))
      << "the match started with the game and ended with its last round";
}

}  // namespace
}  // namespace jollivo::cards::testing

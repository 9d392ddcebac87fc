// The in-round screen and its widgets headless in virtual time: the answer timer's real-second
// count and its events, the question board's intro, typing, flips and looks, the review marker,
// and the screen's question pacing, taps, toasts, room states and revive offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/ui/Panel.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/round/InGameLayout.h"
#include "games/quiz/round/InGameLoadingScript.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/round/LoadingScreen.h"
#include "games/quiz/round/QuestionBoard.h"
#include "games/quiz/round/QuestionView.h"
#include "games/quiz/round/TimerDisplay.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "framework/LocalStorage.h"
#include "framework/api/PlayerAvatar.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/runner_support.h"
#include "social/AvatarDisplay.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
// A frame of about 0.0167 s is the finest step at which events can land. The widget tests
// therefore allow 0.02 s, a little over one frame, and the whole-screen tests 0.03 s.
constexpr double kFrame = 1.0 / 60;

// The quiz's events as they come, each with the real seconds since the record began.
struct EventLog {
  // The handlers hold this, so a log must stay where it was made. The start is read first so each
  // recorded time counts from the moment the record began.
  EventLog() {
    start = engine::Time::realtimeSinceStartup();
    started.Add(Hub::TimerActions::OnTimerStarted, [this] { Add("started"); });
    almost.Add(Hub::TimerActions::OnTimerAlmostDone, [this] { Add("almost"); });
    done.Add(Hub::TimerActions::OnTimerDone, [this] { Add("done"); });
    shown.Add(Hub::Game::OnQuestionShown, [this](MoveDirection side) { Add(side == MoveDirection::Left ? "shown left" : "shown right"); });
    taps.Add(Hub::Controls::OnButtonTap, [this](int button, bool right) { Add("tap " + std::to_string(button) + (right ? " right" : " wrong")); });
    overs.Add(Hub::Game::OnGameOver, [this](bool won) { Add(won ? "game over won" : "game over lost"); });
  }
  // Names and times grow together, so an index found in one list is valid in the other.
  void Add(const std::string& what) {
    names.push_back(what);
    times.push_back(engine::Time::realtimeSinceStartup() - start);
  }
  // The seconds of the first event of that name, or -1.
  double At(const std::string& what) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == what) return times[i];
    // Timer cases use -1 as the expected time of a signal that must not come, so a missing event
    // can be checked with the same comparison as a timed one.
    return -1;
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(names.begin(), names.end(), what)); }

  // Held in the engine's real seconds, which keep running when the time scale is 0;
  // RealSecondsCountWhileTheGamesClockIsHeld depends on this.
  double start = 0;
  std::vector<std::string> names;
  std::vector<double> times;
  // The subscriptions are declared after the lists they feed, so they are destroyed first and no
  // handler object outlives the data it writes.
  common::HubSubscription<> started, almost, done;
  common::HubSubscription<MoveDirection> shown;
  common::HubSubscription<int, bool> taps;
  common::HubSubscription<bool> overs;
};

class TimerTest : public ::testing::Test {
 protected:
  // Builds both rows of bars that the timer switches. The fixture keeps its own handles to the
  // first row, so a test may shorten the timer's row and still count bars.
  TimerTest() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Timer");
    timer = object->addComponent<TimerDisplay>();
    for (int i = 0; i < TimerDisplay::kBars; ++i) {
      bars.push_back(engine::GameObject::create("Bar", *object));
      timer->TimerBars[static_cast<std::size_t>(i)] = bars.back();
      timer->TimerBars2[static_cast<std::size_t>(i)] = engine::GameObject::create("Bar2", *object);
    }
  }
  // The time scale is global to the engine and one test sets it to 0, which would freeze scaled
  // time for whatever runs next.
  ~TimerTest() override { engine::Time::setTimeScale(1); }
  // A bar counts as on only when it is lit in both rows, so rows that fall out of step show up as
  // a lower number.
  int BarsOn() const {
    int on = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) on += bars[i]->activeSelf() && timer->TimerBars2[i]->activeSelf();
    return on;
  }

  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<TimerDisplay> timer;
  std::vector<engine::Handle<engine::GameObject>> bars;
};

// The seconds are held between 0 and the eight bars: 12 runs as 8, and -3 ends at once. The
// almost-done signal comes half a second before the end, 7.5 s for 8 and 1.5 s for 2, but a
// one-second count gives none.
TEST_F(TimerTest, EachStartCountsItsSecondsWithTheAlmostDoneHalfASecondBeforeTheLastBarGoes) {
  struct Case {
    int seconds;
    int bars;
    double almostAt, doneAt;  // -1: never
  };
  for (const Case& c : {Case{8, 8, 7.5, 8}, Case{1, 1, -1, 1}, Case{2, 2, 1.5, 2}, Case{12, 8, 7.5, 8}, Case{-3, 0, 0, 0}}) {
    SCOPED_TRACE(c.seconds);
    // A new log for each case restarts the time from zero, so the expected times don't depend on
    // the cases before it.
    EventLog log;
    timer->StartTimer(c.seconds);
    EXPECT_EQ(BarsOn(), c.bars);
    EXPECT_EQ(timer->pCurrentTime, c.bars);
    // Nine seconds outlast the longest count of eight, so the end is due in every case before the
    // checks.
    engine.runFor(9, kFrame);
    EXPECT_NEAR(log.At("almost"), c.almostAt, 0.02);
    EXPECT_NEAR(log.At("done"), c.doneAt, 0.02);
    EXPECT_EQ(BarsOn(), 0);
  }
}

// No frame runs here, so all four events come from within the StartTimer call. A listener must
// accept an end that arrives before its start, and a second end after it.
TEST_F(TimerTest, StartingAtZeroEndsAtOnceThenStartsAndTheCountEndsAgain) {
  EventLog log;
  timer->StartTimer(0);
  EXPECT_EQ(log.names, (std::vector<std::string>{"almost", "done", "started", "done"}));
}

TEST_F(TimerTest, RealSecondsCountWhileTheGamesClockIsHeld) {
  EventLog log;
  // Holds scaled time still while runFor keeps moving real time. A count built on scaled seconds
  // would not reach its end at 3 s.
  engine::Time::setTimeScale(0);
  timer->StartTimer(3);
  engine.runFor(3.2, kFrame);
  EXPECT_NEAR(log.At("done"), 3, 0.02);
}

// The steps stay on whole seconds from the start. The count is set to 3 at 0.5 s, drops to 2 at 1
// s and to 1 at 2 s, and ends at 3 s; restarting the running second would put the end at 3.5 s.
TEST_F(TimerTest, SettingTheSecondsMovesTheBarsButNotTheCountsCurrentSecond) {
  EventLog log;
  timer->StartTimer(8);
  engine.runFor(0.5, kFrame);
  timer->UpdateTime(3);
  EXPECT_EQ(BarsOn(), 3);
  engine.runFor(0.52, kFrame);
  EXPECT_EQ(timer->pCurrentTime, 2) << "the step due at 1 s, from 3";
  engine.runFor(3, kFrame);
  EXPECT_NEAR(log.At("done"), 3, 0.02);
  EXPECT_EQ(log.Count("done"), 1);
}

// The count is cut while a step due at 2 s and a signal due at 1.5 s are still pending. Each
// signal may come once in total, and the late step must not take the seconds from 0 to -1.
TEST_F(TimerTest, EndingTheQuestionDuringASecondsWaitTellsTheEndOnceAndNeverCountsBelowZero) {
  EventLog log;
  timer->StartTimer(2);
  engine.runFor(1.2, kFrame);  // one bar left, the almost-done signal pending
  timer->UpdateTime(0);
  engine.runFor(3, kFrame);
  EXPECT_EQ(log.names, (std::vector<std::string>{"started", "almost", "done"}));
  EXPECT_EQ(timer->pCurrentTime, 0);
}

TEST_F(TimerTest, RowsOfAnotherLengthAreReportedAndTheCountStillRuns) {
  // Collects errors from before the timer starts, since the length check reports when it does.
  testing::LoggedErrors errors;
  // Seven bars are left in the first row where eight are expected. The mismatch costs one logged
  // line, and the two-second count still ends on time.
  timer->TimerBars.pop_back();
  EventLog log;
  timer->StartTimer(2);
  engine.runFor(2.1, kFrame);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Timer Bars length is not 8"});
  EXPECT_NEAR(log.At("done"), 2, 0.02);
}

// One step has passed at 1.5 s, so 3 of the 4 seconds remain. Hiding darkens the bars but leaves
// that number readable, and the 5 s that follow would be long enough for the end to show if the
// count still ran.
TEST_F(TimerTest, HidingTheBarsStopsTheCountAndKeepsItsSeconds) {
  EventLog log;
  timer->StartTimer(4);
  engine.runFor(1.5, kFrame);
  timer->HideTimerBars();
  EXPECT_EQ(BarsOn(), 0);
  EXPECT_EQ(timer->pCurrentTime, 3);
  engine.runFor(5, kFrame);
  EXPECT_EQ(log.names, std::vector<std::string>{"started"}) << "no end is told";
}

// A fresh data folder holding the round's shipped skeletons.
struct RoundFolders : vintor::testing::AppFolders {
  // The parent folder has to exist first, since copying a directory does not create missing
  // parents. With no options given, copy takes the files directly in Round and not those in nested
  // folders.
  RoundFolders() {
    std::filesystem::create_directories(resources / "Bekora");
    std::filesystem::copy(engine::shippedResources() / "Bekora/Round", resources / "Bekora/Round");
  }
};

// The options are built from the right side through SetOptions, so the question knows which of its
// two sides is correct. Trivia has a default because few tests look at it.
QuestionPtr MakeQuestion(const std::string& text, AnswerOption right, const std::string& trivia = "Trivia") {
  auto question = std::make_shared<Question>();
  question->Text = text;
  question->Trivia = trivia;
  question->SetOptions(right);
  return question;
}

class ViewTest : public ::testing::Test {
 protected:
  // Puts together a board by hand: a plate with skeleton and picture, and three labels beside it.
  // The skeleton gets its data before the QuestionBoard is added, and one frame runs so that the
  // parts are ready before a test uses them.
  ViewTest() {
    game = engine::GameObject::create("Round")->addComponent<Game>();
    game->CurrentGameState = GameState::Start;
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Board");
    view = object->addComponent<QuestionView>();
    engine::Handle<engine::GameObject> plate = engine::GameObject::create("Plate", *object);
    skeleton = plate->addComponent<engine::anim::SkeletonAnimation>();
    skeleton->setSkeletonData(engine::anim::SkeletonData::load("Bekora/Round/Board").data);
    board = plate->addComponent<QuestionBoard>();
    board->_Renderer = engine::GameObject::create("Picture", *plate);
    view->_QuestionBoard = board;
    auto label = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Label>(); };
    view->QuestionLabel = label("Title");
    view->TextLabel = label("Text");
    view->QNumber = label("Number");
    // The typing effect sits on the text label's own object, as it writes that label's text bit by
    // bit.
    view->_TypeEffect = view->TextLabel->gameObject().addComponent<TypeEffect>();
    engine.runFrames(1, kFrame);
  }

  RoundFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<QuestionView> view;
  engine::Handle<engine::anim::SkeletonAnimation> skeleton;
  engine::Handle<QuestionBoard> board;
};

// The same call is timed in both modes, 2.0 s solo and 1.7 s in a room. The answer sides differ as
// well, YEVO giving left and QUIB right, so a fixed side would fail one of the turns.
TEST_F(ViewTest, TheIntroTakesTwoSecondsSoloAndOnePointSevenInARoomThenTellsTheRightSide) {
  for (const bool solo : {true, false}) {
    SCOPED_TRACE(solo);
    game->pIsSinglePlayer = solo;
    EventLog log;
    // The title is checked before any frame runs, so Init has to set it before its first wait.
    view->startRoutine(view->Init(MakeQuestion("Is ice cold?", solo ? AnswerOption::YEVO : AnswerOption::QUIB), 3, 6, 0.5f));
    EXPECT_EQ(view->QuestionLabel->text(), "Question 3/6");
    engine.runFor(2.5, kFrame);
    EXPECT_NEAR(log.At(solo ? "shown left" : "shown right"), solo ? 2.0 : 1.7, 0.02);
    EXPECT_EQ(board->pCurrentAnimation, "enterance");
  }
}

// The typing speed follows the length: four characters and some seventy both take one second. Half
// a second in, some but not all of the text is there, and at 1.02 s it is complete. The second
// text also shows that the first is cleared before typing starts.
TEST_F(ViewTest, AnyTextTypesOutInOneSecond) {
  for (const std::string text : {"Yes?", "A question far longer than the last one, with many more characters in it"}) {
    view->UpdateTextDisplay(text, engine::Color::white());
    EXPECT_EQ(view->TextLabel->text(), "");
    engine.runFor(0.5, kFrame);
    EXPECT_LT(view->TextLabel->text().size(), text.size());
    EXPECT_GT(view->TextLabel->text().size(), 0u);
    engine.runFor(0.52, kFrame);
    EXPECT_EQ(view->TextLabel->text(), text);
  }
}

// Follows one turn of the board from start to finish. The 0.2 s delay has passed at 0.25 s, when
// the flip runs, and the trivia is typed out by 2.05 s. Leaving clears the text at once, then
// plays the exit flip and returns to the start pose.
TEST_F(ViewTest, TheBoardFlipsToTheRightSideAndBackAndIgnoresAFlipExitWhileNotTurned) {
  view->pQuestion = MakeQuestion("Q", AnswerOption::QUIB, "The trivia");
  // Asking for the exit before any flip must change nothing; otherwise the board would play a turn
  // back from a side it is not showing.
  board->PlayAnim(QuestionBoard::AnimType::FLIP_QUIB_EXIT);
  EXPECT_EQ(board->pCurrentAnimation, "") << "not turned yet";
  view->startRoutine(view->ShowTrivia(0.2f));
  engine.runFor(0.25, kFrame);
  EXPECT_EQ(board->pCurrentAnimation, "flip_quib");
  engine.runFor(1.8, kFrame);
  EXPECT_EQ(view->TextLabel->text(), "The trivia");
  view->startRoutine(view->Exitrivia());
  EXPECT_EQ(view->TextLabel->text(), "");
  engine.runFor(0.1, kFrame);
  EXPECT_EQ(board->pCurrentAnimation, "flip_quib_exit");
  engine.runFor(0.5, kFrame);
  // Read from the skeleton and not from the board's own record, so this checks the pose that is
  // really playing.
  EXPECT_EQ(skeleton->currentAnimationName(), "enterance") << "back to the start pose";
  EXPECT_FALSE(board->_Renderer->activeSelf());
}

// The plate has no SkeletonAnimation at all. One frame is enough for the board to report it, and
// the frame completes without a crash.
TEST_F(ViewTest, ABoardWithoutASkeletonSaysSo) {
  testing::LoggedErrors errors;
  engine::GameObject::create("Bare")->addComponent<QuestionBoard>();
  engine.runFrames(1, kFrame);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Monster skeleton Animation is null"});
}

// With no trivia to show, the text depends on whether the player was moved to the right place
// automatically: the negative help if so, the positive if not.
TEST_F(ViewTest, AnOnboardingQuestionWithoutTriviaShowsTheHelpForHowItWasAnswered) {
  engine::Handle<BKRContentManager> content = engine::GameObject::create("Content")->addComponent<BKRContentManager>();
  content->OnBoarding.HelpTextPositive = "Well run!";
  content->OnBoarding.HelpTextNegative = "We ran for you";
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  for (const bool automatic : {false, true}) {
    game->pIsAutoMovedToCorrectPos = automatic;
    view->pQuestion = MakeQuestion("Q", AnswerOption::YEVO, "");
    view->UpdateTrivia();
    // Completes the typing at once, so the whole text can be compared without running a second of
    // frames.
    view->_TypeEffect->Finish();
    EXPECT_EQ(view->TextLabel->text(), automatic ? "We ran for you" : "Well run!");
  }
}

// A look applies only when the button is the right one, and there the reveal beats the prompt. The
// caller asks for plain "yevo_idle" and the button swaps in the name of the look, so calling code
// need not know about either.
TEST(QuestionButtons, IdlesTakeTheRevealLookOverThePromptOnTheRightButtonOnly) {
  RoundFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Yes");
  engine::Handle<QuestionButton> button = object->addComponent<QuestionButton>();
  button->_SkeletonAnim = object->addComponent<engine::anim::SkeletonAnimation>();
  button->_SkeletonAnim->setSkeletonData(engine::anim::SkeletonData::load("Bekora/Round/YesButton").data);
  struct Case {
    bool right, prompt, revealed;
    const char* idle;
  };
  // One button goes through the cases in turn. The last expects a plain idle after earlier
  // reveals, so InitOption has to drop the mark set by MarkRevealed.
  for (const Case& c : {Case{true, true, false, "yevo_idle_prompt"}, Case{true, true, true, "yevo_idle_reveal"}, Case{true, false, true, "yevo_idle_reveal"},
                        Case{false, true, true, "yevo_idle"}, Case{true, false, false, "yevo_idle"}}) {
    SCOPED_TRACE(c.idle);
    // The first argument is the button's own side and the second the correct one; equal sides make
    // it the right button.
    button->InitOption(QuestionOption(AnswerOption::YEVO, c.right ? AnswerOption::YEVO : AnswerOption::QUIB), c.prompt);
    if (c.revealed) button->MarkRevealed();
    button->PlayAnim("yevo_idle", true);
    EXPECT_EQ(button->GetAnimationName(), c.idle);
    button->PlayAnim("yevo_idle_to_popup", false);
    EXPECT_EQ(button->GetAnimationName(), "yevo_idle_to_popup") << "only idles take a look";
  }
}

// The two indices differ in each case. A correct answer shows the side matching btnIndex and a
// wrong one the side matching ansIndex, with 0 for yevo and 1 for quib. The icon is a plus one,
// green or red by side, or the died icon.
TEST(AnswerIndicators, EachOfTheFourCasesShowsItsSideAndIcon) {
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Row");
  engine::Handle<AnswerIndicator> row = object->addComponent<AnswerIndicator>();
  row->AnswerBase = engine::GameObject::create("Base", *object)->addComponent<engine::ui::Sprite>();
  row->spr_DiedIcon = engine::GameObject::create("Icon", *object)->addComponent<engine::ui::Sprite>();
  // The widget is the same sprite as the base, so the top anchor that Populate sets moves the base
  // itself.
  row->m_UIWidget = row->AnswerBase;
  struct Case {
    int ansIndex;
    bool isCorrect;
    int btnIndex;
    const char *base, *icon;
    int top;
    float x, y;
  };
  for (const Case& c : {Case{1, true, 0, "yevo_button", "green_plus_one", 10, 3, -8}, Case{0, true, 1, "quib_button", "red_plus_one", -25, -3, 8},
                        Case{0, false, 1, "yevo_button", "died_icon", 10, 5, -8}, Case{1, false, 0, "quib_button", "died_icon", -25, -3, 8}}) {
    SCOPED_TRACE(std::string(c.base) + " " + c.icon);
    row->Populate(c.ansIndex, c.isCorrect, c.btnIndex);
    EXPECT_EQ(row->AnswerBase->spriteName(), c.base);
    EXPECT_EQ(row->spr_DiedIcon->spriteName(), c.icon);
    EXPECT_EQ(row->m_UIWidget->topAnchor.absolute, c.top);
    EXPECT_EQ(row->spr_DiedIcon->transform().localPosition(), (engine::Vector3{c.x, c.y, 0}));
  }
}

// The in-round screen as the scene lays it out, with the round's state, its questions (yes,
// no, yes) and the hub; hidden until Show.
class RoundScreenTest : public ::testing::Test {
 protected:
  // The three questions make index 2 the last one and "1/3" the first title. Room and profile
  // managers sit on an inactive object and only carry values that tests write into them.
  RoundScreenTest() {
    engine::Handle<engine::GameObject> round = engine::GameObject::create("Round");
    game = round->addComponent<Game>();
    loader = round->addComponent<QuestionLoader>();
    loader->pAllQuestions = std::make_shared<QuestionList>(QuestionList{
        MakeQuestion("Is ice cold?", AnswerOption::YEVO), MakeQuestion("Is fire cold?", AnswerOption::QUIB), MakeQuestion("Is snow white?", AnswerOption::YEVO)});
    engine::Handle<engine::GameObject> rooms = engine::GameObject::create("Rooms");
    rooms->setActive(false);  // values only: no connector here
    room = rooms->addComponent<RoomDataManager>();
    profiles = rooms->addComponent<ProfileManager>();
    hub = engine::GameObject::create("Hub")->addComponent<GameUIManager>();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("InGame");
    object->addComponent<engine::ui::Panel>()->setAlpha(0);
    screen = object->addComponent<InGameScreen>();
    // Fills in the screen's parts before the first frame runs. The profile manager and the
    // round-end screen are not among its arguments, so they are set by hand right after.
    LayOutInGameScreen(*screen, *hub, room, 10);
    screen->_ProfileManager = profiles;
    screen->_RoundEndScreen = engine::GameObject::create("RoundEnd")->addComponent<GenericScreen>();
    engine.runFrames(1, kFrame);
    game->CurrentGameState = GameState::Start;
    object->setActive(false);
    // Notes the object name of each screen the hub is asked to change to, so a test can name its
    // target as "RoundEnd" without a real switch of screens.
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& to) { changed.push_back(to.gameObject().name()); });
    // Kept by id, since this event has no subscription object here that could end with the
    // fixture.
    events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& parameters, const vintor::JsonObjectPtr&) {
          if (!name.starts_with("qb_bekora_re")) return;
          std::string line = name;
          for (const auto& [key, value] : *parameters) line += " " + key + "=" + (value.isString() ? std::string(value.asString()) : std::to_string(value.asInteger()));
          logged.push_back(line);
        });
  }
  // Takes the analytics handler off before the members it writes to are destroyed, and clears the
  // static sound flags that a test may have set.
  ~RoundScreenTest() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
    PlayerProfile::ClearSoundFlags();
  }
  // As the hub shows it.
  void Show() {
    // Follows the hub's sequence, so the intro's clock starts with ShowScreen and the tests can
    // count their seconds from this call.
    screen->gameObject().setActive(true);
    screen->pUIWidget().setAlpha(1);
    screen->ShowScreen();
  }
  void Hide() {
    screen->pUIWidget().setAlpha(0);
    screen->HideScreen();
  }
  void Tap(const engine::Handle<QuestionButton>& button) { button->gameObject().getComponent<engine::ui::Button>()->click(); }
  void Tap(const engine::Handle<engine::ui::Button>& button) { button->click(); }
  // The distance is taken from the board and not from the screen's origin, so the expected offsets
  // hold wherever the layout puts the board.
  float ToastY(int index) const {
    const std::string name = "InGameToast_" + std::to_string(index);
    for (engine::Transform* child : screen->transform().children())
      if (child->gameObject().name() == name) return child->localPosition().y - screen->QuestionDisplay->transform().localPosition().y;
    return 1e9f;
  }

  // The copied skeletons must be on disk before the engine and the screen load them, which is why
  // this member comes first.
  RoundFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<QuestionLoader> loader;
  engine::Handle<RoomDataManager> room;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<GameUIManager> hub;
  engine::Handle<InGameScreen> screen;
  common::HubSubscription<GenericScreen&> changes;
  std::vector<std::string> changed, logged;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id events = 0;
};

// The second question has no 2.5 s intro. It waits 4 s after the loader's event, then takes the
// same 2 s to be shown and 2.75 s to start its timer: 6 s and 6.75 s, both within the 7 s run.
TEST_F(RoundScreenTest, SoloTheFirstTimerStartsAfterTheIntroAndEachLaterQuestionFourSecondsAfterTheLoadersEvent) {
  EventLog log;
  Show();
  engine.runFor(5.4, kFrame);
  EXPECT_NEAR(log.At("shown left"), 2.5 + 2, 0.03) << "the intro's go, then the question's own intro";
  EXPECT_NEAR(log.At("started"), 2.5 + 2.75, 0.03);
  EXPECT_EQ(screen->QuestionDisplay->QuestionLabel->text(), "Question 1/3");
  EXPECT_FALSE(screen->LoadingOverlay->activeSelf());
  engine.runFor(8, kFrame);
  EXPECT_FALSE(screen->HUDParent->activeSelf()) << "the timer's end takes the buttons and timer";
  EXPECT_TRUE(screen->QuestionDisplay->gameObject().activeSelf()) << "and keeps the board";

  loader->_currentQuesIndex = 1;
  const double loaded = engine::Time::realtimeSinceStartup() - log.start;
  // Stands in for the loader moving on; the screen reacts to this event and not to the index
  // change alone.
  Hub::Game::OnQuestionLoaded.raise(loader->CurrentQuestion());
  engine.runFor(7, kFrame);
  EXPECT_NEAR(log.At("shown right") - loaded, 4 + 2, 0.03);
  ASSERT_EQ(log.Count("started"), 2);
  // Picks the later of the two starts. The search runs backwards, and the subtraction turns its
  // position into an index into the parallel times.
  EXPECT_NEAR(log.times[static_cast<std::size_t>(std::find(log.names.rbegin(), log.names.rend(), "started").base() - log.names.begin() - 1)] - loaded,
              4 + 2.75, 0.03);
}

// At 5.3 s the timer is 0.05 s old, so both taps count. The first tap, before any bar is lit, must
// leave no trace in the log.
TEST_F(RoundScreenTest, TapsCountOnlyWithTimeOnTheTimerAndEachSideChangeIsTold) {
  EventLog log;
  Show();
  Tap(screen->YesButton);
  EXPECT_EQ(log.Count("tap 0 right"), 0) << "no bar yet";
  engine.runFor(5.3, kFrame);
  Tap(screen->YesButton);
  Tap(screen->NoButton);
  EXPECT_EQ(screen->NoButton->GetAnimationName(), "quib_idle_to_popup");
  EXPECT_EQ(screen->YesButton->GetAnimationName(), "yevo_popup_to_idle");
  // Gives the short return animation time to finish and hand over to the idle.
  engine.runFor(0.3, kFrame);
  EXPECT_EQ(screen->YesButton->GetAnimationName(), "yevo_idle") << "back from its popped pose";
  std::vector<std::string> taps;
  for (const std::string& name : log.names)
    if (name.starts_with("tap")) taps.push_back(name);
  EXPECT_EQ(taps, (std::vector<std::string>{"tap 0 right", "tap 1 wrong"}));
  PlayerProfile::isFallingSoundPlayed = true;
  engine.runFor(1.96, kFrame);
  EXPECT_FALSE(PlayerProfile::isFallingSoundPlayed) << "the question's sounds may play again 2 s into its timer";
  engine.runFor(6.1, kFrame);
  Tap(screen->NoButton);
  EXPECT_EQ(log.Count("tap 1 wrong"), 1) << "no bar left";
}

// The end of the offer, not the wrong answer itself, is what ends the game: "game over lost" comes
// 5.2 s after the timer's end, being 1 s of wait and 4.2 s of offer.
TEST_F(RoundScreenTest, AWrongSoloAnswerOffersTheReviveForItsTimeAndItsEndIsTheGameOver) {
  EventLog log;
  Show();
  engine.runFor(5.3 + 8, kFrame);
  const double done = log.At("done");
  engine.runFor(1.05, kFrame);
  EXPECT_TRUE(screen->_RevivePopupObj->activeSelf());
  EXPECT_EQ(screen->_ReviveInfoLabel->text(), screen->_ReviveNotEnoughGemsText) << "no player info: no revive to buy";
  EXPECT_FALSE(screen->_ReviveBuyBtn->gameObject().activeSelf());
  engine.runFor(4.3, kFrame);
  EXPECT_NEAR(log.At("game over lost") - done, 1 + 4.2, 0.03);
  EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
}

// Both turns run to the same moment and differ in one condition each, the last question or the
// spectator set, so either one alone has to hold the offer back.
TEST_F(RoundScreenTest, NoReviveAfterAWrongLastAnswerOrForASpectator) {
  for (const bool last : {true, false}) {
    SCOPED_TRACE(last);
    loader->_currentQuesIndex = last ? 2 : 0;
    Show();
    engine.runFor(5.3, kFrame);
    // Switched only after the show and the timer's start, so the screen must look at the sets when
    // the question ends and not remember them from earlier.
    if (!last) {
      screen->_PlayModeSet->setActive(false);
      screen->_SpectateModeSet->setActive(true);
    }
    engine.runFor(8 + 1.2, kFrame);
    EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
    Hide();
    screen->gameObject().setActive(false);
  }
}

// Taking the same two taps in both modes shows that the early one counts everywhere and that the
// late one, half a second or less from the end, is refused in onboarding alone.
TEST_F(RoundScreenTest, OnboardingRefusesTapsPastTheAlmostDonePointAndOtherModesTakeThemToTheLastMoment) {
  for (const RoundMode mode : {RoundMode::OnBoarding, RoundMode::QuickPlay}) {
    SCOPED_TRACE(static_cast<int>(mode));
    game->pCurrentRoundMode = mode;
    EventLog log;
    Show();
    engine.runFor(5.3 + 6, kFrame);
    Tap(screen->NoButton);
    EXPECT_EQ(log.Count("tap 1 wrong"), 1) << "before it";
    engine.runFor(1.6, kFrame);  // past 7.5 s of the count
    Tap(screen->YesButton);
    EXPECT_EQ(log.Count("tap 0 right"), mode == RoundMode::OnBoarding ? 0 : 1);
    Hide();
    screen->gameObject().setActive(false);
  }
}

// Five gems cover the price of two, so the popup asks "revive?" and its button carries the price.
// Buying closes the popup and reports the question as won without ending the round.
TEST_F(RoundScreenTest, ABoughtSoloReviveCountsTheQuestionRightAndTheCostReadsInGems) {
  for (const auto& [cost, text] : {std::pair{1, "1 gem"}, std::pair{0, "0 gem"}, std::pair{2, "2 gems"}}) EXPECT_EQ(InGameScreen::ReviveCostText(cost), text);
  PlayerInfo info;
  info.ReviveGemCost = 2;
  // Stats is optional and empty until emplaced, so it must be created before its gems are set.
  info.Stats.emplace();
  info.Stats->Gems = 5;
  profiles->MyPlayerInfo = info;
  common::HubSubscription<int, bool, bool> overs;
  std::vector<std::string> over;
  overs.Add(Hub::Game::QuestionOver, [&](int n, bool isOver, bool won) { over.push_back(std::to_string(n) + (isOver ? " over" : "") + (won ? " won" : "")); });
  Show();
  engine.runFor(5.3 + 8 + 1.05, kFrame);
  ASSERT_TRUE(screen->_RevivePopupObj->activeSelf());
  EXPECT_EQ(screen->_ReviveInfoLabel->text(), "revive?");
  EXPECT_EQ(screen->_ReviveBuyBtn->gameObject().getComponentInChildren<engine::ui::Label>()->text(), "2 gems");
  Tap(screen->_ReviveBuyBtn);
  EXPECT_EQ(over, std::vector<std::string>{"1 won"});
  EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
}

// Exactly the price affords: the reveal shows no "not enough" line and the revive offers its
// buy key; one coin and one gem less, neither.
TEST_F(RoundScreenTest, CoinsAndGemsExactlyThePriceAffordTheRevealAndTheReviveOneLessDoesNot) {
  for (const int less : {0, 1}) {
    SCOPED_TRACE(less);
    PlayerInfo info;
    info.RevealCoinCost = 40;
    info.ReviveGemCost = 3;
    info.Stats.emplace();
    info.Stats->Coins = 40 - less;
    info.Stats->Gems = 3 - less;
    profiles->MyPlayerInfo = info;
    Show();
    // Stops the test here if the layout did not set this object, since the next line reads through
    // it.
    ASSERT_TRUE(screen->_RevealCostDisclaim);
    EXPECT_EQ(screen->_RevealCostDisclaim->activeSelf(), less == 1);
    screen->ShowRevivePopup();
    EXPECT_EQ(screen->_ReviveBuyBtn->gameObject().activeSelf(), less == 0);
    Hide();
  }
}

// The popup has been open for about 0.1 s when the screen fades to half. After 6 s out of sight,
// the 4.3 s back at full alpha are enough for what was left of the 4.2 s.
TEST_F(RoundScreenTest, TheReviveCountdownStandsStillWhileTheScreenIsNotCurrent) {
  Show();
  engine.runFor(5.3 + 8 + 1.05, kFrame);
  ASSERT_TRUE(screen->_RevivePopupObj->activeSelf());
  screen->pUIWidget().setAlpha(0.5f);
  engine.runFor(6, kFrame);
  EXPECT_TRUE(screen->_RevivePopupObj->activeSelf());
  screen->pUIWidget().setAlpha(1);
  engine.runFor(4.3, kFrame);
  EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
}

// The offsets 70, 100 and 130 give a step of 30, and the challenge line keeps the same step: 35
// for the first toast and 95 for the third.
TEST_F(RoundScreenTest, ToastsStackUnderTheBoardOrTheChallengeLineAndLikeMessagesJoin) {
  Show();
  for (int i = 0; i < 3; ++i) screen->ShowToast("Note " + std::to_string(i));
  EXPECT_FLOAT_EQ(ToastY(0), -70);
  EXPECT_FLOAT_EQ(ToastY(1), -100);
  EXPECT_FLOAT_EQ(ToastY(2), -130);
  Hide();
  EXPECT_TRUE(screen->mBKRToasts.empty()) << "hiding destroys them";

  game->pCurrentChallenge.emplace().ScoreToBeat = 120;
  Show();
  EXPECT_EQ(screen->_ScoreToBeatLabel->text(), "Score to beat 120. Your score 0");
  Hub::Game::OnScoreUpdate.raise(10, 40);
  EXPECT_EQ(screen->_ScoreToBeatLabel->text(), "Score to beat 120. Your score 40");
  // Hiding empties the screen's list at once, but the objects need a frame or so to leave the tree
  // where ToastY searches by name.
  engine.runFrames(2, kFrame);  // the last show's toasts gone
  for (int i = 0; i < 3; ++i) screen->ShowToast("Note");
  const float line = screen->_ChallengeInfo->transform().localPosition().y, board = screen->QuestionDisplay->transform().localPosition().y;
  EXPECT_FLOAT_EQ(ToastY(0) + board - line, -35);
  EXPECT_FLOAT_EQ(ToastY(2) + board - line, -95);

  hub->ToastWithPanel->Message->setText("A has left the game");
  engine::Handle<engine::GameObject> inactive = engine::GameObject::create("Runner");
  inactive->setActive(false);
  engine::Handle<GameCharacter> runner = inactive->addComponent<GameCharacter>();
  screen->OnCharacterUpdateToast(runner.get(), "B has left the game");
  // A null runner is a valid argument that adds no toast, so C must not appear in the joined
  // message either.
  screen->OnCharacterUpdateToast(nullptr, "C has left the game");
  // The toasts are held in an ordered map, so the one before the end has the highest key.
  const engine::Handle<BKRToastMessage> last = std::prev(screen->mBKRToasts.end())->second;
  EXPECT_EQ(last->Message->text(), "A, B have left");
  EXPECT_EQ(screen->mBKRToasts.size(), 4u) << "no toast for a missing runner";
}

// The first QUESTION_START reaches a screen at alpha 0 and is dropped; the same state after Show
// sets the answer time from the room's 5 s and closes the loading overlay.
TEST_F(RoundScreenTest, RoomStatesCountOnlyWhileTheScreenIsCurrent) {
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  room->pQuestionDuration = 5;
  room->pTransitionTime = {{SFSGameState::QUESTION_END, 5.f}, {SFSGameState::QUESTION_SCORES, 4.f}};
  screen->gameObject().setActive(true);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  EXPECT_EQ(screen->NumSecsToAnswer, 8) << "another screen is current";
  Show();
  // The revive time follows the room here, with 5 s of question end and 4 s of scores giving 7 in
  // place of the solo 4.2.
  EXPECT_FLOAT_EQ(screen->_ReviveTime, 7);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  EXPECT_EQ(screen->NumSecsToAnswer, 5);
  EXPECT_FALSE(screen->LoadingOverlay->activeSelf());

  // My ISDEAD shows the round end at the next question mark; turning false first cancels it.
  profiles->MyProfileData.ID = "me";
  auto me = std::make_shared<UserData>();
  // The id equals the profile's own, which makes the update one about me and not about another
  // player.
  me->ID = "me";
  for (const bool deadAtTheMark : {false, true}) {
    SCOPED_TRACE(deadAtTheMark);
    changed.clear();
    me->pIsDead = true;
    profiles->OnUserVariableUpdated.raise(me, {UserData::IS_DEAD});
    me->pIsDead = deadAtTheMark;
    if (!deadAtTheMark) profiles->OnUserVariableUpdated.raise(me, {UserData::IS_DEAD});
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_QUESTION_START);
    EXPECT_EQ(changed, deadAtTheMark ? std::vector<std::string>{"RoundEnd"} : std::vector<std::string>{});
  }
}

// Compares the two intros. Solo reports the round and counts a play before its go at 2.5 s; a room
// shows its round number, then "Ready?", and by 1.45 s tells only the go.
TEST_F(RoundScreenTest, TheSoloIntroCountsThePlayAndReportsTheRoundBeforeItsGoAndARoomsIntroNamesItsRoundThenAsksReady) {
  std::vector<std::string> heard;
  common::HubSubscription<bool, int> started;
  started.Add(Hub::Game::OnRoundStarted, [&](bool solo, int round) { heard.push_back("round " + std::to_string(round) + (solo ? " solo" : "")); });
  common::HubSubscription<> go;
  go.Add(Hub::Game::OnGoAnimationComplete, [&] { heard.push_back("go " + std::to_string(engine::Time::time())); });
  const int plays = PlayerProfile::Plays();
  const double shown = engine::Time::time();
  Show();
  engine.runFor(0.35, kFrame);
  EXPECT_EQ(PlayerProfile::Plays(), plays + 1);
  engine.runFor(2.2, kFrame);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "round 1 solo");
  // The entry is "go " followed by the time, so the number starts at character 3.
  EXPECT_NEAR(std::stod(heard[1].substr(3)) - shown, 2.5, 0.03);
  EXPECT_FALSE(screen->LoadingOverlay->activeSelf()) << "the questions take over";
  Hide();
  screen->gameObject().setActive(false);

  heard.clear();
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  room->pRoundNumber = 2;
  Show();
  const engine::Handle<engine::ui::Label> header = screen->LoadingOverlay->getComponent<InGameLoadingScript>()->_HeaderLabel;
  EXPECT_EQ(header->text(), "Round 2");
  engine.runFor(0.35, kFrame);
  EXPECT_EQ(header->text(), "Ready?");
  EXPECT_TRUE(heard.empty()) << "the go's end tells it";
  engine.runFor(1.1, kFrame);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].starts_with("go"));
  EXPECT_EQ(PlayerProfile::Plays(), plays + 1) << "a room's intro counts no solo play";
}

// Builds the update a returning player gets: how long the current state lasts, how much of it has
// passed, and which state it is.
CreatedRoom Room(float total, float elapsed, SFSGameState state) {
  CreatedRoom room;
  room.TotalTime = total;
  room.ElapsedTime = elapsed;
  room.CurrentState = state;
  return room;
}

// A return skips the intro and rebuilds the screen from the room's values. During a question the
// remaining 8 - 4.6 = 3.4 s become 4 bars; in either state after it the timer shows 0, although 4
// of the state's 5 s remain.
TEST_F(RoundScreenTest, AReturnIntoARunningQuestionRestoresItsBarsAndIntoItsEndTheTurnedBoard) {
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  room->pQuestionNumber = 2;
  room->pTotalQuestionsPerRounds = 6;
  room->pCurrentQuestion = "Is the sea salty?";
  room->pCurrentTrivia = "It is.";
  room->pCurrentAnswer = "QUIB";
  // The loader is given the room because the question, its trivia and its answer come from the
  // room's values here and not from the solo list.
  loader->_RoomManager = room;
  Show();
  EventLog log;
  RoomDataManager::OnGameStateUpdated.raise(Room(8, 4.6f, SFSGameState::QUESTION_START));
  EXPECT_EQ(screen->TimerSeconds(), 4);
  EXPECT_EQ(log.At("shown right"), 0);
  EXPECT_EQ(screen->QuestionDisplay->TextLabel->text(), "Is the sea salty?");
  EXPECT_TRUE(screen->HUDParent->activeSelf());
  for (const SFSGameState state : {SFSGameState::QUESTION_END, SFSGameState::QUESTION_SCORES}) {
    RoomDataManager::OnGameStateUpdated.raise(Room(5, 1, state));
    EXPECT_EQ(screen->TimerSeconds(), 0);
    EXPECT_EQ(screen->QuestionDisplay->_QuestionBoard->pCurrentAnimation, "flip_quib");
    screen->QuestionDisplay->_TypeEffect->Finish();
    EXPECT_EQ(screen->QuestionDisplay->TextLabel->text(), "It is.");
    EXPECT_FALSE(screen->HUDParent->activeSelf()) << "no bars";
  }
}

// The refusal is logged once per question and yet answered with a toast on each tap, so the player
// gets a reply without the log filling up.
TEST_F(RoundScreenTest, ARefusedRevealToastsAndLogsOncePerQuestionAndAUsedRevealStaysOffUntilTheNextShow) {
  Show();
  EXPECT_EQ(logged, std::vector<std::string>{"qb_bekora_reveal_cannot_buy mode=topic deck= question=1 level=0"}) << "at the show";
  engine.runFor(5.3, kFrame);  // the question's own show starts its count afresh
  Tap(screen->_RevealButton);
  Tap(screen->_RevealButton);
  EXPECT_EQ(std::prev(screen->mBKRToasts.end())->second->Message->text(), screen->_RevealNotAvailableText);
  EXPECT_EQ(screen->mBKRToasts.size(), 2u);
  EXPECT_EQ(logged.size(), 2u) << "once per question";

  // After a use the normal button gives way to the disabled one, and the yes button, right for the
  // first question, takes the reveal look. A new Show brings the normal button back.
  ProfileManager::OnRevealUsed.raise(true, "me");
  EXPECT_FALSE(screen->_RevealButton->gameObject().activeSelf());
  EXPECT_TRUE(screen->_RevealDisabledButton->gameObject().activeSelf());
  EXPECT_EQ(screen->YesButton->GetAnimationName(), "yevo_idle_reveal");
  Hide();
  Show();
  EXPECT_TRUE(screen->_RevealButton->gameObject().activeSelf());

  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  room->pRoundNumber = 2;
  logged.clear();
  screen->ShowRevivePopup();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged[0], "qb_bekora_revive_popup Cost=0 mode=online deck=OnlineModeDeck question=0 round=2 level=0");
}

}  // namespace
}  // namespace jollivo::bekora

namespace jollivo::bekora {
namespace {

// The loading screen with its bar, sets and labels, over the round's state.
class LoadingTest : public ::testing::Test {
 protected:
  // Wires the loading screen by hand with an object for each part it moves, fills or writes to.
  // Unlike the round screen its object stays active, so alpha alone marks it as shown or hidden.
  LoadingTest() {
    game = engine::GameObject::create("Round")->addComponent<Game>();
    engine::Handle<engine::GameObject> rooms = engine::GameObject::create("Rooms");
    rooms->setActive(false);
    room = rooms->addComponent<RoomDataManager>();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Loading");
    object->addComponent<engine::ui::Panel>()->setAlpha(0);
    screen = object->addComponent<LoadingScreen>();
    screen->_RoomManager = room;
    // Gives each part a sprite, since some are later read for their fill or colour and not just
    // moved.
    auto part = [&](const char* name) {
      engine::Handle<engine::GameObject> made = engine::GameObject::create(name, *object);
      made->addComponent<engine::ui::Sprite>();
      return made;
    };
    screen->BackGround = part("Back");
    screen->ForeGround = part("Fore");
    screen->Header = part("Header");
    screen->_DeckNameSet = part("Deck");
    screen->_RandomDeckSet = part("Random");
    screen->_Footer = part("Footer");
    screen->LoadingBarFiller = part("Bar")->getComponent<engine::ui::Sprite>();
    auto label = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Label>(); };
    screen->_FooterLabel = label("FooterLabel");
    screen->_RoundNumLabel = label("RoundNum");
    screen->lbl_CategoryName = label("Category");
    engine.runFrames(1, kFrame);
    game->CurrentGameState = GameState::Start;
    // Counts completions instead of setting a flag, so a second one would be noticed.
    completions.Add(Hub::Game::OnLoadingBarCompleted, [this] { ++completed; });
    alerts.Add(Hub::Controls::OnGameAlert, [this](AlertType type, bool) { alerted.push_back(type); });
  }
  void Show() {
    screen->pUIWidget().setAlpha(1);
    screen->ShowScreen();
  }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<RoomDataManager> room;
  engine::Handle<LoadingScreen> screen;
  common::HubSubscription<> completions;
  common::HubSubscription<AlertType, bool> alerts;
  int completed = 0;
  std::vector<AlertType> alerted;
};

// The avatar starts at 1 + 42 x 0.07 = 3.94 s and the bar is full at 1 + 50 x 0.07 = 4.5 s. The
// deck name is set because a solo round without one raises an alert instead.
TEST_F(LoadingTest, SoloTheAvatarLeavesAtTheFortyThirdTickAndTheBarIsFullAtTheFiftyFirst) {
  game->pCurrentDeck.emplace().Name = "Animals";
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  Show();
  EXPECT_EQ(screen->lbl_CategoryName->text(), "Animals");
  // Tick n comes 1 s + (n - 1) x 0.07 s after the show.
  const double shown = engine::Time::time();
  double avatarAt = -1, fullAt = -1;
  // Steps one frame at a time so that each moment is known to within a frame. The limit of 400
  // frames, about 6.7 s, ends the loop if the bar doesn't fill.
  for (int frame = 0; frame < 400 && completed == 0; ++frame) {
    engine.runFrames(1, kFrame);
    // Noted only the first time, since the flag stays set in the frames that follow.
    if (avatarAt < 0 && screen->charAnimationStarted) avatarAt = engine::Time::time() - shown;
    if (completed == 1) fullAt = engine::Time::time() - shown;
  }
  const double tick = LoadingScreen::kTickPeriod;
  EXPECT_NEAR(avatarAt, LoadingScreen::kFirstTick + 42 * tick, kFrame) << "the 43rd tick";
  EXPECT_NEAR(fullAt, LoadingScreen::kFirstTick + 50 * tick, kFrame) << "the 51st, about 4.5 s in";
  EXPECT_FLOAT_EQ(screen->LoadingBarFiller->fillAmount(), 1);
  EXPECT_EQ(screen->pUIWidget().alpha(), 0) << "the completion hides it, which stops the ticks";
  // About fourteen more ticks would fit into this second, so a count still at 1 shows that they
  // have stopped.
  engine.runFor(1, kFrame);
  EXPECT_EQ(completed, 1);
}

// Six seconds is longer than the 4.5 s a normal bar takes. By then there must be exactly one
// alert, no completion, and a bar that has not moved.
TEST_F(LoadingTest, ASoloRoundWithoutADeckNameRaisesTheErrorAlertInsteadOfAnEndlessBar) {
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  testing::LoggedErrors errors;
  Show();
  engine.runFor(6, kFrame);
  EXPECT_EQ(alerted, std::vector<AlertType>{AlertType::Error});
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(screen->LoadingBarFiller->fillAmount(), 0);
}

TEST_F(LoadingTest, AFriendsRoundNamesItsRoundAndItsScoreFactorAndARoomsStayTimeFadesAtSixtyAndSendsTheAvatarAtEightyFive) {
  game->pIsSinglePlayer = false;
  game->pIsGameCreated = true;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  game->pMultiplayerCategory = "Space";
  room->pRoundNumber = 2;
  room->pTotalRounds = 3;
  room->pTransitionTime = {{SFSGameState::MARK_ROUND_START, 6.f}};
  Show();
  EXPECT_EQ(screen->_RoundNumLabel->text(), "Round 2 of 3");
  EXPECT_EQ(screen->_FooterLabel->text(), "2X");
  EXPECT_EQ(screen->lbl_CategoryName->text(), "Space");
  EXPECT_FLOAT_EQ(screen->_TotalStayTime, 6);
  engine.runFor(3.55, kFrame);
  EXPECT_FALSE(screen->bgFgAnimationStarted);
  engine.runFor(0.1, kFrame);
  EXPECT_TRUE(screen->bgFgAnimationStarted) << "60 % of 6 s";
  engine.runFor(1.4, kFrame);
  EXPECT_FALSE(screen->charAnimationStarted);
  engine.runFor(0.1, kFrame);
  EXPECT_TRUE(screen->charAnimationStarted) << "85 %";
  EXPECT_EQ(completed, 0) << "the room's state ends it";
  // Time alone does not complete a room's loading; the arrival of ROUND_START does, even before
  // the 6 s are over.
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_START);
  EXPECT_EQ(completed, 1);
}


// The loading screen's avatar on the runner templates the scene registers, and its colours from
// the content's mode themes and the hub's last key.
class ThemedContent : public BKRContentManager {
 public:
  // Overrides the lookup so that colours come from the list below; a test can then choose its
  // themes without loading content.
  const RoundModeColorTheme* GetModeColorTheme(RoundMode mode) const override { return ModeColorTheme(themes, mode); }
  std::vector<RoundModeColorTheme> themes;
};

class LoadingLooks : public LoadingTest {
 protected:
  // The base has already built the screen and run a frame. Here the runner's resources are written
  // before its templates are registered, and catalogues kept from earlier are dropped so that
  // these files are the ones read.
  LoadingLooks() {
    testing::RunnerWorld::WriteRunnerResources(folders);
    testing::RunnerWorld::DropCatalogues();
    RegisterRunnerTemplates();
    PlayerProfile::SetPlayerId("me");
    engine::GameObject& object = screen->gameObject();
    screen->CharacterParent = engine::GameObject::create("Avatar", object);
    auto sprite = [&](const char* name) { return engine::GameObject::create(name, object)->addComponent<engine::ui::Sprite>(); };
    screen->_MainBg = sprite("MainBg");
    screen->_BGCubes = sprite("Cubes");
    screen->_LoadingBar = sprite("LoadingBar");
    content = engine::GameObject::create("Content")->addComponent<ThemedContent>();
    hub = engine::GameObject::create("Hub")->addComponent<GameUIManager>();
    engine.runFrames(1, kFrame);
    // Without a deck name the solo showings in these tests would raise the error alert.
    game->pCurrentDeck.emplace().Name = "Animals";
  }
  // The catalogues and the player id are shared beyond this fixture, so both are reset for the
  // tests that follow.
  ~LoadingLooks() override {
    testing::RunnerWorld::DropCatalogues();
    PlayerProfile::SetPlayerId("");
  }

  engine::Handle<ThemedContent> content;
  engine::Handle<GameUIManager> hub;
};

// Showing twice proves the avatar is reused cleanly: each time one active runner stands under the
// parent, wearing the look saved for this player, and hiding switches it off.
TEST_F(LoadingLooks, EachShowingRunsMyRunnerDressedAsMeUnderItsParentAndTheHideParksIt) {
  // The look is stored under the same id the fixture set for the player, and before the first
  // Show, so that the avatar finds it.
  vintor::LocalStorage::Instance()->SetString(vintor::api::PlayerAvatar::StorageKey("me"), R"({"charId":"IGC-002"})");
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    Show();
    ASSERT_TRUE(screen->anim);
    EXPECT_EQ(screen->anim->name(), LoadingScreen::kCharacterName);
    EXPECT_TRUE(screen->anim->activeSelf());
    EXPECT_EQ(screen->anim->transform().parent(), &screen->CharacterParent->transform());
    EXPECT_EQ(screen->anim->transform().localScale(), (engine::Vector3{30, 30, 1}));
    ASSERT_TRUE(screen->mCurrentAvatar);
    EXPECT_EQ(screen->mCurrentAvatar->CharacterId(), "IGC-002") << "my own look, not the template's";
    const engine::Handle<engine::anim::SkeletonAnimation> figure =
        screen->anim->getComponentInChildren<engine::anim::SkeletonAnimation>();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->currentAnimationName(), "run");
    EXPECT_TRUE(figure->current(0).loop());
    int avatars = 0;
    engine::Transform& parent = screen->CharacterParent->transform();
    // Counts active children only, since a parked avatar may still hang under the parent without
    // being seen.
    for (int i = 0; i < parent.childCount(); ++i) avatars += parent.child(i)->gameObject().activeSelf();
    EXPECT_EQ(avatars, 1) << "the last showing's avatar went back to its pool";
    // Keeps its own handle, so the check after the hide doesn't depend on what the screen does
    // with anim.
    const engine::Handle<engine::GameObject> shown = screen->anim;
    screen->onHideScreen();
    EXPECT_FALSE(shown->activeSelf());
  }
}

// Compares each channel with a small tolerance, because blended colours are floats and may differ
// in their last digits.
void ExpectColour(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

// A plain quick play paints from the hub's key colour and takes only the bar from its theme. A
// quick play with a challenge, like a friends round, uses its mode's theme and leaves the header
// at its default colour.
TEST_F(LoadingLooks, QuickPlayTakesTheColourOfItsKeyAndEveryOtherRoundItsModesTheme) {
  const engine::Color blue{0.1f, 0.2f, 0.6f, 1}, cubes{0.2f, 0.3f, 0.7f, 1}, bar{0.9f, 0.7f, 0, 1};
  const engine::Color friends{0.1f, 0.5f, 0.2f, 1}, friendsCubes{0.2f, 0.6f, 0.3f, 1}, friendsBar{0.3f, 0.9f, 0.4f, 1};
  // Each theme lists its mode, then background, cubes and bar colours. The values all differ, so a
  // swapped field would show.
  content->themes = {{RoundMode::QuickPlay, blue, cubes, bar}, {RoundMode::PlayWithFriends, friends, friendsCubes, friendsBar}};
  const engine::Color key{0.8f, 0.4f, 0.2f, 1};
  hub->_CircleFillColor = key;
  const engine::Handle<engine::ui::Sprite> header = screen->Header->getComponent<engine::ui::Sprite>();
  const engine::Color black{0, 0, 0, 1};
  struct Case {
    RoundMode mode;
    bool challenge, solo;
    engine::Color back, cubes, header, bar;
  };
  // Blending 15 % towards black turns the key's 0.8, 0.4, 0.2 into 0.68, 0.34, 0.17, at half
  // alpha. The header is blended 25 %, to 0.6, 0.3, 0.15, and stays opaque.
  engine::Color keyCubes = engine::Color::lerp(key, black, 0.15f);
  keyCubes.a = 0.5f;
  // The key-coloured case runs first, so the ones after it also prove that the header goes back to
  // its default colour.
  for (const Case& c : std::vector<Case>{
           {RoundMode::QuickPlay, false, true, key, keyCubes, engine::Color::lerp(key, black, 0.25f), bar},
           {RoundMode::QuickPlay, true, true, blue, cubes, screen->defaultColor, bar},
           {RoundMode::PlayWithFriends, false, false, friends, friendsCubes, screen->defaultColor, friendsBar},
       }) {
    // The mode is multiplied by ten and the challenge flag added, which tells the two quick play
    // cases apart in a failure message.
    SCOPED_TRACE(int(c.mode) * 10 + c.challenge);
    game->pCurrentRoundMode = c.mode;
    game->pIsSinglePlayer = c.solo;
    game->pIsGameCreated = !c.solo;
    // The game object is shared by all the cases, so the challenge has to be cleared as well as
    // set.
    if (c.challenge) game->pCurrentChallenge.emplace();
    else game->pCurrentChallenge.reset();
    Show();
    ExpectColour(screen->_MainBg->color(), c.back);
    ExpectColour(screen->_BGCubes->color(), c.cubes);
    ExpectColour(header->color(), c.header);
    ExpectColour(screen->_LoadingBar->color(), c.bar);
    screen->onHideScreen();
  }
}

}  // namespace
}  // namespace jollivo::bekora

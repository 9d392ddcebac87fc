// The in-round screen and its widgets headless in virtual time: the answer timer's real-second
// count and its events, the question board's intro, typing, flips and looks, the review marker
// and the answer indicators. The screen itself is round_screen_play_test.cpp's.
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
#include "games/quiz/round/InGameLayout.h"
#include "games/quiz/round/QuestionBoard.h"
#include "games/quiz/round/QuestionView.h"
#include "games/quiz/round/TimerDisplay.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/round_screen_support.h"
#include "social/AvatarDisplay.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::EventLog;
using testing::MakeQuestion;
using testing::RoundFolders;
constexpr double kFrame = 1.0 / 60;

class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Timer");
    timer = object->addComponent<TimerDisplay>();
    for (int i = 0; i < TimerDisplay::kBars; ++i) {
      bars.push_back(engine::GameObject::create("Bar", *object));
      timer->TimerBars[static_cast<std::size_t>(i)] = bars.back();
      timer->TimerBars2[static_cast<std::size_t>(i)] = engine::GameObject::create("Bar2", *object);
    }
  }
  ~TimerTest() override { engine::Time::setTimeScale(1); }
  int BarsOn() const {
    int on = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) on += bars[i]->activeSelf() && timer->TimerBars2[i]->activeSelf();
    return on;
  }

  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<TimerDisplay> timer;
  std::vector<engine::Handle<engine::GameObject>> bars;
};

TEST_F(TimerTest, EachStartCountsItsSecondsWithTheAlmostDoneHalfASecondBeforeTheLastBarGoes) {
  struct Case {
    int seconds;
    int bars;
    double almostAt, doneAt;  // -1: never
  };
  for (const Case& c : {Case{8, 8, 7.5, 8}, Case{1, 1, -1, 1}, Case{2, 2, 1.5, 2}, Case{12, 8, 7.5, 8}, Case{-3, 0, 0, 0}}) {
    SCOPED_TRACE(c.seconds);
    EventLog log;
    timer->StartTimer(c.seconds);
    EXPECT_EQ(BarsOn(), c.bars);
    EXPECT_EQ(timer->pCurrentTime, c.bars);
    engine.runFor(9, kFrame);
    EXPECT_NEAR(log.At("almost"), c.almostAt, 0.02);
    EXPECT_NEAR(log.At("done"), c.doneAt, 0.02);
    EXPECT_EQ(BarsOn(), 0);
  }
}

TEST_F(TimerTest, StartingAtZeroEndsAtOnceThenStartsAndTheCountEndsAgain) {
  EventLog log;
  timer->StartTimer(0);
  EXPECT_EQ(log.names, (std::vector<std::string>{"almost", "done", "started", "done"}));
}

TEST_F(TimerTest, RealSecondsCountWhileTheGamesClockIsHeld) {
  EventLog log;
  engine::Time::setTimeScale(0);
  timer->StartTimer(3);
  engine.runFor(3.2, kFrame);
  EXPECT_NEAR(log.At("done"), 3, 0.02);
}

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
  testing::LoggedErrors errors;
  timer->TimerBars.pop_back();
  EventLog log;
  timer->StartTimer(2);
  engine.runFor(2.1, kFrame);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Timer Bars length is not 8"});
  EXPECT_NEAR(log.At("done"), 2, 0.02);
}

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


class ViewTest : public ::testing::Test {
 protected:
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

TEST_F(ViewTest, TheIntroTakesTwoSecondsSoloAndOnePointSevenInARoomThenTellsTheRightSide) {
  for (const bool solo : {true, false}) {
    SCOPED_TRACE(solo);
    game->pIsSinglePlayer = solo;
    EventLog log;
    view->startRoutine(view->Init(MakeQuestion("Is ice cold?", solo ? AnswerOption::YEVO : AnswerOption::QUIB), 3, 6, 0.5f));
    EXPECT_EQ(view->QuestionLabel->text(), "Question 3/6");
    engine.runFor(2.5, kFrame);
    EXPECT_NEAR(log.At(solo ? "shown left" : "shown right"), solo ? 2.0 : 1.7, 0.02);
    EXPECT_EQ(board->pCurrentAnimation, "enterance");
  }
}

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

TEST_F(ViewTest, TheBoardFlipsToTheRightSideAndBackAndIgnoresAFlipExitWhileNotTurned) {
  view->pQuestion = MakeQuestion("Q", AnswerOption::QUIB, "The trivia");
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
  EXPECT_EQ(skeleton->currentAnimationName(), "enterance") << "back to the start pose";
  EXPECT_FALSE(board->_Renderer->activeSelf());
}

TEST_F(ViewTest, ABoardWithoutASkeletonSaysSo) {
  testing::LoggedErrors errors;
  engine::GameObject::create("Bare")->addComponent<QuestionBoard>();
  engine.runFrames(1, kFrame);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Monster skeleton Animation is null"});
}

TEST_F(ViewTest, AnOnboardingQuestionWithoutTriviaShowsTheHelpForHowItWasAnswered) {
  engine::Handle<BKRContentManager> content = engine::GameObject::create("Content")->addComponent<BKRContentManager>();
  content->OnBoarding.HelpTextPositive = "Well run!";
  content->OnBoarding.HelpTextNegative = "We ran for you";
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  for (const bool automatic : {false, true}) {
    game->pIsAutoMovedToCorrectPos = automatic;
    view->pQuestion = MakeQuestion("Q", AnswerOption::YEVO, "");
    view->UpdateTrivia();
    view->_TypeEffect->Finish();
    EXPECT_EQ(view->TextLabel->text(), automatic ? "We ran for you" : "Well run!");
  }
}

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
  for (const Case& c : {Case{true, true, false, "yevo_idle_prompt"}, Case{true, true, true, "yevo_idle_reveal"}, Case{true, false, true, "yevo_idle_reveal"},
                        Case{false, true, true, "yevo_idle"}, Case{true, false, false, "yevo_idle"}}) {
    SCOPED_TRACE(c.idle);
    button->InitOption(QuestionOption(AnswerOption::YEVO, c.right ? AnswerOption::YEVO : AnswerOption::QUIB), c.prompt);
    if (c.revealed) button->MarkRevealed();
    button->PlayAnim("yevo_idle", true);
    EXPECT_EQ(button->GetAnimationName(), c.idle);
    button->PlayAnim("yevo_idle_to_popup", false);
    EXPECT_EQ(button->GetAnimationName(), "yevo_idle_to_popup") << "only idles take a look";
  }
}

TEST(AnswerIndicators, EachOfTheFourCasesShowsItsSideAndIcon) {
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Row");
  engine::Handle<AnswerIndicator> row = object->addComponent<AnswerIndicator>();
  row->AnswerBase = engine::GameObject::create("Base", *object)->addComponent<engine::ui::Sprite>();
  row->spr_DiedIcon = engine::GameObject::create("Icon", *object)->addComponent<engine::ui::Sprite>();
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

}  // namespace
}  // namespace jollivo::bekora

// The game over screen and its question review, and the local result screen before it,
// headless in virtual time, laid out as the scene lays them out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ui/Markup.h"
#include "engine/ui/testing/Driver.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/results/GameOverScreen.h"
#include "games/quiz/results/GameResultScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsLayout.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/ReviewTable.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/tests/results_support.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;

// Checks what the player sees, hears and can tap after a game, and which analytics go out with it.
// Answered() fills the question loader, Show() sets the result and shows the screen as the hub
// would, and HideScreen() ends the showing so that the next one starts afresh. The outcome is read
// from the rows, labels and buttons, from the audio play log, and from the recorded log lines,
// changes and alerts. Analytics, profile, play log and reachability are shared by the whole
// process, so the destructor puts them back.
class GameOver : public testing::ResultScreensWorld {
 protected:
  GameOver() {
    // Done before the build as well as in the destructor, so the steps logged here do not depend
    // on what ran earlier.
    BKR_AnalyticsEventManager::ResetRunState();
    PlayerProfile::SetPlayerId("me");
    game = GameObject::create("Game")->addComponent<Game>();
    loader = GameObject::create("Questions")->addComponent<QuestionLoader>();
    Handle<GameObject> roomObject = GameObject::create("Room");
    room = roomObject->addComponent<RoomDataManager>();
    profiles = roomObject->addComponent<ProfileManager>();
    Handle<GameObject> soundObject = GameObject::create("Sounds");
    sounds = soundObject->addComponent<KR_GameManager>();
    for (int i = 0; i < 3; ++i) sounds->m_AudioSource.push_back(soundObject->addComponent<engine::AudioSource>());
    // The clips' names are what the play log is compared with, "win" or "lose".
    sounds->ac_win = std::make_shared<engine::AudioClip>("win", 1.0);
    sounds->ac_lose = std::make_shared<engine::AudioClip>("lose", 1.0);
    engine::AudioSource::clearPlayLog();
    again = Target("RoundLoading");
    home = Target("Home");
    Handle<GameObject> object = GameObject::create("Overview", *ui);
    // Inactive until the layout and both keys are in place.
    object->setActive(false);
    object->addComponent<engine::ui::Panel>()->depth = 10;
    screen = object->addComponent<GameOverScreen>();
    LayOutGameOver(*screen, vintor::ParseJson(R"({"wonText": "YOU WON!", "lostText": "GAME OVER"})").object(), 10, room);
    screen->_ContinueKey = {results::Tappable("Again", *object, "bkr_button", "Play Again", {-160, -560, 0}, 14), again};
    screen->_HomeKey = {results::Tappable("Home", *object, "bkr_button_alt", "Home", {160, -560, 0}, 14), home};
    // Starts invisible, like a screen the hub has not shown yet; Show() raises it to 1.
    object->getComponent<engine::ui::Panel>()->setAlpha(0);
    object->setActive(true);
    engine.runFrames(2, kFrame);
  }
  ~GameOver() override {
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    engine::AudioSource::clearPlayLog();
    BKR_AnalyticsEventManager::ResetRunState();
    PlayerProfile::ResetRunState();
  }
  // `count` answered questions "Q1"…, and one the round never reached.
  void Answered(int count) {
    loader->pAllQuestions = std::make_shared<QuestionList>();
    // Runs one past count: Answered(10) makes eleven questions, and Q11 keeps didAnswer false, so
    // a list that takes it in gives itself away.
    for (int i = 1; i <= count + 1; ++i) {
      auto question = std::make_shared<Question>();
      question->Text = "Q" + std::to_string(i);
      question->Trivia = "T" + std::to_string(i);
      question->SetOptions(i % 2 ? AnswerOption::YEVO : AnswerOption::QUIB);
      question->didAnswer = i <= count;
      loader->pAllQuestions->push_back(question);
    }
  }
  // As the hub shows it: in full, then its showing.
  void Show(bool won) {
    // The result comes before the showing, which picks the container, the sound and the log line
    // from it.
    screen->isImWin = won;
    screen->pUIWidget().setAlpha(1);
    screen->ShowScreen();
  }
  // The texts of the visible rows from top to bottom. Spare rows stay in the list but hidden, so
  // this can be shorter than ItemList.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const Handle<ReviewRowItem>& row : screen->TableList->ItemList)
      if (row && row->gameObject().activeSelf()) rows.push_back(row->QuestionLabel->text());
    return rows;
  }

  Handle<Game> game;
  Handle<QuestionLoader> loader;
  Handle<RoomDataManager> room;
  Handle<ProfileManager> profiles;
  Handle<KR_GameManager> sounds;
  Handle<GenericScreen> again, home;
  Handle<GameOverScreen> screen;
};

// Two showings in a row prove that the rows are built again after the hide emptied the list. Q11
// was never reached and is in neither.
TEST_F(GameOver, TenAnswersAreListedTenthFirstWithTheirTriviaInBlackAndAgainAtTheNextShowing) {
  Answered(10);
  for (int showing = 0; showing < 2; ++showing) {
    Show(true);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 10u) << showing;
    EXPECT_EQ(rows.front(), "Q10\n[000000]T10");
    EXPECT_EQ(rows.back(), "Q1\n[000000]T1");
    screen->HideScreen();
    EXPECT_TRUE(screen->TableList->ItemList.empty()) << "the rows go with the showing";
  }
}

// Populate() lists what it is given, last first, reusing rows before it adds new ones. Leaving out
// unanswered questions is the showing's work: Show() gives 5 rows of the 6 questions, Populate()
// with the same list gives 6.
TEST_F(GameOver, FewerItemsThanRowsHideTheSpareRowsAndMoreAddRowsAtTheEnd) {
  Answered(5);
  Show(false);
  ASSERT_EQ(Rows().size(), 5u);
  QuestionList three(loader->pAllQuestions->begin(), loader->pAllQuestions->begin() + 3);
  screen->Populate(three);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Q3\n[000000]T3", "Q2\n[000000]T2", "Q1\n[000000]T1"}));
  // Three rows are in use; the other two are hidden, not destroyed.
  EXPECT_EQ(screen->TableList->ItemList.size(), 5u);
  screen->Populate(*loader->pAllQuestions);
  EXPECT_EQ(Rows().size(), 6u);
  // The five rows there were, plus one added at the end.
  EXPECT_EQ(screen->TableList->ItemList.size(), 6u);
}

// The index is that of the last option marked as the answer, and 0 when none is: both marked gives
// 1, only the first gives 0.
TEST_F(GameOver, AReviewRowShowsTheLastMarkedAnswerAndTheQuestionAsWritten) {
  Question question;
  question.Text = "Is [b]this[/b] bold?";
  question.Trivia = "[ff0000]no";
  // Marks as given: none, both, the first only.
  question.SetOptions(AnswerOption::YEVO);
  for (auto [yes, no, index] : {std::tuple{false, false, 0}, std::tuple{true, true, 1}, std::tuple{true, false, 0}}) {
    question.Options[0].IsAnswer = yes;
    question.Options[1].IsAnswer = no;
    EXPECT_EQ(ReviewRowItem::AnswerIndex(question), index) << yes << no;
  }
  loader->pAllQuestions = std::make_shared<QuestionList>(QuestionList{std::make_shared<Question>(question)});
  // Without this the showing would leave the question out and there would be no row 0.
  loader->pAllQuestions->front()->didAnswer = true;
  Show(true);
  const Handle<ReviewRowItem> row = screen->TableList->ItemList.at(0);
  // The question's and the trivia's own brackets are escaped, so they show as written, while the
  // colour code between them stays live markup.
  EXPECT_EQ(row->QuestionLabel->text(), engine::ui::EscapeMarkup("Is [b]this[/b] bold?") + "\n[000000]" + engine::ui::EscapeMarkup("[ff0000]no"));
  // The widths are settled by the layout over the next frames, not at the showing itself.
  engine.runFrames(2, kFrame);
  EXPECT_EQ(row->QuestionLabel->width(), row->Outline_Widgit->width() - ReviewRowItem::kLabelInset);
  EXPECT_EQ(row->Outline_Widgit->width(), 620) << "as wide as the list's clip";
}

// A win and a loss on the same screen, so each has to undo the other's container and picture. An
// empty shader name leaves the picture in colour; a loss sets one.
TEST_F(GameOver, AWinLogsWonInColourWithTheWinSoundAfterSixTenthsAndALossLogsLostInGrey) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    // Both records start empty in each pass, as exactly one round_end line and one sound are
    // expected.
    logged.clear();
    engine::AudioSource::clearPlayLog();
    Show(won);
    EXPECT_EQ(screen->m_WinTopContainer->activeSelf(), won);
    EXPECT_EQ(screen->m_LossTopContainer->activeSelf(), !won);
    EXPECT_EQ(screen->_Profile->_Picture->shaderName.empty(), won);
    const std::vector<std::string> ends = Logged("round_end");
    ASSERT_EQ(ends.size(), 1u) << ::testing::PrintToString(logged);
    EXPECT_NE(ends[0].find(won ? "\"won\"" : "\"lost\""), std::string::npos) << ends[0];
    // 0.55 s is still before the sound's 0.6 s and 0.65 s is just after it.
    engine.runFor(0.55);
    EXPECT_TRUE(engine::AudioSource::playLog().empty());
    engine.runFor(0.1);
    ASSERT_EQ(engine::AudioSource::playLog().size(), 1u);
    EXPECT_EQ(engine::AudioSource::playLog()[0].clip, won ? "win" : "lose");
    screen->HideScreen();
  }
}

// The step depends on the game count and the result; from the cases here, counts 1 to 3 have a
// step and 4 has none.
TEST_F(GameOver, TheFirstThreeGamesLogTheirEndStepsWonOrLostAndAFourthNone) {
  struct Case {
    int games;
    bool won;
    const char* step;  // none: no step
  };
  for (const Case& c : {Case{1, true, "qb_bekora_14_game_complete_won"}, Case{1, false, "qb_bekora_14_game_complete_lost"},
                        Case{2, false, "qb_bekora_18_second_game_lost"}, Case{3, true, "qb_bekora_22_third_game_won"},
                        Case{4, true, nullptr}}) {
    SCOPED_TRACE(c.games);
    logged.clear();
    // Set before the showing, which is when the step is logged.
    PlayerProfile::SetiGameCount(c.games);
    Show(c.won);
    std::vector<std::string> steps;
    // The showing logs other events too, round_end among them, so the steps are picked out by
    // their key.
    for (const std::string& line : logged)
      if (line.find("\"ftue_step_name\"") != std::string::npos) steps.push_back(line);
    if (!c.step) {
      EXPECT_TRUE(steps.empty());
    } else {
      ASSERT_EQ(steps.size(), 1u);
      EXPECT_NE(steps[0].find(c.step), std::string::npos) << steps[0];
    }
    screen->HideScreen();
  }
}

// The failed tap leaves Play Again disabled, and the next showing enables it again even though the
// network is still away.
TEST_F(GameOver, PlayAgainOfflineRaisesTheInternetAlertAndStaysDisabledUntilTheNextShowing) {
  Answered(1);
  game->pIsSinglePlayer = true;
  Show(true);
  // Cut off after the showing, so the tap is the first to meet it.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  engine::ui::testing::Driver driver(engine);
  driver.click(screen->_ContinueKey.sceneObject());
  EXPECT_EQ(alerted, std::vector<AlertType>{AlertType::Internet});
  EXPECT_TRUE(changed.empty());
  EXPECT_FALSE(screen->_ContinueKey.Button->isEnabled());
  screen->HideScreen();
  Show(true);
  EXPECT_TRUE(screen->_ContinueKey.Button->isEnabled());

  // Home: the result kept and the change to the home's screen.
  driver.click(screen->_HomeKey.sceneObject());
  // Still offline at this point: going home needs no connection.
  EXPECT_EQ(changed, std::vector<std::string>{"Home"});
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
}

// The S is added for any score above 0, so 1 reads "1 POINTS" and 0 stays "0 POINT".
TEST(GameResult, TheResultLineCountsPointsWithAnSAfterAnyScore) {
  EXPECT_EQ(GameResultScreen::ScoreLine(0), "YOU WON 0 POINT");
  EXPECT_EQ(GameResultScreen::ScoreLine(1), "YOU WON 1 POINTS");
  EXPECT_EQ(GameResultScreen::ScoreLine(5), "YOU WON 5 POINTS");
}

TEST_F(GameOver, TheResultScreenStoresTheWinAndHandsItToTheOverview) {
  Handle<GameObject> object = GameObject::create("GameResult", *ui);
  object->addComponent<engine::ui::Panel>()->depth = 10;
  Handle<GameResultScreen> result = object->addComponent<GameResultScreen>();
  LayOutGameResult(*result, 10);
  // The stored number of wins is taken as the base, so the checks hold whatever it starts from.
  const int wins = PlayerProfile::Wins();
  result->Populate(true, 5);
  EXPECT_EQ(result->WinStatusLabel->text(), GameResultScreen::kWon);
  EXPECT_EQ(result->ScoreStatusLabel->text(), "YOU WON 5 POINTS");
  // A win is stored during Populate(), before the label is written, so the label already has the
  // new number; the loss below adds nothing.
  EXPECT_EQ(PlayerProfile::Wins(), wins + 1);
  EXPECT_EQ(result->WinsLabel->text(), "WINS " + std::to_string(wins + 1));
  result->Populate(false, 0);
  EXPECT_EQ(result->WinStatusLabel->text(), GameResultScreen::kLost);
  EXPECT_EQ(PlayerProfile::Wins(), wins + 1);
}

}  // namespace
}  // namespace jollivo::bekora

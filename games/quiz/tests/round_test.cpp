// The round in the quiz's scene, built headless with virtual time: its hub handlers, the
// question sequence, scoring, the frame step, the end of the round, the deck seams.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::kFrame;

// Builds statements numbered from 1 whose correct side alternates: q1 and q3 get YEVO, q2 and q4
// get QUIB. YEVO makes Options[0] the answer, so a script that reads that flag sees left, right,
// left and so on. A count of 0 gives an empty list.
QuestionList Fixture(int count) {
  QuestionList questions;
  for (int i = 0; i < count; ++i) {
    auto q = std::make_shared<Question>();
    q->Id = "q" + std::to_string(i + 1);
    q->Text = "Statement " + std::to_string(i + 1);
    q->SetOptions(i % 2 ? AnswerOption::QUIB : AnswerOption::YEVO);
    questions.push_back(q);
  }
  return questions;
}

// A content service whose game-server reply the test gives.
class ContentDouble : public BKRContentManager {
 public:
  // Answers nothing by itself. It notes the request as one line, such as "1 d3 6" for a solo round
  // on deck d3 with six questions, and holds the callback until the test runs it with the reply it
  // wants.
  void GetQuestionsWithStartMatch(bool isSolo, const std::string& deckId, int count, QuestionsDone done) override {
    asked.push_back(std::to_string(isSolo) + " " + deckId + " " + std::to_string(count));
    // A later request replaces the held callback, so a test must answer one request before it
    // makes the next.
    pending = std::make_shared<QuestionsDone>(std::move(done));
  }
  std::vector<std::string> asked;
  std::shared_ptr<QuestionsDone> pending;  // a component is copyable
};

// Each test gets a fresh scene and drives it through the hub events, as the screens would. What
// the round raises in return is written to one log as plain lines, so a test can compare both the
// events and their order. The folders are declared before the engine and so outlive it, and the
// log is declared before the subscriptions whose handlers write to it.
class RoundTest : public ::testing::Test {
 protected:
  RoundTest() {
    // The resources must be on disk and the cached catalogues dropped before the scene is built,
    // or it could read what an earlier test left. One frame then runs before the singletons are
    // fetched.
    testing::RunnerWorld::WriteRunnerResources(folders);
    testing::DropCatalogues();
    BuildBekoraScene(/*withHub=*/false);
    engine.runFrames(1, kFrame);
    ThemeManager::Instance();  // drawn at the scene's first game: before the seeded rounds
    game = Game::Instance();
    loader = QuestionLoader::Instance();
    // The line holds the increment and then the total: the second ten-point question of a round is
    // heard as "score 10 20".
    scores.Add(Hub::Game::OnScoreUpdate, [this](int inc, int score) { heard("score " + std::to_string(inc) + " " + std::to_string(score)); });
    // A null question is logged as "loaded none" instead of being dereferenced.
    loaded.Add(Hub::Game::OnQuestionLoaded, [this](const QuestionPtr& q) { heard("loaded " + (q ? q->Id : "none")); });
    ending.Add(Hub::Game::OnRoundEndAnimation, [this] { heard("end animation"); });
    over.Add(Hub::Game::OnGameOver, [this](bool won) { heard(won ? "game over won" : "game over lost"); });
  }

  ~RoundTest() override { testing::DropCatalogues(); }

  void heard(std::string line) { log.push_back(std::move(line)); }
  // A solo quick-play round on the fixture questions, started as the screens start one.
  void soloRound(int count = 6) {
    // The player count, the mode and the deck are set before the events, because the handlers of
    // those events read them. Starting a round adds no line to the log, so tests can compare the
    // whole log from their first QuestionOver.
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = RoundMode::QuickPlay;
    game->SetDeckWQuestions(testing::Deck("Fixture", "d1"), Fixture(count));
    Hub::Game::OnDeckSelected.raise("Fixture");
    Hub::Game::OnGameCreated.raise(true);
    Hub::Game::OnGameStarted.raise();
  }
  // Frames until the line is heard, bounded.
  int framesUntil(const std::string& line, double dt = kFrame, int most = 60 * 30) {
    // Runs at least one frame and searches the whole log, so a line left from an earlier round
    // would match at once with 1. Clear the log before waiting for a line that may already be
    // there. The default bound is 1800 frames, 30 seconds at kFrame, and -1 means the line never
    // came.
    for (int i = 1; i <= most; ++i) {
      engine.runFrames(1, dt);
      if (std::find(log.begin(), log.end(), line) != log.end()) return i;
    }
    return -1;
  }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<QuestionLoader> loader;
  std::vector<std::string> log;
  testing::LoggedErrors logged;
  std::vector<std::string>& errors = logged.lines;
  common::HubSubscription<int, int> scores;
  common::HubSubscription<const QuestionPtr&> loaded;
  common::HubSubscription<> ending;
  common::HubSubscription<bool> over;
};

TEST_F(RoundTest, AHandlerAddedTwiceRunsTwiceAndARaiseWithNoneDoesNothing) {
  int runs = 0;
  engine::Event<int>& event = Hub::PlayerDataEvents::OnScoreUpdate;
  // The scene adds no handler to this event, so the runs counted below come from the test's own
  // handlers alone.
  EXPECT_EQ(event.size(), 0u);
  event.raise(1);
  auto counting = [&](int) { ++runs; };
  // The same callable is added twice and each add returns its own id; handlers are not merged by
  // equality.
  const auto a = event.add(counting), b = event.add(counting);
  event.raise(1);
  EXPECT_EQ(runs, 2);
  // The handlers capture a local by reference and the event outlives the test, so both must be
  // removed before the function returns.
  event.remove(a);
  event.remove(b);
}

TEST_F(RoundTest, MultiTouchIsOffWhileTheRoundStateLivesAndOnAgainOnceItGoes) {
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  // The frame after this gives the destroyed component its turn to go before the flag is read
  // again.
  engine::destroy(game);
  engine.runFrames(1, kFrame);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

TEST_F(RoundTest, AComponentDisabledAndEnabledHoldsItsHandlersOnce) {
  soloRound();
  // Enabling twice in a row must not subscribe twice. A doubled handler would score the first
  // question as 20 instead of 10, and one left behind by the disable would raise the score again
  // at the second question.
  game->setEnabled(false);
  game->setEnabled(true);
  game->setEnabled(true);
  Hub::Game::QuestionOver.raise(1, false, true);
  EXPECT_EQ(game->pScore, 10);
  game->setEnabled(false);
  Hub::Game::QuestionOver.raise(2, false, true);
  EXPECT_EQ(game->pScore, 10);
}

TEST_F(RoundTest, TheRoundScoresAQuestionBeforeTheSequenceMovesOn) {
  soloRound();
  // The arguments are the question's number, whether the runner died and whether the question was
  // survived.
  Hub::Game::QuestionOver.raise(1, false, true);
  // The order matters here: the round's score handler has to run before the loader's, which moves
  // on to q2.
  EXPECT_EQ(log, (std::vector<std::string>{"score 10 10", "loaded q2"}));
  EXPECT_EQ(loader->CurrentQuesNumber(), 2);
  // Loader and game share one list object, not two equal copies.
  EXPECT_TRUE(loader->pAllQuestions == game->AllQuestions);
}

TEST_F(RoundTest, SoloTheLastSurvivedQuestionEndsTheRoundAndADeathEndsItOnlyAtTheLast) {
  soloRound(3);
  // This death adds no score and loads nothing, so question 1 is still current and can be raised
  // again as survived.
  Hub::Game::QuestionOver.raise(1, true, false);  // a death before the last: the revive offer's turn
  EXPECT_TRUE(log.empty());
  Hub::Game::QuestionOver.raise(1, false, true);  // revived
  Hub::Game::QuestionOver.raise(2, false, true);
  Hub::Game::QuestionOver.raise(3, false, true);
  // The last survived question raises the end animation where the earlier ones load the next
  // question.
  EXPECT_EQ(log, (std::vector<std::string>{"score 10 10", "loaded q2", "score 10 20", "loaded q3", "score 10 30", "end animation"}));
  ASSERT_EQ(loader->AnsweredQuestions().size(), 3u);
  EXPECT_EQ(loader->pCorrectAnswered().size(), 3u);

  log.clear();
  // A second round in the same scene starts from nothing: the score counts from 10 again and the
  // correct answers hold one entry, not four. The death at question 2 of 2 is heard as a lost game
  // at once, with no frame run and no end animation.
  soloRound(2);
  Hub::Game::QuestionOver.raise(1, false, true);
  Hub::Game::QuestionOver.raise(2, true, false);
  EXPECT_EQ(log, (std::vector<std::string>{"score 10 10", "loaded q2", "game over lost"}));
  EXPECT_EQ(loader->pCorrectAnswered().size(), 1u);
}

TEST_F(RoundTest, TheIndexWrapsToTheFirstQuestion) {
  soloRound(2);
  // With two questions the index goes 0, 1 and back to 0. Loading alone records no answer, so the
  // answered list stays empty.
  loader->LoadNextQuestion();
  loader->LoadNextQuestion();
  EXPECT_EQ(loader->_currentQuesIndex, 0);
  EXPECT_TRUE(loader->AnsweredQuestions().empty());
}

TEST_F(RoundTest, ARoomQuestionIsReusedAndTheRoomListGainsItOncePerRound) {
  game->pIsSinglePlayer = false;
  RoomDataManager& room = *game->_RoomManager;
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);  // QUESX 0: nothing yet
  EXPECT_FALSE(loader->pCurrentMMOQuestion);
  // In a room the question comes from the room's variables, not from a deck, and they must be set
  // before the state change that reads them.
  room.pQuestionNumber = 1;
  room.pCurrentQuestion = "Cats purr";
  room.pCurrentAnswer = "YEVO";
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  QuestionPtr first = loader->CurrentQuestion();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->pIsMMOQuestion);
  EXPECT_EQ(first->Level, QuestionLevel::EASY);
  Hub::Game::QuestionOver.raise(1, false, true);
  room.pQuestionNumber = 2;
  room.pCurrentQuestion = "Dogs fly";
  room.pCurrentAnswer = "maybe";  // keeps the previous options, logged
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  // The second question is the same object with new text, so anyone holding the pointer from
  // question 1 now sees "Dogs fly".
  EXPECT_EQ(loader->CurrentQuestion(), first);
  EXPECT_EQ(first->Text, "Dogs fly");
  // "maybe" is no known answer, so the options set by YEVO for the first question remain.
  EXPECT_TRUE(first->Options[0].IsAnswer);
  Hub::Game::QuestionOver.raise(2, false, false);
  // Two questions were over, but both were the one reused object, and the list takes it once.
  EXPECT_EQ(loader->pAllQuestions->size(), 1u);
  EXPECT_EQ(errors, std::vector<std::string>{"Question option couldn't parse maybe"});
  EXPECT_EQ(loader->CurrentQuesNumber(), 2);

  // The round's end drops the current question but keeps the list. The next question start
  // therefore makes a new object, which brings the list to 2.
  Hub::Game::OnRoundEnd.raise(true);
  EXPECT_FALSE(loader->CurrentQuestion());
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  Hub::Game::QuestionOver.raise(1, false, true);
  EXPECT_EQ(loader->pAllQuestions->size(), 2u);
}

TEST_F(RoundTest, PausedFramesPassNoTimeAndTheDurationStands) {
  soloRound();
  engine.runFrames(60, kFrame);
  // Sixty frames of 1/60 second add up to 1 within rounding, hence the small tolerance.
  EXPECT_NEAR(game->duration, 1.0, 1e-3);
  game->PauseGame(true);
  engine.runFrames(60, kFrame);
  EXPECT_NEAR(game->duration, 1.0, 1e-3);
  Hub::Controls::OnButtonTap.raise(1, false);  // the input handlers are off while paused
  // The tap during the pause is dropped, not queued: after resuming, it takes a new tap to set the
  // button index.
  EXPECT_EQ(loader->CurrentQuestion()->btnIndex, 0);
  game->PauseGame(false);
  Hub::Controls::OnButtonTap.raise(1, false);
  EXPECT_EQ(loader->CurrentQuestion()->btnIndex, 1);
}

TEST_F(RoundTest, TheSlowDownLastsAboutAHundredFramesAtAnyRateThenThreeSecondsThenTheGameIsOver) {
  // The slow-down is counted in frames and the wait after it in seconds, so two rates are needed
  // to tell them apart. A hundred frames take about 1.67 seconds at 60 and 2.22 at 45, while the
  // three seconds are about 180 and 135 frames.
  for (double fps : {60.0, 45.0}) {
    SCOPED_TRACE(fps);
    // Without this the second pass would find the first pass's "game over won" at once.
    log.clear();
    soloRound(1);
    // The round has one question, which is therefore also the last, so surviving it puts the game
    // in its End state before any frame runs.
    Hub::Game::QuestionOver.raise(1, false, true);
    ASSERT_EQ(game->CurrentGameState, GameState::End);
    int slowFrames = 0;
    // The bound of 200 keeps a factor that never reaches zero from hanging the test.
    while (game->reducingTimeFactor > 0 && slowFrames < 200) {
      engine.runFrames(1, 1 / fps);
      ++slowFrames;
    }
    EXPECT_NEAR(slowFrames, 100, 1);
    const int after = framesUntil("game over won", 1 / fps);
    EXPECT_NEAR(after / fps, 3.0, 3 / fps);
    EXPECT_EQ(std::count(log.begin(), log.end(), "game over won"), 1);
  }
}

TEST_F(RoundTest, InARoomTheEndOfTheRoundDeclaresNothing) {
  game->pIsSinglePlayer = false;
  Hub::Game::OnGameCreated.raise(false);
  Hub::Game::OnGameStarted.raise();
  Hub::Game::OnRoundEndAnimation.raise();
  // Six seconds are longer than the slow-down and the wait of a solo round together, about 4.7
  // seconds, so a game over would have been heard by now.
  engine.runFrames(60 * 6, kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"end animation"});
}

TEST_F(RoundTest, AQuestionNoScoreEntryCoversAddsNothingButIsHeardAndALostOneIsNot) {
  soloRound();
  // The raised number picks the score entry, while the loader goes by its own position: 21, 20 and
  // 6 are followed by q2, q3 and q4. Number 21 has no entry and is heard with an increment of 0,
  // and number 20 adds 40.
  Hub::Game::QuestionOver.raise(21, false, true);
  EXPECT_EQ(errors, std::vector<std::string>{"Game: QuestionScoreMap not present for question : 21"});
  Hub::Game::QuestionOver.raise(20, false, true);
  // Neither died nor survived: nothing is scored and no score event is raised, yet the sequence
  // moves on.
  Hub::Game::QuestionOver.raise(6, false, false);
  EXPECT_EQ(log, (std::vector<std::string>{"score 0 0", "loaded q2", "score 40 40", "loaded q3", "loaded q4"}));
  EXPECT_EQ(game->pScore, 40);
}

TEST_F(RoundTest, SetDeckAnswersOnceAndAFailureLeavesTheListEmpty) {
  soloRound();
  std::vector<bool> answers;
  // The callback runs before SetDeck returns. The failed request also empties the list the round
  // had, so no question of the old deck remains under the new one.
  game->SetDeck(testing::Deck("Other", "d2"), [&](bool ok) { answers.push_back(ok); });  // no game server up
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(game->AllQuestions->empty());

  // The scene's own manager stands aside for the double.
  engine::destroyImmediate(BKRContentManager::Instance()->gameObject());
  engine::Handle<ContentDouble> content = engine::GameObject::create("Content")->addComponent<ContentDouble>();
  game->SetDeck(testing::Deck("Third", "d3"), [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(content->asked, std::vector<std::string>{"1 d3 6"});
  // The callback is run as an rvalue and so used up; each SetDeck gets its own.
  std::move(*content->pending).Run(false, nullptr);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_TRUE(game->AllQuestions->empty());

  game->SetDeck(testing::Deck("Fourth", "d4"), [&](bool ok) { answers.push_back(ok); });
  auto questions = std::make_shared<QuestionList>(Fixture(6));
  std::move(*content->pending).Run(true, questions);
  EXPECT_EQ(answers.back(), true);
  // The game keeps the very list the reply carried, so a change to it would be seen on both sides.
  EXPECT_EQ(game->AllQuestions, questions);
  EXPECT_EQ(game->CurrentDeck(), "Fourth");
}

TEST_F(RoundTest, FiveRowsInOnboardingAndQuickPlaySixOtherwise) {
  const std::pair<RoundMode, int> modes[] = {{RoundMode::OnBoarding, 5}, {RoundMode::QuickPlay, 5}, {RoundMode::PlayOnline, 6},
                                             {RoundMode::PlayWithFriends, 6}, {RoundMode::None, 6}};
  for (auto [mode, rows] : modes) {
    // The grid of the previous mode is dropped first, so that the row count checked below comes
    // from this mode.
    ItemManager::Instance()->cellManager.reset();
    game->pCurrentRoundMode = mode;
    game->LoadGameItems();
    EXPECT_EQ(ItemManager::Instance()->cellManager->numRows(), rows);
    EXPECT_EQ(ItemManager::Instance()->cellManager->numCols(), 2);
  }
  GridCellPtr first = ItemManager::Instance()->GetUnUsedCell(MoveDirection::Left);
  EXPECT_FLOAT_EQ(first->CellPos.x, kLeftGridX);
  EXPECT_FLOAT_EQ(ItemManager::Instance()->GetGridCell("R12")->CellPos.x, kRightGridX + 75);
  // Raising the event hands the cell back to the grid, so the next request for the left side finds
  // it first again.
  Hub::CharacterActions::OnCharacterMovedFromCell.raise(first);
  EXPECT_EQ(ItemManager::Instance()->GetUnUsedCell(MoveDirection::Left), first);
}

TEST_F(RoundTest, OnboardingSetUpTwiceKeepsItsQuestions) {
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();  // the scene's
  ASSERT_TRUE(content);
  content->OnBoarding = {};
  for (const QuestionPtr& q : Fixture(3)) content->OnBoarding.Questions.push_back({q, 1});
  content->OnBoarding.ThemeID = "t1";
  game->SetOnboardingData();
  // The second call must replace the questions, not append them: the total stays 3 and does not
  // become 6.
  game->SetOnboardingData();
  EXPECT_EQ(loader->TotalQuestionInRound(), 3);
  EXPECT_EQ(ThemeManager::Instance().SelectedTheme.ID, "t1");
  Hub::Game::OnGameCreated.raise(true);
  // The selected theme becomes the game's current one when the game is created.
  EXPECT_EQ(game->CurrentTheme.ID, "t1");
}

// The test plays the in-round screen and the kill check: a seeded script shows each question's
// side and reports the local runner's outcome.
class ScriptedRound : public RoundTest {
 public:
  // Seeding comes before anything is drawn, and the log is emptied so that two plays can be
  // compared whole. The log is returned as a copy, so lines heard later do not change an earlier
  // result.
  std::vector<std::string> play(uint64_t seed, bool declineRevive) {
    engine::Random::seed(seed);
    log.clear();
    soloRound();
    shown.Add(Hub::Game::OnQuestionShown, [this](MoveDirection side) { heard(side == MoveDirection::Left ? "shown yes" : "shown no"); });
    for (int number = 1; number <= 6; ++number) {
      QuestionPtr q = loader->CurrentQuestion();
      // The side follows the fixture's alternation: q1 is shown left and heard as "shown yes", q2
      // right and heard as "shown no".
      Hub::Game::OnQuestionShown.raise(q->Options[0].IsAnswer ? MoveDirection::Left : MoveDirection::Right);
      engine.runFrames(engine::Random::range(30, 120), kFrame);
      // When no revive is declined the second draw is skipped and every question is survived.
      // Otherwise a drawn 0 is the death that stops the script.
      const bool survived = !declineRevive || engine::Random::range(0, 4) != 0;
      Hub::Game::QuestionOver.raise(number, !survived, survived);
      if (!survived) break;
    }
    // A death before the last question raises no game over by itself, so this wait then runs its
    // full 600 frames and the caller raises the event.
    framesUntil(declineRevive ? "game over lost" : "game over won", kFrame, 60 * 10);
    return log;
  }
  common::HubSubscription<MoveDirection> shown;
};

TEST_F(ScriptedRound, ARoundRunsToItsResultByTheScoreMapAndTheSameSeedGivesTheSameLog) {
  const std::vector<std::string> won = play(11, false);
  // Questions 1 to 5 give 10 each and question 6 gives 20, 70 in all.
  EXPECT_EQ(game->pScore, 5 * 10 + 20);
  EXPECT_EQ(won.back(), "game over won");
  EXPECT_EQ(std::count(won.begin(), won.end(), "end animation"), 1);
  EXPECT_EQ(play(11, false), won);
}

TEST_F(ScriptedRound, ALostQuestionWhoseReviveIsDeclinedEndsLost) {
  std::vector<std::string> lost;
  uint64_t seed = 1;
  // A seed whose script loses before the last question.
  for (; seed < 50; ++seed) {
    // A script that survives all six questions has the end animation in its log and is passed
    // over. If seeds 1 to 49 all did so, the assertion after the loop would fail.
    lost = play(seed, true);
    if (std::find(lost.begin(), lost.end(), "end animation") == lost.end()) break;
  }
  ASSERT_LT(seed, 50u);
  // The screen's revive offer declined: its game over.
  Hub::Game::OnGameOver.raise(false);
  EXPECT_EQ(log.back(), "game over lost");
  // The play clears the log first, so the game over raised by hand above is in neither of the
  // compared logs.
  EXPECT_EQ(play(seed, true), lost);
}

}  // namespace
}  // namespace jollivo::bekora

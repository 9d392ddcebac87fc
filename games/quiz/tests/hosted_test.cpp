// The quiz as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, its host tells the facade the game
// is up and starts a solo round on the shipped sample questions, whose obstacles end every
// question; the test taps from a seeded script, and the round's end takes the player home
// through the interim scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/tests/runner_support.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;

class Hosted : public common::testing::HostedGame<Game> {
 protected:
  Hosted() : HostedGame({"bkr_quiz", "Bekora", R"("quizClip": "click")", &RegisterBekoraScene, false}) {}
  void SetUp() override {
    testing::RunnerWorld::DropCatalogues();  // the shipped documents, read afresh
    HostedGame::SetUp();
    facade.emplace(quenbrook::ShellFacadeParts());
    loadedGame = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add(
        [this](engine::Handle<quenbrook::core::JollivoGameBehaviour>) {
          loadedAt = engine::Time::frameCount();
          heard("game loaded");
        });
    endedGame.Add(quenbrook::core::GameActionManager::InGameActions::OnGameEnded,
                  [this](std::shared_ptr<quenbrook::GameItem> item, bool over) {
                    heard("game ended " + (item ? *item->Id() : std::string("none")) + (over ? " over" : ""));
                  });
    scores.Add(Hub::Game::OnScoreUpdate, [this](int inc, int score) { heard("score " + std::to_string(inc) + " " + std::to_string(score)); });
    overs.Add(Hub::Game::OnGameOver, [this](bool won) { heard(won ? "game over won" : "game over lost"); });
  }
  void TearDown() override {
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loadedGame);
    endedGame.Remove();
    scores.Remove();
    overs.Remove();
    facade.reset();
    HostedGame::TearDown();
    testing::RunnerWorld::DropCatalogues();
  }
  // Each line with its frame counted from the game's load, so runs compare.
  void heard(std::string line) { log.push_back(std::move(line) + " @" + std::to_string(engine::Time::frameCount() - loadedAt)); }

  // From the catalogue item to the round running in the quiz's scene.
  void EnterQuiz() {
    item = quenbrook::GameItemManager::GetGameWithGameCode("bkr_quiz");
    ASSERT_TRUE(item);
    bool downloaded = false, loaded = false;
    quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
    ASSERT_TRUE(Pump([&] { return downloaded; })) << "the quiz's bundle comes from the content host";
    quenbrook::GameLoader::LoadGameScene(kBekoraSceneName, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    Run(0.1);
    game = Game::Instance();
    ASSERT_TRUE(game);
    ASSERT_EQ(game->CurrentGameState, GameState::Start);
    ASSERT_EQ(QuestionLoader::Instance()->TotalQuestionInRound(), 6);
  }
  // The host shows each question and times it out, an obstacle runs down the wrong lane and the
  // kill check ends it; the player taps a seeded time after each question shows, the right side
  // but at `wrongAt` (0: never). Home at the end.
  std::vector<std::string> PlayScript(uint64_t seed, int wrongAt) {
    engine::Random::seed(seed);
    log.clear();
    int shown = 0, tapAt = -1;
    MoveDirection answer = MoveDirection::None;
    common::HubSubscription<MoveDirection> questions;
    questions.Add(Hub::Game::OnQuestionShown, [&](MoveDirection side) {
      ++shown;
      answer = side;
      tapAt = static_cast<int>(engine::Time::frameCount()) + engine::Random::range(30, 240);
    });
    common::HubSubscription<int, bool, bool> ends;
    ends.Add(Hub::Game::QuestionOver, [this](int n, bool over, bool won) {
      heard("question " + std::to_string(n) + (over ? " over" : "") + (won ? " won" : ""));
    });
    EnterQuiz();
    auto atHome = [] { return engine::SceneManager::activeScene().name() == quenbrook::QBConstants::MainScene; };
    for (int frame = 0; frame < 60 * 150 && !atHome(); ++frame) {
      Run(kFrame);
      if (tapAt >= 0 && engine::Time::frameCount() >= tapAt) {
        tapAt = -1;
        const bool right = shown != wrongAt;
        const MoveDirection side = right ? answer : (answer == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left);
        Hub::Controls::OnButtonTap.raise(side == MoveDirection::Left ? 0 : 1, right);
      }
    }
    const bool home = atHome();
    EXPECT_TRUE(home) << "the loader goes home through the interim scene";
    EXPECT_FALSE(Game::Instance()) << "the quiz's scene is gone";
    return log;
  }

  std::optional<quenbrook::ShellFacade> facade;
  engine::Event<engine::Handle<quenbrook::core::JollivoGameBehaviour>>::Id loadedGame = 0;
  common::HubSubscription<std::shared_ptr<quenbrook::GameItem>, bool> endedGame;
  common::HubSubscription<int, int> scores;
  common::HubSubscription<bool> overs;
  std::vector<std::string> log;
  int64_t loadedAt = 0;
};

// The frame a line of the log was heard in.
int64_t FrameOf(const std::vector<std::string>& log, const std::string& line) {
  for (const std::string& entry : log)
    if (entry.rfind(line + " @", 0) == 0) return std::stoll(entry.substr(line.size() + 2));
  return -1;
}

TEST_F(Hosted, ASurvivedRoundEndsEachQuestionByItsObstacleScoresByTheMapAndGoesHome) {
  const std::vector<std::string> log = PlayScript(95, 0);
  std::vector<std::string> lines;
  for (const std::string& entry : log) lines.push_back(entry.substr(0, entry.find(" @")));
  EXPECT_EQ(lines, (std::vector<std::string>{"game loaded", "question 1 won", "score 10 10", "question 2 won", "score 10 20",
                                             "question 3 won", "score 10 30", "question 4 won", "score 10 40", "question 5 won",
                                             "score 10 50", "question 6 won", "score 20 70", "game over won",
                                             "game ended QB-001 over"}));
  // About 100 frames of slow-down, then 3 s.
  const int64_t after = FrameOf(log, "game over won") - FrameOf(log, "score 20 70");
  EXPECT_NEAR(after, 100 + 180, 3);
  EXPECT_EQ(PlayScript(95, 0), log) << "the same seed, the same log";
}

TEST_F(Hosted, APlayerInTheObstaclesLaneDiesItsReviveIsDeclinedAndTheGameEndsLost) {
  std::vector<std::string> lines;
  for (const std::string& entry : PlayScript(7, 3)) lines.push_back(entry.substr(0, entry.find(" @")));
  EXPECT_EQ(lines, (std::vector<std::string>{"game loaded", "question 1 won", "score 10 10", "question 2 won", "score 10 20",
                                             "question 3 over", "game over lost", "game ended QB-001 over"}));
}

}  // namespace
}  // namespace jollivo::bekora

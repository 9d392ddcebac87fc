// The quiz as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, its host tells the facade the game
// is up and starts a solo round on the shipped sample questions; the test plays the in-round
// screen and the kill check from a seeded script, and the round's end takes the player home
// through the interim scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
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
  // A seeded script: each question shown with its correct side, answered some frames later;
  // the local runner dies at `death` (0: never). Home at the end.
  std::vector<std::string> PlayScript(uint64_t seed, int death) {
    engine::Random::seed(seed);
    log.clear();
    EnterQuiz();
    for (int number = 1; number <= 6; ++number) {
      QuestionPtr question = QuestionLoader::Instance()->CurrentQuestion();
      Hub::Game::OnQuestionShown.raise(question->Options[0].IsAnswer ? MoveDirection::Left : MoveDirection::Right);
      Run(engine::Random::range(30, 120) * kFrame);
      Hub::Game::QuestionOver.raise(number, number == death, number != death);
      if (number == death) break;
    }
    // The in-round screen's revive offer, declined, ends a death before the last question.
    if (death != 0 && death < 6) Hub::Game::OnGameOver.raise(false);
    auto atHome = [] { return engine::SceneManager::activeScene().name() == quenbrook::QBConstants::MainScene; };
    for (int frame = 0; frame < 60 * 15 && !atHome(); ++frame) Run(kFrame);
    const bool home = atHome();
    EXPECT_TRUE(home) << "the loader goes home through the interim scene";
    EXPECT_FALSE(Game::Instance()) << "the quiz's scene is gone";
    return log;
  }

  std::optional<quenbrook::core::QBSDKManager::Made> facade;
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

TEST_F(Hosted, ASurvivedRoundScoresByTheMapEndsThreeSecondsAfterTheSlowDownAndGoesHome) {
  const std::vector<std::string> log = PlayScript(95, 0);
  std::vector<std::string> lines;
  for (const std::string& entry : log) lines.push_back(entry.substr(0, entry.find(" @")));
  EXPECT_EQ(lines, (std::vector<std::string>{"game loaded", "score 10 10", "score 10 20", "score 10 30", "score 10 40",
                                             "score 10 50", "score 20 70", "game over won", "game ended QB-001 over"}));
  // About 100 frames of slow-down, then 3 s.
  const int64_t after = FrameOf(log, "game over won") - FrameOf(log, "score 20 70");
  EXPECT_NEAR(after, 100 + 180, 3);
  EXPECT_EQ(PlayScript(95, 0), log) << "the same seed, the same log";
}

TEST_F(Hosted, ADeathWhoseReviveIsDeclinedEndsLostAndGoesHome) {
  std::vector<std::string> lines;
  for (const std::string& entry : PlayScript(7, 3)) lines.push_back(entry.substr(0, entry.find(" @")));
  EXPECT_EQ(lines, (std::vector<std::string>{"game loaded", "score 10 10", "score 10 20", "game over lost",
                                             "game ended QB-001 over"}));
}

}  // namespace
}  // namespace jollivo::bekora

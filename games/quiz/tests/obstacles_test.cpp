// The obstacles of the quiz scene, headless on virtual time: which one runs, where it starts,
// when it has run out, how the room's OBSX and states drive it, and what a faulty theme or
// document does.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/Random.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/ObstacleTemplates.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/ObstacleConfigManager.h"
#include "games/quiz/gameplay/ObstacleManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
constexpr double kFrame = 1.0 / 60;
// The area is centred on zero with y growing upwards, so kB is its bottom edge and kT its top
// edge. The two lanes are centred at plus and minus kW / 4.
constexpr float kB = -kObstacleAreaHeight / 2.f, kT = kObstacleAreaHeight / 2.f, kW = kObstacleAreaWidth;

class Obstacles : public ::testing::Test {
 protected:
  // The order matters: the documents are written before the catalogues are dropped and the scene
  // is built, and the scene gets one frame before its manager and game are looked up.
  Obstacles() {
    testing::RunnerWorld::WriteRunnerResources(folders);
    // The first three entries are usable. "odd" has a type that no obstacle is built for, which
    // the test of faulty themes relies on.
    folders.writeResource("Bekora/obstacles", R"({"obstacles": [
        {"id": "pit", "type": "hole", "moveId": "rise", "prefabPath": "Obstacles", "prefabName": "DesertHole"},
        {"id": "boulder", "type": "roll", "moveId": "rise", "prefabPath": "Obstacles", "prefabName": "DesertBoulder"},
        {"id": "cactus", "type": "roll", "moveId": "rise", "prefabPath": "Obstacles", "prefabName": "DesertCactus"},
        {"id": "odd", "type": "spike", "moveId": "rise", "prefabPath": "Obstacles", "prefabName": "Odd"}]})");
    // "rise" needs its bounds: without them the speed would be clamped to nothing and the
    // obstacles would stand still. 600 lies between 0 and 900 and passes unchanged.
    folders.writeResource("Bekora/moveconfigs", R"({"moveconfigs": [
        {"id": "runner", "spd": [0, 600], "tm": 1},
        {"id": "rise", "spd": [0, 600], "spdmin": [0, 0], "spdmax": [0, 900], "tm": 1}]})");
    Drop();
    PlayerProfile::ClearSoundFlags();
    BuildBekoraScene(/*withHub=*/false);
    engine.runFrames(1, kFrame);
    manager = engine::GameObject::find("ObstacleArea")->getComponent<ObstacleManager>();
    game = Game::Instance();
    game->CurrentGameState = GameState::Start;  // the round's frames step the obstacles
  }
  // The catalogues and the sound flags are reached through static calls and are not part of the
  // fixture, so they are cleared on the way out as well as on the way in.
  ~Obstacles() override {
    Drop();
    PlayerProfile::ClearSoundFlags();
  }
  static void Drop() { testing::DropCatalogues(); }
  // Building again on the same manager replaces the earlier obstacles, so a test can call this
  // several times and index the list from 0. The list follows the order of the ids.
  void build(std::vector<std::string> ids) {
    Theme theme;
    theme.ID = "t";
    theme.Obstacles = std::move(ids);
    manager->InitObstacles(theme);
  }
  // Gives the position in the manager's list of the obstacle now selected, or -1 when none of them
  // is.
  int selectedIndex() const {
    for (std::size_t i = 0; i < manager->obstacles.size(); ++i)
      if (manager->obstacles[i] == manager->SpawnedObstacle()) return static_cast<int>(i);
    return -1;
  }
  engine::Vector3 at(const engine::Handle<Obstacle>& o) const { return o->transform().localPosition(); }
  // One question's time-out as the timer and the screens raise it.
  void timeOut(MoveDirection answer) {
    // The answer has to be known before the time-out, because it decides the lane: the obstacle
    // goes to the side that is not the answer, so Left puts it at x = +kW / 4. The timer's start
    // clears the moved-out state of the question before, and its end makes the selection at once,
    // without a frame.
    Hub::Game::OnQuestionShown.raise(answer);
    Hub::TimerActions::OnTimerStarted.raise();
    Hub::TimerActions::OnTimerDone.raise();
  }

  // Members are built in this order and destroyed in reverse, so the folders exist before the
  // engine and outlive it, and the handles are gone before the engine is.
  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  testing::LoggedErrors logged;
  engine::Handle<ObstacleManager> manager;
  engine::Handle<Game> game;
};

TEST_F(Obstacles, OneAlwaysRunsOfTwoADrawAboveFourTakesTheSecondOfThreeEachIsEquallyLikely) {
  build({"pit"});
  for (int i = 0; i < 20; ++i) {
    timeOut(MoveDirection::Left);
    EXPECT_EQ(selectedIndex(), 0);
    // Undoes the selection so that the next time-out draws afresh.
    manager->ResetObstacle();
  }
  build({"pit", "boulder"});
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // The same seed is used twice: first to work out the expected index from the raw draws, then
    // to let the manager make the same draws. The first draw must be taken and thrown away here,
    // or the comparison would use the wrong number. A second draw of 4 gives index 0, a 5 gives
    // index 1.
    engine::Random::seed(seed);
    engine::Random::range(0, 2);  // the draw of any count, replaced for two
    const int expected = engine::Random::range(0, 10) > 4 ? 1 : 0;
    engine::Random::seed(seed);
    timeOut(MoveDirection::Left);
    EXPECT_EQ(selectedIndex(), expected) << seed;
    manager->ResetObstacle();
  }
  build({"pit", "boulder", "cactus"});
  engine::Random::seed(11);
  std::array<int, 3> runs{};
  for (int i = 0; i < 3000; ++i) {
    timeOut(MoveDirection::Left);
    ++runs[static_cast<std::size_t>(selectedIndex())];
    manager->ResetObstacle();
  }
  // An even draw gives 1000 runs each with a standard deviation of about 26, so 100 is a wide
  // margin. The fixed seed makes the counts repeat from run to run.
  for (int n : runs) EXPECT_NEAR(n, 1000, 100);
}

TEST_F(Obstacles, TheObstacleStartsHalfBelowTheAreaInTheWrongLaneAndIsOutOnlyPastTheTopByItsHeight) {
  build({"pit"});
  const engine::Handle<Obstacle> pit = manager->obstacles[0];
  const float h = pit->ScaledHeight();
  EXPECT_EQ(at(pit).y, kB - h) << "parked wholly below the area";
  for (auto [answer, x] : {std::pair{MoveDirection::Left, kW / 4}, std::pair{MoveDirection::Right, -kW / 4}}) {
    EXPECT_FALSE(manager->HasObstacleMovedOut()) << "nothing selected";
    timeOut(answer);
    EXPECT_EQ(at(pit).x, x);
    // With a height of 100 the obstacle waits at kB - 100 and starts at kB - 50.
    EXPECT_EQ(at(pit).y, kB - 0.5f * h);
    int frames = 0;
    float before = at(pit).y;
    // The limit of 600 frames, ten virtual seconds, ends the loop if the obstacle does not get
    // out. Keeping the height of the previous frame lets the checks below bracket the threshold:
    // at or under kT + h one frame earlier, above it now.
    while (!manager->HasObstacleMovedOut() && frames < 600) {
      before = at(pit).y;
      engine.runFrames(1, kFrame);
      ++frames;
    }
    ASSERT_TRUE(manager->HasObstacleMovedOut());
    EXPECT_LE(before, kT + h);
    EXPECT_GT(at(pit).y, kT + h);
    Hub::Game::QuestionOver.raise(1, false, true);
    EXPECT_EQ(at(pit).y, kB - h) << "parked again when the question is over";
    EXPECT_FALSE(manager->pSpawnedItem());
  }
}

TEST_F(Obstacles, TheRollSoundPlaysOnTheFirstMovingFrameAndNotAgainUntilTheQuestionsFlagsAreCleared) {
  ASSERT_TRUE(KR_GameManager::Instance()) << "the scene's sound manager plays the roll";
  build({"boulder"});
  // The test supplies its own clip and empties the play log, so the log's size is the number of
  // rolls.
  manager->obstacles[0]->obstacleSound = std::make_shared<engine::AudioClip>("roll", 0.1);
  engine::AudioSource::clearPlayLog();
  auto rolls = [] { return engine::AudioSource::playLog().size(); };
  timeOut(MoveDirection::Left);
  // The time-out alone is silent; the sound waits for the obstacle to move.
  EXPECT_EQ(rolls(), 0u);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(rolls(), 1u) << "the first moving frame";
  engine.runFrames(30, kFrame);
  EXPECT_EQ(rolls(), 1u) << "once a question";
  Hub::Game::QuestionOver.raise(1, false, true);
  PlayerProfile::ClearSoundFlags();  // as the in-round screen does for the next question
  timeOut(MoveDirection::Right);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(rolls(), 2u);
  engine::AudioSource::clearPlayLog();
}

TEST_F(Obstacles, AnAnimationSetEntryReplacesTheRollsAnimationOfThatObjectOnly) {
  build({"boulder", "cactus"});
  // Filled in the order of the manager's list, so one index addresses both an obstacle and its
  // figure.
  std::vector<engine::Handle<engine::anim::SkeletonAnimation>> figures;
  for (const engine::Handle<Obstacle>& obstacle : manager->obstacles) {
    figures.push_back(obstacle->Skeleton());
    ASSERT_TRUE(figures.back() && figures.back()->valid()) << "the roller's template carries its figure";
    figures.back()->setAnimation(0, "roll", true);
    obstacle->Init(obstacle->GetConfig());  // as a template with its figure: the roll is captured
  }
  const std::string boulder = manager->obstacles[0]->gameObject().name();
  // The entry for "Elsewhere" names no object here and must have no effect. The boulder's entry
  // swaps its captured "roll" for "sway", while the cactus has no entry and keeps "roll".
  manager->AnimationSet = {{"Elsewhere", "roll"}, {boulder, "sway"}};
  engine::Random::seed(7);
  std::array<bool, 2> seen{};
  for (int question = 0; question < 12; ++question) {
    timeOut(MoveDirection::Right);
    const int picked = selectedIndex();
    ASSERT_GE(picked, 0);
    seen[static_cast<std::size_t>(picked)] = true;
    EXPECT_EQ(figures[static_cast<std::size_t>(picked)]->currentAnimationName(0), picked == 0 ? "sway" : "roll") << question;
    Hub::Game::QuestionOver.raise(question + 1, false, true);
  }
  // Without this check the test could pass with one of the two obstacles never drawn, leaving half
  // of the rule untested.
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(Obstacles, TheScenesRollersPlayTheirRollAndTheirPictureRidesIt) {
  build({"boulder", "cactus"});
  for (int question = 0; question < 2; ++question) {
    timeOut(MoveDirection::Right);
    const engine::Handle<Obstacle> running = manager->SpawnedObstacle();
    ASSERT_TRUE(running);
    // Either roller may be drawn, so the expected animation is chosen by the object's name.
    const bool boulder = running->gameObject().name() == "DesertBoulder";
    EXPECT_EQ(running->Skeleton()->currentAnimationName(0), boulder ? "roll" : "sway") << "the scene's set names the roll";
    const engine::Transform* picture = running->transform().find("Picture");
    ASSERT_TRUE(picture);
    // Collects the distinct whole x positions over 20 frames. Rounding keeps tiny differences from
    // counting as a shake.
    std::set<int> xs;
    for (int frame = 0; frame < 20; ++frame) {
      engine.runFrames(1, kFrame);
      xs.insert(static_cast<int>(std::lround(picture->localPosition().x)));
    }
    EXPECT_GT(xs.size(), 3u) << "the picture shakes with the body bone";
    Hub::Game::QuestionOver.raise(question + 1, false, true);
  }
}

TEST_F(Obstacles, InARoomOBSXPicksAndAnIndexOutOfRangeNegativeTooRunsOnlyTheDrawOfTheSameFrame) {
  game->pIsSinglePlayer = false;
  build({"pit", "boulder"});
  struct Case {
    int obsx;
    bool frameBetween;
    int runs;  // the index that runs, -1 none, 2 the draw
  };
  // Two obstacles are built, so 0 and 1 are valid and 2 and -1 are not. With a frame between the
  // two timer events the room's index takes effect: a valid one replaces the local draw and an
  // invalid one leaves nothing running. With both events in one frame the local draw stands.
  for (Case c : {Case{1, true, 1}, Case{0, true, 0}, Case{2, true, -1}, Case{-1, true, -1}, Case{2, false, 2}, Case{-1, false, 2}}) {
    SCOPED_TRACE(std::to_string(c.obsx) + (c.frameBetween ? " with a frame" : " at once"));
    game->_RoomManager->pObstacleIndex = c.obsx;
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
    timeOut(MoveDirection::Left);
    if (c.frameBetween) engine.runFrames(1, kFrame);
    Hub::TimerActions::OnMMOTimerDone.raise();
    engine.runFrames(1, kFrame);
    if (c.runs == -1) {
      EXPECT_FALSE(manager->pSpawnedItem());
      EXPECT_TRUE(manager->HasObstacleMovedOut()) << "the question still ends";
    } else {
      ASSERT_TRUE(manager->pSpawnedItem());
      // The draw may give either obstacle, so its index is not checked.
      if (c.runs != 2) {
        EXPECT_EQ(selectedIndex(), c.runs);
      }
      EXPECT_EQ(at(manager->SpawnedObstacle()).x, kW / 4);
      EXPECT_TRUE(manager->isTimerDone);
    }
    Hub::Game::QuestionOver.raise(1, false, true);
    EXPECT_TRUE(manager->pSpawnedItem() || c.runs == -1) << "a room's question over leaves the obstacle to the room's states";
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
    EXPECT_FALSE(manager->pSpawnedItem()) << "QUESTION_START parks it";
  }
}

TEST_F(Obstacles, QuestionStartKeepsTheObstaclesDamageAndRoundEndResetsIt) {
  game->pIsSinglePlayer = false;
  build({"pit", "boulder"});
  // Nothing has been selected at this point, so the reset at the round's end has to reach idle
  // obstacles too, not just a running one.
  for (const auto& o : manager->obstacles) o->OnDamage(1);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  for (const auto& o : manager->obstacles) EXPECT_EQ(o->GetDamageValue(), 1) << "QUESTION_START parks, keeps damage";
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_END);
  for (const auto& o : manager->obstacles) EXPECT_EQ(o->GetDamageValue(), 0);
}

TEST_F(Obstacles, AFaultyThemeOrDocumentIsLoggedAndRunsNothing) {
  // The three themes are one without obstacles, one with an id the document does not have, and one
  // whose entry has the unusable type.
  for (const std::vector<std::string>& ids : {std::vector<std::string>{}, {"missing"}, {"odd"}}) {
    // Lines from the previous theme would otherwise be added to this theme's count.
    logged.lines.clear();
    build(ids);
    timeOut(MoveDirection::Left);
    EXPECT_FALSE(manager->pSpawnedItem());
    EXPECT_TRUE(manager->HasObstacleMovedOut()) << "the question still ends";
    EXPECT_EQ(logged.lines.size(), ids.empty() ? 0u : 1u) << "a theme without obstacles is a warning only";
    Hub::TimerActions::OnTimerStarted.raise();
    EXPECT_FALSE(manager->HasObstacleMovedOut()) << "until the next time-out";
  }
  // A bad entry in the middle is skipped without stopping the ones after it.
  build({"pit", "odd", "boulder"});
  EXPECT_EQ(manager->obstacles.size(), 2u) << "the good ones are built";
}

TEST_F(Obstacles, LeavingTheGameReturnsTheObstaclesAndARebuildTakesThemAgain) {
  build({"pit", "boulder"});
  Hub::Controls::OnLeavingGame.raise();
  EXPECT_TRUE(manager->obstacles.empty());
  build({"pit", "boulder"});
  ASSERT_EQ(manager->obstacles.size(), 2u);
  // The objects carry the document's "prefabName", not its "id", and come back in the theme's
  // order with their tag in place.
  EXPECT_EQ(manager->obstacles[0]->gameObject().name(), "DesertHole");
  EXPECT_EQ(manager->obstacles[1]->gameObject().name(), "DesertBoulder");
  EXPECT_TRUE(manager->obstacles[1]->gameObject().compareTag("RollObstacle"));
}

}  // namespace
}  // namespace jollivo::bekora

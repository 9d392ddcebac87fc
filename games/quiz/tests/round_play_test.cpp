// Rounds played to their results in the scene, headless on virtual time: the player's taps
// scripted from a seed, the bots by their rule. In the quick-play and the first room round the
// test stands in for the obstacle manager: a hole runs down the wrong lane once the answer time
// is out and the obstacle interface reports it out a second later, so the roster's own kill
// check ends every question. The onboarding round and the second room round run the scene's
// own obstacles over the shipped obstacles and themes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Clock.h"
#include "engine/Collider.h"
#include "framework/JsonText.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/gameplay/ObstacleManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using testing::kFrame;

class RoundPlay : public testing::RunnerWorld {
 protected:
  explicit RoundPlay(bool shippedObstacles = false) : RunnerWorld(shippedObstacles) {
    scores.Add(Hub::Game::OnScoreUpdate, [this](int inc, int score) { heard("score " + std::to_string(inc) + " " + std::to_string(score)); });
    overs.Add(Hub::Game::QuestionOver, [this](int n, bool over, bool won) {
      int dead = 0;
      for (const Runner& r : roster->_GameCharacters) dead += r->isDead();
      heard("question " + std::to_string(n) + (over ? " over" : "") + (won ? " won" : "") + ", dead " + std::to_string(dead));
    });
    ending.Add(Hub::Game::OnGameOver, [this](bool won) { heard(won ? "game over won" : "game over lost"); });
  }
  void heard(std::string line) { log.push_back(std::move(line)); }

  std::vector<std::string> play(uint64_t seed) {
    log.clear();
    engine::Random::seed(seed);
    engine.manualClock()->setUtcMillis(engine::ManualClock::kDefaultUtcMillis);  // the bots' shuffles read its millisecond
    roster->timeRandomMove = 8;  // the bots' clock of a fresh scene: it runs on across games
    soloRound(6);
    runSeconds(3);
    for (int number = 1; number <= 6; ++number) {
      const MoveDirection answer = showQuestion();
      const MoveDirection wrong = answer == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left;
      // The player's tap: mostly right.
      const bool right = engine::Random::range(0, 5) != 0;
      const MoveDirection tapped = right ? answer : wrong;
      Hub::Controls::OnButtonTap.raise(tapped == MoveDirection::Left ? 0 : 1, right);
      runSeconds(6);
      Hub::TimerActions::OnTimerDone.raise();
      // The hole down the wrong lane.
      engine::Handle<engine::GameObject> hole =
          engine::GameObject::create("DesertHole", roster->Parent->gameObject());
      hole->setTag("HoleObstacle");
      hole->transform().setLocalPosition({wrong == MoveDirection::Left ? kLeftGridX + 37 : kRightGridX + 37, kGridY + 150, 0});
      engine::Handle<engine::BoxCollider2D> box = hole->addComponent<engine::BoxCollider2D>();
      box->isTrigger = true;
      box->size = {200, 900};
      runSeconds(1);
      obstacles->out = true;
      framesUntil([&] { return !log.empty() && log.back().rfind("question " + std::to_string(number), 0) == 0; }, 120);
      engine::destroy(*hole);
      obstacles->out = false;
      PlayerProfile::ClearSoundFlags();
      if (roster->pMyPlayer->isDead()) {
        Hub::Game::OnGameOver.raise(false);  // the revive declined
        break;
      }
      engine.runFrames(2, kFrame);
    }
    framesUntil([&] { return !log.empty() && log.back().rfind("game over", 0) == 0; }, 60 * 10);
    return log;
  }

  // A room of three from the server's users, started as the room's state starts one; the lobby
  // step runs before the game is created.
  std::vector<UserDataPtr> startRoom(uint64_t seed, const std::function<void(RoomDataManager&)>& lobby = {}) {
    log.clear();
    engine::Random::seed(seed);
    profiles = engine::GameObject::create("RoomProfiles")->addComponent<testing::RoomProfiles>();
    roster->_ProfileManager = profiles;
    roster->AddProfileHandlers();
    RoomDataManager& room = *game->_RoomManager;
    room.pTotalQuestionsPerRounds = 3;
    if (lobby) lobby(room);
    const std::vector<UserDataPtr> users = {testing::RoomUser(*profiles, "me", "L11", true),
                                            testing::RoomUser(*profiles, "ann", "R11"),
                                            testing::RoomUser(*profiles, "bob", "L12")};
    game->pIsSinglePlayer = false;
    game->pCurrentRoundMode = RoundMode::PlayOnline;
    Hub::Game::OnGameCreated.raise(false);
    Hub::Game::OnMMOGameInitialized.raise(users);
    Hub::Game::OnGameStarted.raise();
    return users;
  }

  std::vector<std::string> log;
  engine::Handle<testing::RoomProfiles> profiles;
  common::HubSubscription<int, int> scores;
  common::HubSubscription<int, bool, bool> overs;
  common::HubSubscription<bool> ending;
};

TEST_F(RoundPlay, TheKillCheckEndsEveryQuestionTheDeadFallAndTheRoundEndsWithTheDanceAndItsResult) {
  bool sawWon = false, sawLost = false;
  for (uint64_t seed = 1; seed <= 12 && !(sawWon && sawLost); ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<std::string> first = play(seed);
    ASSERT_FALSE(first.empty());
    const bool won = first.back() == "game over won";
    EXPECT_TRUE(won || first.back() == "game over lost") << first.back();
    const int questions = static_cast<int>(std::count_if(first.begin(), first.end(), [](const std::string& l) {
      return l.rfind("question ", 0) == 0;
    }));
    if (won) {
      sawWon = true;
      EXPECT_EQ(questions, 6);
      EXPECT_EQ(game->pScore, 5 * 10 + 20);
      for (const Runner& r : roster->_GameCharacters) {
        if (r->gameObject().activeSelf()) {
          EXPECT_EQ(r->AnimState(), CharacterAnimState::VictoryDance);
        }
      }
    } else {
      sawLost = true;
      EXPECT_NE(first[first.size() - 2].find(" over"), std::string::npos) << "the player's runner died in the last question played";
    }
    EXPECT_NE(std::find_if(first.begin(), first.end(), [](const std::string& l) { return l.find(", dead 0") == std::string::npos; }),
              first.end())
        << "some runner fell in the round";
    EXPECT_EQ(play(seed), first) << "the same seed plays the same round";
  }
  EXPECT_TRUE(sawWon);
  EXPECT_TRUE(sawLost);
}

class RoomPlay : public RoundPlay {
 protected:
  std::vector<std::string> play(uint64_t seed) {
    const std::vector<UserDataPtr> users = startRoom(seed);
    RoomDataManager& room = *game->_RoomManager;
    runSeconds(2);
    // Who stands where each question: the server's script. Ann goes wrong in the second, Bob
    // watches from the third.
    const char* codes[3][3] = {{"L11", "L21", "L12"}, {"R11", "R12", "R21"}, {"L11", "L21", "L22"}};
    for (int number = 1; number <= 3; ++number) {
      const MoveDirection answer = number == 2 ? MoveDirection::Right : MoveDirection::Left;
      room.pQuestionNumber = number;
      room.pCurrentAnswer = answer == MoveDirection::Left ? "YEVO" : "QUIB";
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
      Hub::Game::OnQuestionShown.raise(answer);
      Hub::TimerActions::OnTimerStarted.raise();
      for (int i = 0; i < 3; ++i) {
        UserDataPtr u = users[static_cast<std::size_t>(i)];
        u->pGridPosition = number == 2 && u->ID == "ann" ? std::string("L31") : std::string(codes[number - 1][i]);
        profiles->OnUserVariableUpdated.raise(u, {"GPOS"});
      }
      runSeconds(engine::Random::range(2, 5));
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_END);
      runSeconds(1);
      users[1]->pIsDead = users[1]->pIsDead || number == 2;
      users[2]->pIsSpectator = number == 3;
      engine::Handle<engine::GameObject> hole = engine::GameObject::create("DesertHole", roster->Parent->gameObject());
      hole->setTag("HoleObstacle");
      hole->transform().setLocalPosition({answer == MoveDirection::Left ? kRightGridX + 37 : kLeftGridX + 37, kGridY + 150, 0});
      engine::Handle<engine::BoxCollider2D> box = hole->addComponent<engine::BoxCollider2D>();
      box->isTrigger = true;
      box->size = {200, 900};
      obstacles->selected = hole;
      runSeconds(1);
      obstacles->out = true;
      framesUntil([&] { return !log.empty() && log.back().rfind("question " + std::to_string(number), 0) == 0; }, 120);
      for (const UserDataPtr& u : users) u->pQuestionScore = u->pIsDead || u->pIsSpectator ? 0 : 10 * number;
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_SCORES);
      runSeconds(1);
      std::string shown = "shown";
      for (const UserDataPtr& u : users) shown += " " + u->ID + (of(u->ID)->gameObject().activeSelf() ? "" : " gone");
      heard(shown);
      engine::destroy(*hole);
      obstacles->out = false;
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_END);
    }
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_ROUND_END);
    runSeconds(3);
    heard(roster->pMyPlayer->AnimState() == CharacterAnimState::VictoryDance ? "me dances" : "me stands");
    runSeconds(5);
    engine::destroy(profiles->gameObject());
    engine.runFrames(1, kFrame);
    return log;
  }
  Runner of(const std::string& id) const {
    for (const Runner& r : roster->_GameCharacters)
      if (r->pUserData && r->pUserData->ID == id) return r;
    return {};
  }
};

TEST_F(RoomPlay, ARoomRoundFollowsTheServersUsersAndStatesToItsEndAndTheSameSeedPlaysItAlike) {
  const std::vector<std::string> first = play(3);
  EXPECT_EQ(first, (std::vector<std::string>{"score 10 10", "question 1 won, dead 0", "shown me ann bob", "score 10 20",
                                              "question 2 won, dead 1", "shown me ann gone bob", "score 10 30",
                                              "question 3 won, dead 1", "shown me ann gone bob gone", "me dances"}));
  EXPECT_EQ(play(3), first);
}

// The server's verdict holds over what the screen saw: a player it has out when the question
// closes loses the question and scores nothing though no obstacle reached its runner, which
// leaves the track; the others' runners stay.
TEST_F(RoomPlay, APlayerTheServerHasOutLosesTheQuestionUnscoredThoughNoObstacleReachedItsRunner) {
  const std::vector<UserDataPtr> users = startRoom(5);
  RoomDataManager& room = *game->_RoomManager;
  runSeconds(2);
  room.pQuestionNumber = 1;
  room.pCurrentAnswer = "YEVO";
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  Hub::Game::OnQuestionShown.raise(MoveDirection::Left);
  Hub::TimerActions::OnTimerStarted.raise();
  runSeconds(3);
  users[0]->pIsDead = true;  // the USER_DATA of the question's end
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_END);
  runSeconds(2);
  obstacles->out = true;  // no obstacle touched anyone
  framesUntil([&] { return std::find(log.begin(), log.end(), "question 1 over, dead 0") != log.end(); }, 120);
  EXPECT_EQ(std::count(log.begin(), log.end(), "question 1 over, dead 0"), 1) << "lost, once";
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("score"); }));
  EXPECT_EQ(game->pScore, 0);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_SCORES);
  runSeconds(2);
  EXPECT_FALSE(roster->pMyPlayer->gameObject().activeSelf()) << "out of the round";
  EXPECT_TRUE(of("ann")->gameObject().activeSelf());
  obstacles->out = false;
  engine::destroy(profiles->gameObject());
  engine.runFrames(1, kFrame);
}

// The scene's own obstacles over the shipped obstacles and themes.
class ObstacleRounds : public RoundPlay {
 protected:
  ObstacleRounds() : RoundPlay(/*shippedObstacles=*/true) {
    manager = engine::GameObject::find("ObstacleArea")->getComponent<ObstacleManager>();
  }
  bool heardQuestion(int number) const { return !log.empty() && log.back().rfind("question " + std::to_string(number), 0) == 0; }
  // Frames until the kill check ends the question, noting once which obstacle ran down which lane.
  void runQuestion(int number) {
    bool noted = false;
    framesUntil(
        [&] {
          const engine::Handle<Obstacle> running = manager->SpawnedObstacle();
          if (!noted && running && manager->isTimerDone) {
            noted = true;
            heard(running->gameObject().name() + (running->transform().localPosition().x < 0 ? " down the left" : " down the right"));
          }
          return heardQuestion(number);
        },
        60 * 30);
    PlayerProfile::ClearSoundFlags();  // as the in-round screen does for the next question
  }

  engine::Handle<ObstacleManager> manager;
};

class OnboardingRound : public ObstacleRounds {
 protected:
  // The onboarding's three questions in the desert, the player answering each right.
  std::vector<std::string> play(uint64_t seed) {
    log.clear();
    engine::Random::seed(seed);
    engine.manualClock()->setUtcMillis(engine::ManualClock::kDefaultUtcMillis);
    engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
    content->OnBoarding = {};
    content->OnBoarding.ThemeID = "t1";
    content->OnBoarding.SwitchBotsTime = MinMax(1, 2);
    for (const QuestionPtr& q : testing::FixtureQuestions(3)) content->OnBoarding.Questions.push_back({q, 1});
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = RoundMode::OnBoarding;
    game->SetOnboardingData();
    Hub::Game::OnGameCreated.raise(true);
    // The onboarding's scripted bots, as its start screen brings them in.
    std::vector<vintor::JsonObjectPtr> bots;
    for (int i = 0; i < 5; ++i) bots.push_back(vintor::ParseJson(R"({"charId":"runner_girl"})").object());
    roster->InitOnboardinglayers(1, {0, 0.5f}, bots);
    Hub::Game::OnGameStarted.raise();
    heard("theme " + game->CurrentTheme.ID);
    runSeconds(3);
    for (int number = 1; number <= 3; ++number) {
      const MoveDirection answer = showQuestion();
      Hub::Controls::OnButtonTap.raise(answer == MoveDirection::Left ? 0 : 1, true);
      runSeconds(6);
      Hub::TimerActions::OnTimerDone.raise();
      runQuestion(number);
      engine.runFrames(2, kFrame);
    }
    framesUntil([&] { return log.back().rfind("game over", 0) == 0; }, 60 * 10);
    return log;
  }
};

TEST_F(OnboardingRound, TheDesertsObstaclesRunDownTheWrongLaneKillTheBotsThereAndThePlayerWins) {
  const std::vector<std::string> first = play(4);
  ASSERT_GE(first.size(), 8u);
  EXPECT_EQ(first.front(), "theme t1");
  int runs = 0, lastDead = 0;
  for (std::size_t i = 1; i < first.size(); ++i) {
    const std::string& line = first[i];
    if (line.find(" down the ") != std::string::npos) {
      ++runs;
      EXPECT_TRUE(line.rfind("DesertHole", 0) == 0 || line.rfind("DesertBoulder", 0) == 0 || line.rfind("DesertCactus", 0) == 0)
          << line;
      // The fixture's questions alternate yes and no, from yes: the obstacle takes the other lane.
      EXPECT_NE(line.find(runs % 2 ? "right" : "left"), std::string::npos) << line;
    }
    if (line.rfind("question ", 0) == 0) {
      EXPECT_NE(line.find(" won"), std::string::npos) << line;
      lastDead = std::stoi(line.substr(line.find("dead ") + 5));
    }
  }
  EXPECT_EQ(runs, 3) << "one obstacle a question";
  EXPECT_GT(lastDead, 0) << "the bots left in the wrong lane died";
  EXPECT_EQ(first.back(), "game over won");
  EXPECT_EQ(play(4), first) << "the same seed plays the same round";
}

class RoomRound : public ObstacleRounds {
 protected:
  // Three questions of a room on the room's THEME, each with its OBSX from the server's script;
  // Ann stands in the wrong lane in the second.
  std::vector<std::string> play(uint64_t seed, int theme, std::vector<int> obsx) {
    const std::vector<UserDataPtr> users = startRoom(seed, [theme](RoomDataManager& room) {
      room.pThemeID = theme;
      // As the lobby screens do when shown: the room's theme when it names one.
      const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
      if (room.pThemeID >= 0 && room.pThemeID < static_cast<int>(themes.size()))
        ThemeManager::Instance().SetTheme(*themes[static_cast<std::size_t>(room.pThemeID)]->Id());
    });
    RoomDataManager& room = *game->_RoomManager;
    heard("theme " + game->CurrentTheme.ID);
    runSeconds(2);
    const char* codes[3][3] = {{"L11", "L21", "L12"}, {"R11", "L31", "R21"}, {"L11", "L21", "L22"}};
    for (int number = 1; number <= 3; ++number) {
      const MoveDirection answer = number == 2 ? MoveDirection::Right : MoveDirection::Left;
      room.pQuestionNumber = number;
      room.pCurrentAnswer = answer == MoveDirection::Left ? "YEVO" : "QUIB";
      room.pObstacleIndex = obsx[static_cast<std::size_t>(number - 1)];
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
      Hub::Game::OnQuestionShown.raise(answer);
      Hub::TimerActions::OnTimerStarted.raise();
      for (int i = 0; i < 3; ++i) {
        users[static_cast<std::size_t>(i)]->pGridPosition = codes[number - 1][i];
        profiles->OnUserVariableUpdated.raise(users[static_cast<std::size_t>(i)], {"GPOS"});
      }
      runSeconds(3);
      Hub::TimerActions::OnTimerDone.raise();
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_END);
      users[1]->pIsDead = users[1]->pIsDead || number == 2;
      runQuestion(number);
      for (const UserDataPtr& u : users) u->pQuestionScore = u->pIsDead ? 0 : 10 * number;
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_SCORES);
      runSeconds(1);
      RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_END);
      heard(manager->SpawnedObstacle() ? "an obstacle still out" : "parked");
    }
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_ROUND_END);
    runSeconds(3);
    heard(roster->pMyPlayer->AnimState() == CharacterAnimState::VictoryDance ? "me dances" : "me stands");
    engine::destroy(profiles->gameObject());
    engine.runFrames(1, kFrame);
    return log;
  }
};

TEST_F(RoomRound, TheRoomsThemeAndOBSXPickTheObstacleEachQuestionAndTheRoundPlaysToItsEnd) {
  // The desert's obstacles in order: hole, boulder, cactus. 7 is no index: the draw of the
  // answer's time-out is not the one the room's time-out runs, so nothing runs that question.
  const std::vector<std::string> first = play(3, 0, {1, 0, 7});
  EXPECT_EQ(first, (std::vector<std::string>{"theme t1", "DesertBoulder down the right", "score 10 10", "question 1 won, dead 0",
                                              "parked", "DesertHole down the left", "score 10 20", "question 2 won, dead 1",
                                              "parked", "score 10 30", "question 3 won, dead 1", "parked", "me dances"}));
  EXPECT_EQ(play(3, 0, {1, 0, 7}), first) << "the same seed plays the same round";

  const std::vector<std::string> snow = play(3, 1, {0, 0, 0});
  ASSERT_GE(snow.size(), 2u);
  EXPECT_EQ(snow[0], "theme t2");
  EXPECT_EQ(snow[1], "SnowHole down the right");
}

}  // namespace
}  // namespace jollivo::bekora

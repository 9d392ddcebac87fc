// A quick-play round played to its result in the scene, headless on virtual time: the player's
// taps scripted from a seed, the bots by their rule, and the test standing in for the obstacle
// manager: a hole runs down the wrong lane once the answer time is out and the obstacle
// interface reports it out a second later, so the roster's own kill check ends every question.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Collider.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using testing::kFrame;

class RoundPlay : public testing::RunnerWorld {
 protected:
  RoundPlay() {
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

  std::vector<std::string> log;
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

// The room side as the game server drives it: users with their variables, and the events of
// their changes.
class RoomProfiles : public ProfileManager {
 public:
  void UpdateAllPlayerContent(bool) override {}
};

class RoomPlay : public RoundPlay {
 protected:
  UserDataPtr user(const std::string& id, const std::string& gpos, bool me = false) {
    auto u = std::make_shared<UserData>();
    u->ID = id;
    u->ProfileData = testing::Profile(id, id);
    u->pIsMe = me;
    u->pGridPosition = gpos;
    profiles->UserDataMap[id] = u;
    return u;
  }
  std::vector<std::string> play(uint64_t seed) {
    log.clear();
    engine::Random::seed(seed);
    profiles = engine::GameObject::create("RoomProfiles")->addComponent<RoomProfiles>();
    roster->_ProfileManager = profiles;
    roster->AddProfileHandlers();
    RoomDataManager& room = *game->_RoomManager;
    room.pTotalQuestionsPerRounds = 3;
    const std::vector<UserDataPtr> users = {user("me", "L11", true), user("ann", "R11"), user("bob", "L12")};
    game->pIsSinglePlayer = false;
    game->pCurrentRoundMode = RoundMode::PlayOnline;
    Hub::Game::OnGameCreated.raise(false);
    Hub::Game::OnMMOGameInitialized.raise(users);
    Hub::Game::OnGameStarted.raise();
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

  engine::Handle<RoomProfiles> profiles;
};

TEST_F(RoomPlay, ARoomRoundFollowsTheServersUsersAndStatesToItsEndAndTheSameSeedPlaysItAlike) {
  const std::vector<std::string> first = play(3);
  EXPECT_EQ(first, (std::vector<std::string>{"score 10 10", "question 1 won, dead 0", "shown me ann bob", "score 10 20",
                                              "question 2 won, dead 1", "shown me ann gone bob", "score 10 30",
                                              "question 3 won, dead 1", "shown me ann gone bob gone", "me dances"}));
  EXPECT_EQ(play(3), first);
}

}  // namespace
}  // namespace jollivo::bekora

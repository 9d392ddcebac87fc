#pragma once
// The quiz's scene with its runners, built headless on virtual time over fresh app folders:
// two runner avatars (a boy and a girl on the shipped figures) and two that only move, a
// stand-in for the obstacles in place of the scene's own, and the hub's round events as the screens raise them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AudioManager.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/MoveConfigManager.h"
#include "games/quiz/gameplay/ObstacleConfigManager.h"
#include "games/quiz/gameplay/ObstacleService.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/tests/quiz_support.h"

#include "games/quiz/content/DeckData.h"
#include "games/quiz/rooms/UserData.h"

namespace jollivo::bekora::testing {

inline constexpr double kFrame = 1.0 / 60;

// The obstacles as the kill check and the room's delayed kill read them.
class ObstacleDouble : public ObstacleService {
 public:
  bool HasObstacleMovedOut() const override { return out; }
  engine::Handle<engine::GameObject> pSpawnedItem() const override { return selected; }
  bool out = false;
  engine::Handle<engine::GameObject> selected;
};

inline QuestionList FixtureQuestions(int count, QuestionLevel level = QuestionLevel::EASY) {
  QuestionList questions;
  for (int i = 0; i < count; ++i) {
    auto q = std::make_shared<Question>();
    q->Id = "q" + std::to_string(i + 1);
    q->Text = "Statement " + std::to_string(i + 1);
    q->Level = level;
    q->SetOptions(i % 2 ? AnswerOption::QUIB : AnswerOption::YEVO);
    questions.push_back(q);
  }
  return questions;
}

inline DeckData Deck(std::string name, std::string id) {
  DeckData deck;
  deck.Name = std::move(name);
  deck.Id = std::move(id);
  return deck;
}

// A room user's profile as its SET_PLAYER gave it: no photo, skin or parts.
inline UserProfileData Profile(std::string name, std::string id, std::string avatar = "runner_boy") {
  UserProfileData profile;
  profile.Name = std::move(name);
  profile.ID = std::move(id);
  profile.AvatarID = std::move(avatar);
  return profile;
}

class RunnerWorld : public ::testing::Test {
 public:
  // Every quiz catalogue, so each test reads its own folders' documents.
  static void DropCatalogues() {
    AvatarManager::Instance()->Clear();
    MoveConfigManager::Instance()->Clear();
    ObstacleConfigManager::Instance()->Clear();
    ThemeCatalogue::Instance()->Clear();
    SoundConfigManager::Instance()->Clear();  // else the first test to play a sound alone reads the document
  }
  // Two runner avatars (a boy and a girl on the shipped figures) and two that only move; no
  // obstacles or themes.
  static void WriteRunnerResources(const vintor::testing::AppFolders& folders);

 protected:
  using Hub = BKActionManager;
  using Runner = GameCharacterManager::Runner;

  RunnerWorld() {
    WriteRunnerResources(folders);
    DropCatalogues();
    PlayerProfile::SetPlayerId("me");
    PlayerProfile::ClearSoundFlags();
    engine::Random::seed(5);
    BuildBekoraScene(/*withHub=*/false);
    // The double stands in for the scene's obstacles, which would otherwise be the ones up.
    engine::destroy(*engine::GameObject::find("ObstacleArea"));
    engine.runFrames(1, kFrame);
    game = Game::Instance();
    roster = GameCharacterManager::Instance();
    items = ItemManager::Instance();
    loader = QuestionLoader::Instance();
    obstacles = engine::GameObject::create("Obstacles")->addComponent<ObstacleDouble>();
  }
  ~RunnerWorld() override {
    DropCatalogues();
    PlayerProfile::SetPlayerId("");
    PlayerProfile::ClearSoundFlags();
  }

  // A solo round as the screens start one: the field made at its creation, placed at its start.
  void soloRound(int count = 6, RoundMode mode = RoundMode::QuickPlay, QuestionLevel level = QuestionLevel::EASY) {
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = mode;
    game->SetDeckWQuestions(Deck("Fixture", "d1"), FixtureQuestions(count, level));
    Hub::Game::OnDeckSelected.raise("Fixture");
    Hub::Game::OnGameCreated.raise(true);
    Hub::Game::OnGameStarted.raise();
  }
  // The current question shown with its correct side and its timer started.
  MoveDirection showQuestion() {
    QuestionPtr q = loader->CurrentQuestion();
    const MoveDirection side = q && q->Options[0].IsAnswer ? MoveDirection::Left : MoveDirection::Right;
    Hub::Game::OnQuestionShown.raise(side);
    Hub::TimerActions::OnTimerStarted.raise();
    return side;
  }
  void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Frames until the condition holds, bounded; -1 when it never did.
  template <class F>
  int framesUntil(F condition, int most = 60 * 30) {
    for (int i = 1; i <= most; ++i) {
      engine.runFrames(1, kFrame);
      if (condition()) return i;
    }
    return -1;
  }
  std::vector<Runner> bots() const {
    std::vector<Runner> out;
    for (const Runner& r : roster->_GameCharacters)
      if (r != roster->pMyPlayer) out.push_back(r);
    return out;
  }
  engine::Vector3 at(const Runner& runner) const { return runner->transform().localPosition(); }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  LoggedErrors logged;
  engine::Handle<Game> game;
  engine::Handle<GameCharacterManager> roster;
  engine::Handle<ItemManager> items;
  engine::Handle<QuestionLoader> loader;
  engine::Handle<ObstacleDouble> obstacles;
};

inline void RunnerWorld::WriteRunnerResources(const vintor::testing::AppFolders& folders) {
    folders.writeResource("Bekora/sounds", R"({"sounds": []})");
    // No analytics providers: else the first test whose round logs an event alone reads the
    // app's document, which these folders do not hold, and logs that it is missing.
    folders.writeResource("Quenbrook/jsons/analytics", R"({"analytics": []})");
    // The content manager's tables as the quiz ships them.
    std::ifstream tables(std::string(JOLLIVO_RESOURCES) + "/Bekora/contenttables.json");
    folders.writeResource("Bekora/contenttables", std::string(std::istreambuf_iterator<char>(tables), {}));
    folders.writeResource("Bekora/avatars", R"({"avatars": [
        {"id": "runner_boy", "prefabPath": "Runners", "prefabName": "RunnerBoy", "type": "boy", "moveId": "runner"},
        {"id": "runner_girl", "prefabPath": "Runners", "prefabName": "RunnerGirl", "type": "girl", "moveId": "runner"},
        {"id": "delayed", "prefabName": "Delayed", "type": "boy", "moveId": "delayed"},
        {"id": "direct", "prefabName": "Direct", "type": "boy", "moveId": "direct"}]})");
    folders.writeResource("Bekora/moveconfigs", R"({"moveconfigs": [
        {"id": "runner", "spd": [0, 600], "tm": 1},
        {"id": "delayed", "spd": [0, 100], "tm": 1, "acceld": 1, "accel": [0, 2.5]},
        {"id": "direct", "spd": [0, 100], "tm": 1, "accel": [0, 2.5]}]})");
    // No obstacles and no themes: a test that runs them writes its own.
    folders.writeResource("Bekora/obstacles", R"({"obstacles": []})");
    folders.writeResource("Bekora/gamethemes", R"({"gamethemes": []})");
    for (const char* figure : {"Quenbrook/Avatar/IGC-001", "Quenbrook/Avatar/IGC-002"}) {
      std::ifstream in(std::string(JOLLIVO_RESOURCES) + "/" + figure + ".json");
      std::stringstream text;
      text << in.rdbuf();
      folders.writeResource(figure, text.str());
    }
  }

}  // namespace jollivo::bekora::testing

#pragma once
// The quiz's scene with its runners, built headless on virtual time over fresh app folders:
// two runner avatars (a boy and a girl on the shipped figures) and two that only move, one
// theme for the track, a stand-in for the obstacles in place of the scene's own, and the hub's round events as the screens raise them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SourceTree.h"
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
#include "games/quiz/tests/catalogue_support.h"
#include "games/quiz/tests/quiz_support.h"

#include "games/quiz/content/DeckData.h"
#include "games/quiz/rooms/ProfileManager.h"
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

// The room side as the game server drives it: users with their variables, and the events of
// their changes.
class RoomProfiles : public ProfileManager {
 public:
  void UpdateAllPlayerContent(bool) override {}
};

// A room user standing on the cell of the code, known to the room side.
inline UserDataPtr RoomUser(RoomProfiles& profiles, const std::string& id, const std::string& gpos, bool me = false) {
  auto u = std::make_shared<UserData>();
  u->ID = id;
  u->ProfileData = Profile(id, id);
  u->pIsMe = me;
  u->pGridPosition = gpos;
  profiles.UserDataMap[id] = u;
  return u;
}

class RunnerWorld : public ::testing::Test {
 public:
  // Two runner avatars (a boy and a girl on the shipped figures) and two that only move; no
  // obstacles or themes.
  static void WriteRunnerResources(const vintor::testing::AppFolders& folders);
  // The shipped obstacles, themes with their pictures, and the move configs they name.
  static void WriteShippedObstacles(const vintor::testing::AppFolders& folders);
  // A shipped file copied into the test's resources under the same name.
  static void Ship(const vintor::testing::AppFolders& folders, const std::string& file) {
    std::filesystem::create_directories((folders.resources / file).parent_path());
    std::filesystem::copy_file(engine::shippedResources() / file, folders.resources / file,
                               std::filesystem::copy_options::overwrite_existing);
  }

 protected:
  using Hub = BKActionManager;
  using Runner = GameCharacterManager::Runner;

  // With shipped obstacles the scene's own obstacles run the shipped obstacles and themes in
  // place of the double (which is then none).
  explicit RunnerWorld(bool shippedObstacles = false) {
    WriteRunnerResources(folders);
    if (shippedObstacles) WriteShippedObstacles(folders);
    DropCatalogues();
    PlayerProfile::SetPlayerId("me");
    PlayerProfile::ClearSoundFlags();
    engine::Random::seed(5);
    BuildBekoraScene(/*withHub=*/false);
    // The double stands in for the scene's obstacles, which would otherwise be the ones up.
    if (!shippedObstacles) engine::destroy(*engine::GameObject::find("ObstacleArea"));
    engine.runFrames(1, kFrame);
    // The scene draws its theme at its first game from the shared generator: before a test's
    // seeded rounds, so each of them draws alike.
    ThemeManager::Instance();
    game = Game::Instance();
    roster = GameCharacterManager::Instance();
    items = ItemManager::Instance();
    loader = QuestionLoader::Instance();
    if (!shippedObstacles) obstacles = engine::GameObject::create("Obstacles")->addComponent<ObstacleDouble>();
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
    std::ifstream tables(engine::shippedResources() / "Bekora/contenttables.json");
    folders.writeResource("Bekora/contenttables", std::string(std::istreambuf_iterator<char>(tables), {}));
    folders.writeResource("Bekora/avatars", R"({"avatars": [
        {"id": "runner_boy", "prefabPath": "Runners", "prefabName": "RunnerBoy", "type": "boy", "moveId": "runner"},
        {"id": "runner_girl", "prefabPath": "Runners", "prefabName": "RunnerGirl", "type": "girl", "moveId": "runner"},
        {"id": "delayed", "prefabName": "Delayed", "type": "boy", "moveId": "delayed"},
        {"id": "direct", "prefabName": "Direct", "type": "boy", "moveId": "direct"}]})");
    folders.writeResource("Bekora/moveconfigs", R"({"moveconfigs": [
        {"id": "runner", "spd": [0, 600], "tm": 1},
        {"id": "delayed", "spd": [0, 100], "tm": 1, "acceld": 1, "accel": [0, 2.5]},
        {"id": "direct", "spd": [0, 100], "tm": 1, "accel": [0, 2.5]},
        {"id": "track", "spd": [0, 200], "spdmin": [0, 0], "spdmax": [0, 400], "tm": 1}]})");
    // No obstacles, and one theme for the scene's track: a test that runs them writes its own.
    folders.writeResource("Bekora/obstacles", R"({"obstacles": []})");
    folders.writeResource("Bekora/gamethemes", R"({"gamethemes": [{"id": "t1", "moveid": "track", "o": [],
        "sections": [{"tex": "Tracks/desert_1.png"}, {"tex": "Tracks/desert_2.png"}, {"tex": "Tracks/desert_3.png"}]}]})");
    for (const char* file : {"Bekora/Tracks/desert_1.png", "Bekora/Tracks/desert_2.png", "Bekora/Tracks/desert_3.png",
                             "Quenbrook/Avatar/IGC-001.json", "Quenbrook/Avatar/IGC-002.json", "Bekora/Obstacles/Roller.json"})
      Ship(folders, file);
  }

inline void RunnerWorld::WriteShippedObstacles(const vintor::testing::AppFolders& folders) {
  for (const char* file : {"Bekora/obstacles.json", "Bekora/gamethemes.json"}) Ship(folders, file);
  for (const char* theme : {"desert", "snow", "road"})
    for (int i = 1; i <= 3; ++i) Ship(folders, std::string("Bekora/Tracks/") + theme + "_" + std::to_string(i) + ".png");
  // The shipped move configs and the test avatars' own.
  std::ifstream shipped(engine::shippedResources() / "Bekora/moveconfigs.json");
  std::string text(std::istreambuf_iterator<char>(shipped), {});
  text.insert(text.rfind(']'), R"(, {"id": "delayed", "spd": [0, 100], "tm": 1, "acceld": 1, "accel": [0, 2.5]},
      {"id": "direct", "spd": [0, 100], "tm": 1, "accel": [0, 2.5]})");
  folders.writeResource("Bekora/moveconfigs", text);
}

}  // namespace jollivo::bekora::testing

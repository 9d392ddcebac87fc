#pragma once
// The headless match: the game's scene built by code on a ring of the test's size, a level
// catalogue of the test's own in the data folder, the game's shipped runners, the shell's
// clips as short silent files, virtual time and one seeded random source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/tests/foundation_support.h"
#include "framework/tests/AppFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/testing/Driver.h"
#include "framework/LocalStorage.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/GameManager.h"
#include "games/mini/scurrier/LevelValues.h"
#include "games/mini/scurrier/ScurrierBot.h"
#include "games/mini/scurrier/ScurrierJump.h"
#include "games/mini/scurrier/ScurrierScene.h"

namespace jollivo::scurrier::testing {

inline constexpr double kFrame = 1.0 / 60;

// Five levels, ids 0 to 4, all with the same pattern.
inline std::string levelsOf(const std::string& pattern) {
  std::string doc = R"({"LevelValues": [)";
  for (int id = 0; id < 5; ++id)
    doc += std::string(id ? "," : "") + R"({"Id": )" + std::to_string(id) + R"(, "Speed": 1, "Pattern": ")" + pattern +
           R"("})";
  return doc + "]}";
}

inline constexpr common::JVGamePlayMode kVsPlayer = common::JVGamePlayMode::ePlayerVsPlayer;
inline constexpr common::JVGamePlayMode kVsBot = common::JVGamePlayMode::ePlayerVsBot;

using TapCounts = std::vector<std::pair<std::string, int32_t>>;

// One end of the game as the hub passed it on, with the analytics values in their order.
// The game's shipped resources (its levels and its runners) in a test's resources folder.
inline void ShipGameResources(const vintor::testing::AppFolders& folders) {
  std::filesystem::create_directories(folders.resources);
  std::filesystem::copy(std::filesystem::path(JOLLIVO_RESOURCES) / "ScurrierRun", folders.resources / "ScurrierRun",
                        std::filesystem::copy_options::recursive);
}

struct MatchEnd {
  bool won = false, tie = false;
  TapCounts counts;
};

class ScurrierTest : public ::testing::Test {
 protected:
  ScurrierTest() {
    ShipGameResources(folders);
    folders.writeResource("Jollivo/Config/sounds_config",
                          R"({"correctSound": "correct", "wrongClip": "wrong", "scurrierBiteClip": "bite"})");
    for (const char* clip : {"correct", "wrong", "bite"})
      folders.write(folders.resources / common::JVSoundManager::kSoundsFolder / (std::string(clip) + ".wav"),
                    engine::testing::wav(0.2));
    engine::Application::setScreenSize(1080, 1920);
    LevelValuesManager::Instance()->Clear();
    engine::Random::seed(6011);
    engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
      if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
  }
  ~ScurrierTest() override {
    engine::setLogSink(nullptr);
    LevelValuesManager::Instance()->Clear();
  }

  // The data folder's copy of the catalogue, which wins over the shipped one.
  void writeLevels(const std::string& document) {
    LevelValuesManager::Instance()->Clear();  // the next Instance() reads the new copy
    errors.clear();
    folders.writeData("ScurrierRun/LevelValues", document);
  }

  // The scene on its first frame: the ring is built and the game waits for its start.
  // The test plays the shell's part through the hub.
  void build(int arcs) {
    BuildScurrierScene(arcs, /*withShell=*/false);
    engine.runFrames(1, kFrame);
    game = GameManager::instance;
    ASSERT_TRUE(game);
    ended.Add(common::GamesCommonEventHandler::Instance().EndTheGameEvent,
              [this](bool won, bool tie, const common::GameAnalyticsData& data) {
                TapCounts counts;
                for (const auto& [key, value] : *data) counts.emplace_back(key, int32_t(value.asInteger()));
                ends.push_back({won, tie, counts});
              });
  }

  ArcScript& arc(int i) { return game->ArcAt(i); }
  int colourOf(int i) { return static_cast<int>(arc(i).MyArcColor); }
  // The colour of the player's next arc.
  int right(int player) {
    const int counter = player == 1 ? game->ListCounter_Player1 : game->ListCounter_Player2;
    return colourOf(counter % game->ArcCount());
  }
  int wrong(int player) { return (right(player) + 1) % 3; }
  ScurrierJump& button(int player, int colour) { return *game->Row(player)[colour]; }
  bool interactable(int player, int colour) {
    return button(player, colour).getComponent<engine::ui::Button>()->isEnabled();
  }
  // A real tap on the button: a pointer down and up on it through the UI camera.
  void tap(int player, int colour) { ui.click(engine::Handle<engine::GameObject>(&button(player, colour).gameObject())); }
  engine::Handle<ArcScript> runnerArc(int player) {
    return (player == 1 ? game->Player_1Ball : game->Player_2Ball)->getComponentInParent<ArcScript>();
  }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::ui::testing::Driver ui{engine};
  engine::Handle<GameManager> game;
  std::vector<MatchEnd> ends;
  common::HubSubscription<bool, bool, const common::GameAnalyticsData&> ended;
  std::vector<std::string> errors;
};

}  // namespace jollivo::scurrier::testing

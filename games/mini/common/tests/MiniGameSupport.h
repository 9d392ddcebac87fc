#pragma once
// What every mini-game's headless match shares: virtual time, the game's shipped resources in
// the test's resources folder, the shell's clips as short silent files, a configuration of the
// test's own, one seeded random source, errors caught from the log, and each end of the game
// as the hub passed it on. The test plays the shell's part through the hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/testing/Driver.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/common/JVSoundManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::common::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr JVGamePlayMode kVsPlayer = JVGamePlayMode::ePlayerVsPlayer;
inline constexpr JVGamePlayMode kVsBot = JVGamePlayMode::ePlayerVsBot;

using TapCounts = std::vector<std::pair<std::string, int32_t>>;

// One end of the game as the hub passed it on, with the analytics values in their order.
struct MatchEnd {
  bool won = false, tie = false;
  TapCounts counts;
};

// The game's shipped folder among the resources, copied into a test's resources folder.
inline void ShipGameResources(const vintor::testing::AppFolders& folders, const std::string& folder) {
  std::filesystem::create_directories(folders.resources);
  std::filesystem::copy(engine::shippedResources() / folder, folders.resources / folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The shell's sound configuration and the clips it names, each a short silent file.
inline void WriteShellClips(const vintor::testing::AppFolders& folders, const std::string& config) {
  folders.writeResource("Jollivo/Config/sounds_config", config);
  const vintor::JsonValue sounds = vintor::ParseJson(config);
  for (const auto& [entry, clip] : *sounds.object())
    folders.write(folders.resources / JVSoundManager::kSoundsFolder / (std::string(clip.asString()) + ".wav"),
                  engine::testing::wav(0.2));
}

// What tells one game's headless match from another's.
struct Headless {
  const char* sounds;               // the shell's sound configuration
  const char* resources = nullptr;  // the game's shipped folder among the resources, copied in
  const char* config = nullptr;     // the resource its configuration is read from
  int width = 720, height = 1280;   // the screen
  uint64_t seed = 0;                // of the random source
};

// The tutorial steps a game logs, each as "<step> <name> v<version>", with the product each
// went under and how many came with parameters; the run's tracker while it lives.
struct LoggedSteps : quenbrook::GameAnalyticsEventTracker {
  LoggedSteps() { SetInstance(this); }
  ~LoggedSteps() override { SetInstance(nullptr); }
  LoggedSteps(const LoggedSteps&) = delete;
  LoggedSteps& operator=(const LoggedSteps&) = delete;

  void LogFTUE(const std::string& product, int step, const std::string& name, float version,
               const vintor::JsonObjectPtr& parameters) override {
    std::ostringstream entry;
    entry << step << ' ' << name << " v" << version;
    logged.push_back(entry.str());
    products.push_back(product);
    if (parameters) ++withParameters;
  }

  std::vector<std::string> logged, products;
  int withParameters = 0;
};

template <class Game>
class MiniGameTest : public ::testing::Test {
 protected:
  explicit MiniGameTest(const Headless& headless) : config_(headless.config ? headless.config : "") {
    engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
      if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    if (headless.resources) ShipGameResources(folders, headless.resources);
    WriteShellClips(folders, headless.sounds);
    engine::Application::setScreenSize(headless.width, headless.height);
    engine::Random::seed(headless.seed);
  }
  ~MiniGameTest() override { engine::setLogSink(nullptr); }

  // The test's own configuration of the game (its resource's path may be written with
  // backslashes, as the game names it).
  void writeConfig(const std::string& document) {
    ASSERT_FALSE(config_.empty()) << "the game reads no configuration of its own";
    std::string path = config_;
    std::replace(path.begin(), path.end(), '\\', '/');
    folders.writeResource(path, document);
  }
  // The match the shell starts, through the hub.
  void start(JVGamePlayMode mode = kVsPlayer) { GamesCommonEventHandler::Instance().TriggerStartTheGameEvent(mode); }
  // The count of matches played on this device, as the running game's product store keeps it.
  void played(int count) {
    vintor::LocalStorage::GetLocalStorage(quenbrook::GameLoader::GameName())->SetInt(kPlayCountKey, count);
  }

  // The first frame of the scene just built: the game's instance is taken and its ends heard.
  void firstFrame() {
    engine.runFrames(1, kFrame);
    game = Game::instance;
    ASSERT_TRUE(game);
    ended.Add(GamesCommonEventHandler::Instance().EndTheGameEvent,
              [this](bool won, bool tie, const GameAnalyticsData& data) {
                TapCounts counts;
                for (const auto& [key, value] : *data) counts.emplace_back(key, int32_t(value.asInteger()));
                ends.push_back({won, tie, counts});
              });
  }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::ui::testing::Driver ui{engine};
  engine::Handle<Game> game;
  std::vector<MatchEnd> ends;
  HubSubscription<bool, bool, const GameAnalyticsData&> ended;
  std::vector<std::string> errors;

 private:
  std::string config_;
};

}  // namespace jollivo::common::testing

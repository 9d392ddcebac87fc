#pragma once
// What every mini-game's headless match shares: virtual time, the game's shipped resources in
// the test's resources folder, the shell's clips as short silent files, errors caught from the
// log, and each end of the game as the hub passed it on. The test plays the shell's part
// through the hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/testing/Driver.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/common/JVSoundManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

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
  std::filesystem::copy(std::filesystem::path(JOLLIVO_RESOURCES) / folder, folders.resources / folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The shell's sound configuration and its clips, each a short silent file.
inline void WriteShellClips(const vintor::testing::AppFolders& folders, const std::string& config,
                            std::initializer_list<const char*> clips) {
  folders.writeResource("Jollivo/Config/sounds_config", config);
  for (const char* clip : clips)
    folders.write(folders.resources / JVSoundManager::kSoundsFolder / (std::string(clip) + ".wav"),
                  engine::testing::wav(0.2));
}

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
  MiniGameTest() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
      if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
  }
  ~MiniGameTest() override { engine::setLogSink(nullptr); }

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
};

}  // namespace jollivo::common::testing

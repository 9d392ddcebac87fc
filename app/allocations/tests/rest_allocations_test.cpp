// The shipped screens at rest, wired as the binary wires them over the shipped resources (no
// backend: its calls fail) and shown in a window (SDL's offscreen driver): once settled, a
// frame allocates nothing, the window's display, the engine's stages and every behaviour of
// the screen included.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Wiring.h"
#include "app/tests/ShippedRun.h"
#include "base/ui/ScreenType.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/testing/OffscreenWindow.h"
#include "engine/tests/foundation_support.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"
#include "shell/screens/ScreenManager.h"
#include "ui/startup/SplashScript.h"

namespace app {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;  // the shipped run's screen
constexpr double kFrame = 1.0 / 60;

class RestAllocations : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    wiring_.emplace(testing::ShippedRun(folder_).settings);
    window_.emplace(engine_, kWidth, kHeight);
  }
  void TearDown() override {
    window_.reset();
    wiring_.reset();
    engine::setLogSink(nullptr);
  }
  void run(double seconds) { engine_.runFor(seconds, kFrame); }

  // Allocations of `frames` frames, after as many to settle what the screen keeps.
  long allocationsOver(int frames) {
    engine_.runFrames(frames, kFrame);
    engine::ui::testing::AllocationCount count;
    engine_.runFrames(frames, kFrame);
    return count.made();
  }

  engine::Engine engine_{engine::Engine::Mode::Test};
  engine::testing::TempFolder folder_;
  std::optional<Wiring> wiring_;
  std::optional<engine::render::testing::OffscreenWindow> window_;
};

TEST_F(RestAllocations, HomeAtRestAllocatesNothingAFrame) {
  engine::SceneManager::loadScene(quenbrook::startup::kMainSceneName);
  run(1);
  quenbrook::ScreenManager::Instance().ShowScreen(quenbrook::ScreenType::Home, false, {}, true, false);
  run(3);
  EXPECT_EQ(allocationsOver(60), 0) << "over 60 frames";
}

TEST_F(RestAllocations, AMiniGamesStartAtRestAllocatesNothingAFrame) {
  engine::SceneManager::loadScene("Twinpeek_Game");
  run(3);
  EXPECT_EQ(allocationsOver(60), 0) << "over 60 frames";
}

}  // namespace
}  // namespace app

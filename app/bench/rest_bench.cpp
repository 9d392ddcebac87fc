// The allocations a frame of the shipped app's screens makes at rest, wired as the binary
// wires them over the shipped resources (no backend: its calls fail), shown in a window (SDL's
// offscreen driver) at 1080 x 1920: home, a mini-game's start (Twinpeek) and Pennyvault's board
// (canvas images). `allocations_frame` counts the main thread's allocations (this program's
// operator new counts), `built` the frames that built the draw list; each iteration is 60
// frames. They report; they gate nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "app/Wiring.h"
#include "app/tests/ShippedRun.h"
#include "base/ui/ScreenType.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"
#include "shell/screens/ScreenManager.h"
#include "ui/startup/SplashScript.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;

void restingFrames(benchmark::State& state, void (*show)(engine::Engine&)) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});  // the log would swamp the report
  {
    engine::Engine engine{engine::Engine::Mode::Test};
    engine::testing::TempFolder folder;
    std::optional<Wiring> wiring;
    wiring.emplace(testing::ShippedRun(folder).settings);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::render::Renderer window(engine::render::Renderer::Mode::Window, 1080, 1920, 270, 480);
    std::optional<engine::render::Display> display(std::in_place, engine, window);
    show(engine);
    engine.runFor(1, kFrame);
    long made = 0;
    const int builtBefore = display->listsBuilt();
    for (auto _ : state) {
      engine::ui::testing::AllocationCount count;
      engine.runFrames(60, kFrame);
      made += count.made();
    }
    const double frames = double(state.iterations()) * 60;
    state.counters["allocations_frame"] = double(made) / frames;
    state.counters["built"] = display->listsBuilt() - builtBefore;
    display.reset();
    wiring.reset();
  }
  engine::setLogSink(nullptr);
}

void HomeAtRest(benchmark::State& state) {
  restingFrames(state, [](engine::Engine& engine) {
    engine::SceneManager::loadScene(quenbrook::startup::kMainSceneName);
    engine.runFor(1, kFrame);
    quenbrook::ScreenManager::Instance().ShowScreen(quenbrook::ScreenType::Home, false, {}, true, false);
    engine.runFor(3, kFrame);
  });
}
BENCHMARK(HomeAtRest)->Unit(benchmark::kMillisecond);

void MiniGameStartAtRest(benchmark::State& state) {
  restingFrames(state, [](engine::Engine& engine) {
    engine::SceneManager::loadScene("Twinpeek_Game");
    engine.runFor(3, kFrame);
  });
}
BENCHMARK(MiniGameStartAtRest)->Unit(benchmark::kMillisecond);

void CanvasGameAtRest(benchmark::State& state) {
  restingFrames(state, [](engine::Engine& engine) {
    engine::SceneManager::loadScene("JV_Pennyvault");
    engine.runFor(3, kFrame);
  });
}
BENCHMARK(CanvasGameAtRest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app

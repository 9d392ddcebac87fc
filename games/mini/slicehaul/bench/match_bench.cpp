// One whole 60-s Slicehaul match against the bot at 60 fps (3,600 frames of the game's scene
// with its plates' triggers, the worms' skeletons, the boxes' animators and the tweens),
// against 3,600 frames of an empty scene in the same run; "ratio" is the first over the second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/slicehaul/SHGamePlayController.h"
#include "games/mini/slicehaul/SlicehaulScene.h"

namespace jollivo::slicehaul {
namespace {

constexpr int kFrames = 60 * 60;
constexpr double kFrame = 1.0 / 60;

// The shipped worms; a document whose target no side reaches, so the match lasts its minute,
// and a quick bot.
void Resources(const vintor::testing::AppFolders& folders) {
  std::filesystem::create_directories(folders.resources);
  std::filesystem::copy(engine::shippedResources() / "Slicehaul", folders.resources / "Slicehaul",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  folders.writeResource("Slicehaul/Config/slicehaul_config",
                        R"({"session_tm": 60, "num_slice": 4, "target_score": 0,
                            "worm_data": [{"worm_id": "w_0", "dam_cnt": 1, "prob": 60}, {"worm_id": "w_1", "dam_cnt": 2, "prob": 40}],
                            "worm_spawn": [{"min_in": 3, "max_in": 5}, {"min_in": 8, "max_in": 10}, {"min_in": 14, "max_in": 16},
                                           {"min_in": 20, "max_in": 24}, {"min_in": 28, "max_in": 32}],
                            "bot_details": {"esy_bt": {"min_del": 0.4, "max_del": 0.8}, "med_bt": {"min_del": 0.4, "max_del": 0.8},
                                            "hrd_bt": {"min_del": 0.4, "max_del": 0.8}}})");
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void WholeBotMatch(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  vintor::testing::AppFolders folders;
  Resources(folders);
  Clock::duration match{}, empty{};
  for (auto _ : state) {
    {
      engine::Engine engine(engine::Engine::Mode::Test);
      engine::Random::seed(66);
      BuildSlicehaulScene(/*withShell=*/false);
      engine.step(kFrame);
      common::GamesCommonEventHandler::Instance().TriggerStartTheGameEvent(common::JVGamePlayMode::ePlayerVsBot);
      const auto begin = Clock::now();
      for (int i = 0; i < kFrames; ++i) engine.step(kFrame);
      match += Clock::now() - begin;
    }
    {
      engine::Engine engine(engine::Engine::Mode::Test);
      engine::GameObject::create("Empty");
      engine.step(kFrame);
      const auto begin = Clock::now();
      for (int i = 0; i < kFrames; ++i) engine.step(kFrame);
      empty += Clock::now() - begin;
    }
  }
  const double n = double(state.iterations());
  state.counters["ms_per_match"] = Seconds(match) * 1000 / n;
  state.counters["bare_ms_per_3600_frames"] = Seconds(empty) * 1000 / n;
  state.counters["ratio"] = Seconds(match) / Seconds(empty);
}
BENCHMARK(WholeBotMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jollivo::slicehaul

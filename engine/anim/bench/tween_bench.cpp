// One frame of 10,000 running move tweens, per tween, against a bare loop that eases and lerps
// the same 10,000 positions with the same curve and writes them to the same transforms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Actions.h"

namespace engine::anim {
namespace {

constexpr int kCount = 10'000;
constexpr float kLong = 1e9f;  // the tweens never end while the benchmark runs

std::vector<Transform*> makeObjects() {
  std::vector<Transform*> transforms;
  for (int i = 0; i < kCount; ++i) transforms.push_back(&GameObject::create("Mover")->transform());
  return transforms;
}

void FrameOf10000MoveTweens(benchmark::State& state) {
  Engine engine(Engine::Mode::Test);
  for (Transform* t : makeObjects()) moveLocal(*t, {100, 50, 0}, kLong);
  engine.step();  // every tween started
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine.step(1.0 / 60);
    spent += std::chrono::steady_clock::now() - begin;
  }
  state.counters["ns_per_tween"] = double(spent.count()) / double(state.iterations()) / kCount;
}
BENCHMARK(FrameOf10000MoveTweens)->Unit(benchmark::kMicrosecond);

void BareLerpOf10000Positions(benchmark::State& state) {
  Engine engine(Engine::Mode::Test);
  const std::vector<Transform*> transforms = makeObjects();
  const std::vector<Vector3> from(kCount, Vector3::zero()), to(kCount, Vector3{100, 50, 0});
  std::vector<double> elapsed(kCount, 0), duration(kCount, kLong);  // each value keeps its own clock
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
      elapsed[i] += 1.0 / 60;
      const float e = ease::apply(ease::kDefaultCurve, float(elapsed[i] / duration[i]));
      transforms[i]->setLocalPosition(from[i] + (to[i] - from[i]) * e);
    }
    benchmark::ClobberMemory();
    spent += std::chrono::steady_clock::now() - begin;
  }
  state.counters["ns_per_tween"] = double(spent.count()) / double(state.iterations()) / kCount;
}
BENCHMARK(BareLerpOf10000Positions)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::anim

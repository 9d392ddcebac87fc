// The cost of a frame: with 10,000 active behaviours that update, and with 10,000 live
// routines that each wait a frame. Reported per behaviour and per routine.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Behaviour.h"
#include "engine/Engine.h"

namespace engine {
namespace {

constexpr int kCount = 10'000;

struct Ticker : Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Owner : Behaviour {};

Routine everyFrame(int* steps) {
  for (;;) {
    ++*steps;
    co_await nextFrame();
  }
}

// Times the frames themselves, so the per-item figure leaves out the set-up.
template <class Setup>
void runFrames(benchmark::State& state, Setup setup, const char* counter) {
  Engine engine(Engine::Mode::Test);
  setup();
  engine.step();  // everything started
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    engine.step(1.0 / 60);
    spent += std::chrono::steady_clock::now() - begin;
  }
  state.counters[counter] = double(spent.count()) / double(state.iterations()) / kCount;
}

void FrameWithBehaviours(benchmark::State& state) {
  runFrames(
      state,
      [] {
        for (int i = 0; i < kCount; ++i) GameObject::create("Ticker")->addComponent<Ticker>();
      },
      "ns_per_behaviour");
}
BENCHMARK(FrameWithBehaviours)->Unit(benchmark::kMicrosecond);

void FrameWithRoutines(benchmark::State& state) {
  static int steps = 0;
  runFrames(
      state,
      [] {
        Handle<Owner> owner = GameObject::create("Owner")->addComponent<Owner>();
        for (int i = 0; i < kCount; ++i) owner->startRoutine(everyFrame(&steps));
      },
      "ns_per_routine");
}
BENCHMARK(FrameWithRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

// The cost of a frame with 1,000 live jobs that each wait a frame, in µs per frame, beside
// the same frame with 1,000 bare routines on one behaviour: what the job's own step (flags,
// forwarding the wait) adds to the engine's routine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/Job.h"

namespace vintor {
namespace {

constexpr int kCount = 1'000;

engine::Routine everyFrame(int* steps) {
  for (;;) {
    ++*steps;
    co_await engine::nextFrame();
  }
}

struct Owner : engine::Behaviour {};

// Times the frames themselves, so the figure leaves out the set-up.
template <class Setup>
void runFrames(benchmark::State& state, Setup setup) {
  engine::Engine engine(engine::Engine::Mode::Test);
  int steps = 0;
  [[maybe_unused]] auto keep = setup(&steps);  // the jobs or their owner live through the frames
  engine.step();  // every first step done
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    engine.step(1.0 / 60);
    spent += std::chrono::steady_clock::now() - begin;
  }
  if (steps < kCount * int(state.iterations())) state.SkipWithError("not every routine stepped each frame");
  state.counters["us_per_frame"] = double(spent.count()) / 1e3 / double(state.iterations());
}

void FrameWithJobs(benchmark::State& state) {
  runFrames(state, [](int* steps) {
    std::vector<std::shared_ptr<Job>> jobs;
    for (int i = 0; i < kCount; ++i) jobs.push_back(Job::Create(everyFrame(steps)));
    return jobs;
  });
}
BENCHMARK(FrameWithJobs)->Unit(benchmark::kMicrosecond);

void FrameWithBareRoutines(benchmark::State& state) {
  runFrames(state, [](int* steps) {
    engine::Handle<Owner> owner = engine::GameObject::create("Owner")->addComponent<Owner>();
    for (int i = 0; i < kCount; ++i) owner->startRoutine(everyFrame(steps));
    return owner;
  });
}
BENCHMARK(FrameWithBareRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vintor

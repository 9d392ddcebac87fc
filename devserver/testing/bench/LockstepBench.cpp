// What lockstep costs: a frame of two idle players stepped in lockstep (each step, then the
// settle of every process and stand-in, then the stand-ins' clock), beside a frame of one
// player stepping alone through the same channel. Both run 600 frames an iteration, after
// start-up has gone quiet; time per frame is the iteration's time over 600.
#include <benchmark/benchmark.h>

#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

constexpr int kFrames = 600;

// Start-up's calls answered and its time-outs run out, so the frames measured are idle.
void quieten(Party& party) { party.stepAll(Party::kFramesPerSecond * 5); }

void LockstepTwoIdlePlayers(benchmark::State& state) {
  Party party(1, {.players = 2});
  quieten(party);
  for (auto _ : state) party.stepAll(kFrames);
  state.counters["per_frame"] =
      benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void OnePlayerStepsAlone(benchmark::State& state) {
  Party party(1, {.players = 1});
  quieten(party);
  const std::string step = R"({"cmd":"step","n":1})";
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i) party.player(0).command(step);
  state.counters["per_frame"] =
      benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(LockstepTwoIdlePlayers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OnePlayerStepsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace devserver::testing

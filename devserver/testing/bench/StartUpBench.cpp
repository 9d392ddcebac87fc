// What a start costs the app's process: the CPU time of all its threads and its peak resident
// memory from its start to home ("main: home" logged), read from /proc the moment home shows.
// Two starts: a returning player's (signed up on the same data folder in an earlier run, so
// the app goes home at once) and a new player's, up to the first onboarding card. Each
// iteration starts one process; the stand-ins are made once, outside the timing.
#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

// Every thread's time on a CPU so far, in ms (schedstat's first field is in ns).
double cpuMillis(pid_t pid) {
  double total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream stat(task.path() / "schedstat");
    double nanos = 0;
    if (stat >> nanos) total += nanos / 1e6;
  }
  return total;
}

// The process's peak resident memory so far, in MiB.
double peakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      double kib = 0;
      fields >> kib;
      return kib / 1024;
    }
  }
  return 0;
}

// Each iteration starts the player's process again on its data folder and reads it the
// moment `marker` is logged.
void measureStarts(benchmark::State& state, Party& party, const std::string& marker) {
  double cpu = 0, peak = 0;
  for (auto _ : state) {
    AppProcess& app = party.restart(0);
    app.command(untilLog(marker));
    cpu += cpuMillis(app.pid());
    peak += peakMiB(app.pid());
  }
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
  state.counters["peak_MiB"] = peak / static_cast<double>(state.iterations());
}

void ReturningPlayerToHome(benchmark::State& state) {
  Party party(1, {.players = 1, .prepare = drawDefaultOnboarding});
  signUpByPhone(party, 0, {.digits = "9876543210", .userName = "tia_home", .displayName = "Tia Home"});
  measureStarts(state, party, "main: home");
}

void NewPlayerToFirstCard(benchmark::State& state) {
  Party party(1, {.players = 1, .prepare = drawDefaultOnboarding});
  measureStarts(state, party, "onboarding: card phone");
}

BENCHMARK(ReturningPlayerToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(NewPlayerToFirstCard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace devserver::testing

// Loading the largest shipped catalogue, the game items, through its catalogue (file read,
// parse into the object model, one GameItem per game, the sort by layout position), steady
// and after many reloads, beside parsing its text alone into the object model, and
// simdjson's bare parse of the same text.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SourceTree.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/bench/JsonBaselines.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameLayoutManager.h"

namespace {

namespace fs = std::filesystem;

const std::string& shippedText() {
  static const std::string text = [] {
    engine::ApplicationSettings settings;
    settings.dataPath = fs::temp_directory_path() / "shell-bench-data";
    settings.cachePath = fs::temp_directory_path() / "shell-bench-cache";
    settings.resourcesPath = engine::shippedResources();
    settings.version = "1.34.0";
    engine::Application::configure(settings);
    return vintor::ReadTextFile(settings.resourcesPath / "Quenbrook/jsons/gameitems.json").value();
  }();
  return text;
}

void loadOnce() {
  // Dropped, so that the next use makes and loads a new catalogue, as a sync's refresh does.
  quenbrook::GameItemManager::Instance()->Clear();
  benchmark::DoNotOptimize(quenbrook::GameItemManager::AllGames());
}

// One load in the steady state: the warm-up loads first, so that what a long session's
// reloads leave behind is in the figure.
void LoadGameCatalogue(benchmark::State& state) {
  const std::string& text = shippedText();
  quenbrook::GameLayoutManager::Instance();  // the layout is loaded once per run, not per catalogue load
  for (auto _ : state) loadOnce();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["games"] = static_cast<double>(quenbrook::GameItemManager::AllGames().size());
}

// The mean load of the first 1,000 loads against that of 1,000 loads after 100,000: "drift"
// is the second over the first, 1 when reloads leave nothing behind.
void LoadGameCatalogueDrift(benchmark::State& state) {
  using vintor::bench::Clock;
  quenbrook::GameLayoutManager::Instance();
  auto timeLoads = [](int count) {
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) loadOnce();
    return vintor::bench::Micros(Clock::now() - start, count);
  };
  for (auto _ : state) {
    double first = timeLoads(1000);
    for (int i = 1000; i < 100000; ++i) loadOnce();
    double later = timeLoads(1000);
    state.counters["first_1000_us"] = first;
    state.counters["after_100000_us"] = later;
    state.counters["drift"] = later / first;
  }
}

void ModelLoad(benchmark::State& state) { vintor::bench::ModelLoadAgainstBareParse(state, shippedText()); }

void SimdjsonBareParse(benchmark::State& state) { vintor::bench::SimdjsonBareParse(state, shippedText()); }

BENCHMARK(LoadGameCatalogue)->MinWarmUpTime(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadGameCatalogueDrift)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ModelLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(SimdjsonBareParse)->Unit(benchmark::kMicrosecond);

}  // namespace

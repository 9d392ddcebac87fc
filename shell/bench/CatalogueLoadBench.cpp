// Loading the largest shipped catalogue, the game items, through its catalogue (file read,
// parse into the object model, one GameItem per game, the sort by layout position) beside
// parsing its text alone into the object model, and simdjson's bare parse of the same text.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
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
    settings.resourcesPath = JOLLIVO_SOURCE_DIR "/resources";
    settings.version = "1.34.0";
    engine::Application::configure(settings);
    return vintor::ReadTextFile(settings.resourcesPath / "Quenbrook/jsons/gameitems.json").value();
  }();
  return text;
}

void LoadGameCatalogue(benchmark::State& state) {
  const std::string& text = shippedText();
  quenbrook::GameLayoutManager::Instance();  // the layout is loaded once per run, not per catalogue load
  for (auto _ : state) {
    // Dropped, so that the next use makes and loads a new catalogue, as a sync's refresh does.
    quenbrook::GameItemManager::Instance()->Clear();
    benchmark::DoNotOptimize(quenbrook::GameItemManager::AllGames());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["games"] = static_cast<double>(quenbrook::GameItemManager::AllGames().size());
}

void ParseTextIntoModel(benchmark::State& state) { vintor::bench::ParseIntoModel(state, shippedText()); }

void SimdjsonBareParse(benchmark::State& state) { vintor::bench::SimdjsonBareParse(state, shippedText()); }

BENCHMARK(LoadGameCatalogue)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseTextIntoModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(SimdjsonBareParse)->Unit(benchmark::kMicrosecond);

}  // namespace

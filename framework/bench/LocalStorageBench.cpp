// The cost of one change to the device store as it grows: every change rewrites the whole
// file (serialise, scramble, write a temporary file, flush it to the disk, rename).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/Application.h"
#include "framework/JSONLocalStorage.h"
#include "framework/ROTSecuredLocalStorage.h"
#include "framework/UtilHash.h"

namespace {

namespace fs = std::filesystem;

void StoreSet(benchmark::State& state) {
  const auto keys = static_cast<int>(state.range(0));
  std::random_device entropy;
  fs::path root = fs::temp_directory_path() / ("framework-bench-" + std::to_string(entropy()));
  engine::ApplicationSettings settings;
  settings.dataPath = root / "data";
  settings.cachePath = root / "cache";
  engine::Application::configure(settings);

  // Filled through the file, as a store of that size is found at start-up.
  std::string text = "{";
  for (int i = 0; i < keys; ++i) {
    if (i > 0) text += ',';
    text += "\"key_" + std::to_string(i) + "\":\"value number " + std::to_string(i) + "\"";
  }
  text += "}";
  fs::create_directories(settings.dataPath / "Quenbrook");
  std::ofstream(settings.dataPath / "Quenbrook" / vintor::JSONLocalStorage::FILENAME) << vintor::Util::ROT47Str(text);

  auto store = vintor::ROTSecuredLocalStorage::Open("Quenbrook");
  if (!store->HasKey("key_0")) state.SkipWithError("store did not load");
  std::int32_t value = 0;
  for (auto _ : state) store->SetInt("counter", ++value);
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(store->FilePath()));

  store.reset();
  engine::Application::reset();
  fs::remove_all(root);
}

BENCHMARK(StoreSet)->Arg(10)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

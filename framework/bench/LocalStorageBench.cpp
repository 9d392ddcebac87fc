// The cost of one change to the device store as it grows: every change rewrites the whole
// file (serialise, scramble, write a temporary file, flush it to the disk, rename). Two kinds
// of change: one key set again and again, and new keys one after another, the second beside
// the bare save of the same document (its compact text, scrambled, written the same way), so
// that "ratio" says what a change costs beyond that save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/Application.h"
#include "framework/FileText.h"
#include "framework/JSONLocalStorage.h"
#include "framework/JsonText.h"
#include "framework/ROTSecuredLocalStorage.h"
#include "framework/UtilHash.h"

namespace {

namespace fs = std::filesystem;

// A store of `keys` entries, as one of that size is found at start-up, in a folder of its own
// that goes with it.
struct FilledStore {
  fs::path root;
  std::shared_ptr<vintor::ROTSecuredLocalStorage> store;

  explicit FilledStore(int keys) {
    std::random_device entropy;
    root = fs::temp_directory_path() / ("framework-bench-" + std::to_string(entropy()));
    engine::ApplicationSettings settings;
    settings.dataPath = root / "data";
    settings.cachePath = root / "cache";
    engine::Application::configure(settings);
    // Filled through the file.
    std::string text = "{";
    for (int i = 0; i < keys; ++i) {
      if (i > 0) text += ',';
      text += "\"key_" + std::to_string(i) + "\":\"value number " + std::to_string(i) + "\"";
    }
    text += "}";
    fs::create_directories(settings.dataPath / "Quenbrook");
    std::ofstream(settings.dataPath / "Quenbrook" / vintor::JSONLocalStorage::FILENAME) << vintor::Util::ROT47Str(text);
    store = vintor::ROTSecuredLocalStorage::Open("Quenbrook");
  }
  ~FilledStore() {
    store.reset();
    engine::Application::reset();
    fs::remove_all(root);
  }
};

void StoreSet(benchmark::State& state) {
  FilledStore filled(static_cast<int>(state.range(0)));
  auto& store = filled.store;
  if (!store->HasKey("key_0")) state.SkipWithError("store did not load");
  std::int32_t value = 0;
  for (auto _ : state) store->SetInt("counter", ++value);
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(store->FilePath()));
}

BENCHMARK(StoreSet)->Arg(10)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Per iteration: a new key added (timed, CPU and wall), then, untimed, the bare save of the
// store's document as it now stands, and the new key taken out again so the store stays at
// its size.
void StoreNewKey(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  FilledStore filled(static_cast<int>(state.range(0)));
  auto& store = filled.store;
  if (!store->HasKey("key_0")) state.SkipWithError("store did not load");
  const fs::path bareFile = filled.root / "bare";
  Clock::duration bare{};
  int next = 0;
  for (auto _ : state) {
    const std::string key = "new_" + std::to_string(next++);
    store->SetInt(key, next);
    state.PauseTiming();
    const auto begin = Clock::now();
    vintor::WriteTextFileAtomically(bareFile,
                                    vintor::Util::ROT47Str(vintor::WriteJson(store->GetSerializedData(),
                                                                             vintor::ControlChars::Escaped)));
    bare += Clock::now() - begin;
    store->DeleteKey(key);
    state.ResumeTiming();
  }
  state.counters["bare_save_us"] =
      std::chrono::duration<double, std::micro>(bare).count() / static_cast<double>(state.iterations());
}

BENCHMARK(StoreNewKey)->Arg(10)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

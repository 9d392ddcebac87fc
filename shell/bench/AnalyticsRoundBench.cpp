// The analytics of one mini-game round (round start, round end, three screen opens) with the
// shipped event configuration, four recording providers and real stores in a temp folder,
// beside the same number of bare store writes as the round's counters make, interleaved in
// one run. Every counter set rewrites its store on the main thread, so "ratio" (round over
// bare writes) says how much the fan-out adds on top of the writes themselves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SourceTree.h"
#include "framework/FileText.h"
#include "framework/LocalStorage.h"
#include "framework/bench/JsonBaselines.h"
#include "sdk/analytics/RecordingAnalyticsService.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "sdk/social/RecordingSocialLogin.h"
#include "shell/analytics/AnalyticsSDKs.h"
#include "shell/analytics/EventParameterMapping.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/social/FBManager.h"

namespace {

namespace fs = std::filesystem;
using quenbrook::GameAnalyticsEventTracker;

// The counter sets of one round: the game's and the platform's two round counters, and the
// last game played.
constexpr int kWritesPerRound = 5;

void configure() {
  engine::ApplicationSettings settings;
  settings.dataPath = fs::temp_directory_path() / "shell-bench-analytics";
  fs::remove_all(settings.dataPath);
  settings.cachePath = fs::temp_directory_path() / "shell-bench-analytics-cache";
  settings.resourcesPath = engine::shippedResources();
  settings.version = "1.34.0";
  engine::Application::configure(settings);
  vintor::LocalStorage::Configure({});
  // Every provider active, Flurry included.
  fs::create_directories(settings.dataPath / "Quenbrook/jsons");
  vintor::WriteTextFileAtomically(settings.dataPath / "Quenbrook/jsons/analytics.json",
                                  R"({"analytics":[{"prov":"Amplitude","isact":true},{"prov":"Facebook","isact":true},)"
                                  R"({"prov":"Singular","isact":true},{"prov":"Flurry","isact":true}]})");
}

void AnalyticsOfOneRoundOverBareWrites(benchmark::State& state) {
  using vintor::bench::Clock;
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  // The stores read the engine's clock; the tracker's counters need one running.
  engine::Engine engine{engine::Engine::Mode::Test};
  configure();
  auto social = std::make_shared<sdk::social::RecordingSocialLogin>();
  quenbrook::FBManager::UseSDK(social);
  vintor::analytics::AnalyticsSDKs::Install({.amplitude = std::make_shared<sdk::analytics::RecordingAnalyticsService>("Amplitude"),
                                             .attribution = std::make_shared<sdk::attribution::RecordingAttribution>()});
  const std::string platform = quenbrook::QBConstants::PlatformAppName;
  quenbrook::analytics::GameAnalyticsManager::InitGame(quenbrook::QBConstants::AppCode, platform,
                                                       &quenbrook::EventParameterMapping::GetParameterValue, nullptr);
  auto& tracker = GameAnalyticsEventTracker::Instance();
  GameAnalyticsEventTracker::Round round;
  round.roundId = "r";
  round.roundMode = "solo";
  round.roundStartType = "new";
  round.adultPlayers = round.botPlayers = 1;
  round.roundNum = 2;
  round.result = GameAnalyticsEventTracker::result_won;
  auto bare = vintor::LocalStorage::GetLocalStorage("Bare");

  Clock::duration roundTime{}, writeTime{};
  std::int64_t rounds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    tracker.LogUIOpen(platform, GameAnalyticsEventTracker::screen, "home", "");
    tracker.LogRoundStarted("Slice", round, nullptr);
    tracker.LogUIOpen("Slice", GameAnalyticsEventTracker::screen, GameAnalyticsEventTracker::action_phase, "");
    tracker.LogRoundEnded("Slice", round, nullptr);
    tracker.LogUIOpen("Slice", GameAnalyticsEventTracker::popup, GameAnalyticsEventTracker::round_end, "");
    auto middle = Clock::now();
    for (int i = 0; i < kWritesPerRound; ++i) bare->SetInt("total_rounds", static_cast<std::int32_t>(rounds + i));
    auto end = Clock::now();
    roundTime += middle - start;
    writeTime += end - middle;
    ++rounds;
  }
  if (rounds == 0) return;
  state.counters["round_us"] = vintor::bench::Micros(roundTime, rounds);
  state.counters["writes_us"] = vintor::bench::Micros(writeTime, rounds);
  state.counters["ratio"] = vintor::bench::Micros(roundTime, rounds) / vintor::bench::Micros(writeTime, rounds);
  quenbrook::FBManager::UseSDK(nullptr);
  vintor::analytics::AnalyticsSDKs::Install({});
  engine::setLogSink(nullptr);
}
BENCHMARK(AnalyticsOfOneRoundOverBareWrites)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

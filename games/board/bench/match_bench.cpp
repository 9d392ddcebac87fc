// A four-seat classic match against three bots at 60 fps, the bottom-left seat's dice and
// ringed tokens tapped as soon as they wait (the board, seats and tokens drawn and walking),
// against an empty scene stepped as many frames in the same run; "ratio" is the first over the
// second, and both are given per 1000 frames.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "framework/tests/AppFolders.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMaxFrames = 60 * 60 * 30;

// The end stays here: the bench runs without the backend.
struct Reports : DQ_MatchEndAPI {
  void ReportEnd(const std::map<std::string, std::any>&) override {}
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ClassicMatchOfFourSeats(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  vintor::testing::AppFolders folders;
  Reports reports;
  DQ_MatchEndAPI::SetInstance(&reports);
  Clock::duration match{}, empty{};
  int64_t frames = 0;
  for (auto _ : state) {
    int played = 0;
    {
      engine::Engine engine(engine::Engine::Mode::Test);
      PlayerProfile::ResetStatics();
      PlayerProfile::IsAiMode = true;
      PlayerProfile::iAiCounrt = 3;
      PlayerProfile::iGameMode = PlayerProfile::CLASSIC;
      PlayerProfile::iRotationIndex = 1;
      PlayerProfile::PlayerNameInAiMode = "BluePlayer";
      PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
      engine::Random::seed(110);
      engine::SceneManager::registerScene("DQ_LudoInGame", [] { BuildLudoInGameScene(false); });
      engine::SceneManager::loadScene("DQ_LudoInGame");
      engine.step(kFrame);
      auto controller = LudoInGameScript::Instance();
      const auto begin = Clock::now();
      for (; played < kMaxFrames && !controller->isGameOver; ++played) {
        if (controller->isArrowShown) controller->RollDaiOnTap();
        if (!controller->ringedTokens.empty()) controller->GotuOnTap(controller->ringedTokens.front());
        engine.step(kFrame);
      }
      match += Clock::now() - begin;
    }
    {
      engine::Engine engine(engine::Engine::Mode::Test);
      engine::GameObject::create("Empty");
      engine.step(kFrame);
      const auto begin = Clock::now();
      for (int i = 0; i < played; ++i) engine.step(kFrame);
      empty += Clock::now() - begin;
    }
    frames += played;
  }
  DQ_MatchEndAPI::SetInstance(nullptr);
  PlayerProfile::ResetStatics();
  const double thousands = double(frames) / 1000;
  state.counters["frames_per_match"] = double(frames) / double(state.iterations());
  state.counters["ms_per_1000_frames"] = Seconds(match) * 1000 / thousands;
  state.counters["bare_ms_per_1000_frames"] = Seconds(empty) * 1000 / thousands;
  state.counters["ratio"] = Seconds(match) / Seconds(empty);
}
BENCHMARK(ClassicMatchOfFourSeats)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jollivo::dicequest

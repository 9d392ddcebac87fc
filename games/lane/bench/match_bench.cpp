// The per-frame logic of a two-player match with 40 units (8 a lane, four of each colour face to
// face in the lane's middle, pushing with equal force so they hold): the manager, the five
// lanes' weight measurement, the sides and the units' steps. Each iteration times one frame with
// the lane battle's behaviours on and one with the same objects and those behaviours off, so
// the body step, the widgets and the frame's own work are in both. "logic_us" is the
// difference; "budget_share" is it over the 1 ms the issue allows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/LocalStorage.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_BullScript.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/InGameScene.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"

namespace jollivo::lane {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 45;

struct Match {
  std::filesystem::path data;
  engine::Engine engine{engine::Engine::Mode::Test};
  std::optional<quenbrook::ShellFacade> facade;
  std::vector<engine::Handle<engine::Behaviour>> laneBattle;

  Match() {
    std::random_device entropy;
    data = std::filesystem::temp_directory_path() / ("lane-bench-" + std::to_string(entropy()));
    engine::ApplicationSettings settings;
    settings.dataPath = data / "data";
    settings.cachePath = data / "cache";
    settings.resourcesPath = JOLLIVO_RESOURCES;
    engine::Application::configure(settings);
    engine::Application::setScreenSize(720, 1280);
    vintor::LocalStorage::Configure({});
    facade.emplace(quenbrook::ShellFacadeParts());
    RegisterLaneScenes();
    engine::SceneManager::loadScene(kInGameSceneName);
    auto manager = HC_InGameManager::Instance();
    for (int i = 0; i < 400 && !(manager = HC_InGameManager::Instance(), manager && manager->IsCountdownDone()); ++i)
      engine.step(kFrame);
    manager->iTimerValues = 1'000'000;  // the clock never ends the match here
    const auto card = CardManager::GetCardById("CDID_4");
    for (const auto& lane : manager->PlayerScript->listLanes)
      for (int i = 0; i < 8; ++i) {
        const bool blue = i < 4;
        lane->AddBullInLane(card, blue, LocalTimeOfDayMillis() - 1000);
        const float y = blue ? -3.0f - 5.0f * float(i) : 3.0f + 5.0f * float(i - 4);
        lane->listOfBullInLane.back()->transform().setLocalPosition({0, y, HC_LaneScript::kObjectZ});
      }
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    engine::GameObject::visitLoaded(true, [&](const engine::GameObject& object) {
      for (auto* behaviour : {static_cast<engine::Behaviour*>(object.getComponent<HC_InGameManager>().get()),
                              static_cast<engine::Behaviour*>(object.getComponent<HC_LaneScript>().get()),
                              static_cast<engine::Behaviour*>(object.getComponent<HC_PlayerScript>().get()),
                              static_cast<engine::Behaviour*>(object.getComponent<HC_BullScript>().get())})
        if (behaviour) laneBattle.push_back(engine::handleOf(*behaviour));
      return false;
    });
  }
  ~Match() {
    facade.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
  void enable(bool on) {
    for (const auto& behaviour : laneBattle)
      if (behaviour) behaviour->setEnabled(on);
  }
};

void MatchFrameAgainstTheSameObjectsWithoutItsBehaviours(benchmark::State& state) {
  Match match;
  Clock::duration ours{}, bare{};
  for (auto _ : state) {
    match.enable(true);
    auto begin = Clock::now();
    match.engine.step(kFrame);
    ours += Clock::now() - begin;
    match.enable(false);
    begin = Clock::now();
    match.engine.step(kFrame);
    bare += Clock::now() - begin;
  }
  const double frames = double(state.iterations());
  const double frameMicros = std::chrono::duration<double, std::micro>(ours).count() / frames;
  const double bareMicros = std::chrono::duration<double, std::micro>(bare).count() / frames;
  state.counters["frame_us"] = frameMicros;
  state.counters["bare_us"] = bareMicros;
  state.counters["logic_us"] = frameMicros - bareMicros;
  state.counters["budget_share"] = (frameMicros - bareMicros) / 1000.0;
  int units = 0;
  for (const auto& behaviour : match.laneBattle) units += behaviour && dynamic_cast<HC_BullScript*>(behaviour.get());
  state.counters["units_left"] = units;
}
BENCHMARK(MatchFrameAgainstTheSameObjectsWithoutItsBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jollivo::lane

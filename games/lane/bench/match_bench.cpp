// The per-frame logic of a two-player match with 40 units (8 a lane, four of each colour face to
// face in the lane's middle, pushing with equal force), the manager, the five lanes' weight
// measurement, the sides and the units' steps, against a frame with the same objects and those
// behaviours off, in the same run: each iteration times one frame of each, so the body step, the
// widgets and the frame's own work are in both. "logic_us" is the difference, "ratio" the whole
// frame over the bare one, "budget_share" the logic over the 1 ms it may take.
//
// The match is set up as the app has it: the game service over the backend stand-in's TLS
// channel, and a guest signed in. Equal chains still creep as the solver settles contacts in
// order, and over minutes of game time one side breaks through and the board empties; so,
// outside the timed frames, every unit that has moved from its held place is put back and any
// that has gone is placed again. "units_min" is the fewest units any timed frame started with;
// "units_put_back" and "units_replaced" count the two. "allocations_frame" is what a frame of the
// match allocates on the main thread (this program's operator new counts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBGameService.h"
#include "backend/clients/QBPlayerClient.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "engine/ui/testing/AllocationCount.h"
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
#include "base/profile/PlayerProfile.h"

namespace jollivo::lane {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 45;
constexpr int kUnitsPerLane = 8;
// How far a unit may creep from its held place before it is put back.
constexpr float kCreep = 0.5f;

// The backend as the app reaches it: the stand-in on loopback TLS, the game service made over
// its channel (the match reporting's managers take theirs from it), a guest with a session.
struct Backend {
  devserver::BackendServer server;
  std::shared_ptr<grpc::Channel> channel;
  quenbrook::ClientEnvironment env;
  std::optional<quenbrook::QBGameService::Made> games;
  std::unique_ptr<quenbrook::QBPlayerClient> players;
  std::string error;

  Backend() {
    devserver::addBackendApi(server);
    if (error = server.start(); !error.empty()) return;
    channel = quenbrook::CreateBackendChannel({.host = "localhost", .port = server.port(), .caCertPem = server.caCertPem()});
    env.IsSessionValid = [] { return true; };
    env.LocalPlayerId = [this] { return std::optional<std::string>(playerId); };
    games.emplace(channel, env);
    players = std::make_unique<quenbrook::QBPlayerClient>(channel, env);
    std::optional<quenbrook::QBRegisterResponse> guest;
    players->RegisterDevice("lane-bench", [&](quenbrook::QBRegisterResponse r) { guest.emplace(std::move(r)); });
    for (auto until = Clock::now() + std::chrono::seconds(10); !guest && Clock::now() < until;) {
      engine::mainThreadQueue().drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!guest || !guest->isSuccess) {
      error = "the stand-in registered no guest";
      return;
    }
    playerId = guest->profile->playerId();
    quenbrook::PlayerProfile::SetId(playerId);
    quenbrook::QBPlayerClient::SetToken(guest->Token);
  }
  ~Backend() {
    players.reset();
    games.reset();
    server.stop();
    quenbrook::QBPlayerClient::SetToken("");
  }
  std::string playerId;
};

struct Held {
  int lane;
  bool blue;
  float y;
  engine::Handle<engine::GameObject> unit;
};

struct Match {
  std::filesystem::path data;
  engine::Engine engine{engine::Engine::Mode::Test};
  std::optional<Backend> backend;
  std::optional<quenbrook::ShellFacade> facade;
  engine::Handle<HC_InGameManager> manager;
  std::vector<Held> held;
  std::vector<engine::Handle<engine::Behaviour>> laneBattle;
  int replaced = 0, putBack = 0;

  Match() {
    std::random_device entropy;
    data = std::filesystem::temp_directory_path() / ("lane-bench-" + std::to_string(entropy()));
    engine::ApplicationSettings settings;
    settings.dataPath = data / "data";
    settings.cachePath = data / "cache";
    settings.resourcesPath = engine::shippedResources();
    engine::Application::configure(settings);
    engine::Application::setScreenSize(720, 1280);
    vintor::LocalStorage::Configure({});
    backend.emplace();
    if (!backend->error.empty()) return;
    facade.emplace(quenbrook::ShellFacadeParts());
    RegisterLaneScenes();
    engine::SceneManager::loadScene(kInGameSceneName);
    for (int i = 0; i < 400 && !(manager = HC_InGameManager::Instance(), manager && manager->IsCountdownDone()); ++i)
      engine.step(kFrame);
    if (!manager) return;
    manager->iTimerValues = 1'000'000;  // the clock never ends the match here
    for (int lane = 1; lane <= 5; ++lane)
      for (int i = 0; i < kUnitsPerLane; ++i) {
        const bool blue = i < kUnitsPerLane / 2;
        held.push_back({lane, blue, blue ? -3.0f - 5.0f * float(i) : 3.0f + 5.0f * float(i - kUnitsPerLane / 2), {}});
        Place(held.back());
      }
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    // The places the chains settled into are the ones they are held at.
    for (Held& unit : held)
      if (unit.unit) unit.y = unit.unit->transform().localPosition().y;
    Collect();
  }
  ~Match() {
    facade.reset();
    backend.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }

  std::string Error() const {
    if (!backend->error.empty()) return backend->error;
    return manager ? "" : "the match scene's manager never came up";
  }
  void Place(Held& unit) {
    const auto& lane = manager->PlayerScript->listLanes[size_t(unit.lane - 1)];
    lane->AddBullInLane(CardManager::GetCardById("CDID_4"), unit.blue, LocalTimeOfDayMillis() - 1000);
    unit.unit = lane->listOfBullInLane.back();
    unit.unit->transform().setLocalPosition({0, unit.y, HC_LaneScript::kObjectZ});
  }
  // The lane battle's behaviours now on the board.
  void Collect() {
    laneBattle.clear();
    engine::GameObject::visitLoaded(true, [&](const engine::GameObject& object) {
      for (auto* behaviour : {static_cast<engine::Behaviour*>(object.getComponent<HC_InGameManager>().get()),
                              static_cast<engine::Behaviour*>(object.getComponent<HC_LaneScript>().get()),
                              static_cast<engine::Behaviour*>(object.getComponent<HC_PlayerScript>().get()),
                              static_cast<engine::Behaviour*>(object.getComponent<HC_BullScript>().get())})
        if (behaviour) laneBattle.push_back(engine::handleOf(*behaviour));
      return false;
    });
  }
  // Every unit back at its held place, a gone one placed again; the number that were there.
  int Hold() {
    int there = 0, placed = 0;
    for (Held& unit : held) {
      if (unit.unit && !unit.unit->destroyed()) {
        ++there;
        auto at = unit.unit->transform().localPosition();
        if (std::abs(at.y - unit.y) > kCreep) {
          unit.unit->transform().setLocalPosition({0, unit.y, at.z});
          ++putBack;
        }
      } else {
        Place(unit);
        ++placed;
      }
    }
    if (placed) {
      replaced += placed;
      Collect();
    }
    return there;
  }
  void Enable(bool on) {
    for (const auto& behaviour : laneBattle)
      if (behaviour) behaviour->setEnabled(on);
  }
};

void MatchFrameAgainstTheSameObjectsWithoutItsBehaviours(benchmark::State& state) {
  Match match;
  if (std::string error = match.Error(); !error.empty()) return state.SkipWithError(error.c_str());
  Clock::duration ours{}, bare{};
  int fewest = int(match.held.size());
  long allocations = 0;
  for (auto _ : state) {
    fewest = std::min(fewest, match.Hold());
    match.Enable(true);
    auto begin = Clock::now();
    {
      engine::ui::testing::AllocationCount count;
      match.engine.step(kFrame);
      allocations += count.made();
    }
    ours += Clock::now() - begin;
    match.Enable(false);
    begin = Clock::now();
    match.engine.step(kFrame);
    bare += Clock::now() - begin;
  }
  match.Enable(true);
  const double frames = double(state.iterations());
  const double frameMicros = std::chrono::duration<double, std::micro>(ours).count() / frames;
  const double bareMicros = std::chrono::duration<double, std::micro>(bare).count() / frames;
  state.counters["frame_us"] = frameMicros;
  state.counters["bare_us"] = bareMicros;
  state.counters["logic_us"] = frameMicros - bareMicros;
  state.counters["ratio"] = bareMicros > 0 ? frameMicros / bareMicros : 0;
  state.counters["budget_share"] = (frameMicros - bareMicros) / 1000.0;
  state.counters["allocations_frame"] = double(allocations) / frames;
  state.counters["units_min"] = fewest;
  state.counters["units_replaced"] = match.replaced;
  state.counters["units_put_back"] = match.putBack;
}
BENCHMARK(MatchFrameAgainstTheSameObjectsWithoutItsBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jollivo::lane

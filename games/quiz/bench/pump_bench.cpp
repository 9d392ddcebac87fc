// The connector's per-frame pump handing 1,000 queued user-variable updates to a registry of
// four owners, against the bare client's processEvents with one handler per event type, on
// the same kind of events from the same stand-in in the same run; "ratio" is the first over
// the second, and both are given in microseconds per event.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "devserver/zoneroom/ZoneGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NetworkActivity.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace jollivo::bekora {
namespace {

using Clock = std::chrono::steady_clock;
using sdk::zoneroom::EventType;
using sdk::zoneroom::Payload;
constexpr int kEvents = 1000;
constexpr const char* kZone = "BekoraProgression";

// Duration as fractional seconds, so that short pumps are not rounded away.
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What every zone-room stream of this process has received into its client's queue.
int64_t Received() {
  // The sum runs over both clients' streams, so only the growth between two calls means anything,
  // and only while a single user is being sent updates.
  int64_t received = 0;
  for (const auto& stream : engine::NetworkActivity::snapshot().streams)
    if (stream.name.starts_with("zone-room ")) received += stream.received;
  return received;
}

// Until `done`, pumping nothing: what arrives waits in the clients' queues.
bool Wait(const std::function<bool()>& done) {
  // Gives up after 20 seconds and looks again every 200 microseconds. A condition that needs
  // events delivered has to call processEvents itself, as the sign-in waits below do.
  for (auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// kEvents updates of one user's variable, queued in its client once this returns.
bool Queue(devserver::ZoneRoomServer& server, const std::string& user) {
  // The count is taken before the server sends anything, so the wait below measures this batch
  // alone: from 5,000 received, it waits for 6,000.
  const int64_t before = Received();
  server.callGame(kZone, [&](devserver::ZoneGame&, devserver::ZoneApi& api) {
    for (int i = 0; i < kEvents; ++i) api.setUserVariables(user, Payload().putInt("N", i));
  });
  // Both conditions are needed: the stream must have counted the whole batch, and nothing received
  // may still be waiting to be posted to the client.
  return Wait([&] { return Received() >= before + kEvents && engine::NetworkActivity::snapshot().receivedNotPosted == 0; });
}

// Signs in two clients to one local server under different users, then times each one's
// processEvents on its own batch. Any setup step that fails skips the benchmark with its reason.
void PumpAgainstBareClient(benchmark::State& state) {
  vintor::testing::AppFolders folders;
  engine::Engine engine(engine::Engine::Mode::Test);
  devserver::ZoneRoomServer server({.encrypted = true, .logCap = 0, .seed = 1});
  server.addZone(kZone, std::make_shared<devserver::GuestZone>());
  if (std::string error = server.start(); !error.empty()) return state.SkipWithError(error.c_str());

  PlayerProfile::SetPlayerId("bench-player");
  engine::Handle<MMOConnector> connector = engine::GameObject::create("Connector")->addComponent<MMOConnector>();
  connector->Port = server.port();
  connector->CaPem = server.caCertPem();
  bool in = false;
  // Listeners are added before Connect, so the sign-in event cannot be missed. They capture locals
  // by reference, and the connector is destroyed at the end while those locals still exist.
  connector->AddActionListener("Bench", MMOConnector::LOCAL_EVENTS::ON_LOGIN_SUCCESS, [&](const auto&) { in = true; });
  int heard = 0;
  for (const char* owner : {"Profile", "Room", "UIManager", "Home"})
    connector->AddActionListener(owner, MMOConnector::LOCAL_EVENTS::ON_USER_VARIABLE_UPDATE, [&](const auto&) { ++heard; });
  connector->Connect();
  // The login callback sets `in`, so the condition pumps the connector before it reads the flag.
  if (!Wait([&] { connector->processEvents(); return in; })) return state.SkipWithError("the connector never signed in");

  sdk::zoneroom::TcpZoneRoomClient bare;
  int bareHeard = 0;
  bool bareIn = false;
  bare.addEventListener(EventType::Login, [&](const auto&) { bareIn = true; });
  // Each event reaches the one handler of its type, so an update raises bareHeard by one, against
  // four for the connector.
  for (EventType type : {EventType::UserVariablesUpdate, EventType::RoomVariablesUpdate, EventType::ExtensionResponse,
                         EventType::UserExitRoom, EventType::RoomJoin})
    bare.addEventListener(type, [&](const auto&) { ++bareHeard; });
  bare.connect({.port = server.port(), .zone = kZone, .useEncryption = true, .caPem = server.caCertPem()});
  if (!Wait([&] { bare.processEvents(); return bare.isConnected(); })) return state.SkipWithError("the bare client never connected");
  // Login is sent only once the connection is up, and its answer is awaited by a second pumping
  // loop.
  bare.login("bench-bare", "", "", {});
  if (!Wait([&] { bare.processEvents(); return bareIn; })) return state.SkipWithError("the bare client never signed in");

  Clock::duration pumped{}, plain{};
  int64_t events = 0;
  for (auto _ : state) {
    // The batch is fully queued before the clock starts, which keeps server and network time out
    // of the measurement.
    if (!Queue(server, "bench-player")) return state.SkipWithError("the updates never arrived");
    const int before = heard;
    auto begin = Clock::now();
    connector->processEvents();
    pumped += Clock::now() - begin;
    // Four owners hear each of 1,000 updates, so one pump must add exactly 4,000. Fewer would mean
    // that the time covers only part of the work.
    if (heard - before != 4 * kEvents) return state.SkipWithError("the registry missed updates");

    if (!Queue(server, "bench-bare")) return state.SkipWithError("the updates never arrived");
    const int bareBefore = bareHeard;
    begin = Clock::now();
    bare.processEvents();
    plain += Clock::now() - begin;
    if (bareHeard - bareBefore != kEvents) return state.SkipWithError("the bare client missed updates");
    events += kEvents;
  }
  // Total seconds over total events, in microseconds: 0.02 s for 20 batches of 1,000 is 1 us per
  // event.
  state.counters["pump_us_per_event"] = Seconds(pumped) * 1e6 / double(events);
  state.counters["bare_us_per_event"] = Seconds(plain) * 1e6 / double(events);
  state.counters["ratio"] = Seconds(pumped) / Seconds(plain);
  engine::destroy(connector->gameObject());
  engine.step(0);
}
// The iteration time that the library reports includes queueing both batches; the three counters
// hold the pump times alone.
BENCHMARK(PumpAgainstBareClient)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace jollivo::bekora

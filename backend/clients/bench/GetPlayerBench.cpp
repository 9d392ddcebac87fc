// GetPlayer through the wrapper against the same call on the bare generated stub, over
// loopback TLS to the stand-in, interleaved in one run. "ratio" is wrapper time over stub
// time; the goal is 1.1 or less.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBPlayerClient.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "engine/Threads.h"

namespace {

using quenbrook::QBAPIResponse;
using quenbrook::QBPlayerClient;
using quenbrook::QBPlayerProfilePtr;
using Clock = std::chrono::steady_clock;

// Runs queued main-thread work on the calling thread until done() holds, so callbacks that go
// through that queue can arrive while the benchmark waits. There is no timeout: it returns only
// once the condition is true.
template <class Done>
void spinUntil(Done done) {
  while (!done()) {
    engine::mainThreadQueue().drain();
    std::this_thread::yield();
  }
}

void BM_GetPlayerWrapperOverStub(benchmark::State& state) {
  devserver::BackendServer server;
  devserver::addBackendApi(server);
  // start() answers with a text, and an empty one means the server is up.
  if (!server.start().empty()) {
    state.SkipWithError("stand-in did not start");
    return;
  }
  auto channel = quenbrook::CreateBackendChannel(
      {.host = "localhost", .port = server.port(), .caCertPem = server.caCertPem()});
  quenbrook::ClientEnvironment env;
  env.AdvertisingId = [] { return std::optional<std::string>("bench-device"); };
  QBPlayerClient players(channel, env);
  // The token is the process's: a repetition's stand-in knows nothing of the last one's.
  QBPlayerClient::SetToken("");
  std::string playerId;
  bool registered = false;
  // The callback writes to locals by reference, so the wait below must finish before playerId is
  // read or the function returns.
  players.RegisterDevice("bench-device", [&](const quenbrook::QBRegisterResponse& r) {
    if (r.profile) playerId = r.profile->playerId();
    registered = true;
  });
  spinUntil([&] { return registered; });
  if (playerId.empty()) {
    state.SkipWithError("no player");
    return;
  }
  // A session of this run's stand-in.
  bool sessionDone = false, session = false;
  players.CreateSession(playerId, [&](QBAPIResponse<QBPlayerProfilePtr> r, std::string) {
    session = r.IsSuccess();
    sessionDone = true;
  });
  spinUntil([&] { return sessionDone; });
  if (!session) {
    state.SkipWithError("no session");
    return;
  }
  // The stub uses the wrapper's own channel, so both sides of the ratio run over the same
  // connection setup.
  auto stub = api::Player::NewStub(channel);

  Clock::duration wrapperTime{}, stubTime{};
  int64_t calls = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    bool done = false, wrapperOk = false;
    players.GetPlayer(playerId, [&](QBAPIResponse<QBPlayerProfilePtr> r) {
      benchmark::DoNotOptimize(r.Response());
      wrapperOk = r.IsSuccess() && r.Response();
      done = true;
    });
    spinUntil([&] { return done; });
    auto middle = Clock::now();

    // A gRPC client context serves one call only, so each iteration builds a new one. Copying the
    // wrapper's header metadata into it counts towards the stub's time.
    grpc::ClientContext context;
    for (const auto& [key, value] : QBPlayerClient::GetHeaderMetaData()) context.AddMetadata(key, value);
    api::GetPlayerRequest request;
    request.set_playerid(playerId);
    api::GetPlayerReply reply;
    // gRPC runs this callback on a thread of its own, hence the atomic flag. The status is stored
    // before the flag is set, so it can be read once the flag is seen as true.
    std::atomic<bool> answered = false;
    grpc::Status transport;
    stub->async()->GetPlayer(&context, &request, &reply, [&](grpc::Status status) {
      transport = std::move(status);
      answered = true;
    });
    // The same wait as for the wrapper, so both halves pay the same polling cost.
    spinUntil([&] { return answered.load(); });
    benchmark::DoNotOptimize(reply);
    auto end = Clock::now();
    // Checked after the end time is taken, so the test itself is not measured. A failed iteration
    // leaves the loop before its times are added.
    if (!wrapperOk || !transport.ok() || !reply.has_status() || reply.status().code() != api::SUCCESS) {
      state.SkipWithError("a GetPlayer call failed");
      break;
    }

    wrapperTime += middle - start;
    stubTime += end - middle;
    ++calls;
  }
  // With no completed call the averages below would divide by zero.
  if (calls == 0) return;
  auto micros = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / calls; };
  state.counters["wrapper_us"] = micros(wrapperTime);
  state.counters["stub_us"] = micros(stubTime);
  // An average of 330 us for the wrapper and 300 us for the stub gives 1.1.
  state.counters["ratio"] = micros(wrapperTime) / micros(stubTime);
}
// Each iteration makes one call of each kind, so the benchmark's own time covers both; only the
// counters tell them apart.
BENCHMARK(BM_GetPlayerWrapperOverStub)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The health check and GetPlayer under 200 clients, each on a connection of its own: the
// shipped jollivo-devserver (its session check, its store, its bounded pool of threads) beside
// a bare grpc++ server in this process that answers the same calls with the same answers over
// the same kind of TLS. Reported for each call: each side's median and 99th percentile of a
// round trip and their ratio, each side's calls a second and the stand-in's share of the bare
// server's, the calls that failed on each side (the first failure's status is printed), and
// the threads the stand-in runs under the load against the machine's cores.
#include <benchmark/benchmark.h>
#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/Certificates.h"
#include "devserver/proto/health.grpc.pb.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

constexpr int kClients = 200;
constexpr int kCallsEach = 25;

// Answers every GetPlayer with one fixed profile: the least a server of the call can do.
class BarePlayers final : public api::Player::Service {
 public:
  explicit BarePlayers(api::GetPlayerReply reply) : reply_(std::move(reply)) {}
  grpc::Status GetPlayer(grpc::ServerContext*, const api::GetPlayerRequest*, api::GetPlayerReply* reply) override {
    *reply = reply_;
    return grpc::Status::OK;
  }

 private:
  api::GetPlayerReply reply_;
};

class BareHealth final : public grpc::health::v1::Health::Service {
  grpc::Status Check(grpc::ServerContext*, const grpc::health::v1::HealthCheckRequest*,
                     grpc::health::v1::HealthCheckResponse* response) override {
    response->set_status(grpc::health::v1::HealthCheckResponse::SERVING);
    return grpc::Status::OK;
  }
};

// One call of one client on its channel; made once a client, so its stub is reused.
using Call = std::function<grpc::Status()>;
using CallOn = std::function<Call(const std::shared_ptr<grpc::Channel>&)>;

struct Load {
  double medianMicros = 0, p99Micros = 0, callsPerSecond = 0;
  int failed = 0;
  std::string firstFailure;
};

// Every client makes its calls at once with the others; the round trips of all of them.
Load load(const std::vector<std::shared_ptr<grpc::Channel>>& channels, const CallOn& callOn,
          const std::function<void()>& whileLoaded = {}) {
  std::vector<std::vector<double>> each(channels.size());
  std::mutex failures;
  Load result;
  std::vector<std::thread> clients;
  const auto began = std::chrono::steady_clock::now();
  for (size_t c = 0; c < channels.size(); ++c)
    clients.emplace_back([&, c] {
      Call call = callOn(channels[c]);
      for (int i = 0; i < kCallsEach; ++i) {
        const auto start = std::chrono::steady_clock::now();
        grpc::Status status = call();
        const auto took = std::chrono::steady_clock::now() - start;
        if (status.ok()) {
          each[c].push_back(std::chrono::duration<double, std::micro>(took).count());
          continue;
        }
        std::lock_guard lock(failures);
        if (result.failed++ == 0)
          result.firstFailure = "status " + std::to_string(status.error_code()) + " \"" + status.error_message() + "\"";
      }
    });
  if (whileLoaded) whileLoaded();
  for (std::thread& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::vector<double> all;
  for (const auto& calls : each) all.insert(all.end(), calls.begin(), calls.end());
  if (all.empty()) return result;
  std::sort(all.begin(), all.end());
  result.medianMicros = all[all.size() / 2];
  result.p99Micros = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  result.callsPerSecond = double(all.size()) / seconds;
  return result;
}

// One connection a client, warmed by a first call so the handshakes stay out of the times.
template <class MakeChannel>
std::vector<std::shared_ptr<grpc::Channel>> clientsOf(MakeChannel make, const CallOn& callOn) {
  std::vector<std::shared_ptr<grpc::Channel>> channels;
  for (int c = 0; c < kClients; ++c) channels.push_back(make());
  for (const auto& channel : channels) (void)callOn(channel)();
  return channels;
}

CallOn healthCheck() {
  return [](const std::shared_ptr<grpc::Channel>& channel) -> Call {
    return [stub = std::shared_ptr(grpc::health::v1::Health::NewStub(channel))] {
      grpc::ClientContext context;
      context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
      grpc::health::v1::HealthCheckRequest request;
      grpc::health::v1::HealthCheckResponse response;
      return stub->Check(&context, request, &response);
    };
  };
}

CallOn getPlayer(const testing::DevicePlayer& player) {
  return [&player](const std::shared_ptr<grpc::Channel>& channel) -> Call {
    return [&player, stub = std::shared_ptr(api::Player::NewStub(channel))] {
      grpc::ClientContext context;
      context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
      context.AddMetadata("authorization", "Bearer " + player.session);
      api::GetPlayerRequest request;
      request.set_playerid(player.id);
      api::GetPlayerReply reply;
      return stub->GetPlayer(&context, request, &reply);
    };
  };
}

// The latest round's times, the failures of every round.
struct Rounds {
  Load latest;
  int failed = 0;
  std::string firstFailure;
  void add(const Load& round) {
    latest = round;
    if (failed == 0) firstFailure = round.firstFailure;
    failed += round.failed;
  }
};

void report(benchmark::State& state, const std::string& name, const Rounds& standInRounds, const Rounds& bareRounds) {
  const Load& standIn = standInRounds.latest;
  const Load& bare = bareRounds.latest;
  state.counters[name + "_stand_in_p50_us"] = standIn.medianMicros;
  state.counters[name + "_stand_in_p99_us"] = standIn.p99Micros;
  state.counters[name + "_bare_p50_us"] = bare.medianMicros;
  state.counters[name + "_bare_p99_us"] = bare.p99Micros;
  state.counters[name + "_p99_ratio"] = bare.p99Micros > 0 ? standIn.p99Micros / bare.p99Micros : 0;
  state.counters[name + "_throughput_share"] =
      bare.callsPerSecond > 0 ? standIn.callsPerSecond / bare.callsPerSecond : 0;
  state.counters[name + "_stand_in_failed"] = standInRounds.failed;
  state.counters[name + "_bare_failed"] = bareRounds.failed;
  for (const auto& [side, rounds] : {std::pair{"stand-in", &standInRounds}, std::pair{"bare server", &bareRounds}})
    if (rounds->failed > 0)
      std::fprintf(stderr, "%s: the %s's first failure: %s\n", name.c_str(), side, rounds->firstFailure.c_str());
}

void UnaryCallsUnderTwoHundredClients(benchmark::State& state) {
  testing::RunningDevserver devserver;
  if (!devserver.serving()) {
    state.SkipWithError("jollivo-devserver did not start");
    return;
  }
  const testing::DevicePlayer player = testing::registerDevicePlayer(devserver.channel(), "bench-device", "");
  if (player.session.empty()) {
    state.SkipWithError("no player registered");
    return;
  }
  // The bare server answers with the profile the stand-in holds, under certificates of the same kind.
  api::GetPlayerReply profile;
  {
    grpc::ClientContext context;
    context.AddMetadata("authorization", "Bearer " + player.session);
    api::GetPlayerRequest request;
    request.set_playerid(player.id);
    if (!api::Player::NewStub(devserver.channel())->GetPlayer(&context, request, &profile).ok()) {
      state.SkipWithError("the stand-in's GetPlayer failed");
      return;
    }
  }
  CertificateResult ca = makeCertificateAuthority("bench CA");
  CertificateResult certificate = makeServerCertificate(ca.value);
  grpc::SslServerCredentialsOptions credentials;
  credentials.pem_key_cert_pairs.push_back({certificate.value.keyPem, certificate.value.certPem});
  BarePlayers barePlayers(profile);
  BareHealth bareHealth;
  int barePort = 0;
  grpc::ServerBuilder builder;
  builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(credentials), &barePort);
  builder.RegisterService(&barePlayers);
  builder.RegisterService(&bareHealth);
  std::unique_ptr<grpc::Server> bareServer = builder.BuildAndStart();
  auto bareChannel = [&] {
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = ca.value.certPem;
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return grpc::CreateCustomChannel("localhost:" + std::to_string(barePort), grpc::SslCredentials(trust), arguments);
  };

  const CallOn health = healthCheck(), players = getPlayer(player);
  const auto standInClients = clientsOf([&] { return devserver.newChannel(); }, health);
  const auto bareClients = clientsOf(bareChannel, health);
  Rounds standInHealth, bareHealthLoad, standInPlayers, barePlayersLoad;
  long threads = 0;
  auto countThreads = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    threads = std::max(threads, devserver.process().threads());
  };
  for (auto _ : state) {
    // Alternated in each round, so a busy moment of the machine falls on both alike.
    standInHealth.add(load(standInClients, health, countThreads));
    bareHealthLoad.add(load(bareClients, health));
    standInPlayers.add(load(standInClients, players, countThreads));
    barePlayersLoad.add(load(bareClients, players));
  }
  report(state, "health", standInHealth, bareHealthLoad);
  report(state, "get_player", standInPlayers, barePlayersLoad);
  state.counters["stand_in_threads"] = double(threads);
  state.counters["cores"] = double(std::thread::hardware_concurrency());
  bareServer->Shutdown();
}
BENCHMARK(UnaryCallsUnderTwoHundredClients)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace devserver

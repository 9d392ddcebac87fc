// GetPlayer under 200 clients, each on a connection of its own: the shipped jollivo-devserver
// (its session check, its store, its bounded pool of threads) beside a bare grpc++ server in
// this process that answers the same call with the same profile over the same kind of TLS.
// Reported: each side's median and 99th percentile of a call's round trip, their ratio, and
// the threads the stand-in runs under the load against the machine's cores.
#include <benchmark/benchmark.h>
#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/Certificates.h"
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

struct Latencies {
  double medianMicros = 0, p99Micros = 0;
};

// Every client makes its calls at once with the others; the round trips of all of them.
Latencies load(const std::vector<std::shared_ptr<grpc::Channel>>& channels, const testing::DevicePlayer& player,
               const std::function<void()>& whileLoaded = {}) {
  std::vector<std::vector<double>> each(channels.size());
  std::vector<std::thread> clients;
  for (size_t c = 0; c < channels.size(); ++c)
    clients.emplace_back([&, c] {
      auto stub = api::Player::NewStub(channels[c]);
      for (int i = 0; i < kCallsEach; ++i) {
        grpc::ClientContext context;
        context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
        context.AddMetadata("authorization", "Bearer " + player.session);
        api::GetPlayerRequest request;
        request.set_playerid(player.id);
        api::GetPlayerReply reply;
        const auto start = std::chrono::steady_clock::now();
        grpc::Status status = stub->GetPlayer(&context, request, &reply);
        const auto took = std::chrono::steady_clock::now() - start;
        if (status.ok()) each[c].push_back(std::chrono::duration<double, std::micro>(took).count());
      }
    });
  if (whileLoaded) whileLoaded();
  for (std::thread& client : clients) client.join();
  std::vector<double> all;
  for (const auto& calls : each) all.insert(all.end(), calls.begin(), calls.end());
  if (all.empty()) return {};
  std::sort(all.begin(), all.end());
  return {all[all.size() / 2], all[std::min(all.size() - 1, all.size() * 99 / 100)]};
}

// One connection a client, warmed by a first call so the handshakes stay out of the times.
template <class MakeChannel>
std::vector<std::shared_ptr<grpc::Channel>> clientsOf(MakeChannel make, const testing::DevicePlayer& player) {
  std::vector<std::shared_ptr<grpc::Channel>> channels;
  for (int c = 0; c < kClients; ++c) channels.push_back(make());
  std::vector<std::shared_ptr<grpc::Channel>> one(1);
  for (const auto& channel : channels) {
    one[0] = channel;
    (void)load(one, player);
  }
  return channels;
}

void GetPlayerUnderTwoHundredClients(benchmark::State& state) {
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
  BarePlayers bare(profile);
  int barePort = 0;
  grpc::ServerBuilder builder;
  builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(credentials), &barePort);
  builder.RegisterService(&bare);
  std::unique_ptr<grpc::Server> bareServer = builder.BuildAndStart();
  auto bareChannel = [&] {
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = ca.value.certPem;
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return grpc::CreateCustomChannel("localhost:" + std::to_string(barePort), grpc::SslCredentials(trust), arguments);
  };

  const auto standInClients = clientsOf([&] { return devserver.newChannel(); }, player);
  const auto bareClients = clientsOf(bareChannel, player);
  Latencies standIn, baseline;
  long threads = 0;
  for (auto _ : state) {
    // Alternated in each round, so a busy moment of the machine falls on both alike.
    standIn = load(standInClients, player, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      threads = std::max(threads, devserver.process().threads());
    });
    baseline = load(bareClients, player);
  }
  state.counters["stand_in_p50_us"] = standIn.medianMicros;
  state.counters["stand_in_p99_us"] = standIn.p99Micros;
  state.counters["bare_p50_us"] = baseline.medianMicros;
  state.counters["bare_p99_us"] = baseline.p99Micros;
  state.counters["p99_ratio"] = baseline.p99Micros > 0 ? standIn.p99Micros / baseline.p99Micros : 0;
  state.counters["stand_in_threads"] = double(threads);
  state.counters["cores"] = double(std::thread::hardware_concurrency());
  bareServer->Shutdown();
}
BENCHMARK(GetPlayerUnderTwoHundredClients)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace devserver

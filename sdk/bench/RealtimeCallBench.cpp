// A call to all in a four-player room, from the send to the last receiver's Service() that
// runs it, against a bare gRPC bidirectional echo of a message of the same size on the same
// machine in the same run: what the room service adds beyond one stream's round trip.
#include <benchmark/benchmark.h>
#include <grpcpp/grpcpp.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/Certificates.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "engine/Log.h"
#include "sdk/realtime/RoomClient.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"

namespace sdk::realtime {
namespace {

namespace rt = jollivo::realtime;

// Both benchmarks send these five arguments, so a change here alters the two sides of the
// comparison alike.
const CallArgs kCard = {int64_t{52'400'123}, int32_t{1}, std::string("bull_tier_2"), int32_t{3}, 1.25f};

// Trusts only the given CA, and gives each call a connection of its own. gRPC otherwise shares
// subchannels between channels with the same target and settings, so the four players would travel
// over one TCP connection.
std::shared_ptr<grpc::Channel> ownChannel(int port, const std::string& caPem) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = caPem;
  grpc::ChannelArguments own;
  own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  return grpc::CreateCustomChannel("localhost:" + std::to_string(port), grpc::SslCredentials(trust), own);
}

void CallToAllInAFourPlayerRoom(benchmark::State& state) {
  engine::setLogEnabled(false);
  devserver::BackendServer server;
  devserver::BackendApi api = devserver::addBackendApi(server, {.callLogCap = 0});
  if (!server.start().empty()) return state.SkipWithError("the stand-in did not start");
  std::vector<std::unique_ptr<RoomClient>> players;
  int64_t heard = 0;
  // Handlers run inside Service() on this thread, which is why heard can be a plain integer. The
  // waits below keep calling this so that the clients move on.
  auto serviceAll = [&] {
    for (auto& player : players) player->Service();
  };
  for (int i = 0; i < 4; ++i) {
    api::ProfileRegistrationRequest device;
    device.set_type(api::ANDROID_DEVICE);
    device.set_profileid("bench-" + std::to_string(i));
    device.set_deviceid(device.profileid());
    api::ProfileRegistrationReply registered;
    if (!(api.player->RegisterProfile(std::nullopt, device, registered) == api::SUCCESS))
      return state.SkipWithError("the stand-in registered no player");
    // Captured by value below: the client keeps the callback after this iteration's registered is
    // gone.
    const std::string session = registered.token();
    auto& player = *players.emplace_back(std::make_unique<RoomClient>(
        RoomClientOptions{.channel = ownChannel(server.port(), server.caCertPem()),
                          .session = [session] { return session; },
                          .pingIntervalMillis = 0}));
    player.SetAutoJoinLobby(false);
    player.SetAppId("bench");
    // Bound before Connect(), so no call can arrive ahead of its handler.
    player.BindSceneView(1)->on("RPC_PlaceCardOnLane", [&](const CallArgs&, const CallInfo&) { ++heard; });
    player.Connect("1.0");
    while (!player.IsConnected()) serviceAll();
    // Each player is waited into the room before the next one starts, so the room exists by the
    // time the first JoinRoom() names it.
    if (i == 0) player.CreateRoom("bench", {.maxPlayers = 4});
    else player.JoinRoom("bench");
    while (!player.InRoom()) serviceAll();
  }
  while (players[0]->Players().size() != 4) serviceAll();
  for (auto _ : state) {
    // The first iteration waits for heard to go from 0 to 4, the next from 4 to 8, so calls never
    // overlap. The loop below doesn't service players[0]: its own copy has to be counted during
    // Call() itself, or the target would not be reached.
    const int64_t until = heard + 4;  // the sender's own copy and the three others
    players[0]->Call(1, "RPC_PlaceCardOnLane", CallTarget::All, true, kCard);
    while (heard < until)
      for (size_t i = 1; i < players.size(); ++i) players[i]->Service();
  }
  // The clients go while the server still runs and while heard, which their handlers refer to, is
  // still alive.
  players.clear();
  server.stop();
}

// The same call's bytes, sent and read back on one stream of a bare echo.
class Echo final : public rt::RoomHub::Service {
  grpc::Status Play(grpc::ServerContext*, grpc::ServerReaderWriter<rt::Event, rt::Operation>* stream) override {
    rt::Operation operation;
    // Read() turns false once the client has called WritesDone() or the stream breaks, which ends
    // the handler.
    while (stream->Read(&operation)) {
      rt::Event echoed;
      *echoed.mutable_call()->mutable_call() = operation.call();
      if (!stream->Write(echoed)) break;
    }
    return grpc::Status::OK;
  }
};

void BareBidiEcho(benchmark::State& state) {
  devserver::CertificateResult ca = devserver::makeCertificateAuthority("bench CA");
  devserver::CertificateResult certificate = devserver::makeServerCertificate(ca.value);
  if (!ca.ok() || !certificate.ok()) return state.SkipWithError("no certificates");
  grpc::SslServerCredentialsOptions tls;
  tls.pem_key_cert_pairs.push_back({certificate.value.keyPem, certificate.value.certPem});
  Echo echo;
  // Port 0 lets the system choose. The real number is written here by BuildAndStart(), so port is
  // good for ownChannel() only after that.
  int port = 0;
  grpc::ServerBuilder builder;
  builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(tls), &port);
  builder.RegisterService(&echo);
  std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
  if (!server) return state.SkipWithError("the echo did not start");
  auto stub = rt::RoomHub::NewStub(ownChannel(port, ca.value.certPem));
  grpc::ClientContext context;
  auto stream = stub->Play(&context);
  // Filled once, outside the timed loop: turning kCard into wire values isn't measured, but
  // serializing the message on each Write() is.
  rt::Operation operation;
  rt::Call& call = *operation.mutable_call();
  call.set_view(1);
  call.set_name("RPC_PlaceCardOnLane");
  call.set_buffered(true);
  for (const RoomValue& arg : kCard) toWire(arg, *call.add_args());
  rt::Event back;
  for (auto _ : state) {
    stream->Write(operation);
    stream->Read(&back);
  }
  // Ends Echo's read loop, so that Finish() can return and Shutdown(), which waits for running
  // calls, isn't held up by this one.
  stream->WritesDone();
  (void)stream->Finish();
  server->Shutdown();
}

// Wall time, since the work happens largely on other threads while this one waits, which its CPU
// time would not show.
BENCHMARK(CallToAllInAFourPlayerRoom)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareBidiEcho)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace sdk::realtime

// The lane tests' realtime clients, each on a channel of its own to the stand-in.
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

#include <memory>
#include <string>

#include "devserver/tests/StorePlayers.h"
#include "games/lane/testing/LaneBackend.h"
#include "games/lane/tests/lane_support.h"
#include "sdk/realtime/RoomClient.h"

namespace jollivo::lane::testing {

std::unique_ptr<sdk::realtime::RoomClient> LaneTest::NewRoomClient() {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = backend_->server.caCertPem();
  grpc::ChannelArguments own;
  // gRPC may share one connection between channels with the same target and arguments; a local
  // pool keeps each client on its own.
  own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  auto channel = grpc::CreateCustomChannel("localhost:" + std::to_string(backend_->server.port()), grpc::SslCredentials(trust), own);
  // The counter gives each call a new phone name, and the client's callback holds its own copy of
  // the session.
  const std::string session = devserver::testing::newSession(*api.player, "phone-" + std::to_string(++phones_));
  return std::make_unique<sdk::realtime::RoomClient>(sdk::realtime::RoomClientOptions{
      .channel = channel, .session = [session] { return session; }, .pingIntervalMillis = 0});
}

}  // namespace jollivo::lane::testing

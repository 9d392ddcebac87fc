#pragma once
// A phone's own connection to the backend stand-in's TLS port: the realtime hub tells clients
// apart by their address, so each phone of a test needs a channel of its own.
#include <grpcpp/grpcpp.h>

#include <functional>
#include <memory>
#include <string>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/StorePlayers.h"

namespace jollivo::dicequest::testing {

// `port` 0: the server's own; another port reaches whatever listens there (or nothing).
inline std::shared_ptr<grpc::Channel> PhoneChannel(const devserver::BackendServer& server, int port = 0) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  grpc::ChannelArguments own;
  own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  return grpc::CreateCustomChannel("localhost:" + std::to_string(port ? port : server.port()), grpc::SslCredentials(trust), own);
}

// The session of a new player of the stand-in, for a phone's realtime client to sign in with.
inline std::function<std::string()> PhoneSession(const devserver::BackendApi& api) {
  static int phones = 0;
  return [session = devserver::testing::newSession(*api.player, "phone-" + std::to_string(++phones))] { return session; };
}

}  // namespace jollivo::dicequest::testing

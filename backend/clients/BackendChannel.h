#pragma once
// The one channel to the main backend API: gRPC over TLS, the server's certificate
// verified against the configured authority (the system's roots when none is given).
// There is no plaintext form.
//
//   auto channel = CreateBackendChannel({.host = "api.example", .caCertPem = pem});
//   QBPlayerClient players(channel, env);
//
// Any thread. Settings with the same address and authority give the same channel while any
// of its holders lives, so the wrappers of one run share one connection.
#include <grpcpp/channel.h>

#include <memory>
#include <string>

namespace quenbrook {

struct BackendChannelSettings {
  std::string host;
  int port = 5001;
  // PEM of the authority that signs the server's certificate; empty: the system's roots.
  std::string caCertPem;
};

std::shared_ptr<grpc::Channel> CreateBackendChannel(const BackendChannelSettings& settings);

// "host:port" as gRPC expects it; an IPv6 literal gets its brackets.
std::string BackendTarget(const std::string& host, int port);

}  // namespace quenbrook

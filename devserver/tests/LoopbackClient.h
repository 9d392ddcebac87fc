#pragma once
// The client end of tests against a stand-in on loopback: a channel that trusts the
// server's own authority and no other, and a call that sends raw bytes on any path.

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/client_interceptor.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devserver/BackendServer.h"

namespace devserver::testing {

// Long enough for a loaded machine, short enough that a lost call fails the test.
constexpr auto kCallLimit = std::chrono::seconds(10);

inline std::shared_ptr<grpc::Channel> trustingChannel(
    const BackendServer& server,
    std::vector<std::unique_ptr<grpc::experimental::ClientInterceptorFactoryInterface>> interceptors = {}) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  return grpc::experimental::CreateCustomChannelWithInterceptors(
      "localhost:" + std::to_string(server.port()), grpc::SslCredentials(trust), grpc::ChannelArguments(),
      std::move(interceptors));
}

inline grpc::Status callWithBytes(const std::shared_ptr<grpc::Channel>& channel, const std::string& path,
                                  const std::string& bytes) {
  grpc::GenericStub stub(channel);
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  grpc::Slice slice(bytes);
  grpc::ByteBuffer request(&slice, 1);
  grpc::ByteBuffer reply;
  std::promise<grpc::Status> done;
  stub.UnaryCall(&context, path, grpc::StubOptions(), &request, &reply,
                 [&done](grpc::Status status) { done.set_value(std::move(status)); });
  return done.get_future().get();
}

}  // namespace devserver::testing

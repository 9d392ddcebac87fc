/*
 * Checks how a backend address becomes a gRPC target and when clients share a channel. Channels
 * are made and compared but no call is sent, so no server has to run.
 */
#include "backend/clients/BackendChannel.h"

#include <gtest/gtest.h>

namespace quenbrook {
namespace {

TEST(BackendChannel, TheTargetBracketsIpv6Literals) {
  EXPECT_EQ(BackendTarget("127.0.0.1", 5001), "127.0.0.1:5001");
  // Without brackets the port would read as one more group of the address; a host already in
  // brackets gets no second pair.
  EXPECT_EQ(BackendTarget("::1", 5001), "[::1]:5001");
  EXPECT_EQ(BackendTarget("[::1]", 5001), "[::1]:5001");
  EXPECT_EQ(BackendTarget("api.example.org", 443), "api.example.org:443");
}

TEST(BackendChannel, ClientsOfOneAddressAndAuthorityShareOneChannelWhileAnyHoldsIt) {
  const BackendChannelSettings api{.host = "127.0.0.1", .port = 5001, .caCertPem = "authority"};
  std::shared_ptr<grpc::Channel> first = CreateBackendChannel(api);
  EXPECT_EQ(CreateBackendChannel(api), first);
  // Each copy differs from api in one field, so each field alone must lead to another channel.
  BackendChannelSettings otherPort = api, otherHost = api, otherAuthority = api;
  otherPort.port = 5002;
  otherHost.host = "localhost";
  otherAuthority.caCertPem = "another authority";
  for (const BackendChannelSettings& other : {otherPort, otherHost, otherAuthority})
    EXPECT_NE(CreateBackendChannel(other), first) << other.host << ":" << other.port;

  // Once its last holder lets it go, the channel goes, and the next client gets a new one.
  std::weak_ptr<grpc::Channel> gone = first;
  // The channels made inside the checks were temporaries, so first is the last holder here.
  first.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_NE(CreateBackendChannel(api), nullptr);
}

}  // namespace
}  // namespace quenbrook

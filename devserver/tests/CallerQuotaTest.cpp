// Quotas count per player, else per address: a caller opening a fresh connection for each call
// still meets its cap, while another player is served meanwhile.
#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>

#include <functional>
#include <string>

#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/CallerQuota.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerService.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/links/proto/links.grpc.pb.h"

namespace devserver {
namespace {

// Checks the name under which a caller's quota is counted, then runs a real server to see the caps
// hold. The FreshConnections fixture starts the server with its backend services and registers one
// player, whose registration already counts against the loopback address. Its first test walks a
// table of gRPC calls, each on a new connection: anonymous calls up to the cap, one beyond it,
// then one with the registered player's session. The second test calls the chat hub directly,
// without a network, to check the share of channels one creator may hold.
TEST(QuotaCaller, IsTheSessionsPlayerElseTheAddressWithoutItsPort) {
  EXPECT_EQ(quotaCallerOf(std::string("p-1"), "ipv4:127.0.0.1:40112"), "player p-1");
  EXPECT_EQ(quotaCallerOf(std::nullopt, "ipv4:127.0.0.1:40112"), "address 127.0.0.1");
  EXPECT_EQ(quotaCallerOf(std::nullopt, "ipv4:127.0.0.1:40113"), "address 127.0.0.1");
  EXPECT_EQ(quotaCallerOf(std::nullopt, "ipv6:[::1]:40112"), "address [::1]");
  EXPECT_EQ(quotaCallerOf(std::nullopt, "ipv6:[::1]:40113"), "address [::1]");
}

class FreshConnections : public ::testing::Test {
 public:  // the quotas' table reaches them through the fixture
  // The services are added before start(), and the port is read only afterwards by fresh(). A
  // failed ASSERT here makes gtest skip the test body, so no test runs against a server that is
  // not up.
  void SetUp() override {
    api_ = addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    player_ = testing::registerDevicePlayer(fresh(), "device-served", "");
    ASSERT_FALSE(player_.id.empty());
  }

  // A connection of its own: gRPC shares none of it with the test's others.
  std::shared_ptr<grpc::Channel> fresh() {
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = server_.caCertPem();
    grpc::ChannelArguments own;
    // Without this, gRPC may let channels with the same target and arguments share one connection
    // from a process-wide pool. The calls would then arrive from one port, and a quota wrongly
    // kept per connection would still appear to work.
    own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return grpc::CreateCustomChannel("localhost:" + std::to_string(server_.port()), grpc::SslCredentials(trust), own);
  }
  // Request and Reply are deduced from the stub's method pointer, so one helper serves the stubs
  // of different services.
  template <class Stub, class Request, class Reply>
  static grpc::Status unary(Stub& stub, grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
                            const std::string& session, const Request& request, Reply& reply) {
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    // An empty session sends no authorization entry, so the call counts against the address
    // instead of a player.
    if (!session.empty()) context.AddMetadata("authorization", "Bearer " + session);
    return (stub.*method)(&context, request, &reply);
  }

  BackendServer server_;
  BackendApi api_;
  testing::DevicePlayer player_;
};

TEST_F(FreshConnections, PasswordsLinksAndRegistrationsMeetTheirCapsAndAnotherPlayerIsServed) {
  struct Quota {
    const char* name;
    size_t cap;
    std::function<grpc::Status(FreshConnections&, int, const std::string& session)> call;
  };
  // Runs on across all three quotas and is never reset, so no phone number, parameter or profile
  // id repeats and a refusal comes from the caller's count, not from a repeated value.
  int next = 0;
  const Quota quotas[] = {
      {"passwords", PlayerService::kPasswordsPerCaller,
       [](FreshConnections& t, int i, const std::string& session) {
         api::OtpRequest request;
         request.set_type(api::PHONE);
         // Starting from 1000000 keeps the number's length fixed: 0 gives +16661000000 and 12
         // gives +16661000012.
         request.set_otpreceiverid("+1666" + std::to_string(1000000 + i));
         api::OtpReply reply;
         // The temporary stub holds the channel until the blocking call returns; then both go, and
         // the connection with them.
         return unary(*api::Player::NewStub(t.fresh()), &api::Player::Stub::GetOtp, session, request, reply);
       }},
      {"links", LinkService::kLinksPerCaller,
       [](FreshConnections& t, int i, const std::string& session) {
         jollivo::links::CreateRequest request;
         (*request.mutable_parameters())["n"] = std::to_string(i);
         jollivo::links::CreateReply reply;
         return unary(*jollivo::links::Links::NewStub(t.fresh()), &jollivo::links::Links::Stub::Create, session,
                      request, reply);
       }},
      // The served player's own registration was the address's first.
      {"registrations", PlayerService::kRegistrationsPerCaller - 1,
       [](FreshConnections& t, int i, const std::string& session) {
         api::ProfileRegistrationRequest request;
         request.set_type(api::ANDROID_DEVICE);
         request.set_profileid("flood-" + std::to_string(i));
         request.set_deviceid(request.profileid());
         api::ProfileRegistrationReply reply;
         return unary(*api::Player::NewStub(t.fresh()), &api::Player::Stub::RegisterProfile, session, request, reply);
       }},
  };
  for (const Quota& quota : quotas) {
    // With a cap of 5, calls 0 to 4 must pass and the sixth must be refused.
    for (size_t i = 0; i < quota.cap; ++i) ASSERT_TRUE(quota.call(*this, next++, "").ok()) << quota.name << " " << i;
    const grpc::Status beyond = quota.call(*this, next++, "");
    EXPECT_EQ(beyond.error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED) << quota.name;
    EXPECT_FALSE(beyond.error_message().empty()) << quota.name;
    if (std::string(quota.name) != "registrations") {  // a signed-in player registers nothing
      EXPECT_TRUE(quota.call(*this, next++, player_.session).ok()) << quota.name << ": another player is served";
    }
  }
}

TEST_F(FreshConnections, APlayerCreatesItsShareOfTheChatsChannelsAndAnotherPlayerStillCreates) {
  auto create = [&](const std::string& by, const std::string& url) {
    jollivo::chat::Request request;
    request.mutable_create()->set_url(url);
    return api_.chat->act(by, request).code();
  };
  for (size_t i = 0; i < ChatHub::kMaxChannelsPerCreator; ++i)
    ASSERT_EQ(create("squatter", "c-" + std::to_string(i)), jollivo::chat::OK) << i;
  EXPECT_EQ(create("squatter", "one-more"), jollivo::chat::FULL);
  EXPECT_EQ(create(player_.id, "mine"), jollivo::chat::OK);
  // A channel everyone left is forgotten, and its name free again.
  jollivo::chat::Request leave;
  // The squatter is the only member of c-0, so this leave empties the channel and gives back one
  // place in its share. The name refused as FULL above can then be created.
  leave.mutable_leave()->set_url("c-0");
  ASSERT_EQ(api_.chat->act("squatter", leave).code(), jollivo::chat::OK);
  EXPECT_FALSE(api_.chat->MembersOf("c-0"));
  EXPECT_EQ(create("squatter", "one-more"), jollivo::chat::OK);
}

}  // namespace
}  // namespace devserver

// The stand-in serves the Player service over TLS: calls made through the
// generated stub travel on the service's paths; without a session token only
// the calls that make one are served, and the calls the app never makes stay
// UNIMPLEMENTED.

#include "devserver/api/PlayerService.h"

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/client_interceptor.h>

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/proto/Protos/player.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

struct SentPaths {
  std::mutex mutex;
  std::vector<std::string> paths;
};

// Notes the path of every call that leaves through the channel; it does not
// take part in the call itself.
class PathRecorder final : public grpc::experimental::ClientInterceptorFactoryInterface {
 public:
  explicit PathRecorder(std::shared_ptr<SentPaths> sent) : sent_(std::move(sent)) {}

  grpc::experimental::Interceptor* CreateClientInterceptor(grpc::experimental::ClientRpcInfo* info) override {
    std::lock_guard lock(sent_->mutex);
    sent_->paths.emplace_back(info->method());
    return nullptr;
  }

 private:
  std::shared_ptr<SentPaths> sent_;
};

class PlayerServiceOnTheStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    std::vector<std::unique_ptr<grpc::experimental::ClientInterceptorFactoryInterface>> recorders;
    recorders.push_back(std::make_unique<PathRecorder>(sent_));
    channel_ = testing::trustingChannel(server_, std::move(recorders));
    stub_ = api::Player::NewStub(channel_);
  }

  // One call through the stub's asynchronous form, awaited.
  template <typename Request, typename Reply, typename Start>
  grpc::Status call(Start start) {
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    Request request;
    Reply reply;
    std::promise<grpc::Status> done;
    start(*stub_->async(), &context, &request, &reply,
          [&done](grpc::Status status) { done.set_value(std::move(status)); });
    return done.get_future().get();
  }

  grpc::Status callWithBytes(const std::string& path, const std::string& bytes) {
    return testing::callWithBytes(channel_, path, bytes);
  }

  std::vector<std::string> sentPaths() {
    std::lock_guard lock(sent_->mutex);
    return sent_->paths;
  }

  BackendServer server_;
  std::shared_ptr<SentPaths> sent_ = std::make_shared<SentPaths>();
  std::shared_ptr<grpc::Channel> channel_;
  std::unique_ptr<api::Player::Stub> stub_;
};

TEST_F(PlayerServiceOnTheStandIn, StubCallsTravelOnTheirPathsAndOnlySessionMakingOnesGoWithoutAToken) {
  std::vector<grpc::Status> outcomes = {
      call<api::GetPlayerRequest, api::GetPlayerReply>(
          [](auto& stub, auto... args) { stub.GetPlayer(args...); }),
      call<api::CreateSessionRequest, api::CreateSessionReply>(
          [](auto& stub, auto... args) { stub.CreateSession(args...); }),
      call<api::ReferalCodeRequest, api::ReferalCodeReply>(
          [](auto& stub, auto... args) { stub.GenerateReferalCode(args...); }),
      call<api::ConsumeCodeRequest, api::ConsumeCodeReply>(
          [](auto& stub, auto... args) { stub.ConsumeReferalCode(args...); }),
  };

  EXPECT_EQ(sentPaths(), (std::vector<std::string>{"/api.Player/GetPlayer", "/api.Player/CreateSession",
                                                   "/api.Player/GenerateReferalCode",
                                                   "/api.Player/ConsumeReferalCode"}));
  std::vector<grpc::StatusCode> expected = {grpc::StatusCode::UNAUTHENTICATED, grpc::StatusCode::OK,
                                            grpc::StatusCode::UNAUTHENTICATED, grpc::StatusCode::UNAUTHENTICATED};
  for (size_t i = 0; i < outcomes.size(); ++i)
    EXPECT_EQ(outcomes[i].error_code(), expected[i]) << sentPaths()[i] << ": " << outcomes[i].error_message();
}

TEST_F(PlayerServiceOnTheStandIn, ServesEveryPathOfTheServiceAndRefusesBytesThatAreNoRequest) {
  // A server that knows a path answers an empty request through its handler
  // (OK, or UNAUTHENTICATED without a token); a path it does not know is
  // UNIMPLEMENTED whatever the bytes. Bytes that are no message fail when the
  // request is parsed, before the handler runs, which gRPC's callback server
  // answers UNIMPLEMENTED: no handler answers that.
  const std::string notAMessage = "\x08";  // a varint tag with its value cut off
  const std::vector<std::string> unserved = {"CreateSystemSession", "GetEscrows", "ClaimEscrow", "ChargeWallet"};
  const std::vector<std::string> withoutToken = {"CreateSession", "GetOtp", "RegisterProfile", "RestoreProfile",
                                                 "ValidateUsername"};
  const auto* service = api::PlayerProfile::descriptor()->file()->service(0);
  ASSERT_EQ(service->method_count(), 22);
  for (int i = 0; i < service->method_count(); ++i) {
    const std::string name = service->method(i)->name();
    const std::string path = "/" + service->full_name() + "/" + name;
    grpc::StatusCode empty = callWithBytes(path, "").error_code();
    if (std::find(unserved.begin(), unserved.end(), name) != unserved.end())
      EXPECT_EQ(empty, grpc::StatusCode::UNIMPLEMENTED) << path;
    else if (std::find(withoutToken.begin(), withoutToken.end(), name) != withoutToken.end())
      EXPECT_EQ(empty, grpc::StatusCode::OK) << path;
    else
      EXPECT_EQ(empty, grpc::StatusCode::UNAUTHENTICATED) << path;
    EXPECT_EQ(callWithBytes(path, notAMessage).error_code(), grpc::StatusCode::UNIMPLEMENTED) << path;
  }
  EXPECT_EQ(callWithBytes("/api.Player/NoSuchCall", notAMessage).error_code(), grpc::StatusCode::UNIMPLEMENTED);
}

}  // namespace
}  // namespace devserver

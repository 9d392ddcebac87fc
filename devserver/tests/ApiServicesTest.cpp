// Every service of the backend API is served by the stand-in over TLS: a call
// through each generated stub lands on the method it names, and every method
// of every service is there; a service without behaviour answers UNIMPLEMENTED,
// one with behaviour answers an empty request without a session token as its
// rules say. Where a call landed is read on the server's side.

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/server_interceptor.h>

#include <google/protobuf/descriptor.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "backend/proto/Protos/anaytics.grpc.pb.h"
#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/calendar_reward.grpc.pb.h"
#include "backend/proto/Protos/chat.grpc.pb.h"
#include "backend/proto/Protos/config.grpc.pb.h"
#include "backend/proto/Protos/friend.grpc.pb.h"
#include "backend/proto/Protos/group.grpc.pb.h"
#include "backend/proto/Protos/maintenance.grpc.pb.h"
#include "backend/proto/Protos/match.grpc.pb.h"
#include "backend/proto/Protos/message.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "backend/proto/Protos/purchase.grpc.pb.h"
#include "backend/proto/Protos/request.grpc.pb.h"
#include "backend/proto/Protos/tournament.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

using grpc::experimental::ServerRpcInfo;

struct Landing {
  std::string path;
  ServerRpcInfo::Type type;
  bool operator==(const Landing&) const = default;
};

struct Landings {
  std::mutex mutex;
  std::vector<Landing> seen;
};

// Notes the method each call reached on the server; takes no part in the call.
// A call on a path the server does not serve is noted under gRPC's catch-all
// name instead of its path, so a noted path is a served one.
class LandingRecorder final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  explicit LandingRecorder(std::shared_ptr<Landings> landings) : landings_(std::move(landings)) {}

  grpc::experimental::Interceptor* CreateServerInterceptor(ServerRpcInfo* info) override {
    std::lock_guard lock(landings_->mutex);
    landings_->seen.push_back({info->method(), info->type()});
    return nullptr;
  }

 private:
  std::shared_ptr<Landings> landings_;
};

using StubCall = std::function<grpc::Status(const std::shared_ptr<grpc::Channel>&)>;

// One blocking call of `method` on a fresh stub of its service, with an empty request.
template <typename Stub, typename Request, typename Reply>
StubCall through(grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Reply*)) {
  return [method](const std::shared_ptr<grpc::Channel>& channel) {
    Stub stub(channel);
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    Reply reply;
    return (stub.*method)(&context, Request(), &reply);
  };
}

struct ServiceCall {
  const char* service;
  const char* path;
  StubCall call;
  // What the call comes back with, sent empty and without a session token.
  grpc::StatusCode answer = grpc::StatusCode::UNIMPLEMENTED;
};

constexpr auto kServed = grpc::StatusCode::OK;
constexpr auto kNeedsSession = grpc::StatusCode::UNAUTHENTICATED;

const ServiceCall kOneCallPerService[] = {
    {"api.Player", "/api.Player/CreateSession", through(&api::Player::Stub::CreateSession), kServed},
    {"api.Friend", "/api.Friend/GetFriendsList", through(&api::Friend::Stub::GetFriendsList), kNeedsSession},
    {"api.Chat", "/api.Chat/FetchOnlineStatus", through(&api::Chat::Stub::FetchOnlineStatus), kNeedsSession},
    {"api.Group", "/api.Group/ListGroups", through(&api::Group::Stub::ListGroups)},
    {"api.Request", "/api.Request/Send", through(&api::Request::Stub::Send), kNeedsSession},
    {"api.Message", "/api.Message/SendPush", through(&api::Message::Stub::SendPush), kNeedsSession},
    {"api.Audio", "/api.Audio/GenerateAgoraToken", through(&api::Audio::Stub::GenerateAgoraToken), kNeedsSession},
    {"api.Tournament", "/api.Tournament/Standing", through(&api::Tournament::Stub::Standing), kNeedsSession},
    {"api.Match", "/api.Match/EndMatch", through(&api::Match::Stub::EndMatch), kNeedsSession},
    {"api.CalendarReward", "/api.CalendarReward/CalendarRewardClaim",
     through(&api::CalendarReward::Stub::CalendarRewardClaim), kNeedsSession},
    {"api.Purchase", "/api.Purchase/MakePurchase", through(&api::Purchase::Stub::MakePurchase), kNeedsSession},
    {"api.Config", "/api.Config/GetStatus", through(&api::Config::Stub::GetStatus), kServed},
    {"api.Maintenance", "/api.Maintenance/FetchUpdateInfo", through(&api::Maintenance::Stub::FetchUpdateInfo), kServed},
    {"api.Analytics", "/api.Analytics/PublishEvents", through(&api::Analytics::Stub::PublishEvents), kNeedsSession},
};

class ApiOnTheStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    addBackendApi(server_);
    server_.addInterceptor(std::make_unique<LandingRecorder>(landings_));
    ASSERT_EQ(server_.start(), "");
    channel_ = testing::trustingChannel(server_);
  }

  std::vector<Landing> landings() {
    std::lock_guard lock(landings_->mutex);
    return std::exchange(landings_->seen, {});
  }

  BackendServer server_;
  std::shared_ptr<Landings> landings_ = std::make_shared<Landings>();
  std::shared_ptr<grpc::Channel> channel_;
};

TEST_F(ApiOnTheStandIn, EachServicesStubReachesTheMethodItCallsAndComesBackAsItsServiceAnswers) {
  ASSERT_EQ(std::size(kOneCallPerService), 14u);
  for (const ServiceCall& row : kOneCallPerService) {
    const grpc::Status status = row.call(channel_);
    EXPECT_EQ(status.error_code(), row.answer) << row.path << ": " << status.error_message();
    if (row.answer == grpc::StatusCode::UNIMPLEMENTED) {
      EXPECT_EQ(status.error_message(), "") << row.path;
    }
    EXPECT_EQ(landings(), (std::vector<Landing>{{row.path, ServerRpcInfo::Type::UNARY}}));
  }
}

TEST_F(ApiOnTheStandIn, ServesEveryMethodOfEveryServiceAsUnaryAndNoOtherPath) {
  for (const ServiceCall& row : kOneCallPerService) {
    const auto* service = google::protobuf::DescriptorPool::generated_pool()->FindServiceByName(row.service);
    ASSERT_NE(service, nullptr) << row.service;
    for (int i = 0; i < service->method_count(); ++i) {
      const std::string path = "/" + service->full_name() + "/" + service->method(i)->name();
      const grpc::Status status = testing::callWithBytes(channel_, path, "");
      if (row.answer == grpc::StatusCode::UNIMPLEMENTED) {
        EXPECT_EQ(status.error_code(), grpc::StatusCode::UNIMPLEMENTED) << path;
      }
      EXPECT_EQ(landings(), (std::vector<Landing>{{path, ServerRpcInfo::Type::UNARY}}));
    }
  }

  EXPECT_EQ(testing::callWithBytes(channel_, "/api.Friend/NoSuchCall", "").error_code(),
            grpc::StatusCode::UNIMPLEMENTED);
  // The server's own answer for a path no service has (with a callback service on the server,
  // gRPC's fallback for unknown paths passes the interceptors too): no service method saw it.
  for (const Landing& landing : landings()) EXPECT_EQ(landing.path, "/api.Friend/NoSuchCall");
}

}  // namespace
}  // namespace devserver

// The backend's calls run on a bounded pool: more calls than its threads wait their turn and
// are all answered; one whose caller gives up while it waits is never run.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/CallPool.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

constexpr int kCallsAConnection = 50;  // under the 100 a connection carries at once

// Calls in flight on connections of their own, answered on one queue.
struct CallsInFlight {
  grpc::CompletionQueue queue;
  struct Call {
    grpc::ClientContext context;
    api::GetPlayerReply reply;
    grpc::Status status;
    std::unique_ptr<grpc::ClientAsyncResponseReader<api::GetPlayerReply>> reader;
  };
  std::vector<std::unique_ptr<Call>> calls;
  std::vector<std::shared_ptr<grpc::Channel>> channels;

  void getPlayer(const BackendServer& server, const testing::DevicePlayer& player) {
    if (calls.size() % kCallsAConnection == 0) {
      grpc::SslCredentialsOptions trust;
      trust.pem_root_certs = server.caCertPem();
      grpc::ChannelArguments own;
      own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
      channels.push_back(
          grpc::CreateCustomChannel("localhost:" + std::to_string(server.port()), grpc::SslCredentials(trust), own));
    }
    auto& call = *calls.emplace_back(std::make_unique<Call>());
    call.context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    call.context.AddMetadata("authorization", "Bearer " + player.session);
    api::GetPlayerRequest request;
    request.set_playerid(player.id);
    call.reader = api::Player::NewStub(channels.back())->AsyncGetPlayer(&call.context, request, &queue);
    call.reader->Finish(&call.reply, &call.status, &call);
  }

  // Waits for every call's answer; the statuses stay in the calls.
  void awaitAll() {
    for (size_t answered = 0; answered < calls.size(); ++answered) {
      void* tag = nullptr;
      bool ok = false;
      ASSERT_TRUE(queue.Next(&tag, &ok));
    }
  }
};

template <class Condition>
bool within(std::chrono::seconds limit, Condition condition) {
  for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

class CallPoolOnTheStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    player_ = testing::registerDevicePlayer(testing::trustingChannel(server_), "pool-device", "");
    ASSERT_FALSE(player_.session.empty());
  }
  void TearDown() override { api_.player->HoldReplies(false); }

  // Every thread of the pool is taken by a held call, and `extra` more wait behind them.
  void fillThePool(CallsInFlight& calls, int extra) {
    api_.player->HoldReplies(true);
    const int threads = CallPool::shared().maxThreads();
    for (int i = 0; i < threads + extra; ++i) calls.getPlayer(server_, player_);
    ASSERT_TRUE(within(testing::kCallLimit,
                       [&] { return CallPool::shared().busy() == threads && CallPool::shared().waiting() == extra; }))
        << CallPool::shared().busy() << " threads busy of " << threads << ", " << CallPool::shared().waiting()
        << " calls waiting";
  }

  BackendServer server_;
  BackendApi api_;
  testing::DevicePlayer player_;
};

TEST_F(CallPoolOnTheStandIn, MoreCallsThanItsThreadsWaitTheirTurnAndAreAllAnswered) {
  CallsInFlight calls;
  constexpr int kBeyondThePool = 8;
  fillThePool(calls, kBeyondThePool);
  EXPECT_EQ(CallPool::shared().threads(), CallPool::shared().maxThreads()) << "no more threads than the bound";
  api_.player->HoldReplies(false);
  calls.awaitAll();
  for (const auto& call : calls.calls) {
    EXPECT_TRUE(call->status.ok()) << call->status.error_code() << " " << call->status.error_message();
    EXPECT_EQ(call->reply.profile().playerid(), player_.id);
  }
}

TEST_F(CallPoolOnTheStandIn, ACallWhoseCallerGaveUpWhileItWaitedIsNeverRun) {
  CallsInFlight calls;
  fillThePool(calls, 1);
  // A registration that waits behind the held calls until its caller gives up.
  auto stub = api::Player::NewStub(testing::trustingChannel(server_));
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + std::chrono::milliseconds(300));
  api::ProfileRegistrationRequest request;
  request.set_type(api::ANDROID_DEVICE);
  request.set_profileid("given-up-device");
  request.set_deviceid("given-up-device");
  api::ProfileRegistrationReply reply;
  EXPECT_EQ(stub->RegisterProfile(&context, request, &reply).error_code(), grpc::StatusCode::DEADLINE_EXCEEDED);
  // The server's deadline of the call follows the client's by the request's trip on loopback.
  std::this_thread::sleep_until(context.deadline() + std::chrono::milliseconds(300));
  api_.player->HoldReplies(false);
  calls.awaitAll();
  ASSERT_TRUE(within(testing::kCallLimit, [] { return CallPool::shared().waiting() == 0; }));
  // The pool has taken the given-up call by now; had it run, the device would be registered.
  testing::DevicePlayer again = testing::registerDevicePlayer(testing::trustingChannel(server_), "given-up-device", "");
  int registrations = 0;
  for (const SeenCall& seen : api_.player->SeenCalls()) registrations += seen.method == "RegisterProfile";
  EXPECT_EQ(registrations, 2) << "the first device's and this one's, and not the given-up one's";
}

}  // namespace
}  // namespace devserver

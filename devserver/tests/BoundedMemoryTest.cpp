// The stand-in's memory stays bounded whatever callers send: its logs of seen calls keep
// no more than their cap, and the shipped binary, which keeps none, does not grow under a
// flood of refused calls with large headers.

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/Files.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

grpc::Status refusedCall(api::Player::Stub& stub, const std::string& token) {
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + token);
  api::GetPlayerRequest request;
  api::GetPlayerReply reply;
  return stub.GetPlayer(&context, request, &reply);
}

TEST(SeenCallLogs, KeepOnlyTheLatestUpToTheirCapAndNothingAtZero) {
  BackendServer server;
  BackendApi api = addBackendApi(server, {.callLogCap = 3});
  ASSERT_EQ(server.start(), "");
  auto stub = api::Player::NewStub(testing::trustingChannel(server));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(refusedCall(*stub, "t" + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
  std::vector<SeenCall> seen = api.player->SeenCalls();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.front().authorization, "Bearer t2");
  EXPECT_EQ(seen.back().authorization, "Bearer t4");

  api.player->LogCalls(0);
  EXPECT_TRUE(api.player->SeenCalls().empty());
  (void)refusedCall(*stub, "t5");
  EXPECT_TRUE(api.player->SeenCalls().empty());
}

TEST(ShippedDevserver, TwentyThousandRefusedCallsWithLargeHeadersLeaveItsSizeWithinTwentyMegabytes) {
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving()) << "the binary did not start";
  {
    testing::DevserverProcess& process = devserver.process();
    auto channel = devserver.channel();
    auto players = api::Player::NewStub(channel);
    auto audio = api::Audio::NewStub(channel);
    const std::string big(7 * 1024, 'x');
    auto flood = [&](int calls) {
      for (int i = 0; i < calls; ++i) {
        if (i % 2 == 0) {
          ASSERT_EQ(refusedCall(*players, big + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
        } else {
          grpc::ClientContext context;
          context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
          context.AddMetadata("authorization", "Bearer " + big);
          context.AddMetadata("clienttime", "1");
          api::StartCallRequest request;
          api::StartCallReply reply;
          ASSERT_EQ(audio->StartCall(&context, request, &reply).error_code(), grpc::UNAUTHENTICATED);
        }
      }
    };
    flood(500);  // the connection, its buffers and the allocator's pools settle first
    const long before = process.residentKb();
    ASSERT_GT(before, 0);
    flood(20000);
    const long after = process.residentKb();
    EXPECT_LT(after - before, 20 * 1024) << "from " << before << " kB to " << after << " kB";
  }
}

}  // namespace
}  // namespace devserver

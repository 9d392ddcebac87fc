// The stand-ins' clock under a test's control, and a reply held by frames: counted held until
// the move of the clock that lets it go returns, then answered.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

struct ManualClock {
  ManualClock() { ServerClock::setManual(0, 1'704'067'200'000); }
  ~ManualClock() { ServerClock::useSystem(); }
};

TEST(ServerClock, AManualClockStandsWhereTheTestPutsIt) {
  ManualClock manual;
  EXPECT_EQ(ServerClock::unixSeconds(), 1'704'067'200);
  ServerClock::setManual(60, 1'704'067'201'000);
  EXPECT_EQ(ServerClock::frame(), 60);
  EXPECT_EQ(ServerClock::unixMillis(), 1'704'067'201'000);
  EXPECT_EQ(ServerClock::releaseFrame(2), 63);
}

TEST(ServerClock, AReplyDelayedByFramesIsHeldUntilTheClockThatLetsItGoHasMoved) {
  ManualClock manual;
  BackendServer server;
  ASSERT_EQ(server.start(), "");
  server.delayReplies("/grpc.health.v1.Health/Check", 2);
  auto channel = testing::trustingChannel(server);
  auto reply = std::async(std::launch::async, [&] { return testing::callWithBytes(channel, "/grpc.health.v1.Health/Check", ""); });
  for (int i = 0; i < 1000 && server.heldReplies() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(server.heldReplies(), 1);
  ServerClock::setManual(2, 1'704'067'200'033);
  EXPECT_EQ(server.heldReplies(), 1) << "let go in frame 3: the next one's and two more";
  ServerClock::setManual(3, 1'704'067'200'050);
  EXPECT_EQ(server.heldReplies(), 0) << "counted held once the clock had moved past it";
  EXPECT_TRUE(reply.get().ok());
  // Without the control the replies go at once again.
  server.delayReplies("/grpc.health.v1.Health/Check", 0);
  EXPECT_TRUE(testing::callWithBytes(channel, "/grpc.health.v1.Health/Check", "").ok());
}

}  // namespace
}  // namespace devserver

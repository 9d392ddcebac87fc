// A zone-and-room client's stream judged against the stand-in's report of it, as the lockstep
// harness judges it: once settled, every answer and push is in the client's queue; what the
// stand-in's latency control holds counts as settled and comes when the clock lets it go.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devserver/ServerClock.h"
#include "devserver/testing/Party.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace devserver::testing {
namespace {

using sdk::zoneroom::EventType;
using sdk::zoneroom::Payload;

class ZoneRoomSettle : public ::testing::Test {
 protected:
  ZoneRoomSettle() {
    ServerClock::setManual(0, Party::kUtcStartMillis);
    server.addZone("Quiz", std::make_shared<GuestZone>());
    server.addRoom("Quiz", "Lobby");
    EXPECT_EQ(server.start(), "");
    for (int type = 0; type <= int(EventType::BuddyMessage); ++type)
      client.addEventListener(EventType(type), [this](const sdk::zoneroom::ZoneRoomEvent& e) { seen.push_back(e.type); });
  }
  ~ZoneRoomSettle() override { ServerClock::useSystem(); }

  std::string unsettledNow() {
    return unsettled({engine::NetworkActivity::snapshot()}, {.heldReplies = 0, .zoneRoom = server.clientReports(), .chat = {}});
  }
  // Waits as a lockstep frame does, then lets the client take what came, as its frame would.
  std::vector<EventType> settleAndTake() {
    EXPECT_EQ(waitSettled([this] { return unsettledNow(); }), "");
    seen.clear();
    client.processEvents();
    return seen;
  }

  ZoneRoomServer server;
  sdk::zoneroom::TcpZoneRoomClient client;
  std::vector<EventType> seen;
};

TEST_F(ZoneRoomSettle, OnceSettledEveryAnswerIsInTheQueue) {
  sdk::zoneroom::ConnectionSettings settings;
  settings.port = server.port();
  settings.zone = "Quiz";
  client.connect(settings);
  ASSERT_EQ(settleAndTake(), std::vector{EventType::Connection});
  client.login("ann", "", "Quiz", {});
  ASSERT_EQ(settleAndTake(), std::vector{EventType::Login});
  client.joinRoom("Lobby");
  ASSERT_EQ(settleAndTake(), std::vector{EventType::RoomJoin});
  // Answers and pushes back to back, each settle finding all of them.
  for (int i = 0; i < 20; ++i) {
    client.sendPublicMessage("hi " + std::to_string(i), {}, nullptr);
    client.setUserVariables(Payload().putInt("round", i));
    ASSERT_EQ(settleAndTake(), (std::vector{EventType::PublicMessage, EventType::UserVariablesUpdate})) << i;
  }
  client.disconnect();
  EXPECT_EQ(settleAndTake(), std::vector{EventType::ConnectionLost});
  EXPECT_TRUE(engine::NetworkActivity::snapshot().streams.empty());
}

TEST_F(ZoneRoomSettle, WhatTheLatencyControlHoldsIsSettledAndComesWhenTheClockLetsItGo) {
  sdk::zoneroom::ConnectionSettings settings;
  settings.port = server.port();
  client.connect(settings);
  settleAndTake();
  client.login("bob", "", "Quiz", {});
  client.joinRoom("Lobby");
  ASSERT_EQ(settleAndTake(), (std::vector{EventType::Login, EventType::RoomJoin}));

  server.setLatency(2);
  client.sendPublicMessage("late", {}, nullptr);  // made in frame 0: let go in frame 3
  EXPECT_TRUE(settleAndTake().empty());
  ASSERT_EQ(server.clientReports().size(), 1u);
  EXPECT_EQ(server.clientReports()[0].undelivered, 1);
  for (int64_t frame = 1; frame <= 2; ++frame) {
    ServerClock::setManual(frame, Party::kUtcStartMillis + frame * 1000 / Party::kFramesPerSecond);
    EXPECT_TRUE(settleAndTake().empty()) << frame;
  }
  ServerClock::setManual(3, Party::kUtcStartMillis + 50);
  EXPECT_EQ(settleAndTake(), std::vector{EventType::PublicMessage});
  EXPECT_EQ(server.clientReports()[0].undelivered, 0);
}

}  // namespace
}  // namespace devserver::testing

namespace devserver::testing {
namespace {

TEST_F(ZoneRoomSettle, AClientForWhomTooMuchIsHeldLosesItsConnection) {
  sdk::zoneroom::ConnectionSettings settings;
  settings.port = server.port();
  client.connect(settings);
  settleAndTake();
  client.login("cat", "", "Quiz", {});
  ASSERT_EQ(settleAndTake(), std::vector{EventType::Login});
  server.setLatency(1);
  for (size_t i = 0; i <= ZoneRoomServer::kMaxHeldPerClient; ++i) server.pushExtension("Quiz", "cat", "tick", {});
  bool lost = false;
  for (int i = 0; i < 1000 && !lost; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    seen.clear();
    client.processEvents();
    lost = std::find(seen.begin(), seen.end(), EventType::ConnectionLost) != seen.end();
  }
  EXPECT_TRUE(lost);
  EXPECT_TRUE(server.signedIn("Quiz").empty());
}

}  // namespace
}  // namespace devserver::testing

// A realtime room client's stream judged against the hub's report of it, as the lockstep
// harness judges it: once settled, every reply and room event is in the client's queue; what
// the hub's latency control holds counts as settled and comes when the clock lets it go.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "devserver/testing/Party.h"
#include "sdk/realtime/RoomClient.h"

namespace devserver::testing {
namespace {

using namespace sdk::realtime;

class RealtimeSettle : public ::testing::Test {
 protected:
  RealtimeSettle() {
    ServerClock::setManual(0, Party::kUtcStartMillis);
    api = addBackendApi(server);
    EXPECT_EQ(server.start(), "");
    auto channel = trustingChannel(server);
    const std::string session = registerDevicePlayer(channel, "phone", "").session;
    client = std::make_unique<RoomClient>(
        RoomClientOptions{.channel = channel, .session = [session] { return session; }, .pingIntervalMillis = 0});
    client->SetAppId("settle");
    client->SetAutoJoinLobby(false);
    client->events().joinedRoom.add([this] { seen.push_back("joined"); });
    client->events().roomPropertiesChanged.add([this](const RoomProperties&, int32_t) { seen.push_back("changed"); });
  }
  ~RealtimeSettle() override {
    client.reset();
    ServerClock::useSystem();
  }

  std::string unsettledNow() {
    return unsettled({engine::NetworkActivity::snapshot()}, {.realtime = api.realtime->ClientReports()});
  }
  // Waits as a lockstep frame does, then lets the client take what came, as its frame would.
  std::vector<std::string> settleAndTake() {
    EXPECT_EQ(waitSettled([this] { return unsettledNow(); }), "");
    seen.clear();
    client->Service();
    return seen;
  }

  BackendServer server;
  BackendApi api;
  std::unique_ptr<RoomClient> client;
  std::vector<std::string> seen;
};

TEST_F(RealtimeSettle, OnceSettledEveryReplyIsInTheQueueAndHeldEventsComeWhenLetGo) {
  ASSERT_TRUE(client->Connect("1.0"));
  settleAndTake();
  ASSERT_TRUE(client->IsConnected());
  client->CreateRoom("settle-room", {});
  ASSERT_EQ(settleAndTake(), std::vector<std::string>{"joined"});
  for (int i = 0; i < 20; ++i) {
    client->SetRoomProperties({{"round", int32_t{i}}});
    ASSERT_EQ(settleAndTake(), std::vector<std::string>{"changed"}) << i;
  }
  api.realtime->SetLatency(client->Peer(), 2);
  client->SetRoomProperties({{"round", int32_t{99}}});  // made in frame 0: let go in frame 3
  EXPECT_TRUE(settleAndTake().empty());
  EXPECT_EQ(api.realtime->ClientReports().at(0).undelivered, 1);
  for (int64_t frame = 1; frame <= 2; ++frame) {
    ServerClock::setManual(frame, Party::kUtcStartMillis + frame * 1000 / Party::kFramesPerSecond);
    EXPECT_TRUE(settleAndTake().empty()) << frame;
  }
  ServerClock::setManual(3, Party::kUtcStartMillis + 50);
  EXPECT_EQ(settleAndTake(), std::vector<std::string>{"changed"});
  client->Disconnect();
  settleAndTake();
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(engine::NetworkActivity::snapshot().streams.empty());
}

}  // namespace
}  // namespace devserver::testing

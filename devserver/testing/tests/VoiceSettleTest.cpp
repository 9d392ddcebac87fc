// A voice engine's stream judged against the voice hub's report of it, as the lockstep harness
// judges it: once settled, every reply and change is in the engine's queue; what the hub's hold
// control keeps counts as settled and comes when the clock lets it go.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"
#include "devserver/voice/VoiceHub.h"
#include "sdk/voice/HubEngine.h"

namespace devserver::testing {
namespace {

struct Told : sdk::voice::IHandler {
  void OnRegistered(uint32_t uid, const std::string&) override { lines.push_back("registered " + std::to_string(uid)); }
  void OnJoined(const std::string& channel, uint32_t, int) override { lines.push_back("joined " + channel); }
  void OnRemoteJoined(uint32_t uid, int) override { lines.push_back("remote joined " + std::to_string(uid)); }
  void OnUserInfo(uint32_t uid, const sdk::voice::UserInfo&) override { lines.push_back("info " + std::to_string(uid)); }
  std::vector<std::string> lines;
};

class VoiceSettle : public ::testing::Test {
 protected:
  VoiceSettle() {
    ServerClock::setManual(0, Party::kUtcStartMillis);
    api = addBackendApi(server);
    EXPECT_EQ(server.start(), "");
    channel = trustingChannel(server);
    ann = registerDevicePlayer(channel, "device-ann", "");
    bob = registerDevicePlayer(channel, "device-bob", "");
    EXPECT_TRUE(groupAs(channel, ann, "group_channel_g-1", {bob.id}));
    EXPECT_TRUE(startCallAs(channel, ann, "group_channel_g-1", "{}"));
  }
  ~VoiceSettle() override {
    engines.clear();
    server.stop();
    ServerClock::useSystem();
  }

  sdk::voice::HubEngine& Engine(Told& told, const DevicePlayer& player) {
    engines.push_back(std::make_unique<sdk::voice::HubEngine>(
        sdk::voice::HubEngineOptions{.channel = channel, .session = [session = player.session] { return session; }},
        "app"));
    engines.back()->AddHandler(told);
    return *engines.back();
  }
  std::string unsettledNow() {
    return unsettled({engine::NetworkActivity::snapshot()}, {.voice = api.voice->ClientReports()});
  }
  // Waits as a lockstep frame does, then lets the engines take what came, as their frame would.
  void settleAndPoll() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Party::kSettleMillis);
    std::string stuck;
    while (!(stuck = unsettledNow()).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    EXPECT_EQ(stuck, "");
    for (auto& engine : engines) engine->Poll();
  }

  BackendServer server;
  BackendApi api;
  std::shared_ptr<grpc::Channel> channel;
  DevicePlayer ann, bob;
  std::vector<std::unique_ptr<sdk::voice::HubEngine>> engines;
};

TEST_F(VoiceSettle, OnceSettledEveryReplyAndChangeIsInTheQueueAndWhatTheHubHoldsComesWhenTheClockLetsItGo) {
  Told annTold, bobTold;
  sdk::voice::HubEngine& annEngine = Engine(annTold, ann);
  sdk::voice::HubEngine& bobEngine = Engine(bobTold, bob);
  // One at a time, as lockstep frames have them: two streams reach the hub in no set order.
  ASSERT_EQ(annEngine.RegisterAccount("app", ann.id), 0);
  settleAndPoll();
  ASSERT_EQ(bobEngine.RegisterAccount("app", bob.id), 0);
  settleAndPoll();
  EXPECT_EQ(annTold.lines, std::vector<std::string>{"registered 1000"});
  EXPECT_EQ(bobTold.lines, std::vector<std::string>{"registered 1001"});
  ASSERT_EQ(annEngine.Join(voiceTokenAs(channel, ann, "g-1"), "g-1", ann.id), 0);
  settleAndPoll();
  EXPECT_EQ(annTold.lines.back(), "joined g-1");

  api.voice->HoldEvents(2);
  const std::string bobToken = voiceTokenAs(channel, bob, "g-1");
  ASSERT_EQ(bobEngine.Join(bobToken, "g-1", bob.id), 0);  // asked in frame 0: told in frame 3
  annTold.lines.clear();
  settleAndPoll();
  EXPECT_TRUE(annTold.lines.empty());
  EXPECT_TRUE(api.voice->HoldsEvents());
  for (int64_t frame = 1; frame <= 2; ++frame) {
    ServerClock::setManual(frame, Party::kUtcStartMillis + frame * 1000 / Party::kFramesPerSecond);
    settleAndPoll();
    EXPECT_TRUE(annTold.lines.empty()) << frame;
  }
  ServerClock::setManual(3, Party::kUtcStartMillis + 50);
  settleAndPoll();
  EXPECT_EQ(annTold.lines, (std::vector<std::string>{"remote joined 1001", "info 1001"}));
  EXPECT_EQ(bobTold.lines.back(), "info 1000");
  EXPECT_FALSE(api.voice->HoldsEvents());
}

}  // namespace
}  // namespace devserver::testing

// A chat client's stream judged against the chat hub's report of it, as the lockstep harness
// judges it: once settled, every reply and event is in the client's delivery queue; what the
// hub's latency control holds counts as settled and comes when the clock lets it go.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/chat/GrpcChatClient.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

class ChatSettle : public ::testing::Test {
 protected:
  ChatSettle() {
    ServerClock::setManual(0, Party::kUtcStartMillis);
    api = addBackendApi(server);
    EXPECT_EQ(server.start(), "");
    player = registerDevicePlayer(trustingChannel(server), "device-a", "");
    client = std::make_unique<sdk::chat::GrpcChatClient>(trustingChannel(server));
    client->init("app", queue);
    sdk::chat::ChannelListener listener;
    listener.onMessageReceived = [this](const sdk::chat::GroupChannel&, const sdk::chat::UserMessage& m) {
      seen.push_back(m.text);
    };
    client->addChannelListener("test", listener);
  }
  ~ChatSettle() override {
    client.reset();  // its stream ends before the server stops, which would wait for it
    server.stop();
    ServerClock::useSystem();
  }

  std::string unsettledNow() {
    return unsettled({engine::NetworkActivity::snapshot()}, {.heldReplies = 0, .zoneRoom = {}, .chat = api.chat->clientReports()});
  }
  // Waits as a lockstep frame does, then pumps the queue, as the client's frame would.
  std::vector<std::string> settleAndTake() {
    EXPECT_EQ(waitSettled([this] { return unsettledNow(); }), "");
    seen.clear();
    queue->pump();
    return seen;
  }
  // "other" makes a group of the two.
  void makeRoom() {
    wire::Request create;
    create.mutable_create()->set_url("room");
    create.mutable_create()->add_userids(player.id);
    ASSERT_EQ(api.chat->act("other", create).code(), wire::OK);
  }
  void sendAsOther(const std::string& text) {
    wire::Request send;
    send.mutable_send()->set_url("room");
    send.mutable_send()->set_text(text);
    ASSERT_EQ(api.chat->act("other", send).code(), wire::OK);
  }

  BackendServer server;
  BackendApi api;
  DevicePlayer player;
  std::shared_ptr<sdk::chat::DeliveryQueue> queue = std::make_shared<sdk::chat::DeliveryQueue>();
  std::unique_ptr<sdk::chat::GrpcChatClient> client;  // on the server's port, once it serves
  std::vector<std::string> seen;
};

TEST_F(ChatSettle, OnceSettledEveryReplyAndEventIsInTheQueue) {
  std::optional<sdk::chat::Result> connected;
  client->connect(player.id, player.session, [&](const sdk::chat::Result& r, const sdk::chat::User&) { connected = r; });
  settleAndTake();
  ASSERT_TRUE(connected.has_value());
  ASSERT_TRUE(connected->ok()) << connected->error;
  ASSERT_EQ(engine::NetworkActivity::snapshot().streams.size(), 1u);
  EXPECT_TRUE(engine::NetworkActivity::snapshot().streams[0].name.starts_with("chat 127.0.0.1:"));
  makeRoom();
  // Replies and events back to back, each settle finding all of them.
  for (int i = 0; i < 20; ++i) {
    int answered = 0;
    client->sendUserMessage("room", "mine", "", "", [&](const sdk::chat::Result& r, const sdk::chat::UserMessage&) {
      answered += r.ok();
    });
    sendAsOther("theirs " + std::to_string(i));
    EXPECT_EQ(settleAndTake(), std::vector<std::string>{"theirs " + std::to_string(i)}) << i;
    EXPECT_EQ(answered, 1) << i;
  }
  client->disconnect([](const sdk::chat::Result&) {});
  settleAndTake();
  EXPECT_TRUE(engine::NetworkActivity::snapshot().streams.empty());
}

TEST_F(ChatSettle, WhatTheLatencyControlHoldsIsSettledAndComesWhenTheClockLetsItGo) {
  client->connect(player.id, player.session, [](const sdk::chat::Result&, const sdk::chat::User&) {});
  settleAndTake();
  makeRoom();
  settleAndTake();

  api.chat->setLatency(2);
  sendAsOther("late");  // made in frame 0: let go in frame 3
  EXPECT_TRUE(settleAndTake().empty());
  ASSERT_EQ(api.chat->clientReports().size(), 1u);
  EXPECT_EQ(api.chat->clientReports()[0].held, 1);
  for (int64_t frame = 1; frame <= 2; ++frame) {
    ServerClock::setManual(frame, Party::kUtcStartMillis + frame * 1000 / Party::kFramesPerSecond);
    EXPECT_TRUE(settleAndTake().empty()) << frame;
  }
  ServerClock::setManual(3, Party::kUtcStartMillis + 50);
  EXPECT_EQ(settleAndTake(), std::vector<std::string>{"late"});
  EXPECT_EQ(api.chat->clientReports()[0].held, 0);
}

TEST_F(ChatSettle, AClientForWhomTooMuchWaitsLosesItsConnection) {
  bool lost = false;
  client->addConnectionListener("test", {.onReconnectStarted = [&] { lost = true; }, .onReconnectSucceeded = {}, .onReconnectFailed = {}});
  client->connect(player.id, player.session, [](const sdk::chat::Result&, const sdk::chat::User&) {});
  settleAndTake();
  makeRoom();
  api.chat->setLatency(1);
  for (size_t i = 0; i <= ChatHub::kMaxQueuedPerClient; ++i) sendAsOther("flood");
  const auto deadline = std::chrono::steady_clock::now() + kCallLimit;
  while (!lost && std::chrono::steady_clock::now() < deadline) {
    queue->pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(lost);
  // What the hub held went with the connection: the client's own new connection, which the
  // latency control holds too, waits only for its first replies.
  for (const ChatHub::ClientReport& report : api.chat->clientReports()) EXPECT_LT(report.held, 8) << report.peer;
}

}  // namespace
}  // namespace devserver::testing

// The chat client over the wire, against the stand-in's chat hub in this process: two players,
// each on a connection of their own, every completion and event taken from their delivery
// queues as a frame would.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "backend/proto/Protos/chat.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/chat/GrpcChatClient.h"
#include "sdk/tests/ManualTime.h"

namespace {

using namespace std::chrono_literals;
using devserver::testing::kCallLimit;
using sdk::chat::GroupChannel;
using sdk::chat::Result;
using sdk::chat::User;
using sdk::chat::UserMessage;
namespace wire = jollivo::chat;

// The server's manual clock is set to this before each test, so expected times are offsets from
// it.
constexpr int64_t kStartMs = 1'704'067'200'000;

// A player with a client of their own, on a connection of its own, and a log of what its
// listeners heard ("received hi", "updated hi echo", ...).
struct Player {
  std::string id, session;
  // Completions and events wait here until the test pumps the queue. They then run on the test's
  // own thread, which is why `heard` needs no lock.
  std::shared_ptr<sdk::chat::DeliveryQueue> queue = std::make_shared<sdk::chat::DeliveryQueue>();
  std::unique_ptr<sdk::chat::GrpcChatClient> client;
  std::vector<std::string> heard;
};

// gRPC lets channels with the same target and arguments share one connection. The local subchannel
// pool prevents that, so the two players' streams are independent and no order holds between them.
// The server's own CA certificate is the only root given, and "localhost" is the name TLS checks.
std::shared_ptr<grpc::Channel> ownChannel(const devserver::BackendServer& server) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  grpc::ChannelArguments arguments;
  arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);  // a connection of its own
  return grpc::CreateCustomChannel("localhost:" + std::to_string(server.port()), grpc::SslCredentials(trust), arguments);
}

class ChatClientOverTheWire : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is fixed before the API is added and any player registered, so nothing the server
    // stamps from it depends on real time.
    devserver::ServerClock::setManual(0, kStartMs);
    api_ = devserver::addBackendApi(server_);
    // `start` answers with an error text, which is empty on success.
    ASSERT_EQ(server_.start(), "");
    channel_ = devserver::testing::trustingChannel(server_);
    for (const char* device : {"device-a", "device-b"}) {
      // Players are held by pointer because the listeners keep a reference to their Player, which
      // must stay where it is while the vector grows.
      auto& player = players_.emplace_back(std::make_unique<Player>());
      devserver::testing::DevicePlayer signedIn = devserver::testing::registerDevicePlayer(channel_, device, "");
      ASSERT_FALSE(signedIn.id.empty());
      player->id = signedIn.id;
      player->session = signedIn.session;
      player->client = std::make_unique<sdk::chat::GrpcChatClient>(ownChannel(server_));
      player->client->init("app-1", player->queue);
      listen(*player);
    }
  }
  void TearDown() override {
    // The clients go while the server still runs. The server clock is global, so it is handed back
    // to system time for whatever test comes next.
    players_.clear();
    server_.stop();
    devserver::ServerClock::useSystem();
  }

  Player& a() { return *players_[0]; }
  Player& b() { return *players_[1]; }

  // Each event becomes one line of text, so a test can compare a whole history at once. The echo
  // mark is for the player who made the change: one edit reads "updated hi!" in the other's log
  // and "updated hi! echo" in the author's. Typing and invitations log only a count, of those
  // typing or those invited.
  static void listen(Player& p) {
    sdk::chat::ChannelListener listener;
    listener.onMessageReceived = [&p](const GroupChannel&, const UserMessage& m) { p.heard.push_back("received " + m.text); };
    listener.onMessageUpdated = [&p](const GroupChannel&, const UserMessage& m, bool echo) {
      p.heard.push_back("updated " + m.text + (echo ? " echo" : ""));
    };
    listener.onMessageDeleted = [&p](const GroupChannel&, int64_t) { p.heard.push_back("deleted"); };
    listener.onChannelChanged = [&p](const GroupChannel& c, bool echo) {
      p.heard.push_back("changed " + c.name + (echo ? " echo" : ""));
    };
    listener.onTypingStatusUpdated = [&p](const GroupChannel& c) {
      p.heard.push_back("typing " + std::to_string(c.typingUserIds.size()));
    };
    listener.onUserJoined = [&p](const GroupChannel&, const User& u) { p.heard.push_back("joined " + u.userId); };
    listener.onUserLeft = [&p](const GroupChannel&, const User& u) { p.heard.push_back("left " + u.userId); };
    listener.onUserBanned = [&p](const GroupChannel&, const User& u) { p.heard.push_back("banned " + u.userId); };
    listener.onInvitationReceived = [&p](const GroupChannel&, const User&, const std::vector<User>& invitees) {
      p.heard.push_back("invited " + std::to_string(invitees.size()));
    };
    // The key "test" is what a test passes to `removeChannelListener` to silence this log for a
    // while.
    p.client->addChannelListener("test", std::move(listener));
    sdk::chat::ConnectionListener connection;
    connection.onReconnectStarted = [&p] { p.heard.push_back("reconnect started"); };
    connection.onReconnectSucceeded = [&p] { p.heard.push_back("reconnect succeeded"); };
    connection.onReconnectFailed = [&p] { p.heard.push_back("reconnect failed"); };
    p.client->addConnectionListener("test", std::move(connection));
  }

  // Pumps both queues, as frames do, until `done` holds; fails after the call limit.
  template <class Done>
  void pumpUntil(Done done) {
    // Measured on the real steady clock: the server's clock and the client's timers may be manual,
    // and a limit taken from them would never pass.
    const auto until = std::chrono::steady_clock::now() + kCallLimit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      // Both queues are pumped whoever acts, since what one player does is often an event for the
      // other.
      for (auto& player : players_) player->queue->pump();
      std::this_thread::sleep_for(1ms);
    }
    // The condition is evaluated once more here, so it must be free of side effects. A failed
    // ASSERT leaves only this function, and the caller carries on.
    ASSERT_TRUE(done());
  }

  void connect(Player& p) {
    std::optional<Result> result;
    p.client->connect(p.id, p.session, [&](const Result& r, const User&) { result = r; });
    pumpUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result->ok()) << result->error;
  }

  // The answer of an operation that completes with a channel.
  template <class Start>
  std::pair<Result, GroupChannel> channelOf(Start start) {
    // `start` is handed a completion and must begin one operation with it, as in `start(done)`
    // calling `getChannel(url, done)`. The wait then turns the asynchronous answer into a return
    // value.
    std::optional<std::pair<Result, GroupChannel>> answer;
    start([&](const Result& r, const GroupChannel& c) { answer.emplace(r, c); });
    pumpUntil([&] { return answer.has_value(); });
    // After a timeout the caller still runs, so it gets default values rather than the contents of
    // an empty optional.
    return answer.value_or(std::pair<Result, GroupChannel>{});
  }
  template <class Start>
  std::pair<Result, UserMessage> messageOf(Start start) {
    std::optional<std::pair<Result, UserMessage>> answer;
    start([&](const Result& r, const UserMessage& m) { answer.emplace(r, m); });
    pumpUntil([&] { return answer.has_value(); });
    return answer.value_or(std::pair<Result, UserMessage>{});
  }

  // A must be connected, since the request goes through A's client; B may be offline. With both
  // connected, making the channel for the first time puts one "joined" line in each log, which
  // most tests take and clear before they go on.
  GroupChannel oneToOne() {
    sdk::chat::GroupChannelParams params;
    params.userIds = {a().id, b().id};
    // A is listed twice on purpose of the input: a repeated operator id must not make the creation
    // fail.
    params.operatorIds = {a().id, a().id, b().id};
    params.isDistinct = true;
    params.customType = "visible";
    auto [result, channel] = channelOf([&](auto done) { a().client->createChannel(params, std::move(done)); });
    EXPECT_TRUE(result.ok()) << result.error;
    return channel;
  }

  // Sends as `player` straight through the hub, at the stand-in's time.
  void sendAs(const Player& player, const std::string& url, const std::string& text, const std::string& data = "") {
    // No client takes part, so there is no completion to wait for: the hub has the message when
    // `act` returns. The events it causes still travel to the connected members and have to be
    // pumped.
    wire::Request request;
    request.mutable_send()->set_url(url);
    request.mutable_send()->set_text(text);
    request.mutable_send()->set_data(data);
    ASSERT_EQ(api_.chat->act(player.id, request).code(), wire::OK);
  }

  devserver::BackendServer server_;
  devserver::BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(ChatClientOverTheWire, MessagesReachTheOtherMemberAndOnlyEditsAndChangesEchoToTheirAuthor) {
  connect(a());
  connect(b());
  GroupChannel channel = oneToOne();
  EXPECT_TRUE(channel.url.starts_with(sdk::chat::kGroupChannelPrefix));
  // Both join lines must be in before the logs are cleared. One that arrived later would count
  // among the events the test goes on to compare.
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 1; });
  EXPECT_EQ(b().heard, std::vector<std::string>{"joined " + b().id});
  a().heard.clear();
  b().heard.clear();

  // The sender's completion runs and the receiver hears, in either order (two connections
  // keep no order between them), and the sender hears nothing.
  std::vector<std::string> order;
  // B's usual log is taken off so that "hi" lands in `order`, next to A's completion, and not in
  // `heard`, where the later wait for exactly three lines would be one off.
  b().client->removeChannelListener("test");
  sdk::chat::ChannelListener receiver;
  receiver.onMessageReceived = [&](const GroupChannel&, const UserMessage& m) { order.push_back("b received " + m.text); };
  b().client->addChannelListener("order", receiver);
  auto [sent, message] = messageOf([&](auto done) {
    a().client->sendUserMessage(channel.url, "hi", "{}", "", [&, done = std::move(done)](const Result& r, const UserMessage& m) mutable {
      order.push_back("a sent");
      done(r, m);
    });
  });
  ASSERT_TRUE(sent.ok());
  // Message ids do not fit in 32 bits, so they have to stay int64_t all the way.
  EXPECT_GT(message.messageId, int64_t{1} << 32);
  pumpUntil([&] { return order.size() == 2; });
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<std::string>{"a sent", "b received hi"}));
  b().client->removeChannelListener("order");
  listen(b());

  auto [edited, after] = messageOf([&](auto done) {
    a().client->updateUserMessage(channel.url, message.messageId, "hi!", "{\"x\":1}", "", std::move(done));
  });
  ASSERT_TRUE(edited.ok());
  EXPECT_EQ(after.data, "{\"x\":1}");
  auto [changed, renamed] = channelOf([&](auto done) {
    sdk::chat::GroupChannelUpdate update;
    update.name = "ours";
    a().client->updateChannel(channel.url, update, std::move(done));
  });
  ASSERT_TRUE(changed.ok());
  std::optional<Result> deleted;
  a().client->deleteMessage(channel.url, message.messageId, [&](const Result& r) { deleted = r; });
  // Two things are awaited because they come on separate connections: A's completion and B's third
  // event. Either can be first.
  pumpUntil([&] { return deleted && b().heard.size() == 3; });
  EXPECT_TRUE(deleted->ok());
  // A's log has neither a "received" nor a "deleted" line: sending and deleting are confirmed by
  // their completions alone, while the edit and the rename also come back as echoes.
  EXPECT_EQ(a().heard, (std::vector<std::string>{"updated hi! echo", "changed ours echo"}));
  EXPECT_EQ(b().heard, (std::vector<std::string>{"updated hi!", "changed ours", "deleted"}));

  // Only the sender edits through the client.
  UserMessage second =
      messageOf([&](auto done) { a().client->sendUserMessage(channel.url, "again", "", "", std::move(done)); }).second;
  // B is an operator of this channel, and even so may not edit A's message.
  EXPECT_EQ(messageOf([&](auto done) {
              b().client->updateUserMessage(channel.url, second.messageId, "mine now", "", "", std::move(done));
            }).first.code,
            wire::FORBIDDEN);
}

TEST_F(ChatClientOverTheWire, ADistinctChannelMadeAgainIsTheOneThatExistsWithItsMessages) {
  connect(a());
  GroupChannel first = oneToOne();
  sendAs(a(), first.url, "kept");
  // The same members and the distinct flag lead back to the first channel, so its URL and its last
  // message are still there.
  GroupChannel again = oneToOne();
  EXPECT_EQ(again.url, first.url);
  ASSERT_TRUE(again.lastMessage.has_value());
  EXPECT_EQ(again.lastMessage->text, "kept");

  // This request names a URL in use, with other members and without setting `isDistinct`. It is
  // refused with TAKEN, not answered with the existing channel.
  sdk::chat::GroupChannelParams taken;
  taken.url = first.url;
  taken.userIds = {b().id, "someone"};
  EXPECT_EQ(channelOf([&](auto done) { a().client->createChannel(taken, std::move(done)); }).first.code, wire::TAKEN);
}

TEST_F(ChatClientOverTheWire, AJoinNeedsThePublicChannelsAccessCodeAndEveryMemberHearsTheJoinerIncluded) {
  connect(a());
  connect(b());
  sdk::chat::GroupChannelParams lobby;
  lobby.url = "lobby-1";
  lobby.customType = "hidden";
  lobby.isPublic = true;
  lobby.accessCode = "group-9";
  ASSERT_TRUE(channelOf([&](auto done) { a().client->createChannel(lobby, std::move(done)); }).first.ok());
  // The refused join sends no event, so the single line awaited in each log below belongs to the
  // join that worked.
  EXPECT_EQ(channelOf([&](auto done) { b().client->join("lobby-1", "group-8", std::move(done)); }).first.code,
            wire::WRONG_ACCESS_CODE);
  auto [joined, channel] = channelOf([&](auto done) { b().client->join("lobby-1", "group-9", std::move(done)); });
  ASSERT_TRUE(joined.ok());
  // The lobby was made without any user ids, so a count of two shows that its creator is a member
  // too.
  EXPECT_EQ(channel.memberCount, 2);
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 1; });
  EXPECT_EQ(a().heard, std::vector<std::string>{"joined " + b().id});
  EXPECT_EQ(b().heard, std::vector<std::string>{"joined " + b().id});
}

TEST_F(ChatClientOverTheWire, AOneSecondBanTellsBothAndKeepsThePlayerOutUntilItEnds) {
  connect(a());
  connect(b());
  sdk::chat::GroupChannelParams group;
  group.name = "group";
  group.userIds = {b().id};
  // A is the only operator named, which is why B's own attempt to ban A is forbidden.
  group.operatorIds = {a().id};
  GroupChannel channel = channelOf([&](auto done) { a().client->createChannel(group, std::move(done)); }).second;
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 1; });
  a().heard.clear();
  b().heard.clear();
  EXPECT_EQ(channelOf([&](auto done) { b().client->ban(channel.url, a().id, "no", 1, std::move(done)); }).first.code,
            wire::FORBIDDEN);
  auto [banned, after] = channelOf([&](auto done) { a().client->ban(channel.url, b().id, "REMOVED", 1, std::move(done)); });
  ASSERT_TRUE(banned.ok());
  EXPECT_EQ(after.memberCount, 1);
  // The banned player is told as well, although no longer a member by then.
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 1; });
  EXPECT_EQ(a().heard, std::vector<std::string>{"banned " + b().id});
  EXPECT_EQ(b().heard, std::vector<std::string>{"banned " + b().id});

  auto invite = [&] {
    return channelOf([&](auto done) { a().client->invite(channel.url, {b().id}, std::move(done)); }).first.code;
  };
  // The ban was made at kStartMs for one second. At 999 ms it still holds, and at exactly 1000 ms
  // it is over, so the end time itself is already outside it.
  devserver::ServerClock::setManual(1, kStartMs + 999);
  EXPECT_EQ(invite(), wire::BANNED);
  devserver::ServerClock::setManual(2, kStartMs + 1000);
  EXPECT_EQ(invite(), wire::OK);
  // B's log was not cleared after the ban. The refused invitation added nothing, and the accepted
  // one adds two lines, the join and then the invitation.
  pumpUntil([&] { return b().heard.size() == 3; });
  EXPECT_EQ(b().heard, (std::vector<std::string>{"banned " + b().id, "joined " + b().id, "invited 1"}));
}

TEST_F(ChatClientOverTheWire, UnreadCountsAreEachMembersOwnAndMarkAsReadClearsTheReaders) {
  connect(a());
  connect(b());
  GroupChannel channel = oneToOne();
  for (const char* text : {"one", "two", "three"}) sendAs(a(), channel.url, text);
  // The count in a reply is that of the player who asks, so each member's count has to be read
  // through that member's client.
  auto unreadOf = [&](Player& p) {
    return channelOf([&](auto done) { p.client->getChannel(channel.url, std::move(done)); }).second.unreadCount;
  };
  EXPECT_EQ(unreadOf(b()), 3);
  // A sent all three messages, and one's own messages do not count as unread.
  EXPECT_EQ(unreadOf(a()), 0);
  std::optional<Result> read;
  b().client->markAsRead(channel.url, [&](const Result& r) { read = r; });
  pumpUntil([&] { return read.has_value(); });
  EXPECT_TRUE(read->ok());
  EXPECT_EQ(unreadOf(b()), 0);
  sendAs(a(), channel.url, "four");
  EXPECT_EQ(unreadOf(b()), 1);
}

TEST_F(ChatClientOverTheWire, FortyFiveMessagesComeInPagesOfTwentyNewestFirstAndAroundATime) {
  connect(a());
  GroupChannel channel = oneToOne();
  for (int i = 0; i < 45; ++i) {
    // One second between messages gives each a time of its own: message i is at kStartMs + i *
    // 1000, which the search around a time relies on below.
    devserver::ServerClock::setManual(i, kStartMs + i * 1000);
    sendAs(a(), channel.url, "m" + std::to_string(i));
  }
  std::unique_ptr<sdk::chat::PreviousMessageQuery> query = a().client->createPreviousMessageQuery(channel.url);
  // Nothing has been loaded yet, so the query cannot know of an end and says there is more.
  EXPECT_TRUE(query->hasMore());
  std::vector<std::string> texts;
  // 45 messages make pages of 20, 20 and 5. The short page is the one after which `hasMore` turns
  // false.
  for (size_t expected : {20u, 20u, 5u}) {
    std::optional<std::vector<UserMessage>> page;
    query->load(20, [&](const Result& r, const std::vector<UserMessage>& m) {
      EXPECT_TRUE(r.ok());
      page = m;
    });
    pumpUntil([&] { return page.has_value(); });
    EXPECT_EQ(page->size(), expected);
    for (const UserMessage& m : *page) texts.push_back(m.text);
    EXPECT_EQ(query->hasMore(), expected == 20u);
  }
  ASSERT_EQ(texts.size(), 45u);
  // The order runs on across pages: entry 0 is m44, entry 20, the first of the second page, is
  // m24, and entry 44 is m0.
  for (int i = 0; i < 45; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)], "m" + std::to_string(44 - i));

  std::optional<std::vector<UserMessage>> around;
  // The time is exactly that of m10. Asking for 2 and 3 gives five messages, not six, so m10 is
  // counted within those numbers and does not come on top of them.
  a().client->messagesAround(channel.url, kStartMs + 10'000, 2, 3,
                             [&](const Result&, const std::vector<UserMessage>& m) { around = m; });
  pumpUntil([&] { return around.has_value(); });
  std::vector<std::string> near;
  for (const UserMessage& m : *around) near.push_back(m.text);
  EXPECT_EQ(near, (std::vector<std::string>{"m12", "m11", "m10", "m9", "m8"}));
}

TEST_F(ChatClientOverTheWire, AConnectWithAWrongTokenOrAnotherPlayersIsRefused) {
  // An unknown token, a valid session that belongs to the other player, and an empty one: the
  // token must fit the player id, not merely exist.
  for (const std::string& token : {std::string("not-a-session"), b().session, std::string()}) {
    std::optional<Result> result;
    a().client->connect(a().id, token, [&](const Result& r, const User&) { result = r; });
    pumpUntil([&] { return result.has_value(); });
    EXPECT_EQ(result->code, wire::UNAUTHENTICATED) << token;
    // A refusal leaves the client closed but usable, as the successful connect after the loop
    // shows.
    EXPECT_EQ(a().client->state(), sdk::chat::ConnectionState::Closed);
  }
  connect(a());
  EXPECT_EQ(a().client->state(), sdk::chat::ConnectionState::Open);
}

TEST_F(ChatClientOverTheWire, ADroppedConnectionReconnectsAsScriptedAndWhatWasPendingFails) {
  connect(a());
  // With true the client's reconnect is let through; with false, further down, it fails and the
  // client stays closed.
  api_.chat->dropConnections(a().id, true);
  pumpUntil([&] { return a().heard.size() == 2; });
  EXPECT_EQ(a().heard, (std::vector<std::string>{"reconnect started", "reconnect succeeded"}));
  EXPECT_EQ(a().client->state(), sdk::chat::ConnectionState::Open);
  // NOT_FOUND is the hub's own answer, so it proves that requests travel over the new link.
  EXPECT_TRUE(channelOf([&](auto done) { a().client->getChannel("none", std::move(done)); }).first.code == wire::NOT_FOUND);

  a().heard.clear();
  api_.chat->failNext("get");
  // The hub would say NOT_FOUND for this channel; FAILED shows that the scripted failure took its
  // place, for this one request.
  EXPECT_EQ(channelOf([&](auto done) { a().client->getChannel("none", std::move(done)); }).first.code, wire::FAILED);
  api_.chat->dropConnections(a().id, false);
  pumpUntil([&] { return a().heard.size() == 2; });
  EXPECT_EQ(a().heard, (std::vector<std::string>{"reconnect started", "reconnect failed"}));
  EXPECT_EQ(a().client->state(), sdk::chat::ConnectionState::Closed);
  EXPECT_EQ(channelOf([&](auto done) { a().client->getChannel("none", std::move(done)); }).first.code,
            wire::NOT_CONNECTED);

  a().heard.clear();
  // Takes no credentials: the client uses those of its earlier connect. It works even after an
  // automatic reconnect has failed.
  a().client->reconnect();
  pumpUntil([&] { return a().heard.size() == 2; });
  EXPECT_EQ(a().heard, (std::vector<std::string>{"reconnect started", "reconnect succeeded"}));
}


TEST_F(ChatClientOverTheWire, ALinkThatKeepsDroppingRightAfterItIsTakenBackIsTakenBackOnTheBackOff) {
  // Replaces the time the client's back-off runs on. Nothing is taken back after a wait until the
  // test advances this clock and fires the timers; the server's clock is a separate one.
  sdk::testing::ManualTime time;
  engine::ManualClock& clock = time.clock;
  engine::ManualTimerService& timers = time.timers;
  auto taken = [&](size_t times) { return std::count(a().heard.begin(), a().heard.end(), "reconnect succeeded") == long(times); };
  connect(a());
  api_.chat->dropConnections(a().id, true);  // the first loss is taken back at once
  pumpUntil([&] { return taken(1); });
  const double waits[] = {0.5, 1, 2, 4};
  for (size_t i = 0; i < std::size(waits); ++i) {
    clock.advanceMillis(10'000);  // taken back 10 s ago: not long enough to count as steady
    api_.chat->dropConnections(a().id, true);
    // The timer must exist before the clock moves. Advancing earlier would start the wait from a
    // later time, and the checks to the millisecond below would not hold.
    pumpUntil([&] { return a().client->state() == sdk::chat::ConnectionState::Closed && timers.pending() == 1; });
    const auto waitMs = static_cast<int64_t>(waits[i] * 1000);
    // For the first wait of 0.5 s, nothing fires at 499 ms and the timer fires at 500 ms.
    clock.advanceMillis(waitMs - 1);
    EXPECT_EQ(timers.fireDue(), 0u) << "taken back before " << waits[i] << " s";
    clock.advanceMillis(1);
    EXPECT_EQ(timers.fireDue(), 1u);
    // The immediate reconnect before the loop counts as one, so the round with i = 0 ends at two
    // and the last, with i = 3, at five.
    pumpUntil([&] { return taken(i + 2); });
  }
  // A link that held longer than the longest wait is taken back at once again.
  clock.advanceMillis(31'000);
  api_.chat->dropConnections(a().id, true);
  pumpUntil([&] { return taken(std::size(waits) + 2); });
  // No timer was left or needed: the sixth reconnect came without a wait, so the back-off has
  // started over.
  EXPECT_EQ(timers.pending(), 0u);
}
TEST_F(ChatClientOverTheWire, NothingOfAConnectionRunsAfterItsDisconnectButTheDisconnectsOwnCompletion) {
  connect(a());
  connect(b());
  GroupChannel channel = oneToOne();
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 1; });
  b().heard.clear();
  bool answered = false;
  // The reply is deliberately left in the queue, to see whether the disconnect discards it.
  b().client->getChannel(channel.url, [&](const Result&, const GroupChannel&) { answered = true; });
  sendAs(a(), channel.url, "too late");
  // Both the reply and the event wait in B's queue, not yet pumped.
  const auto until = std::chrono::steady_clock::now() + kCallLimit;
  while (b().queue->pending() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  // `pumpUntil` would have delivered the two entries while waiting for them, so the wait above
  // only looks at the count.
  ASSERT_EQ(b().queue->pending(), 2u);
  std::optional<Result> disconnected;
  b().client->disconnect([&](const Result& r) { disconnected = r; });
  EXPECT_FALSE(disconnected.has_value());  // never inside the call
  // This single pump runs the disconnect's completion. The reply and the message queued before it
  // are dropped, which the checks on `answered` and `heard` show.
  b().queue->pump();
  ASSERT_TRUE(disconnected.has_value());
  EXPECT_TRUE(disconnected->ok());
  EXPECT_FALSE(answered);
  EXPECT_TRUE(b().heard.empty());
  EXPECT_EQ(b().client->state(), sdk::chat::ConnectionState::Closed);

  // Online, a member's last-seen is 0; gone, it is when their stream ended.
  pumpUntil([&] { return api_.chat->clientReports().size() == 1; });  // the hub saw B's stream end
  // Moved only after the hub has seen the stream end, so that the end is stamped kStartMs. Moved
  // earlier, the last-seen time could come out as kStartMs + 5000.
  devserver::ServerClock::setManual(5, kStartMs + 5000);
  auto bobAsSeen = [&] {
    GroupChannel seen = channelOf([&](auto done) { a().client->getChannel(channel.url, std::move(done)); }).second;
    auto member = std::find_if(seen.members.begin(), seen.members.end(), [&](const User& u) { return u.userId == b().id; });
    // A member who is not in the list gives an empty User, so the end iterator is never
    // dereferenced.
    return member == seen.members.end() ? User{} : *member;
  };
  EXPECT_FALSE(bobAsSeen().online);
  EXPECT_EQ(bobAsSeen().lastSeenAtMs, kStartMs);
  connect(b());
  EXPECT_TRUE(bobAsSeen().online);
  EXPECT_EQ(bobAsSeen().lastSeenAtMs, 0);
}

TEST_F(ChatClientOverTheWire, TypingReachesTheOthersAndEndsTenSecondsAfterItStarted) {
  connect(a());
  connect(b());
  GroupChannel channel = oneToOne();
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 1; });
  b().heard.clear();
  a().heard.clear();
  // There is no completion to wait for; B's event is the sign that the hub has taken it.
  a().client->startTyping(channel.url);
  pumpUntil([&] { return b().heard.size() == 1; });
  EXPECT_EQ(b().heard, std::vector<std::string>{"typing 1"});
  auto typing = [&] {
    return channelOf([&](auto done) { b().client->getChannel(channel.url, std::move(done)); }).second.typingUserIds;
  };
  EXPECT_EQ(typing(), std::vector<std::string>{a().id});
  // The typing state lapses by the server's clock at the moment it is asked for: at 9999 ms A is
  // still listed, at 10,000 ms no longer.
  devserver::ServerClock::setManual(1, kStartMs + 9999);
  EXPECT_EQ(typing().size(), 1u);
  devserver::ServerClock::setManual(2, kStartMs + 10'000);
  EXPECT_TRUE(typing().empty());
  // The calls in between pumped A's queue as well, so a typing event sent back to A would be in
  // the log by now.
  EXPECT_TRUE(a().heard.empty());
}

TEST_F(ChatClientOverTheWire, TheBackendsEditAndChangeReachTheStreamsAsTheHubsEvents) {
  connect(a());
  connect(b());
  GroupChannel channel = oneToOne();
  sendAs(a(), channel.url, "invite", "{\"invstatus\":0}");
  // A hears the join, B the join and the message; each on its own stream, in no order between them.
  pumpUntil([&] { return a().heard.size() == 1 && b().heard.size() == 2; });
  a().heard.clear();
  b().heard.clear();
  // These calls go to the backend's own chat service with B's session, not through B's chat
  // client. The deadline is in real time, because gRPC knows nothing of the manual clock.
  auto asB = [&](grpc::ClientContext& context) {
    context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
    context.AddMetadata("authorization", "Bearer " + b().session);
  };
  api::UpdateMessageRequest edit;
  edit.set_channelurl(channel.url);
  // The backend's request carries the message id as text, while the chat client uses a number.
  edit.set_messageid(std::to_string(channelOf([&](auto done) { a().client->getChannel(channel.url, std::move(done)); })
                                        .second.lastMessage->messageId));
  edit.set_message("invite");
  edit.set_data("{\"invstatus\":3}");  // another member changes an invite's status only
  api::UpdateMessageReply edited;
  grpc::ClientContext editing;
  asB(editing);
  ASSERT_TRUE(api::Chat::NewStub(channel_)->UpdateMessage(&editing, edit, &edited).ok());
  // There are two levels of failure: the call itself must succeed, and the status inside the reply
  // must also be 0.
  EXPECT_EQ(edited.status().code(), 0);
  api::UpdateChannelRequest update;
  update.set_channelurl(channel.url);
  update.set_channelname("renamed");
  update.set_ispublic(true);
  api::UpdateChannelReply updated;
  grpc::ClientContext updating;
  asB(updating);
  ASSERT_TRUE(api::Chat::NewStub(channel_)->UpdateChannel(&updating, update, &updated).ok());
  EXPECT_EQ(updated.status().code(), 0);
  pumpUntil([&] { return a().heard.size() == 2 && b().heard.size() == 2; });
  // B is the author this time, so the echo marks are in B's log. They follow the player who made
  // the change, even when it did not come through that player's chat client.
  EXPECT_EQ(a().heard, (std::vector<std::string>{"updated invite", "changed renamed"}));
  EXPECT_EQ(b().heard, (std::vector<std::string>{"updated invite echo", "changed renamed echo"}));
}

TEST_F(ChatClientOverTheWire, MyChannelsComeByTypeNewestActivityFirstAndUsersOnTheNetworkThread) {
  connect(a());
  for (int i = 0; i < 5; ++i) {
    // Creating them a second apart gives each channel a different activity time, so the expected
    // order has no ties.
    devserver::ServerClock::setManual(i, kStartMs + i * 1000);
    sdk::chat::GroupChannelParams group;
    group.url = "g" + std::to_string(i);
    group.customType = i == 3 ? "hidden" : "visible";
    ASSERT_TRUE(channelOf([&](auto done) { a().client->createChannel(group, std::move(done)); }).first.ok());
  }
  devserver::ServerClock::setManual(9, kStartMs + 9000);
  // Makes the oldest channel the most recently active, which tells order by activity from order by
  // creation.
  sendAs(a(), "g0", "g0 is newest now");
  // Only g0 has a message, so g1, g2 and g4 depend on `includeEmpty`. The hidden g3 is filtered
  // out, and a limit of 2 gives the pages g0, g4 and g2, g1.
  std::unique_ptr<sdk::chat::ChannelListQuery> query =
      a().client->createMyChannelListQuery({.customTypes = {"visible"}, .includeEmpty = true, .limit = 2});
  std::vector<std::string> urls;
  while (query->hasNext()) {
    std::optional<bool> done;
    query->next([&](const Result& r, const std::vector<GroupChannel>& page) {
      for (const GroupChannel& c : page) urls.push_back(c.url);
      done = r.ok();
    });
    pumpUntil([&] { return done.has_value(); });
    ASSERT_TRUE(*done);
  }
  EXPECT_EQ(urls, (std::vector<std::string>{"g0", "g4", "g2", "g1"}));

  // Three ids at two to a page take two rounds of the loop.
  std::unique_ptr<sdk::chat::UserQuery> users = a().client->createUserQuery({a().id, b().id, "nobody"}, 2);
  std::vector<User> found;
  while (users->hasNext()) {
    // User queries answer on a network thread and not through the delivery queue, so pumping would
    // not help; a promise carries the thread's id back. It is set after `found` is filled, so the
    // test's thread reads `found` only once the page is complete.
    std::promise<std::thread::id> answeredOn;
    users->next([&](const Result& r, const std::vector<User>& page) {
      EXPECT_TRUE(r.ok());
      found.insert(found.end(), page.begin(), page.end());
      answeredOn.set_value(std::this_thread::get_id());
    });
    auto future = answeredOn.get_future();
    ASSERT_EQ(future.wait_for(kCallLimit), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
  }
  ASSERT_EQ(found.size(), 3u);
  EXPECT_TRUE(found[0].online);
  EXPECT_EQ(found[0].lastSeenAtMs, 0);
  // B registered but never connected in this test, and so is offline.
  EXPECT_FALSE(found[1].online);
  // An id that belongs to no player still gets an entry in the answer, rather than shortening it.
  EXPECT_EQ(found[2].userId, "nobody");
}

TEST_F(ChatClientOverTheWire, AReportIsKeptAndABlockedSendersMessagesDoNotReachTheBlocker) {
  connect(a());
  connect(b());
  GroupChannel channel = oneToOne();
  pumpUntil([&] { return b().heard.size() == 1; });
  b().heard.clear();
  std::vector<Result> answers;
  b().client->reportUser(channel.url, a().id, 2, "spam", [&](const Result& r) { answers.push_back(r); });
  b().client->blockUser(a().id, [&](const Result& r) { answers.push_back(r); });
  // Both requests are under way at once, and the block must be confirmed before A sends, or the
  // first message could still get through.
  pumpUntil([&] { return answers.size() == 2; });
  EXPECT_TRUE(answers[0].ok() && answers[1].ok());
  ASSERT_EQ(api_.chat->reports().size(), 1u);
  EXPECT_EQ(api_.chat->reports()[0].reporter, b().id);
  EXPECT_EQ(api_.chat->reports()[0].userId, a().id);
  EXPECT_EQ(api_.chat->reports()[0].category, 2);

  sendAs(a(), channel.url, "unheard");
  b().client->unblockUser(a().id, [&](const Result& r) { answers.push_back(r); });
  pumpUntil([&] { return answers.size() == 3; });
  sendAs(a(), channel.url, "heard");
  // No pause is needed to show that "unheard" stays away: it was sent first, so on B's stream it
  // would have come before "heard" and spoiled the comparison.
  pumpUntil([&] { return !b().heard.empty(); });
  EXPECT_EQ(b().heard, std::vector<std::string>{"received heard"});
}

}  // namespace

// Who may do what in a realtime room: each client signs in with its player's backend session;
// the room's master alone hands its role on and sets the room's properties, visibility and
// openness; and what a room keeps of its calls, and the service of its clients, is bounded.
// The hub is driven in-process, each client's events caught by a sink; the sink is flushed once
// the hub has let its lock go, so a send holds up no other client.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ServerClock.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/tests/StorePlayers.h"

namespace devserver {
namespace {

namespace rt = jollivo::realtime;

// Stands in for a client's stream: it keeps every event the hub writes and the last reason it was
// ended with, for the tests to read straight after an operation.
struct Sink final : RoomLink {
  void Write(const rt::Event& event) override { events.push_back(event); }
  void End(const std::string& why) override { ended = why; }
  void Flush() override {
    // The number is a running total, not the size of one batch: three events, a flush, two more
    // and a flush give 3 and 5. It is noted before the hook runs.
    flushedAfter.push_back(events.size());
    if (onFlush) onFlush();
  }
  std::vector<rt::Event> events;
  std::optional<std::string> ended;
  std::vector<size_t> flushedAfter;  // the events written by each flush
  std::function<void()> onFlush;

  // Looks at the history, so it stays true after a connected client has been dropped; ended tells
  // that.
  bool connected() const {
    return std::any_of(events.begin(), events.end(), [](const rt::Event& e) { return e.has_connected(); });
  }
  // Counts from the last time a test cleared events, or from the start if none did.
  size_t count(rt::Event::KindCase kind) const {
    return std::count_if(events.begin(), events.end(), [&](const rt::Event& e) { return e.kind_case() == kind; });
  }
};

constexpr const char* kApp = "rights";
constexpr const char* kVersion = "1.0";

class RoomRights : public ::testing::Test {
 protected:
  struct Client {
    uint64_t id = 0;
    std::shared_ptr<Sink> sink = std::make_shared<Sink>();
  };

  // A client of its own stream, connected with the session.
  Client& connect(const std::string& session) {
    Client& client = clients_.emplace_back();
    client.id = hub_->Open(client.sink, "127.0.0.1:" + std::to_string(clients_.size()));
    rt::Operation connect;
    connect.set_id(++operations_);
    connect.mutable_connect()->set_app_id(kApp);
    connect.mutable_connect()->set_game_version(kVersion);
    connect.mutable_connect()->set_session(session);
    hub_->Handle(client.id, connect);
    return client;
  }
  // The operation is taken by value, so a caller can send the same one many times and each goes
  // out with its own id.
  void handle(const Client& client, rt::Operation operation) {
    operation.set_id(++operations_);
    hub_->Handle(client.id, operation);
  }
  void create(const Client& client) {
    rt::Operation operation;
    operation.mutable_create_room()->set_name("table");
    operation.mutable_create_room()->set_visible(true);
    operation.mutable_create_room()->set_open(true);
    handle(client, operation);
  }
  void join(const Client& client) {
    rt::Operation operation;
    operation.mutable_join_room()->set_name("table");
    handle(client, operation);
  }
  std::string session(const std::string& device) { return testing::newSession(*players_, device); }
  // A hub without clients or rooms, over the same players.
  void fresh() {
    // Every Client reference handed out before this is dead afterwards. The players stay, and with
    // them the sessions already made.
    clients_.clear();
    hub_ = std::make_unique<RoomHub>(players_);
  }

  // With the clock standing still, a time a test reads is the same one the hub reads, which the
  // size reckoning of the kept calls needs.
  void SetUp() override { ServerClock::setManual(0, 1'704'067'200'000); }
  void TearDown() override {
    // The hub goes first, so that it is torn down while the clock is still the manual one.
    hub_.reset();
    ServerClock::useSystem();
  }

  std::shared_ptr<PlayerStore> players_ = std::make_shared<PlayerStore>();
  // Declared after players_, since its initializer uses them.
  std::unique_ptr<RoomHub> hub_ = std::make_unique<RoomHub>(players_);
  // A deque, because adding at its end leaves references to earlier clients valid; tests hold
  // several at once.
  std::deque<Client> clients_;
  int64_t operations_ = 0;
};

TEST_F(RoomRights, AClientSignsInOnlyWithItsPlayersSession) {
  const std::string ann = session("device-ann");
  struct Case {
    const char* name;
    std::string session;
    bool connects;
  };
  // The last case is one character past the longest text the hub takes.
  const Case cases[] = {{"a player's session", ann, true},
                        {"no session", "", false},
                        {"a session nobody holds", "not-a-session", false},
                        {"one too long to be any", std::string(RoomHub::kMaxTextLength + 1, 's'), false}};
  for (const Case& c : cases) {
    Client& client = connect(c.session);
    EXPECT_EQ(client.sink->connected(), c.connects) << c.name;
    EXPECT_EQ(client.sink->ended.has_value(), !c.connects) << c.name;
    // Sent by refused clients too: the room list staying empty shows that the hub ignored them.
    create(client);
    EXPECT_EQ(hub_->Rooms(kApp, kVersion).size(), c.connects ? 1u : 0u) << c.name << ": no room without signing in";
    // Closing the only player's stream also takes the room away. Without it, the room of the first
    // case would still be listed when the later ones expect none.
    hub_->Close(client.id);
  }
}

TEST_F(RoomRights, TheMasterAloneHandsItsRoleOnAndSetsTheRoom) {
  struct Operation {
    const char* name;
    std::function<rt::Operation(int32_t memberActor)> ask;
    // Evidence that the change took hold: openness and visibility are read from the hub's view of
    // the room, the property and the master role from the events the member was sent.
    std::function<bool(const RoomHub::RoomView&, const Sink&)> applied;
  };
  const Operation operations[] = {
      {"set a property",
       [](int32_t) {
         rt::Operation o;
         rt::Property& p = *o.mutable_set_room()->add_properties();
         p.set_key("C0");
         p.mutable_value()->set_int32_value(1);
         return o;
       },
       [](const RoomHub::RoomView&, const Sink& member) { return member.count(rt::Event::kRoomChanged) > 0; }},
      {"close the room",
       [](int32_t) {
         rt::Operation o;
         o.mutable_set_room()->set_open(false);
         return o;
       },
       [](const RoomHub::RoomView& room, const Sink&) { return !room.open; }},
      {"hide the room",
       [](int32_t) {
         rt::Operation o;
         o.mutable_set_room()->set_visible(false);
         return o;
       },
       [](const RoomHub::RoomView& room, const Sink&) { return !room.visible; }},
      {"hand the master role to the member",
       [](int32_t member) {
         rt::Operation o;
         o.mutable_set_master()->set_actor(member);
         return o;
       },
       [](const RoomHub::RoomView&, const Sink& member) { return member.count(rt::Event::kMasterChanged) > 0; }},
  };
  for (const Operation& operation : operations) {
    for (const char* actor : {"master", "member", "outsider"}) {
      fresh();
      // The players outlive fresh(), so the device names carry the operation and the actor, giving
      // each of the twelve runs players of its own.
      Client& master = connect(session(std::string("m-") + operation.name + actor));
      create(master);
      Client& member = connect(session(std::string("b-") + operation.name + actor));
      join(member);
      Client& outsider = connect(session(std::string("o-") + operation.name + actor));
      // Drops what connecting and joining wrote, so that the counts below tell only of the change
      // asked for.
      member.sink->events.clear();
      const std::string who = actor;
      const Client& asking = who == "master" ? master : who == "member" ? member : outsider;
      // The member joined second, so it is actor 2. When it asks for the master role itself, it is
      // trying to take the role over.
      handle(asking, operation.ask(2));
      std::vector<RoomHub::RoomView> rooms = hub_->Rooms(kApp, kVersion);
      ASSERT_EQ(rooms.size(), 1u);
      EXPECT_EQ(operation.applied(rooms[0], *member.sink), who == "master") << operation.name << " by " << who;
      EXPECT_EQ(member.sink->count(rt::Event::kFailed), 0u) << "a dropped change fails nobody";
    }
  }
}

TEST_F(RoomRights, ARoomKeepsItsBufferedCallsUpToItsBoundsAndAPlayerItsClients) {
  Client& master = connect(session("device-ann"));
  create(master);
  rt::Operation call;
  call.mutable_call()->set_view(1);
  call.mutable_call()->set_name("RPC_Big");
  call.mutable_call()->set_buffered(true);
  // Every argument is as long as allowed and there are as many as allowed, so the room's byte
  // bound is reached before its bound on the number of calls.
  for (size_t i = 0; i < RoomHub::kMaxArgs; ++i)
    call.mutable_call()->add_args()->set_text(std::string(RoomHub::kMaxTextLength, 'x'));
  // Rebuilds the message the room keeps in order to weigh it. Sender and time take part in the
  // encoded size, so they must be set as the hub sets them.
  rt::CallArrived kept;
  *kept.mutable_call() = call.call();
  kept.set_sender(1);
  kept.set_sent_at(ServerClock::unixMillis());
  // Whole calls only: the division rounds down, so a bound of 1000 bytes and calls of 300 would
  // give 3.
  const size_t fit = RoomHub::kMaxKeptBytes / kept.ByteSizeLong();
  ASSERT_LT(fit, RoomHub::kMaxKept) << "the bytes bound before the count";
  // Ten calls more than fit. The late client joins after all of them, so each call it receives is
  // a replayed one, and the surplus must be missing.
  for (size_t i = 0; i < fit + 10; ++i) handle(master, call);
  Client& late = connect(session("device-bob"));
  join(late);
  EXPECT_EQ(late.sink->count(rt::Event::kCall), fit) << "the calls kept";

  const std::string cy = session("device-cy");
  // These streams stay open, so together they use up the player's whole share before the next one
  // is tried.
  for (size_t i = 0; i < RoomHub::kMaxClientsPerPlayer; ++i) EXPECT_TRUE(connect(cy).sink->connected()) << i;
  Client& over = connect(cy);
  EXPECT_FALSE(over.sink->connected()) << "a fresh stream is no fresh share";
  EXPECT_TRUE(over.sink->ended);
  EXPECT_TRUE(connect(session("device-dee")).sink->connected()) << "another player is served";
}

TEST_F(RoomRights, APingCountsTheGamesConnectedClientsAndAClientThatGoesGivesBackItsPlayersShare) {
  auto online = [&](const Client& client) {
    rt::Operation ping;
    ping.mutable_ping();
    handle(client, ping);
    // The hub answers within Handle, so the pong is the last event. Were it another kind, protobuf
    // would give an empty pong and a count of 0.
    return client.sink->events.back().pong().players_online();
  };
  Client& ann = connect(session("device-ann"));
  Client& bob = connect(session("device-bob"));
  connect("not-a-session");
  // Opened by hand because connect() signs in with kVersion, and this client has to belong to
  // another version.
  Client& other = clients_.emplace_back();
  other.id = hub_->Open(other.sink, "127.0.0.1:other");
  rt::Operation elsewhere;
  elsewhere.mutable_connect()->set_app_id(kApp);
  elsewhere.mutable_connect()->set_game_version("2.0");
  elsewhere.mutable_connect()->set_session(session("device-cy"));
  handle(other, elsewhere);
  ASSERT_TRUE(other.sink->connected());
  EXPECT_EQ(online(ann), 2) << "neither a refused client nor another version's";
  EXPECT_EQ(online(other), 1);

  // Bob was the second client connected, hence the address.
  ASSERT_TRUE(hub_->Drop("127.0.0.1:2"));
  EXPECT_EQ(online(ann), 1) << "bob dropped";
  // Dropping has already taken bob off the count; closing his stream must not take off a second
  // one, which would leave 0.
  hub_->Close(bob.id);
  EXPECT_EQ(online(ann), 1) << "a dropped client's stream closing counts it once";

  const std::string dee = session("device-dee");
  std::vector<uint64_t> hers;
  for (size_t i = 0; i < RoomHub::kMaxClientsPerPlayer; ++i) hers.push_back(connect(dee).id);
  // Ann and all of dee's clients. The one refused next is not counted, so closing one of dee's
  // brings the number down by exactly one.
  EXPECT_EQ(online(ann), int32_t(1 + RoomHub::kMaxClientsPerPlayer));
  EXPECT_FALSE(connect(dee).sink->connected()) << "her share is full";
  hub_->Close(hers.front());
  EXPECT_EQ(online(ann), int32_t(RoomHub::kMaxClientsPerPlayer));
  EXPECT_TRUE(connect(dee).sink->connected()) << "a closed stream gives its place back";
}

// Hooks on both sinks probe the hub during each flush, while the flush counts are compared with
// those from before to show that one operation flushes each link it touched once.
TEST_F(RoomRights, EveryLinkAnOperationWritesIsFlushedAfterItsWritesWithTheHubLetGo) {
  Client& ann = connect(session("device-ann"));
  create(ann);
  Client& bob = connect(session("device-bob"));
  // Each flush asks the hub from another thread: that is answered at once only if the hub's
  // lock is free. The asks are kept, so a wrongly held lock still gives them their answers.
  std::vector<std::future<size_t>> asks;
  bool answeredAtOnce = true;
  auto askTheHub = [&] {
    // A future from std::async waits for its task when destroyed. Let go here under a held lock,
    // it would block the flush for good; kept in asks, it lets the flush return and the lock be
    // freed.
    asks.push_back(std::async(std::launch::async, [&] { return hub_->ClientReports().size(); }));
    // Once one ask has been late, the && skips the wait for the rest, so a failing run loses five
    // seconds only once.
    answeredAtOnce = answeredAtOnce && asks.back().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  };
  ann.sink->onFlush = askTheHub;
  bob.sink->onFlush = askTheHub;
  // Connecting and creating have flushed already, so the checks below count from here.
  const size_t annHad = ann.sink->flushedAfter.size(), bobHad = bob.sink->flushedAfter.size();

  join(bob);  // bob's reply, and ann told of him
  ASSERT_EQ(ann.sink->flushedAfter.size(), annHad + 1);
  ASSERT_EQ(bob.sink->flushedAfter.size(), bobHad + 1);
  // The total noted at the last flush equals all events held, so nothing was written after it and
  // left unflushed.
  EXPECT_EQ(ann.sink->flushedAfter.back(), ann.sink->events.size()) << "flushed after what it was written";
  EXPECT_EQ(bob.sink->flushedAfter.back(), bob.sink->events.size());
  ASSERT_TRUE(hub_->Drop("127.0.0.1:2"));  // bob's end, and ann told he left
  EXPECT_TRUE(bob.sink->ended.has_value());
  // Being ended counts as something to flush too: bob's link gets one more flush for it.
  EXPECT_EQ(bob.sink->flushedAfter.size(), bobHad + 2);
  EXPECT_EQ(ann.sink->flushedAfter.size(), annHad + 2);
  // Waits for every ask while the hub is still alive, and rethrows anything an ask threw.
  for (auto& ask : asks) ask.get();
  EXPECT_TRUE(answeredAtOnce) << "a link was flushed under the hub's lock";
}

}  // namespace
}  // namespace devserver

// The realtime room client over the wire, against the stand-in's room hub on the backend's
// TLS port: matchmaking, late joiners, calls, leaving and the faults the hub guards against.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "devserver/tests/StorePlayers.h"
#include "sdk/realtime/RoomClient.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"

namespace sdk::realtime {
namespace {

using devserver::RoomHub;
// The clients, the hand-written stream and the look-ups through hub().Rooms() have to use the same
// id, since the rooms of an app are listed under it.
constexpr const char* kApp = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";
// boardRoom() puts its rooms in this lobby and the random joins ask for it. Both sides have to
// name the same one: a room moved to Lobby::Default() is not found.
const Lobby kSql{"myLobby", true};

// Each test gets a backend in its own process, a server clock that stands still until the test
// moves it, and the clients it connects. The tests run on one thread: what a client has received
// reaches its handlers when pumpUntil() calls Service(), so handlers can write to plain local
// vectors without a lock.
class Rooms : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is fixed before the server starts, so everything the server stamps begins at frame
    // 0 and kStart. The first argument is the frame, the second the time in milliseconds.
    devserver::ServerClock::setManual(0, kStart);
    api_ = devserver::addBackendApi(server_);
    // start() returns the reason for a failure, so an empty string means the server is up and
    // server_.port() can be used.
    ASSERT_EQ(server_.start(), "");
    channel_ = devserver::testing::trustingChannel(server_);
  }
  void TearDown() override {
    // The clients go first, while the server they are connected to still runs. The clock is state
    // of the whole process and has to be given back, or the next fixture would start on this one's
    // frozen time.
    clients_.clear();
    devserver::ServerClock::useSystem();
  }

  RoomHub& hub() { return *api_.realtime; }
  // A session of a player of its own, for the next client.
  std::function<std::string()> newSession() {
    // The counter gives each call a new device, "phone-1" and then "phone-2", and so a player of
    // its own. The session is fetched once, when the capture is initialised; the returned function
    // hands out that same string however often it is asked.
    return [session = devserver::testing::newSession(*api_.player, "phone-" + std::to_string(++phones_))] {
      return session;
    };
  }

  // Returns a client that is connected but in no lobby and no room. The reference stays good while
  // further clients are added, because the vector holds pointers, and ends with clients_.clear().
  RoomClient& connect(const std::string& version = "1.24") {
    // A connection of its own, as each phone has: the hub knows each client by its address.
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = server_.caCertPem();
    grpc::ChannelArguments own;
    // gRPC lets channels with the same target and arguments share one connection from a global
    // pool. Without a local pool two clients could then reach the hub from one address and look
    // like a single peer.
    own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    auto channel = grpc::CreateCustomChannel("localhost:" + std::to_string(server_.port()), grpc::SslCredentials(trust), own);
    auto& client = *clients_.emplace_back(std::make_unique<RoomClient>(RoomClientOptions{
        .channel = channel, .session = newSession(), .pingIntervalMillis = 0}));
    // With this off a fresh client stays in the state "ConnectedToMaster", which several tests
    // compare, and sends no lobby operation that would upset a count of operations.
    client.SetAutoJoinLobby(false);
    client.SetAppId(kApp);
    EXPECT_TRUE(client.Connect(version));
    pumpUntil([&] { return client.IsConnected(); });
    return client;
  }
  // Runs every client's Service() until `done`, failing after the call limit.
  void pumpUntil(const std::function<bool()>& done) {
    // The limit is measured on the steady clock, because the server's manual clock stands still
    // while a test waits.
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    // The condition is looked at before the first round, so a wait that is already fulfilled runs
    // no Service() at all. A test that wants the last events delivered has to call Service()
    // itself afterwards.
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      // Every client is served, whichever one the test waits for, so the handlers of the others
      // may run during any wait.
      for (auto& client : clients_) client->Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Every operation sent so far handled and every event sent taken in, as the lockstep harness
  // judges it: nothing more will come.
  void settle() {
    pumpUntil([&] {
      // The hub is read before the clients' counters, and the order matters. If the older
      // processed counts already cover the newer sent counts, no operation was still open when the
      // hub was read, so its sent counts hold everything those operations caused.
      const std::vector<RoomHub::ClientReport> reports = hub().ClientReports();
      const engine::NetworkActivity::Snapshot snapshot = engine::NetworkActivity::snapshot();
      for (const engine::NetworkActivity::Stream& stream : snapshot.streams) {
        // A client's stream is counted under "realtime " and the peer name the hub reports, which
        // is how the two sides are paired.
        auto report = std::find_if(reports.begin(), reports.end(),
                                   [&](const RoomHub::ClientReport& r) { return "realtime " + r.peer == stream.name; });
        // A stream without a report counts as unsettled, so a connection the hub does not list yet
        // keeps the wait going. With 3 operations sent and 2 processed, or 5 events sent by the
        // hub and 4 received, another round follows.
        if (report == reports.end() || report->processed < stream.sent || stream.received < report->sent) return false;
      }
      return snapshot.unaryInFlight == 0;
    });
  }

  // The client that creates the room is its first actor, number 1, and its master, which the tests
  // rely on for ids such as 1001.
  RoomClient& inRoom(const std::string& name, const RoomOptions& options) {
    RoomClient& client = connect();
    client.CreateRoom(name, options);
    pumpUntil([&] { return client.InRoom(); });
    return client;
  }
  // The first joiner after inRoom() becomes actor 2, so its first object has the id 2001. The
  // members already in the room are served during the wait too.
  RoomClient& joiner(const std::string& name) {
    RoomClient& client = connect();
    client.JoinRoom(name);
    pumpUntil([&] { return client.InRoom(); });
    return client;
  }

  // Tests move the clock by offsets from here, for example frame 2 at kStart + 33 and frame 3 at
  // kStart + 50.
  static constexpr int64_t kStart = 1'704'067'200'000;
  // Members are destroyed in reverse order, so the server outlasts the api handles, the channel
  // and any client declared after it.
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::vector<std::unique_ptr<RoomClient>> clients_;
  int phones_ = 0;
};

// All four properties are int32_t and all are listed for the lobby, because a random join matches
// on type and on listed properties alone. boardRoom(2, 2, 1, 100) is a room of two that the filter
// "C1 = 2 AND C2 = 1 AND C3 = 100" finds.
RoomOptions boardRoom(int32_t maxPlayers, int32_t c1, int32_t c2, int32_t c3) {
  return {.maxPlayers = maxPlayers,
          .properties = {{"C0", int32_t{0}}, {"C1", c1}, {"C2", c2}, {"C3", c3}},
          .lobbyProperties = {"C0", "C1", "C2", "C3"},
          .lobby = kSql};
}

// parseRoomFilter() returns an empty string on success and a message otherwise. One filter object
// is used for all three accepted texts, so the comparisons also show that a new result replaces
// the old terms and does not add to them.
TEST(RoomFilterText, OnlyEqualitiesOfC0ToC3JoinedByAndAreFilters) {
  RoomFilter filter;
  ASSERT_EQ(parseRoomFilter("C1 = 4 AND C2 = 1 AND C3 = 100", filter), "");
  // Each term is the digit after C and the value, so "C1 = 4" becomes {1, 4}, in the order of the
  // text.
  EXPECT_EQ(filter, (RoomFilter{{{1, 4}, {2, 1}, {3, 100}}}));
  ASSERT_EQ(parseRoomFilter("C0 = 0 AND C1 = 2", filter), "");
  EXPECT_EQ(filter, (RoomFilter{{{0, 0}, {1, 2}}}));
  // Blanks around the equals sign may be left out, and a value may be negative.
  ASSERT_EQ(parseRoomFilter("C0=-1", filter), "");
  EXPECT_EQ(filter, (RoomFilter{{{0, -1}}}));
  // Each text is a near miss of the accepted form: 2147483648 is one more than an int32_t holds,
  // C12 starts like C1, the lower-case forms differ in case alone, and "C1 = 2 AND" stops after a
  // good first term.
  for (const char* refused :
       {"C4 = 1", "C1 > 2", "C1 = 2 OR C2 = 1", "C1 = '2'", "C1 = 2; DROP TABLE rooms", "C1 = 2 AND", "C12 = 1",
        "c1 = 2", "C1 = 2147483648", "C1 = 4AND C2 = 1", "C1 = 1.5", "C1 = 2 AND C2 = 1 C3 = 1", "(C1 = 2)", "C1 = 2 and C2 = 1"}) {
    // The filter starts with a term that none of the texts contains. A parser that stored the good
    // first half of "C1 = 2 OR C2 = 1" before it refused the rest would show up here.
    RoomFilter untouched{{{3, 9}}};
    EXPECT_NE(parseRoomFilter(refused, untouched), "") << refused;
    EXPECT_EQ(untouched, (RoomFilter{{{3, 9}}})) << refused;
  }
}

TEST_F(Rooms, ARefusedFilterIsNeverSent) {
  RoomClient& seeker = connect();
  // The operations of connecting have to be handled before the count is taken, or they would be
  // added to the difference measured below.
  settle();
  const int64_t before = hub().ClientReports().at(0).processed;
  // The refusal comes back from the call itself as a message, with no event and no change of
  // state.
  EXPECT_NE(seeker.JoinRandomRoom({.expectedMaxPlayers = 2, .lobby = kSql, .filter = "C1 = 2 OR 1 = 1"}), "");
  EXPECT_EQ(seeker.StateName(), "ConnectedToMaster");
  seeker.JoinLobby();  // one operation after it: handled means the refused one never went
  pumpUntil([&] { return seeker.InLobby(); });
  // The difference of one is the JoinLobby(). Had the refused join gone out, it would have been
  // handled first on the same stream and the count would be before + 2.
  EXPECT_EQ(hub().ClientReports().at(0).processed, before + 1);
}

TEST_F(Rooms, AConnectWithoutAnAppIdOrRefusedFailsOnceWithTheServicesMessage) {
  for (const bool refused : {false, true}) {
    // This client is not in clients_, so pumpUntil() would not serve it; the loop below calls its
    // Service() instead. connect() cannot be used either, as it expects the connection to succeed.
    RoomClient client({.channel = devserver::testing::trustingChannel(server_), .session = newSession(),
                       .pingIntervalMillis = 0});
    client.SetAppId(refused ? kApp : "");
    // The failure is armed before Connect(), so the connect is the request that takes it.
    if (refused) hub().FailNext(RoomHub::kRefused, "the service is full");
    std::vector<std::string> failures;
    client.events().connectionFailed.add([&](const std::string& why) { failures.push_back(why); });
    // Both events write to one list, the second with a prefix. A failed connect that also raised
    // disconnected before the loop ended would leave two entries and fail the comparison.
    client.events().disconnected.add([&](const std::string& why) { failures.push_back("disconnected: " + why); });
    // Connect() returns true in both cases: the refusal is the service's answer and arrives later,
    // as an event.
    ASSERT_TRUE(client.Connect("1.24"));
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (failures.empty() && std::chrono::steady_clock::now() < until) {
      client.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(failures, std::vector<std::string>{refused ? "the service is full" : "an app id and a game version are needed"});
    EXPECT_EQ(client.StateName(), "Disconnected");
    EXPECT_FALSE(client.IsConnected());
  }
}

TEST_F(Rooms, ARandomJoinTakesOnlyAVisibleOpenNotFullRoomOfTheLobbyWithTheMaxAndProperties) {
  // One row describes one room, made from boardRoom(2, 2, 1, 100) by a single change. The defaults
  // describe a room that must not be found, so just the first row has to set joins.
  struct Case {
    const char* what;
    std::function<void(RoomOptions&)> change;
    int fill = 0;  // players beside the creator
    std::string version = "1.24";
    bool joins = false;
  };
  // Each row but the first differs from a match in one condition, so a failure points at the
  // condition that was not checked. C3 as int64_t{100} has the right number and still must not
  // match, because its type differs.
  const std::vector<Case> cases = {
      {"a matching room", [](RoomOptions&) {}, 0, "1.24", true},
      {"an invisible room", [](RoomOptions& o) { o.visible = false; }},
      {"a closed room", [](RoomOptions& o) { o.open = false; }},
      {"a full room", [](RoomOptions&) {}, 1},
      {"another maximum", [](RoomOptions& o) { o.maxPlayers = 4; }},
      {"another bet", [](RoomOptions& o) { o.properties["C3"] = int32_t{50}; }},
      {"a bet not listed in the lobby", [](RoomOptions& o) { o.lobbyProperties = {"C0", "C1", "C2"}; }},
      {"a bet of another type", [](RoomOptions& o) { o.properties["C3"] = int64_t{100}; }},
      {"another lobby", [](RoomOptions& o) { o.lobby = Lobby::Default(); }},
      {"another game version", [](RoomOptions&) {}, 0, "1.0"},
  };
  for (const Case& c : cases) {
    RoomOptions options = boardRoom(2, 2, 1, 100);
    c.change(options);
    // The version of the row is given to the creator alone. The seeker below stays on "1.24", so a
    // creator on "1.0" is kept apart from it by the version.
    RoomClient& creator = connect(c.version);
    // With an empty name the room still gets one, which is read back from Room()->name.
    creator.CreateRoom("", options);
    pumpUntil([&] { return creator.InRoom(); });
    // One filler is enough to fill the room, since the creator already takes one of its two
    // places.
    for (int i = 0; i < c.fill; ++i) {
      RoomClient& filler = connect();
      filler.JoinRoom(creator.Room()->name);
      pumpUntil([&] { return filler.InRoom(); });
    }
    RoomClient& seeker = connect();
    std::optional<std::pair<int32_t, std::string>> failed;
    seeker.events().joinRandomFailed.add([&](int32_t code, const std::string& why) { failed.emplace(code, why); });
    // An empty result means the request was accepted and sent. Whether a room was found is told
    // later, by the room itself or by joinRandomFailed.
    ASSERT_EQ(seeker.JoinRandomRoom({.expectedMaxPlayers = 2, .lobby = kSql, .filter = "C1 = 2 AND C2 = 1 AND C3 = 100"}),
              "");
    pumpUntil([&] { return seeker.InRoom() || failed; });
    EXPECT_EQ(seeker.InRoom(), c.joins) << c.what;
    if (c.joins) {
      EXPECT_EQ(seeker.Room()->name, creator.Room()->name) << c.what;
    } else {
      EXPECT_EQ(failed->first, RoomHub::kNoMatch) << c.what;
    }
    if (failed) {
      EXPECT_FALSE(failed->second.empty()) << c.what;
    }
    // This ends the creator, the fillers and the seeker, so the references taken above are no
    // longer valid.
    clients_.clear();
    // The next case must not start while a room of this one is left, or its seeker could find the
    // wrong room. Both versions are checked because the last row makes its room under "1.0".
    pumpUntil([&] { return hub().Rooms(kApp, "1.24").empty() && hub().Rooms(kApp, "1.0").empty(); });
  }
}

TEST_F(Rooms, FillOldestTakesTheOldestAndOneSeedPicksTheSameRoomAgain) {
  std::vector<std::string> names;
  // The names are made out of order on purpose: the oldest room is "333333", the highest name, so
  // sorting by name would pick another one.
  for (const char* name : {"333333", "111111", "222222"}) names.push_back(inRoom(name, boardRoom(4, 4, 1, 100)).Room()->name);
  RoomClient& oldest = connect();
  // This form takes the terms already parsed; {1, 4} stands for "C1 = 4", which all three rooms
  // fulfil.
  oldest.JoinRandomRoom(4, kSql, {{{1, 4}}}, MatchMode::FillOldest);
  pumpUntil([&] { return oldest.InRoom(); });
  EXPECT_EQ(oldest.Room()->name, "333333");

  std::vector<std::string> picked;
  for (int run = 0; run < 2; ++run) {
    // Seeding again before each run starts the hub's draw from the same point. That gives the same
    // room as long as the candidates are the same, too.
    hub().Seed(42);
    RoomClient& random = connect();
    random.JoinRandomRoom(4, kSql, {{{1, 4}}}, MatchMode::Random);
    pumpUntil([&] { return random.InRoom(); });
    picked.push_back(random.Room()->name);
    // The first run's client has to leave before the second draw, so that both draws find the
    // rooms equally filled.
    random.LeaveRoom();
    pumpUntil([&] { return !random.InRoom(); });
  }
  EXPECT_EQ(picked[0], picked[1]);
}

TEST_F(Rooms, ALateJoinerGetsTheKeptObjectsThenTheBufferedCallsInOrder) {
  RoomClient& first = inRoom("555555", boardRoom(4, 4, 1, 100));
  std::vector<std::string> seenByFirst;
  first.events().instantiated.add([&](const ViewPtr& view) {
    view->on("RollDaiOnTapRPC", [&](const CallArgs&, const CallInfo&) { seenByFirst.push_back("roll"); });
  });
  // Scene views are bound by a number both clients know, here 1, while objects made by
  // Instantiate() get an id from their owner.
  first.BindSceneView(1)->on("HideButtonRPC", [&](const CallArgs&, const CallInfo&) { seenByFirst.push_back("hide"); });
  first.Instantiate("OnLinePlayer");
  // The first object of actor 1 has the id 1001, and that of actor 2 is 2001 in the other tests:
  // the actor number stands in the thousands.
  pumpUntil([&] { return first.View(1001) != nullptr; });
  // The fourth argument says whether the call is kept for players who join later. Of the four
  // calls here the second is not, so the roll of 2 must be missing from the late joiner's list.
  ASSERT_TRUE(first.Call(1001, "RollDaiOnTapRPC", CallTarget::Others, true, {uint8_t{6}}));
  ASSERT_TRUE(first.Call(1001, "RollDaiOnTapRPC", CallTarget::Others, false, {uint8_t{2}}));  // not kept
  ASSERT_TRUE(first.Call(1, "HideButtonRPC", CallTarget::All, true, {}));
  ASSERT_TRUE(first.Call(1001, "GotuOnTapRPC", CallTarget::Others, true, {std::string("3")}));
  EXPECT_EQ(seenByFirst, std::vector<std::string>{"hide"});  // its own call to all, at once

  RoomClient& late = connect();
  std::vector<std::string> seen;
  // The handlers are bound inside the event, because the kept calls on the object follow directly
  // after it. Binding them after the join would be too late for those calls.
  late.events().instantiated.add([&](const ViewPtr& view) {
    seen.push_back("object " + std::to_string(view->id()) + " of " + std::to_string(view->owner()));
    view->on("RollDaiOnTapRPC", [&](const CallArgs& args, const CallInfo& info) {
      seen.push_back("roll " + std::to_string(std::get<uint8_t>(args.at(0))) + " from " + std::to_string(info.sender));
    });
    view->on("GotuOnTapRPC", [&](const CallArgs& args, const CallInfo&) { seen.push_back("token " + std::get<std::string>(args.at(0))); });
  });
  // This view exists without an Instantiate(), so it is bound before the join, ahead of the kept
  // call that comes with it.
  late.BindSceneView(1)->on("HideButtonRPC", [&](const CallArgs&, const CallInfo&) { seen.push_back("hide"); });
  late.JoinRoom("555555");
  pumpUntil([&] { return seen.size() >= 4; });
  settle();
  // settle() tells that the events have arrived, not that handlers have run. One more round
  // delivers what may be waiting, so a fifth line would be seen.
  for (auto& client : clients_) client->Service();
  // "hide" was called on view 1 between two calls on view 1001 and stays between them: the order
  // is kept over the whole room, not per view.
  EXPECT_EQ(seen, (std::vector<std::string>{"object 1001 of 1", "roll 6 from 1", "hide", "token 3"}));
}

TEST_F(Rooms, ACallToAllRunsTheSendersCopyAtOnceAndTheOthersAtTheirServiceWithExactArguments) {
  RoomClient& sender = inRoom("777777", boardRoom(4, 4, 1, 100));
  RoomClient& receiver = joiner("777777");
  std::vector<std::pair<int, CallArgs>> runs;  // which client ran it
  sender.BindSceneView(5)->on("Both", [&](const CallArgs& a, const CallInfo&) { runs.emplace_back(0, a); });
  receiver.BindSceneView(5)->on("Both", [&](const CallArgs& a, const CallInfo&) { runs.emplace_back(1, a); });
  // One value of each kind, chosen so that a change of type shows: 255 is the largest byte, 2^40 +
  // 3 does not fit in 32 bits, and 0.1f and 1.0 / 3 would compare unequal if one were carried in
  // the other's precision.
  const CallArgs args = {true, uint8_t{255}, int32_t{-7}, int64_t{(int64_t{1} << 40) + 3}, 0.1f, 1.0 / 3, std::string("x")};
  ASSERT_TRUE(sender.Call(5, "Both", CallTarget::All, false, args));
  // Checked before any Service(), so this one run must have happened inside Call().
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, 0);
  pumpUntil([&] { return runs.size() == 2; });
  EXPECT_EQ(runs[1], (std::pair<int, CallArgs>{1, args}));

  ASSERT_TRUE(sender.Call(5, "Both", CallTarget::Others, false, {int32_t{1}}));
  // The four runs are the two copies of the first call, the receiver's {1} and the sender's {2}.
  // By the time the marker reaches the sender, a copy of its own call would have come before it.
  ASSERT_TRUE(receiver.Call(5, "Both", CallTarget::Others, false, {int32_t{2}}));  // a marker behind it
  pumpUntil([&] { return runs.size() == 4; });
  settle();
  for (auto& client : clients_) client->Service();
  ASSERT_EQ(runs.size(), 4u);
  const std::pair<int, CallArgs> own{0, CallArgs{int32_t{1}}};
  EXPECT_EQ(std::count(runs.begin(), runs.end(), own), 0);  // the sender never got its own
}

TEST_F(Rooms, TheSenderOfCallsAndPropertyChangesIsTheOneTheServiceSaw) {
  RoomClient& host = inRoom("888888", boardRoom(4, 4, 1, 100));
  RoomClient& guest = joiner("888888");
  std::vector<int32_t> senders;
  host.BindSceneView(2)->on("PlayEmojiRPC", [&](const CallArgs&, const CallInfo& info) { senders.push_back(info.sender); });
  host.events().playerPropertiesChanged.add(
      [&](const RoomPlayer& who, const RoomProperties&, int32_t sender) { senders.push_back(who.actor * 100 + sender); });
  guest.BindSceneView(2);
  // The guest names the host's actor number in its arguments: the service still says who sent it.
  guest.Call(2, "PlayEmojiRPC", CallTarget::Others, false, {std::string("smile"), host.LocalActor(), host.LocalActor()});
  guest.SetLocalPlayerProperties({{"con", int32_t{900}}});
  pumpUntil([&] { return senders.size() == 2; });
  EXPECT_EQ(senders, (std::vector<int32_t>{guest.LocalActor(), guest.LocalActor() * 101}));
  EXPECT_EQ(*valueAs<int32_t>(host.Player(guest.LocalActor())->properties, "con"), 900);
}

TEST_F(Rooms, PropertiesSetBeforeAJoinTravelWithItAndReachMembersBeforeTheJoinersObject) {
  RoomClient& host = inRoom("444444", boardRoom(4, 4, 1, 100));
  std::vector<std::string> seen;
  // The name is read at the moment of the event. If the properties came after the join, there
  // would be no "pn" to read here.
  host.events().playerEntered.add([&](const RoomPlayer& p) { seen.push_back("entered " + *valueAs<std::string>(p.properties, "pn")); });
  host.events().instantiated.add([&](const ViewPtr& v) { seen.push_back("object of " + std::to_string(v->owner())); });
  RoomClient& guest = connect();
  guest.SetLocalPlayerProperties({{"pn", std::string("Bea")}, {"bot", false}});
  // Instantiating inside joinedRoom is the earliest a guest can do it, which puts the two events
  // at the host as close together as they get.
  guest.events().joinedRoom.add([&] { guest.Instantiate("OnLinePlayer"); });
  guest.JoinRoom("444444");
  pumpUntil([&] { return seen.size() == 2; });
  EXPECT_EQ(seen, (std::vector<std::string>{"entered Bea", "object of 2"}));
}

TEST_F(Rooms, NamedJoinsAndCreatesFailWithAMessageAndNamesStayNames) {
  // A maximum of one is reached by the creator, so the room is full from the start.
  inRoom("100100", boardRoom(1, 4, 1, 100));  // full
  RoomOptions closed = boardRoom(4, 4, 1, 100);
  closed.open = false;
  inRoom("200200", closed);
  RoomOptions hidden = boardRoom(4, 4, 1, 100);
  hidden.visible = false;
  inRoom("300300", hidden);
  // The code is the expected failure, and 0 means the client must end up in the room.
  struct Case {
    std::string name;
    bool create;
    int32_t code;  // 0: in
  };
  // A hidden room can be joined by its name, so "300300" expects 0. The text with quotes is looked
  // up as a name like any other and is simply missing. A name one character over kMaxNameLength is
  // refused as invalid both when creating and when joining.
  const std::vector<Case> cases = {
      {"100100", false, RoomHub::kRoomFull},   {"200200", false, RoomHub::kRoomClosed},
      {"300300", false, 0},                    {"999999", false, RoomHub::kRoomMissing},
      {"x' OR '1'='1", false, RoomHub::kRoomMissing}, {"100100", true, RoomHub::kNameTaken},
      {std::string(RoomHub::kMaxNameLength + 1, 'a'), true, RoomHub::kInvalid},
      {std::string(RoomHub::kMaxNameLength + 1, 'a'), false, RoomHub::kInvalid},
  };
  for (const Case& c : cases) {
    RoomClient& client = connect();
    std::optional<std::pair<int32_t, std::string>> failed;
    // One recorder serves both events, since a case either creates or joins.
    auto record = [&](int32_t code, const std::string& why) { failed.emplace(code, why); };
    client.events().joinRoomFailed.add(record);
    client.events().createRoomFailed.add(record);
    if (c.create) client.CreateRoom(c.name, boardRoom(4, 4, 1, 100));
    else client.JoinRoom(c.name);
    pumpUntil([&] { return client.InRoom() || failed; });
    EXPECT_EQ(client.InRoom(), c.code == 0) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(failed->first, c.code) << c.name;
      EXPECT_FALSE(failed->second.empty()) << c.name;
      // A failed join or create does not cost the connection: the client is back where it can try
      // again.
      EXPECT_EQ(client.StateName(), "ConnectedToMaster") << c.name;
    }
  }
}

TEST_F(Rooms, LeavingRaisesPlayerLeftWhileTheLeaversObjectStillExists) {
  RoomClient& stays = inRoom("121212", boardRoom(4, 4, 1, 100));
  RoomClient& leaves = joiner("121212");
  leaves.Instantiate("OnLinePlayer");
  pumpUntil([&] { return stays.View(2001) != nullptr; });
  bool objectThen = false;
  // The look-up is made inside the handler, because afterwards the object is gone, as the check
  // below shows. Game code can therefore still read a leaver's object when it is told of the
  // leaving.
  stays.events().playerLeft.add([&](const RoomPlayer& who) { objectThen = who.actor == 2 && stays.View(2001) != nullptr; });
  leaves.LeaveRoom();
  pumpUntil([&] { return stays.Players().size() == 1; });
  EXPECT_TRUE(objectThen);
  EXPECT_EQ(stays.View(2001), nullptr);
  EXPECT_TRUE(stays.IsMasterClient());
}

TEST_F(Rooms, APlayerWhoLeavesAsInactiveKeepsItsObjectAndItsPlaceInTheRoom) {
  RoomClient& stays = inRoom("202020", boardRoom(2, 4, 1, 100));
  RoomClient& away = joiner("202020");
  away.Instantiate("OnLinePlayer");
  pumpUntil([&] { return stays.View(2001) != nullptr; });
  std::vector<bool> inactive;
  stays.events().playerLeft.add([&](const RoomPlayer& who) { inactive.push_back(who.inactive); });
  // The argument true leaves as inactive: the others are told, but the player stays in their
  // lists.
  away.LeaveRoom(true);
  pumpUntil([&] { return !inactive.empty() && !away.InRoom(); });
  EXPECT_EQ(inactive, std::vector<bool>{true});
  EXPECT_NE(stays.View(2001), nullptr);
  ASSERT_NE(stays.Player(2), nullptr);
  EXPECT_TRUE(stays.Player(2)->inactive);
  // Its place still counts: the room of two is full.
  RoomClient& third = connect();
  // Zero stands for no answer yet; the wait below ends as soon as a failure code replaces it.
  int32_t code = 0;
  third.events().joinRoomFailed.add([&](int32_t c, const std::string&) { code = c; });
  third.JoinRoom("202020");
  pumpUntil([&] { return code != 0; });
  EXPECT_EQ(code, RoomHub::kRoomFull);
}

TEST_F(Rooms, AClientInTheBackgroundPastItsTimeOutIsDroppedAndAMasterThatLeavesHandsOver) {
  RoomClient& master = inRoom("131313", boardRoom(4, 4, 1, 100));
  RoomClient& other = joiner("131313");
  std::vector<std::string> left;
  other.events().playerLeft.add([&](const RoomPlayer& who) { left.push_back("left " + std::to_string(who.actor)); });
  std::string why;
  master.events().disconnected.add([&](const std::string& reason) { why = reason; });
  master.SetBackgroundTimeout(5);
  master.SetInBackground(true);
  // The hub has to know of the time-out and of the background before the clock moves, or the five
  // seconds would not be counted from kStart.
  settle();
  devserver::ServerClock::setManual(1, kStart + 5000);  // at its time-out, still kept
  settle();
  EXPECT_TRUE(master.IsConnected());
  // Five seconds are 5000 ms: at exactly 5000 the client is kept, and at 5001 it is over the limit
  // and dropped.
  devserver::ServerClock::setManual(2, kStart + 5001);
  // Both ends are awaited, as the drop of the old master and the hand-over to the other client
  // arrive on different streams.
  pumpUntil([&] { return !master.IsConnected() && other.IsMasterClient(); });
  EXPECT_EQ(left, std::vector<std::string>{"left 1"});
  EXPECT_NE(why.find("background"), std::string::npos) << why;
}

TEST_F(Rooms, TheTestControlsDropAClientFailTheNextJoinAndSendABotToRoomsOpenForOne) {
  RoomClient& host = inRoom("141414", boardRoom(2, 2, 1, 100));
  std::vector<std::string> seen;
  host.events().playerEntered.add([&](const RoomPlayer& p) {
    // "yes" needs the property to be there and to be true; a missing "bot" reads as "no".
    seen.push_back(std::string("bot ") + (valueAs<bool>(p.properties, "bot") && *valueAs<bool>(p.properties, "bot") ? "yes" : "no"));
  });
  host.events().instantiated.add([&](const ViewPtr& v) { seen.push_back("object " + v->prefab()); });
  hub().AddBot({.prefab = "OnLinePlayer"});
  // The room starts with C0 at 0 and one of its two places free. The bot is awaited after this
  // change, and it enters like a player: first the entry, then its object.
  host.SetRoomProperties({{"C0", int32_t{1}}});
  pumpUntil([&] { return seen.size() >= 2; });
  EXPECT_EQ(seen, (std::vector<std::string>{"bot yes", "object OnLinePlayer"}));

  RoomClient& refused = connect();
  // Armed after connect() has returned, since connecting would otherwise use up the failure.
  hub().FailNext(RoomHub::kRefused, "no rooms today");
  std::string message;
  refused.events().createRoomFailed.add([&](int32_t, const std::string& why) { message = why; });
  refused.CreateRoom("151515", {});
  pumpUntil([&] { return !message.empty(); });
  EXPECT_EQ(message, "no rooms today");
  // The failure counts for one request, and the refused attempt has not taken the name, so the
  // same call now succeeds.
  refused.CreateRoom("151515", {});
  pumpUntil([&] { return refused.InRoom(); });

  RoomClient& dropped = joiner("151515");
  bool gone = false;
  dropped.events().disconnected.add([&](const std::string&) { gone = true; });
  ASSERT_TRUE(hub().Drop(dropped.Peer()));
  pumpUntil([&] { return gone && refused.Players().size() == 1; });
}

TEST_F(Rooms, TheLatencyControlHoldsAClientsEventsByFramesAndThePingControlIsWhatItReports) {
  RoomClient& host = inRoom("171717", boardRoom(4, 4, 1, 100));
  RoomClient& slow = joiner("171717");
  int heard = 0;
  slow.BindSceneView(4)->on("Tick", [&](const CallArgs&, const CallInfo&) { ++heard; });
  host.BindSceneView(4);
  hub().SetLatency(slow.Peer(), 2);
  host.Call(4, "Tick", CallTarget::Others, false, {});  // made in frame 0: let go in frame 3
  // The call has to reach the hub while the clock still shows frame 0, as the delay is counted
  // from there. settle() can end while the event is held back, because the hub counts an event as
  // sent once it lets it go.
  settle();
  devserver::ServerClock::setManual(2, kStart + 33);
  settle();
  EXPECT_EQ(heard, 0);
  devserver::ServerClock::setManual(3, kStart + 50);
  pumpUntil([&] { return heard == 1; });

  // This client is built by hand because connect() fixes the ping interval at 0, and this part
  // needs pings.
  auto& pinging = *clients_.emplace_back(std::make_unique<RoomClient>(
      RoomClientOptions{.channel = devserver::testing::trustingChannel(server_), .session = newSession(),
                        .pingIntervalMillis = 1}));
  pinging.SetAppId(kApp);
  pinging.Connect("1.24");
  pumpUntil([&] { return pinging.IsConnected(); });
  hub().SetPing(pinging.Peer(), 650);
  // The number set at the hub is passed on as it is; no real delay of that length takes place.
  pumpUntil([&] { return pinging.Ping() == 650; });
  // The host, the slow client and this one are connected, which makes three.
  EXPECT_EQ(pinging.PlayersOnline(), 3);
}

TEST_F(Rooms, ACallWithAByteAbove255OrAnUnknownViewNeverReachesTheRoom) {
  RoomClient& host = inRoom("181818", boardRoom(4, 4, 1, 100));
  std::vector<int> heard;
  host.BindSceneView(9)->on("Roll", [&](const CallArgs& args, const CallInfo&) { heard.push_back(std::get<uint8_t>(args.at(0))); });
  // A peer that writes the wire itself, past what the client lets through.
  namespace rt = jollivo::realtime;
  grpc::ClientContext context;
  auto stream = rt::RoomHub::NewStub(channel_)->Play(&context);
  // Takes a function that fills the operation, so each message below states just its own fields.
  // The first message on a stream has to be the connect.
  auto send = [&](auto fill) {
    rt::Operation operation;
    fill(operation);
    ASSERT_TRUE(stream->Write(operation));
  };
  // The first pair of parentheses makes the session function and the second calls it, so the
  // capture holds the session string.
  send([session = newSession()()](rt::Operation& o) {
    o.mutable_connect()->set_app_id(kApp);
    o.mutable_connect()->set_game_version("1.24");
    o.mutable_connect()->set_session(session);
  });
  send([](rt::Operation& o) { o.mutable_join_room()->set_name("181818"); });
  auto roll = [](int32_t view, uint32_t value) {
    // The wire field for a byte is a uint32, so 300 can be written although no byte holds it.
    return [=](rt::Operation& o) {
      o.mutable_call()->set_view(view);
      o.mutable_call()->set_name("Roll");
      o.mutable_call()->add_args()->set_byte_value(value);
    };
  };
  send(roll(9, 300));
  send(roll(4242, 6));  // a view no one instantiated
  // The good call goes last on the same stream. Once its 255 is heard, the two before it have been
  // handled, and anything they let through would already be in the list.
  send(roll(9, 255));
  pumpUntil([&] { return !heard.empty(); });
  settle();
  host.Service();
  EXPECT_EQ(heard, std::vector<int>{255});
  const std::vector<std::string> errors = hub().PeerErrors();
  // The byte above 255 is noted as an error of the peer, while the call on an unknown view is
  // dropped without one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a byte above 255"), std::string::npos) << errors[0];
  context.TryCancel();
}

TEST_F(Rooms, ARoomAndAPlayerKeepAtMostTheServicesNumberOfProperties) {
  RoomClient& host = inRoom("191919", {});
  // The loop runs to kMaxProperties inclusive, so each list is offered one new name more than it
  // may hold, and the last of each is refused with its own error.
  for (size_t i = 0; i <= RoomHub::kMaxProperties; ++i) {
    host.SetRoomProperties({{"r" + std::to_string(i), int32_t{1}}});
    host.SetLocalPlayerProperties({{"p" + std::to_string(i), int32_t{1}}});
  }
  settle();
  EXPECT_EQ(hub().PeerErrors(), (std::vector<std::string>{host.Peer() + ": more room properties than the service keeps",
                                                          host.Peer() + ": more player properties than the service keeps"}));
  // The guest joins afterwards, so its counts show what the hub kept and not what the host holds
  // itself.
  RoomClient& guest = joiner("191919");
  EXPECT_EQ(guest.Room()->properties.size(), RoomHub::kMaxProperties);
  EXPECT_EQ(guest.Player(host.LocalActor())->properties.size(), RoomHub::kMaxProperties);
}

TEST_F(Rooms, ALobbysClientsSeeItsVisibleRoomsWithTheirListedPropertiesAsTheyComeAndGo) {
  RoomClient& watcher = connect();
  std::vector<std::vector<std::string>> lists;
  // Each list becomes one line per room. A missing C1 would read as -1, and C2 adds its mark when
  // it is visible, so one text shows both what is listed and what is held back.
  watcher.events().roomListUpdated.add([&](const std::vector<RoomInfo>& rooms) {
    std::vector<std::string> names;
    for (const RoomInfo& room : rooms)
      names.push_back(room.name + " " + std::to_string(room.players) + "/" + std::to_string(room.maxPlayers) + " C1=" +
                      std::to_string(valueAs<int32_t>(room.properties, "C1") ? *valueAs<int32_t>(room.properties, "C1") : -1) +
                      (valueAs<int32_t>(room.properties, "C2") ? " C2 listed" : ""));
    lists.push_back(names);
  });
  watcher.JoinLobby(kSql);
  // Entering the lobby brings a first list even when it has no rooms, and the later waits read
  // lists.back() on the strength of it.
  pumpUntil([&] { return watcher.InLobby() && lists.size() == 1; });
  EXPECT_TRUE(lists.back().empty());
  RoomOptions listedC1 = boardRoom(2, 2, 1, 100);
  listedC1.lobbyProperties = {"C1"};
  RoomClient& host = inRoom("222222", listedC1);
  RoomOptions hidden = boardRoom(2, 2, 1, 100);
  hidden.visible = false;
  inRoom("333333", hidden);
  pumpUntil([&] { return !lists.back().empty(); });
  // The hidden room is made last. Settling and one more round give the hub's news of it time to
  // arrive before the list is compared.
  settle();
  for (auto& client : clients_) client->Service();
  EXPECT_EQ(lists.back(), std::vector<std::string>{"222222 1/2 C1=2"});
  host.LeaveRoom();
  pumpUntil([&] { return lists.back().empty(); });
  EXPECT_EQ(watcher.StateName(), "JoinedLobby");
}

TEST_F(Rooms, ShortcutsTravelAsIndexesAndOtherNamesByName) {
  RoomClient& a = inRoom("161616", boardRoom(4, 4, 1, 100));
  RoomClient& b = joiner("161616");
  a.SetCallShortcuts({"First", "Second"});
  // The first client sends "First" as index 0, and index 0 of this list is "Second".
  // "PlayTextChatRPC" is in neither list, so it goes by name and stays the same.
  b.SetCallShortcuts({"Second", "First"});  // a client with another list reads another name
  std::vector<std::string> ran;
  ViewPtr view = b.BindSceneView(3);
  for (const char* name : {"First", "Second", "PlayTextChatRPC"})
    view->on(name, [&ran, name](const CallArgs&, const CallInfo&) { ran.push_back(name); });
  a.BindSceneView(3);
  a.Call(3, "First", CallTarget::Others, false, {});
  a.Call(3, "PlayTextChatRPC", CallTarget::Others, false, {});
  pumpUntil([&] { return ran.size() == 2; });
  EXPECT_EQ(ran, (std::vector<std::string>{"Second", "PlayTextChatRPC"}));
}

}  // namespace
}  // namespace sdk::realtime

// A game's server side on the zone-and-room stand-in, through the client: verified sign-in,
// variables a module writes in one update, rooms it puts users in, client writes it filters,
// its timers on the stand-ins' clock, and sessions taken back after a drop.
#include <gtest/gtest.h>

#include <mutex>

#include "devserver/ServerClock.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/tests/StorePlayers.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Log.h"
#include "sdk/tests/ZoneRoomPlayers.h"
#include "sdk/zoneroom/Wire.h"

namespace sdk::zoneroom {
namespace {

using namespace testing;
using devserver::ServerClock;

// The manual clock's first reading, in milliseconds; the tests write later times as offsets from
// it.
constexpr int64_t kStart = 1'700'000'000'000;

// A small game. The first user in a room is its admin; only the admin writes "GS", "CDNAME"
// and "MINP" of a room, and no other room variable is taken from a client; a client writes
// only its own "CPOS" and "ISBG". Commands: "PLAY" makes the game room "g1" (group "games")
// and puts the caller in it; "VARS" writes three variables of the caller's room in one
// update, one of them null; "FORGET" removes one; "TICK" starts a timer of a second that
// answers "TOCK"; "PING" answers "PONG"; "MANY" and "WIDE" ask for more rooms and room
// variables than the bounds let it have.
class TableGame : public devserver::ZoneGame {
 public:
  // "PLAY", "VARS", "FORGET" and "SAY" send no extension response, so a test waits for the room
  // event they cause instead. A command that matches no branch does nothing.
  void onRequest(devserver::ZoneApi& api, const devserver::ExtensionCall& call) override {
    if (call.command == "PLAY") {
      // The room has to exist before the caller can be put into it.
      api.createRoom({.name = "g1", .group = "games", .maxUsers = 4, .isGame = true});
      api.joinRoom(call.user, "g1");
    } else if (call.command == "VARS") {
      // A null is a value here: the variable stays in the room holding null, unlike one removed by
      // "FORGET".
      api.setRoomVariables(call.room, Payload().putInt("GS", 101).putUtfString("CDNAME", "Animals").putNull("CDPRP"));
    } else if (call.command == "FORGET") {
      // The names to remove go in the third argument; the empty payload writes nothing.
      api.setRoomVariables(call.room, {}, {"CDNAME"});
    } else if (call.command == "TICK") {
      // onTimer is given a timer name but no user, so the module remembers whom to answer. There
      // is one slot, and a second "TICK" from someone else would redirect the answer.
      ticker_ = call.user;
      api.startTimer("tock", 1000);
      api.respond(call.user, "TICKED", {});
    } else if (call.command == "PING") {
      api.respond(call.user, "PONG", {});
    } else if (call.command == "SAY") {
      api.publicMessage(call.room, call.user, "said by the module");
    } else if (call.command == "MANY" || call.command == "WIDE") {
      Payload wide;
      // The bound is inclusive, so "MANY" asks for one room more than a zone may hold, before the
      // lobby is even counted.
      for (size_t i = 0; i <= devserver::ZoneRoomServer::kMaxRoomsPerZone; ++i) {
        if (call.command == "MANY") api.createRoom({.name = "r" + std::to_string(i)});
        // Collects one variable more than a room may hold. That works only while kMaxRoomsPerZone
        // is at least kMaxVariablesPerRoom, since the loop ends at the former.
        if (i <= devserver::ZoneRoomServer::kMaxVariablesPerRoom) wide.putInt("v" + std::to_string(i), int32_t(i));
      }
      // All the variables go in one call, so the bound is met by a single update and not by a
      // series of small ones.
      if (call.command == "WIDE") api.setRoomVariables(call.room, wide);
      api.respond(call.user, call.command, {});
    }
  }
  void onTimer(devserver::ZoneApi& api, const std::string& name) override { api.respond(ticker_, "TOCK", Payload().putUtfString("timer", name)); }
  void onUserJoined(devserver::ZoneApi& api, const std::string& user, const std::string& room) override {
    // A user who joins a room that has emptied finds a count of 1 as well and replaces the earlier
    // admin.
    if (api.usersIn(room).size() == 1) admins_[room] = user;  // the api reads the state with the user in
  }
  void onUserDropped(devserver::ZoneApi&, const std::string& user) override { heard("dropped " + user); }
  void onUserResumed(devserver::ZoneApi&, const std::string& user) override { heard("resumed " + user); }
  void onUserGone(devserver::ZoneApi&, const std::string& user) override { heard("gone " + user); }
  // Asked about one variable at a time. The name is tested first, so admins_ is looked up only for
  // the three names a client may write.
  bool acceptsRoomVariable(const std::string& user, const std::string& room, const std::string& name,
                           const PayloadValue&) override {
    return (name == "GS" || name == "CDNAME" || name == "MINP") && admins_[room] == user;
  }
  bool acceptsUserVariable(const std::string&, const std::string& name, const PayloadValue&) override {
    return name == "CPOS" || name == "ISBG";
  }

  // Returns a copy, so the test can compare it after the lock is released while the server goes on
  // adding.
  std::vector<std::string> heard() {
    std::lock_guard lock(mutex_);  // the module runs on the server's thread
    return heard_;
  }

 private:
  void heard(std::string what) {
    std::lock_guard lock(mutex_);
    heard_.push_back(std::move(what));
  }
  // ticker_ and admins_ are touched only inside the module's callbacks and go without the lock.
  // heard_ is also read by the test's thread, which is why mutex_ guards it; a test that read the
  // other two would need the same care.
  std::string ticker_;
  std::map<std::string, std::string> admins_;
  std::mutex mutex_;
  std::vector<std::string> heard_;
};

// Each test gets its own server with the zone "Quiz" and one room, on a clock that stands still
// until moveClockTo is called. Timers and the expiry of dropped sessions therefore depend on the
// test's moves and not on how fast it runs.
class ZoneGames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is fixed before the server starts, so what the server times counts from kStart.
    ServerClock::setManual(0, kStart);
    server.addZone("Quiz", game);
    server.addRoom("Quiz", "The Lobby");
    ASSERT_EQ(server.start(), "");
  }
  void TearDown() override {
    // Stopping comes first, so the running server never sees the clock jump from the manual time
    // to the system's.
    server.stop();
    ServerClock::useSystem();
  }

  // A device player of the backend stand-in: its id and its session.
  std::pair<std::string, std::string> registered(const std::string& device) {
    return devserver::testing::registerDevice(*players, device);
  }
  void connect(Player& p) {
    p.client.connect(loopback(server.port()));
    // A fatal failure here leaves this helper only; the calling test carries on.
    ASSERT_TRUE(pumpUntil({&p}, [&] { return p.client.isConnected(); }));
  }
  // Connected, signed in with a fresh player's session and in the lobby; the player's id.
  std::string enter(Player& p, const std::string& device) {
    auto [id, token] = registered(device);
    connect(p);
    // The user name is left empty: the session alone decides who signs in, and the player's id
    // becomes the name.
    p.client.login("", "", "", Payload().putUtfString("utoken", token));
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() != nullptr; }));
    p.client.joinRoom("The Lobby");
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.roomByName("The Lobby") != nullptr; }));
    return id;
  }
  // Takes an absolute time, not a step. Each call also opens the next frame, 1 for the first,
  // whatever the distance moved; the reply delays count these frames.
  void moveClockTo(int64_t millis) { ServerClock::setManual(++frame_, millis); }

  // Declared before the server because its initializer uses players. Members are destroyed in
  // reverse, so the server also goes before the store and the module.
  std::shared_ptr<devserver::PlayerStore> players = std::make_shared<devserver::PlayerStore>();
  std::shared_ptr<TableGame> game = std::make_shared<TableGame>();
  // A dropped session can be taken back for 30 seconds of the manual clock.
  devserver::ZoneRoomServer server{{.players = players, .resumeMillis = 30000}};
  int64_t frame_ = 0;
};

TEST_F(ZoneGames, ASignInIsTheSessionsPlayerAndNothingElseGetsIn) {
  auto [annId, annToken] = registered("device-ann");
  auto [bobId, bobToken] = registered("device-bob");
  std::vector<std::string> logged;
  engine::setLogSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  struct Case {
    std::string name, user, token;
    std::string signedInAs;  // empty: refused
  } cases[] = {
      {"the session alone", "", annToken, annId},
      {"the session and its player's id", bobId, bobToken, bobId},
      {"another player's session under this one's id", annId, bobToken, ""},
      {"a forged session", "", annToken + "x", ""},
      {"no session", annId, "", ""},
      {"a name not the session's", "mallory", annToken, ""},
  };
  for (const Case& c : cases) {
    Player p;
    connect(p);
    Payload params;
    // The case without a session sends no "utoken" key at all, rather than an empty one.
    if (!c.token.empty()) params.putUtfString("utoken", c.token);
    p.client.login(c.user, "", "", params);
    // Waits for either outcome, so a wrong one fails in the checks below with the case's name
    // instead of running out the wait.
    ASSERT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() || !p.of(EventType::LoginError).empty(); })) << c.name;
    if (c.signedInAs.empty()) {
      EXPECT_EQ(p.client.mySelf(), nullptr) << c.name;
      EXPECT_EQ(p.of(EventType::LoginError).front()->number("errorCode"), int32_t(ErrorCode::LoginRefused)) << c.name;
    } else {
      ASSERT_NE(p.client.mySelf(), nullptr) << c.name;
      EXPECT_EQ(p.client.mySelf()->name, c.signedInAs) << c.name;
      // The key to take the session back stays in the client.
      EXPECT_FALSE(p.of(EventType::Login).front()->object("data")->contains("resumeKey")) << c.name;
    }
  }
  // The session used next was accepted in the first case, so this refusal can come only from the
  // control.
  server.refuseNextSignIn();
  Player refused;
  connect(refused);
  refused.client.login("", "", "", Payload().putUtfString("utoken", annToken));
  // A mark is the position of the next event to take among one player's events of one type. next()
  // moves it on, so a mark is kept per player and type, and one that starts at 1 skips the first
  // event.
  size_t mark = 0;
  ASSERT_TRUE(next(refused, EventType::LoginError, mark));
  // The sink refers to the local list, so it is taken off before the list is read and before it
  // goes out of scope.
  engine::setLogSink(nullptr);

  // Neither the log nor the wire log ever holds a session.
  std::vector<std::string> texts = logged;
  // Encoding the parameters turns nested objects into one run of bytes, so a plain text search
  // finds a session at any depth.
  for (const devserver::WireEntry& entry : server.wireLog()) texts.push_back(encodeObject(entry.params));
  // With an empty wire log the search below would pass without having looked at a message.
  ASSERT_FALSE(server.wireLog().empty());
  for (const std::string& text : texts)
    for (const std::string& token : {annToken, bobToken}) EXPECT_EQ(text.find(token), std::string::npos) << text;
}

TEST_F(ZoneGames, OneUpdateOfThreeVariablesReachesEveryUserWithAllThreeApplied) {
  Player ann, bob;
  enter(ann, "ann");
  enter(bob, "bob");
  // Held across both updates: the client changes this room object in place, so the later checks
  // read new values through the same pointer.
  RoomPtr lobby = bob.client.roomByName("The Lobby");
  // What the first handler of the update sees.
  std::vector<Payload> seenByBob;
  bob.client.addEventListener(EventType::RoomVariablesUpdate, [&](const ZoneRoomEvent& e) {
    // Copies the variables as they are during the first call. Had the client applied them one by
    // one between events, the copy would lack some of the three.
    if (seenByBob.empty()) seenByBob.push_back(e.room("room")->variables);
  });
  ann.client.sendExtensionRequest("VARS", {}, ann.client.roomByName("The Lobby"));
  size_t annMark = 0, bobMark = 0;
  const ZoneRoomEvent* toAnn = next(ann, EventType::RoomVariablesUpdate, annMark, {&bob});
  const ZoneRoomEvent* toBob = next(bob, EventType::RoomVariablesUpdate, bobMark, {&ann});
  ASSERT_TRUE(toAnn && toBob);
  // The order in which the module put them, which the update keeps.
  const std::vector<std::string> three = {"GS", "CDNAME", "CDPRP"};
  EXPECT_EQ(toAnn->texts("changedVars"), three);
  EXPECT_EQ(toBob->texts("changedVars"), three);
  ASSERT_EQ(seenByBob.size(), 1u);
  EXPECT_EQ(seenByBob[0].getInt("GS"), 101);
  EXPECT_EQ(seenByBob[0].getUtfString("CDNAME"), "Animals");
  // Both checks are needed to tell a variable that holds null from one that isn't there.
  EXPECT_TRUE(lobby->variables.contains("CDPRP"));
  EXPECT_TRUE(lobby->variables.isNull("CDPRP"));

  ann.client.sendExtensionRequest("FORGET", {}, ann.client.roomByName("The Lobby"));
  const ZoneRoomEvent* forgotten = next(bob, EventType::RoomVariablesUpdate, bobMark, {&ann});
  ASSERT_TRUE(forgotten);
  // A removed variable is listed as changed like a written one; a listener learns of the removal
  // by not finding it in the room.
  EXPECT_EQ(forgotten->texts("changedVars"), std::vector<std::string>{"CDNAME"});
  EXPECT_FALSE(lobby->variables.contains("CDNAME"));
  EXPECT_FALSE(server.roomVariables("Quiz", "The Lobby")->contains("CDNAME"));
  EXPECT_TRUE(server.roomVariables("Quiz", "The Lobby")->isNull("CDPRP"));
}

TEST_F(ZoneGames, AUserPutIntoAGameRoomStaysInTheLobbyAndHearsBoth) {
  Player ann, bob;
  enter(ann, "ann");
  enter(bob, "bob");
  bob.client.subscribeRoomGroup("games");
  size_t groupMark = 0;
  const ZoneRoomEvent* subscribed = next(bob, EventType::RoomGroupSubscribe, groupMark);
  ASSERT_TRUE(subscribed);
  // No room of the group exists yet, so "g1" can reach him only through the RoomAdd event below.
  EXPECT_TRUE(subscribed->value<std::vector<Payload>>("rooms")->empty());

  // The request names no room, since "PLAY" uses only the caller.
  ann.client.sendExtensionRequest("PLAY", {}, nullptr);
  size_t joinMark = 1;  // the lobby's
  const ZoneRoomEvent* joined = next(ann, EventType::RoomJoin, joinMark);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->room("room")->name, "g1");
  EXPECT_TRUE(joined->room("room")->isGame);
  EXPECT_EQ(ann.client.lastJoinedRoom()->name, "g1");
  // Joining the game room changes which room was joined last but doesn't take her out of the
  // lobby, so both count.
  EXPECT_EQ(ann.client.joinedRooms().size(), 2u);
  size_t addMark = 0;
  const ZoneRoomEvent* added = next(bob, EventType::RoomAdd, addMark, {&ann});
  ASSERT_TRUE(added);
  EXPECT_EQ(added->room("room")->name, "g1");
  EXPECT_EQ(added->text("groupId"), "games");
  EXPECT_EQ(added->room("room")->maxUsers, 4);

  // The lobby's events and the game room's both reach her; the module's message names her.
  bob.client.sendPublicMessage("in the lobby", {}, bob.client.roomByName("The Lobby"));
  ann.client.sendExtensionRequest("SAY", {}, ann.client.roomByName("g1"));
  size_t heardMark = 0;
  const ZoneRoomEvent* first = next(ann, EventType::PublicMessage, heardMark, {&bob});
  const ZoneRoomEvent* second = next(ann, EventType::PublicMessage, heardMark, {&bob});
  ASSERT_TRUE(first && second);
  // The two messages start from different connections and may arrive in either order, so the rooms
  // are compared as a set.
  std::set<std::string> rooms = {first->room("room")->name, second->room("room")->name};
  EXPECT_EQ(rooms, (std::set<std::string>{"The Lobby", "g1"}));
  const ZoneRoomEvent* said = first->room("room")->name == "g1" ? first : second;
  // Compares pointers: the sender is the very object the client keeps for herself, not a second
  // user with the same name.
  EXPECT_EQ(said->user("sender"), ann.client.mySelf());

  // Leaving the lobby leaves only the lobby.
  ann.client.leaveRoom(ann.client.roomByName("The Lobby"));
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.joinedRooms().size() == 1; }));
  EXPECT_EQ(ann.client.joinedRooms()[0]->name, "g1");
  ann.client.sendExtensionRequest("SAY", {}, ann.client.roomByName("g1"));
  // The mark already stands past the two earlier messages, so this can only be a third one, sent
  // after she left the lobby.
  const ZoneRoomEvent* again = next(ann, EventType::PublicMessage, heardMark);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->room("room")->name, "g1");
}

TEST_F(ZoneGames, AClientWriteTheModuleRefusesChangesNothingAndNobodyHearsOfIt) {
  Player ann, bob;
  enter(ann, "ann");  // the lobby's admin
  // He enters second, so he isn't the admin and his "GS" below is refused for who he is, not for
  // its name.
  const std::string bobId = enter(bob, "bob");
  RoomPtr lobbyOfAnn = ann.client.roomByName("The Lobby");
  bob.client.setRoomVariables(bob.client.roomByName("The Lobby"), Payload().putInt("GS", 7));
  // "CPOS" would be taken by itself, but "XP" is not, and one refused variable drops the whole
  // update.
  bob.client.setUserVariables(Payload().putInt("CPOS", 2).putInt("XP", 9000));
  // The admin's own write comes after, so once it is heard the refused ones have been handled.
  ann.client.setRoomVariables(lobbyOfAnn, Payload().putInt("GS", 5));
  size_t annMark = 0, bobMark = 0;
  const ZoneRoomEvent* update = next(ann, EventType::RoomVariablesUpdate, annMark, {&bob});
  ASSERT_TRUE(update);
  EXPECT_EQ(update->texts("changedVars"), std::vector<std::string>{"GS"});
  EXPECT_EQ(lobbyOfAnn->variables.getInt("GS"), 5);
  ASSERT_TRUE(next(bob, EventType::RoomVariablesUpdate, bobMark, {&ann}));
  EXPECT_EQ(bob.of(EventType::RoomVariablesUpdate).size(), 1u);
  EXPECT_EQ(ann.of(EventType::RoomVariablesUpdate).size(), 1u);
  EXPECT_TRUE(ann.of(EventType::UserVariablesUpdate).empty());
  EXPECT_FALSE(lobbyOfAnn->userByName(bobId)->variables.contains("CPOS"));
  size_t refusals = 0;
  for (const devserver::WireEntry& entry : server.wireLog()) refusals += !entry.refusal.empty();
  // Counted per update and not per variable: one for the room write and one for the pair of user
  // variables.
  EXPECT_EQ(refusals, 2u);

  // The same "CPOS" without "XP" goes through, which shows that its companion was the reason for
  // the refusal.
  bob.client.setUserVariables(Payload().putInt("CPOS", 2));
  size_t userMark = 0;
  const ZoneRoomEvent* taken = next(ann, EventType::UserVariablesUpdate, userMark, {&bob});
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->user("user")->variables.getInt("CPOS"), 2);
}

TEST_F(ZoneGames, AModuleTimerFiresAtTheClockMoveThatReachesItNotBefore) {
  Player ann;
  enter(ann, "ann");
  size_t mark = 0;
  ann.client.sendExtensionRequest("TICK", {}, nullptr);
  // Waiting for "TICKED" makes sure the timer was started while the clock stood at kStart, so it
  // is due at exactly kStart + 1000.
  ASSERT_TRUE(next(ann, EventType::ExtensionResponse, mark));
  // "PONG" marks the end of what the server had to say: a "TOCK" due by then arrives before it.
  // The absence of a "TOCK" is thus shown without waiting for some length of time. The loop also
  // ends if next() comes back empty.
  auto pingThenCommands = [&] {
    ann.client.sendExtensionRequest("PING", {}, nullptr);
    std::vector<std::string> commands;
    while (const ZoneRoomEvent* reply = next(ann, EventType::ExtensionResponse, mark)) {
      commands.push_back(reply->text("cmd"));
      if (commands.back() == "PONG") break;
    }
    return commands;
  };
  // One millisecond short of the due time.
  moveClockTo(kStart + 999);
  EXPECT_EQ(pingThenCommands(), std::vector<std::string>{"PONG"});
  moveClockTo(kStart + 1000);
  EXPECT_EQ(pingThenCommands(), (std::vector<std::string>{"TOCK", "PONG"}));
  moveClockTo(kStart + 5000);
  // Four more seconds bring no second "TOCK": a timer fires once.
  EXPECT_EQ(pingThenCommands(), std::vector<std::string>{"PONG"});
}

TEST_F(ZoneGames, ADropTakenBackInTimeRestoresTheRoomsAndLaterOnesEndTheSession) {
  Player ann, bob;
  const std::string annId = enter(ann, "ann");
  enter(bob, "bob");
  ann.client.sendExtensionRequest("PLAY", {}, nullptr);
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.roomByName("g1") != nullptr; }));
  RoomPtr lobby = ann.client.roomByName("The Lobby");

  // The last argument says whether the server keeps the session so that it can be taken back.
  ASSERT_TRUE(server.dropClient("Quiz", annId, true));
  size_t retryMark = 0, resumeMark = 0;
  const ZoneRoomEvent* retry = next(ann, EventType::ConnectionRetry, retryMark);
  ASSERT_TRUE(retry);
  // With two rooms joined, the event carries the one joined last.
  EXPECT_EQ(retry->room("room")->name, "g1");
  const ZoneRoomEvent* resume = next(ann, EventType::ConnectionResume, resumeMark);
  ASSERT_TRUE(resume);
  EXPECT_EQ(resume->room("room"), ann.client.lastJoinedRoom());
  EXPECT_EQ(ann.client.lastJoinedRoom()->name, "g1");
  EXPECT_EQ(ann.client.joinedRooms().size(), 2u);
  EXPECT_EQ(ann.client.roomByName("The Lobby"), lobby);  // the same object, brought up to date
  EXPECT_EQ(lobby->users.size(), 2u);
  EXPECT_TRUE(ann.client.isConnected());
  EXPECT_TRUE(ann.of(EventType::ConnectionLost).empty());
  EXPECT_TRUE(bob.of(EventType::UserExitRoom).empty());
  // The module hears of the drop and the return but not of a "gone", which is kept for a session
  // that is over.
  EXPECT_EQ(game->heard(), (std::vector<std::string>{"dropped " + annId, "resumed " + annId}));
  size_t replyMark = 0;
  ann.client.sendExtensionRequest("PING", {}, nullptr);
  ASSERT_TRUE(next(ann, EventType::ExtensionResponse, replyMark));

  // Past the time the server keeps it: the session is over and the others see her leave.
  ASSERT_TRUE(server.dropClient("Quiz", annId, true));
  // The empty list leaves her client unpumped, so it can't take the session back while the test
  // waits for the server to set it aside.
  ASSERT_TRUE(pumpUntil({}, [&] { return server.suspended("Quiz").size() == 1; }));
  // The clock has stood at kStart until now, so this move reaches the end of the 30000
  // milliseconds exactly.
  moveClockTo(kStart + 30000);
  size_t lostMark = 0;
  const ZoneRoomEvent* lost = next(ann, EventType::ConnectionLost, lostMark);
  ASSERT_TRUE(lost);
  // One retry for each of the two drops; the client tries again before it learns that the session
  // is over.
  EXPECT_EQ(ann.of(EventType::ConnectionRetry).size(), 2u);
  EXPECT_EQ(lost->text("reason"), "error");
  EXPECT_EQ(ann.client.mySelf(), nullptr);
  EXPECT_TRUE(ann.client.joinedRooms().empty());
  size_t exitMark = 0;
  ASSERT_TRUE(next(bob, EventType::UserExitRoom, exitMark));
  EXPECT_EQ(game->heard().back(), "gone " + annId);

  // A drop that keeps nothing ends the same way at once.
  Player cat;
  const std::string catId = enter(cat, "cat");
  ASSERT_TRUE(server.dropClient("Quiz", catId, false));
  size_t catMark = 0;
  ASSERT_TRUE(next(cat, EventType::ConnectionLost, catMark));
  // The client still tries once, but no clock move is needed for the loss to follow.
  EXPECT_EQ(cat.of(EventType::ConnectionRetry).size(), 1u);
  EXPECT_TRUE(cat.of(EventType::ConnectionResume).empty());
}

TEST_F(ZoneGames, TheControlsDelayOmitAndFailOneCommandsReplies) {
  Player ann;
  enter(ann, "ann");
  size_t mark = 0;
  server.failNext("extension", 201);
  ann.client.sendExtensionRequest("PING", {}, nullptr);
  const ZoneRoomEvent* failed = next(ann, EventType::ExtensionResponse, mark);
  ASSERT_TRUE(failed);
  // The failed reply carries the request's own command, "PING", where the module would have
  // answered "PONG".
  EXPECT_EQ(failed->text("cmd"), "PING");
  EXPECT_EQ(failed->object("params")->getBool("success"), false);
  EXPECT_EQ(failed->object("params")->getInt("errorCode"), 201);

  server.failNext("joinRoom", 202);
  ann.client.joinRoom("The Lobby");
  size_t joinMark = 0;
  const ZoneRoomEvent* refused = next(ann, EventType::RoomJoinError, joinMark);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->number("errorCode"), 202);

  // The next one's reply never comes; the one after it does.
  server.omitNextReplies("extension");
  ann.client.sendExtensionRequest("PING", {}, nullptr);
  ann.client.sendExtensionRequest("PING", {}, nullptr);
  ASSERT_TRUE(next(ann, EventType::ExtensionResponse, mark));
  // The failed reply and one "PONG". Had the omitted reply been sent as well, there would be
  // three.
  EXPECT_EQ(ann.of(EventType::ExtensionResponse).size(), 2u);

  server.delayNextReplies("extension", 2);
  ann.client.sendExtensionRequest("PING", {}, nullptr);  // handled in frame 0: let go in frame 3
  // The request has to be handled before the clock moves; handled a frame later, its reply would
  // also be let go a frame later.
  ASSERT_TRUE(pumpUntil({}, [&] { return server.holdsMessages(); }));
  // Two moves make frames 1 and 2, in which the reply is still held; the move to kStart + 48 makes
  // frame 3.
  for (int frame = 1; frame <= 2; ++frame) moveClockTo(kStart + frame * 16);
  ann.client.processEvents();
  EXPECT_EQ(ann.of(EventType::ExtensionResponse).size(), 2u);
  moveClockTo(kStart + 48);
  const ZoneRoomEvent* late = next(ann, EventType::ExtensionResponse, mark);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->text("cmd"), "PONG");
}

TEST_F(ZoneGames, RoomsPerZoneVariablesPerRoomAndTheWireLogStayWithinTheirBounds) {
  Player ann;
  enter(ann, "ann");
  size_t mark = 0;
  ann.client.sendExtensionRequest("MANY", {}, nullptr);
  ann.client.sendExtensionRequest("WIDE", {}, ann.client.roomByName("The Lobby"));
  ASSERT_TRUE(next(ann, EventType::ExtensionResponse, mark));
  ASSERT_TRUE(next(ann, EventType::ExtensionResponse, mark));
  // For a bound of N the module asks for N + 1 rooms. The lobby takes one place, so N - 1 are made
  // and two are turned down.
  EXPECT_EQ(server.roomsOf("Quiz").size(), devserver::ZoneRoomServer::kMaxRoomsPerZone);  // the lobby among them
  // An update over the bound is refused whole and not cut to what would fit.
  EXPECT_TRUE(server.roomVariables("Quiz", "The Lobby")->empty());
  EXPECT_TRUE(ann.of(EventType::RoomVariablesUpdate).empty());

  // A second server with a tiny log and no player store; its guest zone takes a plain name without
  // a session.
  devserver::ZoneRoomServer small({.logCap = 4});
  small.addZone("Quiz", std::make_shared<devserver::GuestZone>());
  ASSERT_EQ(small.start(), "");
  Player bob;
  bob.client.connect(loopback(small.port()));
  ASSERT_TRUE(pumpUntil({&bob}, [&] { return bob.client.isConnected(); }));
  bob.client.login("bob", "", "", {});
  // Sent without waiting for the login to be answered; the ten updates awaited below show that the
  // server handles them after it.
  for (int i = 0; i < 10; ++i) bob.client.setUserVariables(Payload().putInt("round", i));
  ASSERT_TRUE(pumpUntil({&bob}, [&] { return bob.of(EventType::UserVariablesUpdate).size() == 10; }));
  std::vector<devserver::WireEntry> kept = small.wireLog();
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept.back().action, "userVariablesUpdate");
  // The newest entry is the update for the last round, so the log makes room by letting go of its
  // oldest entries.
  EXPECT_EQ(kept.back().params.getObject("user")->getObject("vars")->getInt("round"), 9);
}

}  // namespace
}  // namespace sdk::zoneroom

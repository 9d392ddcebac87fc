/*
 * Runs real clients against an in-process server over loopback TCP and checks what the events, the
 * client's state and the server's state say afterwards. Requests go out through a Player's client,
 * and their results become visible only while that player is pumped, so a typical step is to ask,
 * then wait with pumpUntil or next, then compare. A mark passed to next keeps the position in one
 * player's events of one type, and reusing it moves on to later events. The ZoneRoomLoopback tests
 * share a plain server set up with one zone and one room, while the encryption and seed tests
 * build servers of their own.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/tests/foundation_support.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"
#include "sdk/zoneroom/Wire.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace sdk::zoneroom {
namespace {

using namespace std::chrono_literals;

using namespace testing;

// Lets anyone in, records each extension request and answers it as its room's or zone's
// extension would; "SILENT" gets nothing back.
class EchoGame : public devserver::GuestZone {
 public:
  void onRequest(devserver::ZoneApi& api, const devserver::ExtensionCall& call) override {
    std::lock_guard lock(mutex_);
    // Recorded before the SILENT check, so a request that gets no answer still counts in calls().
    calls_.push_back(call);
    if (call.command == "SILENT") return;
    Payload result;
    // A request without questionCount is answered with 0. One that sends 3 gets 3 back, which lets
    // a test match a reply to its request.
    result.putInt("questions", call.params.getInt("questionCount").value_or(0));
    // Passing the call's own room on is what makes the reply arrive tied to that room, or to none
    // for a zone request.
    api.respond(call.user, call.command, Payload().putBool("success", true).putObject("result", result), call.room);
  }
  // Returns a copy, so the caller can index and compare it without holding the lock while further
  // requests come in.
  std::vector<devserver::ExtensionCall> calls() {
    std::lock_guard lock(mutex_);  // the module runs on the server's thread
    return calls_;
  }

 private:
  // Guards calls_, which the server's thread appends to while the test thread reads it.
  std::mutex mutex_;
  std::vector<devserver::ExtensionCall> calls_;
};

// GoogleTest builds a new fixture for each test, so sign-ins, room variables and buddy lists from
// one test are not seen by the next. Within a test the server outlives individual players, which
// the tests about returning sessions rely on.
class ZoneRoomLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    server.addZone("Quiz", game);
    // The starting value 0 gives the sharing test something to see on joining and to tell apart
    // from its later update to 2.
    server.addRoom("Quiz", "The Lobby", "default", Payload().putInt("round", 0));
    ASSERT_EQ(server.start(), "");
  }
  // Reads the port from the running server, so call it only once SetUp has started it.
  ConnectionSettings settings() const { return loopback(server.port()); }

  // Connected and signed in as `name`.
  void signIn(Player& p, const std::string& name) {
    p.client.connect(settings());
    // Waits for the attempt to finish, not for success. A failed connection thus ends the wait at
    // once, and the next assertion prints its reason.
    ASSERT_TRUE(pumpUntil({&p}, [&] { return !p.client.isConnecting(); }));
    ASSERT_TRUE(p.client.isConnected()) << p.of(EventType::Connection).back()->text("errorMessage");
    p.client.login(name, "", "", {});
    // mySelf() is the sign that the login was accepted. It has to be null beforehand for this wait
    // to mean anything, which holds for a new client and after a lost connection.
    ASSERT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() != nullptr; }));
    EXPECT_EQ(p.client.mySelf()->name, name);
  }
  void joinLobby(Player& p) {
    p.client.joinRoom("The Lobby");
    // Waits for any joined room, so it proves the join only for a player who has not joined one
    // before.
    ASSERT_TRUE(pumpUntil({&p}, [&] { return p.client.lastJoinedRoom() != nullptr; }));
  }

  // The test keeps its own handle to the module to read the recorded calls. Declared before the
  // server, it is also destroyed after it, since members go in reverse order.
  std::shared_ptr<EchoGame> game = std::make_shared<EchoGame>();
  devserver::ZoneRoomServer server;
};

TEST_F(ZoneRoomLoopback, TwoPlayersShareARoomItsVariablesTheirOwnAndMessages) {
  Player ann, bob;
  signIn(ann, "ann");
  signIn(bob, "bob");
  joinLobby(ann);
  size_t entered = 0;
  joinLobby(bob);
  // The first enter event ann receives is bob's, although she joined earlier herself: a player's
  // own join does not show up as UserEnterRoom.
  const ZoneRoomEvent* arrival = next(ann, EventType::UserEnterRoom, entered, {&bob});
  ASSERT_TRUE(arrival);
  EXPECT_EQ(arrival->user("user")->name, "bob");
  // This pointer is kept for the whole test. Later checks compare events against it and read new
  // values through it, which shows that the client updates its room object in place and does not
  // replace it.
  RoomPtr lobby = bob.client.lastJoinedRoom();
  EXPECT_EQ(lobby->name, "The Lobby");
  EXPECT_EQ(lobby->variables.getInt("round"), 0);
  ASSERT_EQ(lobby->users.size(), 2u);
  EXPECT_TRUE(lobby->userByName("bob")->isItMe);
  EXPECT_FALSE(lobby->userByName("ann")->isItMe);

  // One call changes an existing variable and adds a new one: round goes from 0 to 2 and state
  // appears, so both names must be listed in changedVars.
  ann.client.setRoomVariables(ann.client.lastJoinedRoom(), Payload().putInt("round", 2).putUtfString("state", "play"));
  size_t roomMark = 0;
  const ZoneRoomEvent* update = next(bob, EventType::RoomVariablesUpdate, roomMark, {&ann});
  ASSERT_TRUE(update);
  EXPECT_EQ(update->room("room"), lobby);
  EXPECT_EQ(update->texts("changedVars"), (std::vector<std::string>{"round", "state"}));
  EXPECT_EQ(lobby->variables.getInt("round"), 2);
  // Checks the server's copy as well, so the update is known to be stored there and not only
  // passed between the clients.
  EXPECT_EQ(server.roomVariables("Quiz", "The Lobby")->getUtfString("state"), "play");

  bob.client.setUserVariables(Payload().putBool("inBackground", true));
  size_t userMark = 0;
  const ZoneRoomEvent* changed = next(ann, EventType::UserVariablesUpdate, userMark, {&bob});
  ASSERT_TRUE(changed);
  // Compares pointers, not names: the event must carry the same user object that ann's room holds.
  EXPECT_EQ(changed->user("user"), ann.client.lastJoinedRoom()->userByName("bob"));
  EXPECT_EQ(changed->user("user")->variables.getBool("inBackground"), true);

  ann.client.sendPublicMessage("hello", Payload().putInt("emoji", 3), nullptr);
  size_t publicMark = 0;
  const ZoneRoomEvent* heard = next(bob, EventType::PublicMessage, publicMark, {&ann});
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->text("message"), "hello");
  EXPECT_EQ(heard->user("sender")->name, "ann");
  EXPECT_EQ(heard->object("data")->getInt("emoji"), 3);
  EXPECT_EQ(heard->room("room"), lobby);

  // Private messages are addressed by user id, unlike buddy messages, which take a name.
  bob.client.sendPrivateMessage("psst", ann.client.mySelf()->id, {});
  size_t privateMark = 0;
  const ZoneRoomEvent* whisper = next(ann, EventType::PrivateMessage, privateMark, {&bob});
  ASSERT_TRUE(whisper);
  EXPECT_EQ(whisper->text("message"), "psst");
  EXPECT_EQ(whisper->user("sender")->name, "bob");

  bob.client.leaveRoom(lobby);
  size_t exitMark = 0;
  const ZoneRoomEvent* gone = next(ann, EventType::UserExitRoom, exitMark, {&bob});
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->user("user")->name, "bob");
  // Ann hearing of the exit says nothing about bob's own client, so his list of joined rooms is
  // waited for separately.
  ASSERT_TRUE(pumpUntil({&bob}, [&] { return bob.client.joinedRooms().empty(); }));
  // Two users were in the room, so ann's copy must be down to 1, herself.
  EXPECT_EQ(ann.client.lastJoinedRoom()->users.size(), 1u);
}

TEST_F(ZoneRoomLoopback, SignInAndRoomJoinRefusalsCarryTheirCodeAndReason) {
  Player ann, other;
  signIn(ann, "ann");
  // This player connects without signing in, because the refusals below concern the login itself.
  // A refused login leaves the connection usable, so the same client can try again.
  other.client.connect(settings());
  ASSERT_TRUE(pumpUntil({&other}, [&] { return other.client.isConnected(); }));
  struct Case {
    const char* user;
    const char* zone;
    ErrorCode code;
    const char* reason;
  } cases[] = {
      {"zed", "Cards", ErrorCode::NoZone, "there is no zone \"Cards\""},
      {"ann", "Quiz", ErrorCode::NameTaken, "\"ann\" is already signed in"},
  };
  // Shared by both rounds of the loop. Reset inside it, the mark would make the second round find
  // the NoZone refusal again instead of NameTaken.
  size_t mark = 0;
  for (const Case& c : cases) {
    other.client.login(c.user, "", c.zone, {});
    const ZoneRoomEvent* refused = next(other, EventType::LoginError, mark);
    ASSERT_TRUE(refused) << c.user;
    EXPECT_EQ(refused->number("errorCode"), int32_t(c.code));
    EXPECT_EQ(refused->text("errorMessage"), c.reason);
  }
  EXPECT_EQ(other.client.mySelf(), nullptr);
  other.client.login("", "", "", {});
  ASSERT_TRUE(pumpUntil({&other}, [&] { return other.client.mySelf() != nullptr; }));
  // rfind with position 0 returns 0 only if the name starts with the prefix. The rest of the name
  // is generated and is not compared here.
  EXPECT_EQ(other.client.mySelf()->name.rfind("Guest#", 0), 0u);

  size_t joinMark = 0;
  ann.client.joinRoom("Nowhere");
  const ZoneRoomEvent* refused = next(ann, EventType::RoomJoinError, joinMark);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->number("errorCode"), int32_t(ErrorCode::NoRoom));
}

TEST_F(ZoneRoomLoopback, ExtensionRequestsReachTheModuleAndItsRepliesAndPushesComeBack) {
  Player ann;
  signIn(ann, "ann");
  joinLobby(ann);
  // Sent first on purpose: since it gets no answer, the first response ann sees must belong to the
  // second request, START_MATCH.
  ann.client.sendExtensionRequest("SILENT", {}, nullptr);
  ann.client.sendExtensionRequest("START_MATCH", Payload().putBool("isSolo", true).putInt("questionCount", 10), nullptr);
  ann.client.sendExtensionRequest("REPLAY", Payload().putInt("questionCount", 3), ann.client.lastJoinedRoom());
  // Replies wait for the pump: none reaches a handler before processEvents.
  ASSERT_TRUE(pumpUntil({}, [&] { return game->calls().size() == 3; }));
  // The module has seen all three calls, but its replies may still be on their way. The pause
  // gives them time to reach the client, so the empty list below shows that they are held back and
  // not merely late.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(ann.of(EventType::ExtensionResponse).empty());
  size_t mark = 0;
  const ZoneRoomEvent* zoneReply = next(ann, EventType::ExtensionResponse, mark);
  // The same mark makes this the second response. Replies are expected in the order of the
  // requests: START_MATCH, then REPLAY.
  const ZoneRoomEvent* roomReply = next(ann, EventType::ExtensionResponse, mark);
  ASSERT_TRUE(zoneReply && roomReply);
  EXPECT_EQ(zoneReply->text("cmd"), "START_MATCH");
  EXPECT_EQ(zoneReply->object("params")->getObject("result")->getInt("questions"), 10);
  // The request named no room, so its reply has none either, while the REPLAY reply below carries
  // the lobby.
  EXPECT_EQ(zoneReply->room("room"), nullptr);
  EXPECT_EQ(roomReply->text("cmd"), "REPLAY");
  EXPECT_EQ(roomReply->room("room"), ann.client.lastJoinedRoom());
  std::vector<devserver::ExtensionCall> calls = game->calls();
  ASSERT_EQ(calls.size(), 3u);
  // Index 0 is SILENT, 1 is START_MATCH and 2 is REPLAY.
  EXPECT_EQ(calls[1].user, "ann");
  EXPECT_EQ(calls[1].room, "");
  EXPECT_EQ(calls[2].room, "The Lobby");

  // The return value tells whether the push had a signed-in user to go to: true for ann, false for
  // a name nobody uses.
  EXPECT_TRUE(server.pushExtension("Quiz", "ann", "TOAST", Payload().putUtfString("text", "hi")));
  EXPECT_FALSE(server.pushExtension("Quiz", "nobody", "TOAST", {}));
  // The mark already stands past the two replies, so this is the third response, the push.
  const ZoneRoomEvent* push = next(ann, EventType::ExtensionResponse, mark);
  ASSERT_TRUE(push);
  EXPECT_EQ(push->text("cmd"), "TOAST");
  EXPECT_EQ(push->object("params")->getUtfString("text"), "hi");
}

TEST_F(ZoneRoomLoopback, BuddiesSeeEachOthersPresenceVariablesAndMessages) {
  Player ann, bob;
  signIn(ann, "ann");
  signIn(bob, "bob");
  // Used for all of ann's buddy errors in this test. It moves past the early refusal first, so the
  // loop further down starts at the error its own first request causes.
  size_t errors = 0;
  ann.client.addBuddy("bob");
  const ZoneRoomEvent* early = next(ann, EventType::BuddyError, errors);
  ASSERT_TRUE(early);
  EXPECT_EQ(early->number("errorCode"), int32_t(ErrorCode::BuddyListNotReady));

  ann.client.initBuddyList();
  bob.client.initBuddyList();
  // Both lists must be ready before either player adds the other; the refusal above shows what an
  // earlier request gets.
  ASSERT_TRUE(pumpUntil({&ann, &bob}, [&] { return ann.client.isBuddyListInited() && bob.client.isBuddyListInited(); }));
  ann.client.addBuddy("bob");
  bob.client.addBuddy("ann");
  ASSERT_TRUE(pumpUntil({&ann, &bob}, [&] { return ann.client.buddyByName("bob") && bob.client.buddyByName("ann"); }));
  // Kept to show that later variable, presence and message events refer to this same buddy object.
  BuddyPtr bobSeenByAnn = ann.client.buddyByName("bob");
  EXPECT_TRUE(bobSeenByAnn->isOnline);
  EXPECT_FALSE(bobSeenByAnn->isBlocked);

  // Each entry pairs a request that must fail with its code: adding oneself, adding a buddy twice,
  // blocking or removing someone not on the list, and initialising the list a second time. The
  // last shares its code with a request made too early.
  struct Refusal {
    std::function<void()> ask;
    ErrorCode code;
  } refusals[] = {
      {[&] { ann.client.addBuddy("ann"); }, ErrorCode::BuddyNotAdded},
      {[&] { ann.client.addBuddy("bob"); }, ErrorCode::BuddyNotAdded},
      {[&] { ann.client.blockBuddy("carl", true); }, ErrorCode::BuddyNotBlocked},
      {[&] { ann.client.removeBuddy("carl"); }, ErrorCode::BuddyNotRemoved},
      {[&] { ann.client.initBuddyList(); }, ErrorCode::BuddyListNotReady},
  };
  for (const Refusal& r : refusals) {
    // Requests run one at a time, each waiting for its error, so every error can be matched to the
    // request that caused it.
    r.ask();
    const ZoneRoomEvent* refused = next(ann, EventType::BuddyError, errors);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->number("errorCode"), int32_t(r.code)) << refused->text("errorMessage");
  }

  bob.client.setBuddyVariables(Payload().putUtfString(Buddy::kStateVariable, "InGame").putUtfString("$status", "busy"));
  size_t varMark = 0;
  const ZoneRoomEvent* vars = next(ann, EventType::BuddyVariablesUpdate, varMark, {&bob});
  ASSERT_TRUE(vars);
  EXPECT_EQ(vars->buddy("buddy"), bobSeenByAnn);
  // state() reflects the value bob sent under Buddy::kStateVariable, read through the pointer ann
  // obtained earlier.
  EXPECT_EQ(bobSeenByAnn->state(), "InGame");

  // Changes only how bob appears to his buddies. He stays signed in, and the message sent to him
  // below still arrives.
  bob.client.goOnline(false);
  size_t onlineMark = 0;
  const ZoneRoomEvent* away = next(ann, EventType::BuddyOnlineStateUpdate, onlineMark, {&bob});
  ASSERT_TRUE(away);
  EXPECT_FALSE(away->buddy("buddy")->isOnline);

  ann.client.sendBuddyMessage("ping", "bob", Payload().putUtfString("convId", "c1"));
  // Marks belong to one player's events, so bob and ann need one each although the type is the
  // same.
  size_t bobMark = 0, annMark = 0;
  const ZoneRoomEvent* got = next(bob, EventType::BuddyMessage, bobMark, {&ann});
  // The sender receives her message too. In both copies buddy is the other party, ann for bob and
  // bob for ann, and isItMe tells the sender's copy from the recipient's.
  const ZoneRoomEvent* echo = next(ann, EventType::BuddyMessage, annMark, {&bob});
  ASSERT_TRUE(got && echo);
  EXPECT_FALSE(got->flag("isItMe"));
  EXPECT_EQ(got->buddy("buddy")->name, "ann");
  EXPECT_EQ(got->text("recipient"), "bob");
  EXPECT_EQ(got->object("data")->getUtfString("convId"), "c1");
  EXPECT_TRUE(echo->flag("isItMe"));
  EXPECT_EQ(echo->buddy("buddy"), bobSeenByAnn);

  // Bob blocks ann: her next message only comes back to herself.
  bob.client.blockBuddy("ann", true);
  size_t blockMark = 0;
  // The block must be confirmed before ann writes again, or her message could be handled ahead of
  // it.
  ASSERT_TRUE(next(bob, EventType::BuddyBlock, blockMark));
  EXPECT_TRUE(bob.client.buddyByName("ann")->isBlocked);
  ann.client.sendBuddyMessage("again", "bob", {});
  // annMark is already past the echo of ping, so this waits for the echo of again.
  ASSERT_TRUE(next(ann, EventType::BuddyMessage, annMark, {&bob}));
  // Still 1, the ping from before the block. Waiting for ann's echo first gives a wrongly
  // delivered message a chance to show up.
  EXPECT_EQ(bob.of(EventType::BuddyMessage).size(), 1u);

  ann.client.removeBuddy("bob");
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.buddyList().empty(); }));
}

TEST_F(ZoneRoomLoopback, BuddyListsAndDollarVariablesOutliveTheSession) {
  Player first;
  signIn(first, "ann");
  first.client.initBuddyList();
  ASSERT_TRUE(pumpUntil({&first}, [&] { return first.client.isBuddyListInited(); }));
  // Bob never signs in during this test, so a buddy can be added while absent. That is also why he
  // is listed as offline later.
  first.client.addBuddy("bob");
  // One name starts with a dollar sign and one does not; only the first is expected back in the
  // next session.
  first.client.setBuddyVariables(Payload().putUtfString("$status", "away").putUtfString("mood", "ok"));
  ASSERT_TRUE(pumpUntil({&first}, [&] { return first.client.buddyByName("bob") != nullptr; }));
  first.client.logout();
  ASSERT_TRUE(pumpUntil({&first}, [&] { return !first.of(EventType::Logout).empty(); }));
  EXPECT_EQ(first.client.mySelf(), nullptr);

  // A new client starts without a buddy list, so what it reports below must have come from the
  // server.
  Player again;
  signIn(again, "ann");
  again.client.initBuddyList();
  size_t mark = 0;
  const ZoneRoomEvent* list = next(again, EventType::BuddyListInit, mark);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->buddies("buddyList")->size(), 1u);
  EXPECT_FALSE(list->buddies("buddyList")->front()->isOnline);
  EXPECT_EQ(list->object("myVariables")->getUtfString("$status"), "away");
  EXPECT_FALSE(list->object("myVariables")->contains("mood"));
}

TEST_F(ZoneRoomLoopback, ADroppedConnectionEndsInConnectionLostAndForgetsTheSession) {
  Player ann;
  signIn(ann, "ann");
  joinLobby(ann);
  server.dropConnections();
  size_t mark = 0;
  const ZoneRoomEvent* lost = next(ann, EventType::ConnectionLost, mark);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->text("reason"), "error");
  EXPECT_FALSE(lost->text("errorMessage").empty());
  EXPECT_FALSE(ann.client.isConnected());
  EXPECT_EQ(ann.client.mySelf(), nullptr);
  EXPECT_TRUE(ann.client.joinedRooms().empty());
  // Waits for the server to notice as well. Until it has let go of the name, signing in as ann
  // again could be refused as already taken.
  ASSERT_TRUE(pumpUntil({}, [&] { return server.signedIn("Quiz").empty(); }));

  // A request now is dropped, and the client connects again.
  ann.client.joinRoom("The Lobby");
  signIn(ann, "ann");
  ann.client.disconnect();
  // With the mark past the first loss, this is the second ConnectionLost, the one caused by
  // disconnect().
  const ZoneRoomEvent* manual = next(ann, EventType::ConnectionLost, mark);
  ASSERT_TRUE(manual);
  EXPECT_EQ(manual->text("reason"), "manual");
  // A disconnect the player asked for carries no error text at all, unlike the dropped connection
  // above.
  EXPECT_FALSE(manual->has("errorMessage"));
}

TEST_F(ZoneRoomLoopback, AConnectionThatCannotBeMadeFailsItsConnectionEvent) {
  Player ann;
  ann.client.connect(loopback(engine::testing::closedLoopbackPort()));
  // connect() returns before the outcome is known; the failure is delivered only by the pumping in
  // next.
  EXPECT_TRUE(ann.client.isConnecting());
  size_t mark = 0;
  const ZoneRoomEvent* failed = next(ann, EventType::Connection, mark);
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->flag("success"));
  EXPECT_NE(failed->text("errorMessage").find("refused"), std::string::npos) << failed->text("errorMessage");
  EXPECT_FALSE(ann.client.isConnecting());
  // A connection that never came up cannot be lost, so the failure is reported by the Connection
  // event alone.
  EXPECT_TRUE(ann.of(EventType::ConnectionLost).empty());
}

// A peer that speaks garbage: to the server it loses its own connection only; from a
// "server" it ends the client's connection with the reason.
TEST_F(ZoneRoomLoopback, BadFramesFromAPeerEndThatConnectionWithAClearError) {
  Player ann;
  signIn(ann, "ann");
  int raw = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(server.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The size is given explicitly because the literal begins with a zero byte, and strlen would see
  // it as empty.
  ASSERT_EQ(::send(raw, "\x00\x00\x00\x03\xFF\xFF\xFF", 7, 0), 7);
  ASSERT_TRUE(pumpUntil({}, [&] { return !server.peerErrors().empty(); }));
  EXPECT_NE(server.peerErrors()[0].find("a frame that does not decode"), std::string::npos) << server.peerErrors()[0];
  char byte;
  // recv waits for data or the end of the stream. 0 means the peer closed in an orderly way, while
  // an error would give -1.
  EXPECT_EQ(::recv(raw, &byte, 1, 0), 0);  // the server closed that one
  ::close(raw);
  // Ann's connection must have survived the other peer's bad frame, so her join still has to work.
  ann.client.joinRoom("The Lobby");
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.lastJoinedRoom() != nullptr; }));

  // Built with explicit lengths, since the constructor taking only a pointer would stop at the
  // first zero byte: after one byte for the first string and at once for the second. Entry i
  // belongs to reasons[i].
  const std::string garbage[] = {std::string("\x7F\x00\x00\x00", 4), std::string("\x00\x00\x00\x02\x00\x01", 6)};
  const char* reasons[] = {"over the limit", "does not decode"};
  for (size_t i = 0; i < 2; ++i) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The port stays 0 from the zero initialisation, so bind picks a free one and getsockname
    // writes it back into local.
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local);
    ::listen(listener, 1);
    socklen_t length = sizeof local;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
    std::thread fake([&] {
      int peer = ::accept(listener, nullptr, nullptr);
      ::send(peer, garbage[i].data(), garbage[i].size(), 0);
      char drain[64];
      // Holds the connection open until the client closes its end, so the error the client reports
      // comes from the bytes it was sent and not from an early close.
      while (::recv(peer, drain, sizeof drain, 0) > 0) {
      }
      ::close(peer);
    });
    Player victim;
    victim.client.connect(loopback(ntohs(local.sin_port)));
    size_t mark = 0;
    const ZoneRoomEvent* lost = next(victim, EventType::ConnectionLost, mark);
    ASSERT_TRUE(lost);
    EXPECT_NE(lost->text("errorMessage").find(reasons[i]), std::string::npos) << lost->text("errorMessage");
    // Makes sure the client's end is closed, which ends the drain loop and lets join() return.
    victim.client.disconnect();
    fake.join();
    ::close(listener);
  }
}

TEST(ZoneRoomEncryption, AnEncryptedSessionTrustsOnlyItsAuthorityAndComesBackEncrypted) {
  devserver::ZoneRoomServerOptions encrypted;
  encrypted.encrypted = true;
  devserver::ZoneRoomServer server(encrypted);
  server.addZone("Quiz", std::make_shared<devserver::GuestZone>());
  ASSERT_EQ(server.start(), "");
  // Used only for its certificate: a second server with an authority of its own, to which no
  // client connects.
  devserver::ZoneRoomServer other(encrypted);
  ASSERT_EQ(other.start(), "");

  Player ann;
  ann.client.connect(loopback(server.port(), "Quiz", server.caCertPem()));
  size_t mark = 0;
  const ZoneRoomEvent* crypto = next(ann, EventType::CryptoInit, mark);
  ASSERT_TRUE(crypto);
  EXPECT_TRUE(crypto->flag("success")) << crypto->text("errorMessage");
  ann.client.login("ann", "", "", {});
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.mySelf() != nullptr; }));
  // A dropped session comes back over a new handshake of its own, with no connection event.
  ASSERT_TRUE(server.dropClient("Quiz", "ann", true));
  size_t resumeMark = 0;
  ASSERT_TRUE(next(ann, EventType::ConnectionResume, resumeMark));
  // Both counts stay at 1 from the first connection, so the resume is reported by ConnectionResume
  // alone.
  EXPECT_EQ(ann.of(EventType::CryptoInit).size(), 1u);
  EXPECT_EQ(ann.of(EventType::Connection).size(), 1u);

  Player eve;
  // Connects to the first server while holding the second one's authority, so the certificate
  // presented cannot be verified against it.
  eve.client.connect(loopback(server.port(), "Quiz", other.caCertPem()));
  size_t eveMark = 0;
  const ZoneRoomEvent* refused = next(eve, EventType::CryptoInit, eveMark);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->flag("success"));
  EXPECT_NE(refused->text("errorMessage").find("not trusted"), std::string::npos) << refused->text("errorMessage");
  size_t lostMark = 0;
  // The failed handshake also ends the connection, so the refusal is followed by a ConnectionLost
  // event.
  EXPECT_TRUE(next(eve, EventType::ConnectionLost, lostMark));
}

}  // namespace
}  // namespace sdk::zoneroom

namespace sdk::zoneroom {
namespace {

using namespace testing;

// The guest name and room id a seeded stand-in hands its first guest.
std::pair<std::string, int32_t> firstGuest(uint64_t seed) {
  devserver::ZoneRoomServer server({.seed = seed});
  server.addZone("Quiz", std::make_shared<devserver::GuestZone>());
  const int32_t room = server.addRoom("Quiz", "The Lobby");
  // EXPECT is used throughout this function because ASSERT macros need a function that returns
  // void.
  EXPECT_EQ(server.start(), "");
  Player guest;
  guest.client.connect(loopback(server.port()));
  EXPECT_TRUE(pumpUntil({&guest}, [&] { return guest.client.isConnected(); }));
  guest.client.login("", "", "", {});
  EXPECT_TRUE(pumpUntil({&guest}, [&] { return guest.client.mySelf() != nullptr; }));
  // A failed EXPECT does not stop the function, so mySelf() may still be null here and is checked
  // before its name is read.
  return {guest.client.mySelf() ? guest.client.mySelf()->name : "", room};
}

TEST(ZoneRoomSeed, IdsRepeatPerSeedAndDifferForAnother) {
  auto first = firstGuest(7);
  EXPECT_EQ(first.first.rfind("Guest#", 0), 0u);
  // Every call builds a new server, so equal results come from the seed and not from kept state.
  // The pairs match only if both name and room id do, and they differ as soon as one of them does.
  EXPECT_EQ(first, firstGuest(7));
  EXPECT_NE(first, firstGuest(8));
}

}  // namespace
}  // namespace sdk::zoneroom

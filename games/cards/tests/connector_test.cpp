// The connector against the zone-and-room stand-in in process, over TLS, signed in by the
// backend session of a guest of the backend stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/tests/StandIn.h"
#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/GameObject.h"
#include "engine/NetworkActivity.h"
#include "framework/JsonText.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace jollivo::cards {
namespace {

using sdk::zoneroom::Payload;
namespace events = Constant::LOCAL_EVENTS;

// The events the fixture subscribes to. One left out of this list never reaches heard, and Count()
// would give 0 for it even if it was dispatched.
const std::vector<std::string> kDispatched = {
    events::ON_CONNECTION_SUCCESS, events::ON_CONNECTION_FAILED, events::ON_CONNECTION_LOST, events::ON_LOGIN_SUCCESS,
    events::ON_LOGIN_FAILED,       events::ON_LOGOUT,            events::ON_ROOM_JOIN,       events::ON_ROOM_JOIN_ERROR,
    events::ON_ROOM_LEFT,          events::ON_ROOM_EXTENSION_RESPONSE, events::ON_ROOM_MESSAGE,
    events::ON_ROOM_VARIABLES_UPDATE, events::ON_PLAYER_READY};

class ConnectorTest : public quenbrook::testing::StandIn {
 protected:
  void SetUp() override {
    StandIn::SetUp();
    quenbrook::QBRegisterResponse guest = RegisterGuest("device-c");
    ASSERT_TRUE(guest.isSuccess) << guest.errMsg;
    token = guest.Token;
    me = guest.profile->playerId();
    devserver::ZoneRoomServerOptions options;
    options.encrypted = true;
    // The zone server shares the backend's player service, so the session token registered above
    // is one it can recognise.
    options.players = api.player;
    options.seed = 7;
    zones.emplace(options);
    zones->addZone("Vizuv", std::make_shared<devserver::cards::FriendsGame>());
    zones->addRoom("Vizuv", "Lobby");
    zones->addZone("QuickTullimo", std::make_shared<devserver::cards::QuickPlayGame>());
    // start() returns an error text, empty on success. The port is read only after that, when the
    // server is listening.
    ASSERT_EQ(zones->start(), "");
    connector = engine::GameObject::create("Connector")->addComponent<Connector>();
    connector->Port = zones->port();
    connector->CaPem = zones->caCertPem();
    for (const std::string& name : kDispatched)
      connector->AddActionListener("Test", name, [this, name](const Connector::Event& evt) {
        heard.push_back(name);
        if (name == events::ON_ROOM_EXTENSION_RESPONSE) replies.push_back(evt.text("cmd"));
      });
  }

  void TearDown() override {
    // The connector goes first, with a step of no time to let the destruction take effect while
    // its server still exists. The server follows, before the backend whose player service it
    // uses.
    engine::destroy(connector->gameObject());
    engine.step(0);
    zones.reset();
    StandIn::TearDown();
  }

  size_t Count(const std::string& name) const { return std::count(heard.begin(), heard.end(), name); }
  // Frames until the event has been heard once more than before.
  bool Await(const std::string& name) {
    // Counts from the moment of the call: if the event was already heard once, a second one is
    // needed. An event that may have arrived earlier has to be awaited by its total instead.
    size_t before = Count(name);
    return Pump([&] { return Count(name) > before; });
  }
  void SignInToFriends() {
    connector->connect();
    ASSERT_TRUE(Await(events::ON_CONNECTION_SUCCESS));
    // Login has to wait for the connection event, as it travels over that connection.
    connector->login(false, token);
    ASSERT_TRUE(Await(events::ON_LOGIN_SUCCESS));
  }
  // The extension requests the server took, in order.
  std::vector<devserver::WireEntry> Extensions() const {
    std::vector<devserver::WireEntry> taken;
    // The log covers both directions; received keeps what clients sent to the server.
    for (devserver::WireEntry& entry : zones->wireLog())
      if (entry.received && entry.action == "extension") taken.push_back(std::move(entry));
    return taken;
  }
  bool AwaitExtensions(size_t count) {
    return Pump([&] { return Extensions().size() >= count; });
  }

  std::string token, me;
  std::optional<devserver::ZoneRoomServer> zones;
  engine::Handle<Connector> connector;
  std::vector<std::string> heard, replies;
};

TEST_F(ConnectorTest, SignsInByTheSessionAndSendsCommandsToTheRoomOrTheZone) {
  SignInToFriends();
  EXPECT_EQ(zones->signedIn("Vizuv"), std::vector{me});
  connector->joinRoom();
  ASSERT_TRUE(Await(events::ON_ROOM_JOIN));
  ASSERT_TRUE(connector->currentRoom);
  EXPECT_EQ(connector->currentRoom->name, "Lobby");

  // The number and text maps end up in one data object, so "room" here is plain data; the room the
  // request is addressed to is the separate id checked below.
  connector->SendCommand(601, {{"adult_mode", 1}}, {{"room", "Lobby"}});
  // The last map only steers the sending. With "zone" set to true or to false the request carries
  // no room, and the key does not show up in the data either.
  connector->SendCommand(1600, {}, {{"user_photo", "p"}}, {{"zone", true}});
  connector->SendCommand(1600, {}, {{"user_photo", "q"}}, {{"zone", false}});
  ASSERT_TRUE(AwaitExtensions(3));
  std::vector<devserver::WireEntry> sent = Extensions();
  EXPECT_EQ(sent[0].params.getUtfString("cmd"), "client_cmd");
  // Compared as a whole, so an extra or missing field would fail too.
  Payload create;
  create.putInt("cmd", 601).putObject("data", Payload().putInt("adult_mode", 1).putUtfString("room", "Lobby"));
  EXPECT_EQ(*sent[0].params.getObject("params"), create);
  EXPECT_EQ(sent[0].params.getInt("room"), connector->currentRoom->id);
  for (size_t i : {1, 2}) {
    EXPECT_FALSE(sent[i].params.contains("room")) << i;
    const Payload* data = sent[i].params.getObject("params")->getObject("data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->keys(), std::vector<std::string>{"user_photo"}) << i;
  }
  // The first profile of the session signs the player in: the server's replies reach the screens.
  ASSERT_TRUE(Pump([&] { return std::count(replies.begin(), replies.end(), "701") >= 3; }));
}

TEST_F(ConnectorTest, FriendsModeHandsOnOnlyItsTwoRepliesAndOnlyTheLocalUsersLeaving) {
  SignInToFriends();
  connector->joinRoom();
  ASSERT_TRUE(Await(events::ON_ROOM_JOIN));
  // 701 is pushed last on purpose of order: once it is heard, the three before it have been
  // through the connector, and the exact list shows they gave no response event.
  for (const char* cmd : {"abc", "702", "700", "701"}) ASSERT_TRUE(zones->pushExtension("Vizuv", me, cmd, {}));
  ASSERT_TRUE(Await(events::ON_ROOM_EXTENSION_RESPONSE));
  EXPECT_EQ(replies, std::vector<std::string>{"701"});
  EXPECT_EQ(Count(events::ON_PLAYER_READY), 1u);

  // Someone else coming and going is not the player leaving.
  quenbrook::QBRegisterResponse other = RegisterGuest("device-d");
  // A bare client without a connector, so nothing pumps it: each wait has to call its
  // processEvents itself.
  sdk::zoneroom::TcpZoneRoomClient bob;
  bob.connect({.port = zones->port(), .zone = "Vizuv", .useEncryption = true, .caPem = zones->caCertPem()});
  ASSERT_TRUE(Pump([&] { bob.processEvents(); return bob.isConnected(); }));
  bob.login("", "", "", Payload().putUtfString("utoken", other.Token));
  ASSERT_TRUE(Pump([&] { bob.processEvents(); return bob.mySelf() != nullptr; }));
  bob.joinRoom("Lobby");
  ASSERT_TRUE(Pump([&] { bob.processEvents(); return bob.roomByName("Lobby") != nullptr; }));
  bob.leaveRoom(bob.roomByName("Lobby"));
  ASSERT_TRUE(Pump([&] { bob.processEvents(); return bob.roomByName("Lobby") == nullptr; }));
  connector->leaveRoom("Lobby");
  ASSERT_TRUE(Await(events::ON_ROOM_LEFT));
  // Bob's departure came first. Had it been passed on, this count would be two.
  EXPECT_EQ(Count(events::ON_ROOM_LEFT), 1u);
  EXPECT_FALSE(connector->currentRoom);
  bob.disconnect();
  // Lets the disconnect finish before bob goes out of scope; the result is not checked.
  Pump([&] { bob.processEvents(); return !bob.isConnected(); });
}

TEST_F(ConnectorTest, QuickPlayJoinsAtZoneLevelAndHearsVariablesButNoRoomJoins) {
  connector->ConnectToQuickPlay();
  ASSERT_TRUE(Await(events::ON_CONNECTION_SUCCESS));
  connector->LoginToZone(false, me, "Ann", std::nullopt, "QuickTullimo", token, {}, 1);
  ASSERT_TRUE(Await(events::ON_LOGIN_SUCCESS));
  // The avatar goes in as JSON with a boolean and arrives as a payload of texts: true becomes
  // "true".
  auto av = vintor::JsonObject::make();
  av->set("charId", "c7");
  av->set("isdefault", true);
  connector->JoinQuickPlay(me, "Ann", std::nullopt, av, "");
  ASSERT_TRUE(Await(events::ON_ROOM_VARIABLES_UPDATE));
  EXPECT_EQ(Count(events::ON_ROOM_JOIN), 0u);
  EXPECT_FALSE(connector->currentRoom);
  std::vector<devserver::WireEntry> sent = Extensions();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.getUtfString("cmd"), "QUICK_JOIN");
  EXPECT_FALSE(sent[0].params.contains("room"));
  const Payload& join = *sent[0].params.getObject("params");
  // The nullopt argument leaves no key behind, not even an empty one.
  EXPECT_EQ(join.keys(), (std::vector<std::string>{"id", "dn", "av", "GTYPE"}));
  EXPECT_EQ(join.getUtfString("GTYPE"), "MEME");
  EXPECT_EQ(*join.getObject("av"), Payload().putUtfString("charId", "c7").putUtfString("isdefault", "true"));
  // A quick-play room's replies are all handed on, whatever their name.
  ASSERT_TRUE(zones->pushExtension("QuickTullimo", me, "abc", {}));
  ASSERT_TRUE(Pump([&] { return std::count(replies.begin(), replies.end(), "abc") == 1; }));

  // A disconnect the player asked for tells nobody.
  connector->disconnect();
  // The client is dropped at once, while its stream closes over the following frames. The wait and
  // the extra step give a late loss event the chance to appear before the count is taken.
  EXPECT_FALSE(connector->client());
  ASSERT_TRUE(Pump([&] { return engine::NetworkActivity::snapshot().streams.empty(); }));
  EXPECT_EQ(engine::NetworkActivity::unsettled(), "");
  engine.step(0);
  EXPECT_EQ(Count(events::ON_CONNECTION_LOST), 0u);
}

TEST_F(ConnectorTest, ASessionThatIsNotThePlayersSignsNobodyIn) {
  connector->connect();
  ASSERT_TRUE(Await(events::ON_CONNECTION_SUCCESS));
  connector->login(false, std::string("not-a-session"));
  ASSERT_TRUE(Await(events::ON_LOGIN_FAILED));
  // Checked on the server as well: the zone lists nobody, so the refusal is more than a local
  // event.
  EXPECT_TRUE(zones->signedIn("Vizuv").empty());
}

TEST_F(ConnectorTest, AnAuthorityThatDidNotSignTheServerFailsTheConnection) {
  devserver::ZoneRoomServerOptions encrypted;
  encrypted.encrypted = true;
  // Never started; it only supplies the certificate of an authority other than the one behind the
  // running server.
  devserver::ZoneRoomServer other(encrypted);
  connector->CaPem = other.caCertPem();
  connector->connect();
  // The socket is up before the handshake is refused: the sign-in sent meanwhile never leaves,
  // and the connection ends as lost.
  ASSERT_TRUE(Await(events::ON_CONNECTION_SUCCESS));
  connector->login(false, token);
  // The refusal may come in the same step as the socket's success: counted from none.
  ASSERT_TRUE(Pump([&] { return Count(events::ON_CONNECTION_LOST) == 1; }));
  EXPECT_EQ(Count(events::ON_LOGIN_SUCCESS), 0u);
  // Nothing was logged by the running server, so the login did not get through.
  EXPECT_TRUE(zones->wireLog().empty());
}

// Dispatch alone: the events are made here.
TEST_F(ConnectorTest, OneCallbackPerNamespaceAndEventInTheOrderTheNamespacesWereMade) {
  std::vector<std::string> ran;
  // Makes a callback that appends its own label to ran, which therefore lists who was called and
  // in what order.
  auto note = [&ran](std::string what) { return [&ran, what](const Connector::Event&) { ran.push_back(what); }; };
  // Clears the fixture's own namespace, so that only those made below take part.
  connector->removeAllEventListeners("Test");
  connector->AddActionListener("Lobby", "e", note("lobby 1"));
  // Same namespace and event as the line above, so it replaces that callback: "lobby 1" never
  // runs.
  connector->AddActionListener("Lobby", "e", note("lobby 2"));
  connector->AddActionListener("Results", "e", note("results"));
  connector->AddActionListener("Lobby", "f", note("lobby f"));  // keeps Lobby's place
  connector->AddActionListener("", "e", note("nobody"));
  Connector::Event evt{sdk::zoneroom::EventType::ExtensionResponse, {}};
  connector->DispatchEvent("e", evt);
  // "nobody" is absent: a callback under an empty namespace is not called.
  EXPECT_EQ(ran, (std::vector<std::string>{"lobby 2", "results"}));

  // Naming an event the namespace lacks removes nothing; naming one it holds removes it all.
  ran.clear();
  // Lobby holds "e" and "f" but no "g", so "f" must still answer.
  connector->removeEventListener("Lobby", "g");
  connector->DispatchEvent("f", evt);
  EXPECT_EQ(ran, std::vector<std::string>{"lobby f"});
  connector->removeEventListener("Lobby", "f");
  ran.clear();
  connector->DispatchEvent("e", evt);
  connector->DispatchEvent("f", evt);
  EXPECT_EQ(ran, std::vector<std::string>{"results"});

  // Made again it comes last; one removed during a dispatch is skipped, one made waits.
  connector->AddActionListener("Lobby", "e", [&](const Connector::Event&) {
    ran.push_back("lobby again");
    // CREATE comes into being while "e" is being dispatched, so its callback first runs in the
    // next dispatch.
    connector->AddActionListener("CREATE", "e", note("create"));
  });
  connector->AddActionListener("Join", "e", note("join"));
  // Results was never removed and keeps its place ahead of Lobby and Join. It thus removes Join
  // before Join's turn comes, and "join" never runs.
  connector->AddActionListener("Results", "e", [&](const Connector::Event&) {
    ran.push_back("results");
    connector->removeAllEventListeners("Join");
  });
  ran.clear();
  connector->DispatchEvent("e", evt);
  EXPECT_EQ(ran, (std::vector<std::string>{"results", "lobby again"}));
  ran.clear();
  // The Lobby callback registers CREATE again during this round, yet "create" appears once: the
  // entry is replaced, not added.
  connector->DispatchEvent("e", evt);
  EXPECT_EQ(ran, (std::vector<std::string>{"results", "lobby again", "create"}));
}

}  // namespace
}  // namespace jollivo::cards

// The quiz connector fixture's set-up, servers and clients, compiled once for every test that
// uses it.
#include "games/quiz/testing/ConnectorBackend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBPlayerClient.h"

namespace jollivo::bekora::testing {

// The backend is built first and the other three members start from its own, so backend_ has to be
// initialised ahead of engine, clock and api.
ConnectorWorld::ConnectorWorld()
    : backend_(std::make_unique<Backend>()), engine(backend_->engine), clock(backend_->clock), api(backend_->api) {}
// Defined here, where Backend is a complete type, because the unique_ptr that owns it needs the
// full type to delete it.
ConnectorWorld::~ConnectorWorld() = default;

bool ConnectorWorld::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return backend_->Pump(done, limit);
}
void ConnectorWorld::Advance(double seconds) { backend_->Advance(seconds); }
size_t ConnectorWorld::CallsTo(const std::string& method) const { return backend_->CallsTo(method); }
int ConnectorWorld::BackendPort() const { return backend_->server.port(); }
const std::string& ConnectorWorld::BackendCa() const { return backend_->server.caCertPem(); }

// The order matters: the guest's registration needs the running backend, the run state is reset
// before the player id is set, and StartZones writes the port and certificate into the connector,
// which must exist by then.
void ConnectorWorld::SetUp() {
  backend_->Start();
  PlayerProfile::ResetRunState();
  quenbrook::QBRegisterResponse guest = backend_->RegisterGuest("device-q");
  ASSERT_TRUE(guest.isSuccess) << guest.errMsg;
  token = guest.Token;
  me = guest.profile->playerId();
  quenbrook::QBPlayerClient::SetToken(token);
  PlayerProfile::SetPlayerId(me);
  zoneOptions.encrypted = true;
  zoneOptions.players = api.player;
  zoneOptions.seed = 11;
  zoneContent = devserver::quiz::readQuizContent(kOneDeck);
  ASSERT_TRUE(zoneContent.content) << zoneContent.error;
  Configure(zoneOptions, zoneContent.settings);
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Connector");
  room = object->addComponent<CountedRoom>();
  connector = object->addComponent<Connector>();
  connector->RoomManager = room;
  StartZones();
  // Each event's name is appended to heard in the order of arrival. The name is captured by value,
  // since the loop variable is gone when the event comes.
  for (const char* name : {events::ON_CONNECTION_SUCCESS, events::ON_CONNECTION_FAILED, events::ON_CONNECTION_LOST,
                           events::ON_LOGIN_SUCCESS, events::ON_LOGIN_FAILED, events::ON_SFS_READY, events::ON_LOBBY_JOIN,
                           events::ON_LOBBY_LEFT, events::ON_ROOM_LEFT, events::ON_ROOM_JOIN_ERROR})
    connector->AddActionListener("Test", name, [this, name](const Connector::Event&) { heard.push_back(name); });
}

// Runs even when a fatal failure cut SetUp short, so the connector may still be null here.
void ConnectorWorld::TearDown() {
  if (connector) engine::destroy(connector->gameObject());
  // A frame of zero seconds, after the destroy and before the servers go, so that anything the
  // destroy leaves to a frame still finds them up.
  engine.step(0);
  zones.reset();
  quenbrook::QBPlayerClient::SetToken("");
  PlayerProfile::ResetRunState();
  backend_->Stop();
}

// May be called again within a test: the running server goes first, then a new one starts with the
// current zoneOptions and a new QuizGame, and the connector is pointed at its port and
// certificate. Needs zoneContent read and the connector made.
void ConnectorWorld::StartZones() {
  zones.reset();
  zones.emplace(zoneOptions);
  quiz = std::make_shared<devserver::quiz::QuizGame>(*zoneContent.content, zoneContent.settings);
  zones->addZone(devserver::quiz::QuizGame::kZone, quiz);
  zones->addRoom(devserver::quiz::QuizGame::kZone, devserver::quiz::QuizGame::kLobby);
  // start() answers with an error text, empty on success. The port is read only after it.
  ASSERT_EQ(zones->start(), "");
  connector->Port = zones->port();
  connector->CaPem = zones->caCertPem();
}

void ConnectorWorld::SignIn() {
  connector->Connect();
  ASSERT_TRUE(Await(events::ON_LOGIN_SUCCESS)) << ::testing::PrintToString(heard);
  // The id is pasted into the JSON unescaped: an id of p7 gives {"Name":"Guest","ID":"p7"}.
  connector->SetPlayer({}, R"({"Name":"Guest","ID":")" + me + R"("})", false);
  ASSERT_TRUE(Await(events::ON_SFS_READY));
  ASSERT_TRUE(connector->pIsReady);
}
std::vector<devserver::WireEntry> ConnectorWorld::Received(const std::string& action) const {
  std::vector<devserver::WireEntry> taken;
  for (devserver::WireEntry& entry : zones->wireLog())
    if (entry.received && entry.action == action) taken.push_back(std::move(entry));
  return taken;
}

std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> ConnectorWorld::Other(const std::string& device) {
  return SignedIn(OtherSession(device));
}
std::string ConnectorWorld::OtherSession(const std::string& device) {
  const std::string session = backend_->RegisterGuest(device).Token;
  // Puts the fixture's own token back after the other guest's registration, so that later calls
  // are made as the fixture's player.
  quenbrook::QBPlayerClient::SetToken(token);
  return session;
}
std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> ConnectorWorld::SignedIn(const std::string& session) {
  auto client = std::make_unique<sdk::zoneroom::TcpZoneRoomClient>();
  client->connect({.port = zones->port(), .zone = devserver::quiz::QuizGame::kZone, .useEncryption = true,
                   .caPem = zones->caCertPem()});
  // This client is driven by hand: the condition calls processEvents at each check, and without
  // that the connection would never be seen. EXPECT is used because ASSERT cannot return from a
  // function with a result, so a client that failed is returned too.
  EXPECT_TRUE(Pump([&] { client->processEvents(); return client->isConnected(); }));
  bool in = false;
  client->addEventListener(sdk::zoneroom::EventType::Login, [&in](const auto&) { in = true; });
  client->login("", "", "", Payload().putUtfString("utoken", session));
  EXPECT_TRUE(Pump([&] { client->processEvents(); return in; }));
  // The login listener holds a reference to the local flag, so it must go before the function
  // returns.
  client->removeAllEventListeners();
  return client;
}

}  // namespace jollivo::bekora::testing

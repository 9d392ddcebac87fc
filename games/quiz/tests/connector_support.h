#pragma once
// The quiz's connector against the zone-and-room stand-in in process, over TLS, with the quiz's
// server side on one deck: the player is a guest of the backend stand-in, signed in by its
// session; its app-wide id is the session's player. A room-state double counts its resets;
// another player of the zone is a bare client the test scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBPlayerClient.h"
#include "backend/clients/tests/StandIn.h"
#include "devserver/quiz/QuizContent.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/GameObject.h"
#include "framework/WeakReceiver.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace jollivo::bekora::testing {

inline constexpr const char* kOneDeck = R"({"decks": [{"id": "animals", "name": "Animals", "unlockLvl": 1, "questions": [
  {"id": "a1", "question": "Is a whale a mammal?", "trivia": "t", "level": 0, "answer": "YEVO"},
  {"id": "a2", "question": "Do spiders have six legs?", "trivia": "t", "level": 0, "answer": "QUIB"},
  {"id": "a3", "question": "Can ostriches fly?", "trivia": "t", "level": 1, "answer": "QUIB"},
  {"id": "a4", "question": "Is a bat a bird?", "trivia": "t", "level": 1, "answer": "QUIB"},
  {"id": "a5", "question": "Do octopuses have three hearts?", "trivia": "t", "level": 2, "answer": "YEVO"},
  {"id": "a6", "question": "Are koalas bears?", "trivia": "t", "level": 2, "answer": "QUIB"},
  {"id": "a7", "question": "Can a snail sleep for years?", "trivia": "t", "level": 2, "answer": "YEVO"}]}],
  "categories": [{"id": "nature", "name": "Nature", "color": "#33AA55", "deckIds": ["animals"]}]})";

// Another player of the zone on a bare client, scripted by the test: its extension replies by
// command, and its own requests.
struct Scripted {
  std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> client;
  std::map<std::string, sdk::zoneroom::Payload> replies;

  explicit Scripted(std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> signedIn) : client(std::move(signedIn)) {
    client->addEventListener(sdk::zoneroom::EventType::ExtensionResponse, [this](const MMOConnector::Event& evt) {
      if (const sdk::zoneroom::Payload* params = evt.object("params")) replies[evt.text("cmd")] = *params;
    });
  }
  void Ask(const std::string& command, const sdk::zoneroom::Payload& params) {
    replies.erase(command);
    client->sendExtensionRequest(command, params, nullptr);
  }
  bool Answered(const std::string& command) {
    client->processEvents();
    return replies.contains(command);
  }
};

struct CountedRoom : RoomDataManager {
  void ResetSFSVariables(bool clearUsers) override {
    resets.push_back(clearUsers);
    if (resetsToo) RoomDataManager::ResetSFSVariables(clearUsers);
  }
  std::vector<bool> resets;
  bool resetsToo = false;  // counted and done, where a test follows the room data through
};

class ConnectorWorld : public quenbrook::testing::StandIn {
 protected:
  using Connector = MMOConnector;
  using Payload = sdk::zoneroom::Payload;
  using events = MMOConnector::LOCAL_EVENTS;

  void SetUp() override {
    StandIn::SetUp();
    PlayerProfile::ResetRunState();
    quenbrook::QBRegisterResponse guest = RegisterGuest("device-q");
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
    for (const char* name : {events::ON_CONNECTION_SUCCESS, events::ON_CONNECTION_FAILED, events::ON_CONNECTION_LOST,
                             events::ON_LOGIN_SUCCESS, events::ON_LOGIN_FAILED, events::ON_SFS_READY, events::ON_LOBBY_JOIN,
                             events::ON_LOBBY_LEFT, events::ON_ROOM_LEFT, events::ON_ROOM_JOIN_ERROR})
      connector->AddActionListener("Test", name, [this, name](const Connector::Event&) { heard.push_back(name); });
  }

  void TearDown() override {
    if (connector) engine::destroy(connector->gameObject());
    engine.step(0);
    zones.reset();
    quenbrook::QBPlayerClient::SetToken("");
    PlayerProfile::ResetRunState();
    StandIn::TearDown();
  }

  // The servers' settings, before they are made.
  virtual void Configure(devserver::ZoneRoomServerOptions&, devserver::quiz::QuizSettings&) {}
  // A fresh server of the settings and seed, the connector pointed at it: one in place of the
  // running one is that server restarted with nothing kept.
  void StartZones() {
    zones.reset();
    zones.emplace(zoneOptions);
    quiz = std::make_shared<devserver::quiz::QuizGame>(*zoneContent.content, zoneContent.settings);
    zones->addZone(devserver::quiz::QuizGame::kZone, quiz);
    zones->addRoom(devserver::quiz::QuizGame::kZone, devserver::quiz::QuizGame::kLobby);
    ASSERT_EQ(zones->start(), "");
    connector->Port = zones->port();
    connector->CaPem = zones->caCertPem();
  }

  size_t Count(const std::string& name) const { return size_t(std::count(heard.begin(), heard.end(), name)); }
  bool Await(const std::string& name, size_t times = 1) {
    return Pump([&] { return Count(name) >= times; });
  }
  // Connected, signed in and SET_PLAYER answered: ready for game commands.
  void SignIn() {
    connector->Connect();
    ASSERT_TRUE(Await(events::ON_LOGIN_SUCCESS)) << ::testing::PrintToString(heard);
    connector->SetPlayer({}, R"({"Name":"Guest","ID":")" + me + R"("})", false);
    ASSERT_TRUE(Await(events::ON_SFS_READY));
    ASSERT_TRUE(connector->pIsReady);
  }
  // What the server took, of one action, in order.
  std::vector<devserver::WireEntry> Received(const std::string& action) const {
    std::vector<devserver::WireEntry> taken;
    for (devserver::WireEntry& entry : zones->wireLog())
      if (entry.received && entry.action == action) taken.push_back(std::move(entry));
    return taken;
  }
  bool AwaitReceived(const std::string& action, size_t count) {
    return Pump([&] { return Received(action).size() >= count; });
  }
  // A second player of the backend signed in to the quiz's zone on a bare client.
  std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> Other(const std::string& device) {
    return SignedIn(OtherSession(device));
  }
  // A second player's backend session; the app's own stays this player's.
  std::string OtherSession(const std::string& device) {
    const std::string session = RegisterGuest(device).Token;
    quenbrook::QBPlayerClient::SetToken(token);
    return session;
  }
  // A bare client of the quiz's zone signed in with that backend session.
  std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> SignedIn(const std::string& session) {
    auto client = std::make_unique<sdk::zoneroom::TcpZoneRoomClient>();
    client->connect({.port = zones->port(), .zone = devserver::quiz::QuizGame::kZone, .useEncryption = true,
                     .caPem = zones->caCertPem()});
    EXPECT_TRUE(Pump([&] { client->processEvents(); return client->isConnected(); }));
    bool in = false;
    client->addEventListener(sdk::zoneroom::EventType::Login, [&in](const auto&) { in = true; });
    client->login("", "", "", Payload().putUtfString("utoken", session));
    EXPECT_TRUE(Pump([&] { client->processEvents(); return in; }));
    client->removeAllEventListeners();
    return client;
  }

  vintor::testing::AppFolders folders;
  std::string token, me;
  devserver::ZoneRoomServerOptions zoneOptions;
  devserver::quiz::QuizContentResult zoneContent;
  std::optional<devserver::ZoneRoomServer> zones;
  std::shared_ptr<devserver::quiz::QuizGame> quiz;
  engine::Handle<Connector> connector;
  engine::Handle<CountedRoom> room;
  std::vector<std::string> heard;
  vintor::WeakReceiver alive;  // the owner of the tests' replies
};

}  // namespace jollivo::bekora::testing

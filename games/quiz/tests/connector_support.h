#pragma once
// The quiz's connector against the zone-and-room stand-in in process, over TLS, with the quiz's
// server side on one deck: the player is a guest of the backend stand-in, signed in by its
// session; its app-wide id is the session's player. A room-state double counts its resets;
// another player of the zone is a bare client the test scripts. The fixture's set-up, servers
// and clients are compiled once, in games/quiz/testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/BackendApi.h"
#include "devserver/quiz/QuizContent.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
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

// The backend stand-in is held behind a pointer and compiled in games/quiz/testing alone; the
// fixture's members of the same names reach its engine, clock and services.
class ConnectorWorld : public ::testing::Test {
 protected:
  struct Backend;
  using Connector = MMOConnector;
  using Payload = sdk::zoneroom::Payload;
  using events = MMOConnector::LOCAL_EVENTS;

  ConnectorWorld();
  ~ConnectorWorld() override;
  void SetUp() override;
  void TearDown() override;

  // Frames of no time until `done` holds or `limit` passes in real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Frames over `seconds` of time, 1/60 s each.
  void Advance(double seconds);
  // How many calls reached a backend method, by its short name ("MakePurchase").
  size_t CallsTo(const std::string& method) const;
  // The backend stand-in's port and certificate, for a service the app finds by its settings.
  int BackendPort() const;
  const std::string& BackendCa() const;

  // The servers' settings, before they are made.
  virtual void Configure(devserver::ZoneRoomServerOptions&, devserver::quiz::QuizSettings&) {}
  // A fresh server of the settings and seed, the connector pointed at it: one in place of the
  // running one is that server restarted with nothing kept.
  void StartZones();

  size_t Count(const std::string& name) const { return size_t(std::count(heard.begin(), heard.end(), name)); }
  bool Await(const std::string& name, size_t times = 1) {
    return Pump([&] { return Count(name) >= times; });
  }
  // Connected, signed in and SET_PLAYER answered: ready for game commands.
  void SignIn();
  // What the server took, of one action, in order.
  std::vector<devserver::WireEntry> Received(const std::string& action) const;
  bool AwaitReceived(const std::string& action, size_t count) {
    return Pump([&] { return Received(action).size() >= count; });
  }
  // A second player of the backend signed in to the quiz's zone on a bare client.
  std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> Other(const std::string& device);
  // A second player's backend session; the app's own stays this player's.
  std::string OtherSession(const std::string& device);
  // A bare client of the quiz's zone signed in with that backend session.
  std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> SignedIn(const std::string& session);

  std::unique_ptr<Backend> backend_;
  engine::Engine& engine;
  engine::ManualClock& clock;
  devserver::BackendApi& api;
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

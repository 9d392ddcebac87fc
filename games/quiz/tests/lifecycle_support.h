#pragma once
// The room lifecycle fixture: the connector world with the profile manager, the game, a hub
// that only counts its ways home and a screen of the room's states; the server's clock is held
// and strangers' rooms get two bots. Its bodies are compiled once, in the testing library.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/tests/connector_support.h"

namespace jollivo::bekora::testing {

// The hub as the room side reaches it: the screen shown and the ways home it was sent; it
// starts nothing of its own.
struct HomeHub : GameUIManager {
  // Up as the hub, without its handlers or its start.
  void Awake() override { RegisterInstance(); }
  void Start() override {}
  void GoToHome(bool, AlertType) override { ++homes; }
  void LeaveJollivoGame(bool, bool, const std::string&) override {}  // no shell in these tests
  int homes = 0;
};

// A screen of the room's states: what it was brought to.
struct StateScreen : GenericScreen {
  void UpdateMMOScreen(const CreatedRoom& info) override { shown.push_back(info.CurrentState); }
  std::vector<SFSGameState> shown;
};

class RoomLifecycle : public ConnectorWorld {
 protected:
  using S = SFSGameState;

  void Configure(devserver::ZoneRoomServerOptions&, devserver::quiz::QuizSettings& settings) override;
  void SetUp() override;
  void TearDown() override;

  void Ready();
  size_t Asked(const std::string& command) const;
  struct Answer {
    bool done = false, ok = false;
    std::string command, error;
    std::optional<CreatedRoom> info;
  };
  RoomDataManager::JoinCallback Into(Answer& answer);
  // A strangers' room with the server's two bots, in its state `state`.
  void Strangers(S state);
  // The script taken on to `state`, until this client's copy of the room holds it.
  void RunTo(S state);
  // Frames of 1/60 s, with the network's replies let in, until `done` holds (10 s real at most).
  bool Until(const std::function<bool()>& done);
  std::vector<std::string> Commands() const;
  // The app in the background for `seconds` of the device's clock, then in front again.
  void Away(int64_t seconds);

  // A strangers game from this player's join to its end, with the server's two bots and
  // another player signed in with `otherSession`, this player dropped in round 2 and resumed;
  // `log` gets each room-variable update this player's mirror took, its changed variables as
  // they then stood, in order.
  void PlayStrangersGame(const std::string& otherSession, std::vector<std::string>& log);

  engine::Handle<ProfileManager> profiles;
  engine::Handle<Game> game;
  engine::Handle<HomeHub> hub;
  engine::Handle<StateScreen> screen;
  common::HubSubscription<AlertType, bool> alerts;
  common::HubSubscription<GenericScreen&> screens;
  std::vector<std::string> heardAlerts;
  std::vector<GenericScreen*> screenChanges;
  std::string code;
};

}  // namespace jollivo::bekora::testing

#pragma once
// The card game's scene against the zone-and-room stand-in in process over TLS, both card
// zones served and the quick-play bots drawn from a seed; the test's player signed in by its
// session. Helpers search, run the room on to a state by the stand-in's own hand, and play a
// whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Application.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {

using State = QPConstants::GameState;

class QuickPlay : public CardScene {
 protected:
  QuickPlay();
  ~QuickPlay() override;
  void SetUp() override;
  void TearDown() override;

  // A stand-in with both card zones on `settings`, its bots drawn from `seed`.
  void Serve(uint64_t seed, devserver::cards::CardSettings settings = {});
  // The bluff variant's scene, its connector aimed at the stand-in. The tests show the loading
  // panel themselves: the splash is put away before it hands over.
  void OpenFriendsMode();
  // Friends mode through the loading panel onto the main screen with the server's decks.
  void SignIn();
  bool MainShown() const { return controller->main_panel->activeSelf() && !controller->mFullBCLoader->activeSelf(); }
  void Aim() {
    connector->Port = zones->port();
    connector->CaPem = zones->caCertPem();
  }
  QPRoomManager& Manager() {
    QPRoomManager& manager = QPRoomManager::Instance();
    if (!listening) {
      listening = true;
      manager.OnConnectionLost.add([this] { ++losses; });
      manager.OnReconnection.add([this] { ++reconnections; });
    }
    return manager;
  }
  std::vector<devserver::WireEntry> Received(const std::string& action, const std::string& command = {}) const;
  // The friends-mode commands the server took, by number, with their data.
  std::vector<sdk::zoneroom::Payload> Commands(int32_t cmd) const;
  // Searches and waits until the mirror holds the room the server put the player in.
  // Quick play chosen, as the mode selection does first.
  void Search();
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.step(kFrame);
  }
  // The stand-in's own hand on the player's room.
  void OnTheServer(const std::function<void(devserver::cards::QuickPlayGame&, devserver::ZoneApi&, const std::string&)>& act);
  void RunTo(State state);
  // Plays to the end: the first card of the hand, the vote for the first answer not its own.
  void PlayGame();

  std::optional<devserver::ZoneRoomServer> zones;
  std::shared_ptr<devserver::cards::QuickPlayGame> quick;
  engine::Handle<Connector> connector;
  bool listening = false;
  int losses = 0, reconnections = 0;
  std::vector<std::string> log;
};

}  // namespace jollivo::cards::testing

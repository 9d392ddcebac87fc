#pragma once
// The friends-mode main screen: each showing puts the player in the lobby, where the deck
// manager shows the decks held or asks for them, and hands the deck list the server sends
// while the player is in the lobby to the deck manager; a game the player created and hosts
// (701) slides the create-game screen in. Its callbacks are the connector's namespace "DECK".
//
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/cards/net/Connector.h"

namespace jollivo::cards {

class MainScreen : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "DECK";

  // --- set by the scene ---
  engine::Handle<engine::GameObject> create_game_panel;

  void InitConnection();

 protected:
  void OnEnable() override;

 private:
  void onRoomExtensionResponse(const Connector::Event& evt);
};

}  // namespace jollivo::cards

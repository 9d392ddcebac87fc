#pragma once
// The join-by-code screen: the player types a friend's game code (or a link, an invite or a
// rejoin fills it in), 602 goes to the lobby, and once in (702) the screen waits for the host
// with the players gathered so far; a wrong code (705) or, inside the platform app, a game of
// the other variant says why and lets the player try again. Its replies are the connector's
// namespace "Join", registered when the screen first starts, heard only while it shows.
//
// Guarantees:
// - The code sent is the boxes' values joined in order, as typed; nothing goes while the join
//   button is not tappable (the boxes' code check), and the button hides until an answer.
// - A code from a link or invite is used once: cleared on a join and on a wrong code.
// - A refused game leaves its room at once and the player stays on this screen.
// - The player list follows the room 0.1 s after each reply, once the state has it.
//
//   join->Join_Game();  // {"room": "Lobby", "game_secret": "AB12"}
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"

namespace jollivo::cards {

class JoinGame : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "Join";
  static constexpr float kListDelay = 0.1f;
  static constexpr const char* kWaiting = "Waiting for host to start the game";
  static constexpr const char* kWrongCode = "Wrong code!\nPlease enter the right code to join the game.";
  static constexpr const char* kWrongMode = "Wrong mode!\nPlease join the code from correct game.";

  std::vector<std::string> ids;

  // --- set by the scene ---
  std::vector<engine::Handle<engine::ui::InputField>> secret_inputs;
  engine::Handle<engine::GameObject> join_btn, leave_btn, deck_popup, profile_ref;
  engine::Handle<engine::ui::Label> join_label, wrong_code, player_count_lbl;
  engine::Handle<engine::ui::Table> profile_container;

  void Join_Game();
  engine::Routine UpdatePlayerList();
  void UpdateLabels();
  void clearWrong();
  void LeaveCurrGame();
  void onActionHandling(int32_t action, const vintor::JsonObject& response);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The first box takes `code`, unfocused, and the code is sent.
  void Fill(const std::string& code);
  void SetBoxesTappable(bool tappable);
  void ShowJoin(bool shown);
  void Joined(const vintor::JsonObject& response, bool otherVariant);
  void RefreshList() { startRoutine(UpdatePlayerList(), "list"); }
};

}  // namespace jollivo::cards

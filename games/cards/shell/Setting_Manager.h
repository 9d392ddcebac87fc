#pragma once
// The in-game menu of a running friends-mode game: every player can leave; the host can also
// end the game, change its deck and remove players. Each entry is a `Setting`: its word on the
// confirm button, its question above it. Confirming with no entry chosen leaves the game.
//
// Guarantees:
// - "End Game" sends 608 to the game's room; any other word leaves that room. Without a
//   connector nothing is sent.
// - The host's "change_deck_btn" is usable only while rounds are left; the deck list holds the
//   listed decks of the game's mode, none for a "TCO" game of 2 players or fewer.
// - The removal list never holds the local player (known by id, so a namesake is listed); the
//   marked players are sent one 609 each, in marking order; the remove button is usable only
//   while one is marked.
//
//   menu->OpenSettings();
//   menu->setCurrentSetting(leave);   // the "Leave Game" entry
//   menu->SubmitAction();
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "games/cards/shell/GameRecords.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

class Setting : public engine::Behaviour {
 public:
  static constexpr const char* kEndGame = "End Game";
  static constexpr const char* kLeaveGame = "Leave Game";
  std::string setting_name;
  std::string action_name;
};

class Setting_Manager : public engine::Behaviour {
 public:
  static constexpr int kDeckTileHeight = 100;

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> action_lbl, submit_btn_lbl;
  // The host's and the other players' menus: a button as child 0, the opening tween on child 1.
  engine::Handle<engine::GameObject> Admin_setting, player_setting;
  engine::Handle<engine::GameObject> Action_panel, deck_selection_popup, remove_player_panel;
  engine::Handle<engine::ui::Table> deck_container, player_table;
  engine::Handle<engine::GameObject> deck_obj, player_ref, remove_player_btn;

  engine::Handle<Setting> setting;
  // The players marked for removal, in marking order.
  std::vector<engine::Handle<Tullimo::Profile>> to_be_removed_ids;

  void Init();
  void OpenSettings();
  void EnableTween();
  void setCurrentSetting(engine::Handle<Setting> chosen);
  void SubmitAction();
  void ListDecks();
  void ChangeDeck(const DeckInfo& deck);
  void ListPlayers();
  void AddOrRemoveList(engine::Handle<Tullimo::Profile> profile, engine::Handle<engine::GameObject> tick);
  void RemovePlayers();
  void ClearRemoving() { to_be_removed_ids.clear(); }
  // The decks the menu offers for a game of `mode` with `players` players.
  static std::vector<DeckInfo> DecksFor(const std::vector<DeckInfo>& listed, const std::string& mode, size_t players);

 private:
  engine::Handle<engine::GameObject> Menu() const;
};

}  // namespace jollivo::cards

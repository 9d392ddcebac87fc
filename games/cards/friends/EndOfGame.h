#pragma once
// What the two end-of-game screens of a friends-mode game (the results and the highlights)
// share: the host's and the other players' button groups, the deck list for a new game, and
// the replies that carry the game on. Both listen under the connector's namespace "Results",
// so the one shown last hears the replies.
//
// Guarantees:
// - While such a screen shows, the state's isResultScreen is set; a deck change (708) always
//   updates the running game, and only while it is set does it restart the game (605 with the
//   room, the analytics start type "continue").
// - A host hand-over (797) naming the local player switches the groups; the lobby controller
//   has set the host flag by then, as "Lobby" is called before "Results".
// - The deck list offers "TCO" decks only to a game of more than two present players.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Table.h"
#include "framework/Json.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards {

// `tap` runs on each tap of the object's button; nothing without one.
void OnButtonTap(const engine::Handle<engine::GameObject>& object, std::function<void()> tap);

class EndOfGameScreen : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "Results";

  int32_t myScore = 0;

  // --- set by the scene ---
  // host_buttons: new game, continue, end; guest_buttons: what the others see meanwhile.
  engine::Handle<engine::GameObject> host_buttons, guest_buttons, new_game_btn, continue_btn, end_btn, deck_panel,
      action_panel, deck_tile_ref;
  engine::Handle<engine::ui::Table> deck_container;

  // The decks a game of `present` players may go on with.
  static std::vector<DeckInfo> OfferedDecks(const std::vector<DeckInfo>& decks, size_t present);
  // A score or count as the results give it, a number or its decimal text; 0 otherwise.
  static int32_t NumberOf(const vintor::JsonValue& value);
  // A stats record's count ("wasPsyched", "hasPsyched"); 0 when missing.
  static int32_t CountOf(const vintor::JsonValue& record, const char* key);
  // The local player's "wasPsyched" in the last results' stats, 0 without one.
  static int32_t MyFoolCount();

  void UpdateButtons();
  void EnableColliders();
  void DisableColliders() {}
  virtual void ListDecks();
  void ChangeDeck(const DeckInfo& deck);
  void continueGame();
  void endGame();
  void onActionHandling(int32_t action, const vintor::JsonObject& response);

 protected:
  void Start() override;
  void OnDisable() override;
  // The common start of a showing: the flags, both touch areas on, the panels hidden.
  void BeginShowing();
  // The hosted game ended with no result, then the round's end logged under the UI name
  // made of the app code and `uiSuffix`.
  void EndHostedGame(const char* uiSuffix);
};

}  // namespace jollivo::cards

#pragma once
// The player list both lobbies show: one card per room user, in the user map's order, each a
// copy of the template scaled down, under a grid; and the counted texts of the lobbies.
//
// Guarantees:
// - A rebuild leaves exactly one card per user: the old cards leave the layout at once (their
//   objects go at the frame's end), so the grid never lays out a card that is going.
// - A card shows its player's name escaped: another player's name never reads as markup.
// - A template that is a player card (Profile) is bound to each user: their photo downloads
//   into the card, the local player's own when the user has none.
//
//   roster.Populate(profiles->UserDataMap, profiles);   // the room's users changed
// Main thread only.
#include <map>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Grid.h"
#include "games/quiz/rooms/UserData.h"

namespace jollivo::bekora {

// `text` with every "{NUM}" as `count` in decimal.
std::string WithCount(std::string_view text, int count);
// `text` with every occurrence of `placeholder` as `value`.
std::string Replaced(std::string_view text, std::string_view placeholder, std::string_view value);

class ProfileManager;

struct LobbyRoster {
  // The card's name text, a label named "Name" anywhere under the template, reads markup.
  static constexpr const char* kNameLabel = "Name";

  explicit LobbyRoster(float cardScale) : CardScale(cardScale) {}

  engine::Handle<engine::ui::Grid> _ProfileContainer;
  engine::Handle<engine::GameObject> _ProfileTemplate;  // inactive; copied once per user
  float CardScale = 1;  // the uniform scale of each card

  // The cards of `users`, replacing those shown; the number of cards.
  int Populate(const std::map<std::string, UserDataPtr>& users, engine::Handle<ProfileManager> manager);
  void Clear();
  int Cards() const;
};

}  // namespace jollivo::bekora

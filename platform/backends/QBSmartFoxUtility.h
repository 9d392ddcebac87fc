#pragma once
// Presence texts of the game server's buddy list and the app's online states, both ways.
// Any thread.
#include <string>

#include "backend/clients/models/FriendState.h"

namespace quenbrook::core {

struct QBSmartFoxUtility {
  // The buddy variable that holds a player's status text; the "$" marks it as one the server
  // keeps between sessions.
  static inline const std::string BUDDYVAR_STATE = std::string("$") + "status";

  // "Available", "Offline", "Lobby", "InGame"; any other text is Offline.
  static models::OnlineStatus GetOnlineStatus(const std::string& state);
  // The text of a state; a value outside the enumeration is "Offline".
  static std::string GetStateForStatus(models::OnlineStatus status);
};

}  // namespace quenbrook::core

/*
 * Translates between online states and presence texts; the pairs share their names except Online,
 * which travels as "Available".
 */
#include "platform/backends/QBSmartFoxUtility.h"

namespace quenbrook::core {

using models::OnlineStatus;

OnlineStatus QBSmartFoxUtility::GetOnlineStatus(const std::string& state) {
  // Matching is exact and case-sensitive, so "lobby" reads as Offline.
  if (state == "Available") return OnlineStatus::Online;
  if (state == "Lobby") return OnlineStatus::Lobby;
  if (state == "InGame") return OnlineStatus::InGame;
  return OnlineStatus::Offline;
}

std::string QBSmartFoxUtility::GetStateForStatus(OnlineStatus status) {
  switch (status) {
    case OnlineStatus::Lobby: return "Lobby";
    case OnlineStatus::InGame: return "InGame";
    case OnlineStatus::Online: return "Available";
    case OnlineStatus::Offline: break;
  }
  // Reached by Offline and by values outside the enumeration.
  return "Offline";
}

}  // namespace quenbrook::core

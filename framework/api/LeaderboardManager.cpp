/*
 * Names the catalogue's resource under the app's own folder and gives null-tolerant access to its
 * entries.
 */
#include "framework/api/LeaderboardManager.h"

#include "framework/LocalStorage.h"

namespace vintor::api {

std::string LeaderboardManager::ResourceName() const {
  return LocalStorage::Settings().platformAppName + "/jsons/leaderboards";
}

// Returns a new vector, so callers may reorder it freely, but its elements are the catalogue's own
// shared leaderboards.
std::vector<std::shared_ptr<Leaderboard>> LeaderboardManager::AllLeaderboards() {
  std::shared_ptr<ItemList> items = Instance()->Items();
  return items ? *items : ItemList{};
}

std::shared_ptr<Leaderboard> LeaderboardManager::CurrentLeaderboard() {
  std::vector<std::shared_ptr<Leaderboard>> all = AllLeaderboards();
  return all.empty() ? nullptr : all.front();
}

}  // namespace vintor::api

/*
 * Add builds the outer map and a game's list on demand, while Remove and Contains only look games
 * up, so asking about an unknown game creates no entry.
 */
#include "backend/clients/InProgressList.h"

#include <algorithm>

namespace quenbrook {

void InProgressList::Add(const std::string& gameId, const std::string& tournamentId) {
  if (!lists_) lists_.emplace();
  std::vector<std::string>& list = (*lists_)[gameId];
  // The search before the push keeps ids unique: adding "t1" twice for one game leaves one entry.
  if (std::find(list.begin(), list.end(), tournamentId) == list.end()) list.push_back(tournamentId);
}

void InProgressList::Remove(const std::string& gameId, const std::string& tournamentId) {
  if (!lists_) return;
  if (auto it = lists_->find(gameId); it != lists_->end()) std::erase(it->second, tournamentId);
}

bool InProgressList::Contains(const std::string& gameId, const std::string& tournamentId) const {
  if (!lists_) return false;
  auto it = lists_->find(gameId);
  return it != lists_->end() && std::find(it->second.begin(), it->second.end(), tournamentId) != it->second.end();
}

}  // namespace quenbrook

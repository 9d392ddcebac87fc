#pragma once
// The (game, tournament) pairs that have an operation in progress: one list per game,
// made on the first addition and kept when it empties. An id is held once; ids compare
// as exact text. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quenbrook {

class InProgressList {
 public:
  void Add(const std::string& gameId, const std::string& tournamentId);
  // Every occurrence.
  void Remove(const std::string& gameId, const std::string& tournamentId);
  bool Contains(const std::string& gameId, const std::string& tournamentId) const;

 private:
  std::optional<std::map<std::string, std::vector<std::string>>> lists_;
};

}  // namespace quenbrook

#pragma once
// The leaderboard view, as far as the screens built so far need it: it keeps each
// ShowLeaderboard it is asked for and shows nothing until the view itself is built.
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace quenbrook::home {

class LeaderboardScript : public engine::Behaviour {
 public:
  struct ShowCall {
    bool show = false;
    std::string gameName, leaderboardName;
  };
  std::vector<ShowCall> shown;

  void ShowLeaderboard(bool show, std::string gameName, std::string leaderboardName) {
    shown.push_back({show, std::move(gameName), std::move(leaderboardName)});
  }
};

}  // namespace quenbrook::home

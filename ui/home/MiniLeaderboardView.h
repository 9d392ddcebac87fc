#pragma once
// The compact top-three leaderboard widget, as far as the screens built so far need it: it
// keeps each Populate it is asked for and draws nothing until the widget itself is built.
// Main thread only.
//
//   mini->Populate({"Friends", "Global"}, "DAILY", topThree, [](int tab) { load(tab); });
#include <functional>
#include <string>
#include <vector>

#include "backend/clients/models/QBLeaderboardEntry.h"
#include "engine/Behaviour.h"

namespace quenbrook::home {

class MiniLeaderboardView : public engine::Behaviour {
 public:
  struct PopulateCall {
    std::vector<std::string> filters;
    std::string header;
    std::vector<core::models::QBLeaderboardEntryPtr> topRanks;
    std::function<void(int)> onTabSelected;
  };
  std::vector<PopulateCall> populated;

  void Populate(std::vector<std::string> leaderboardFilters, std::string header,
                std::vector<core::models::QBLeaderboardEntryPtr> topRanks, std::function<void(int)> onTabSelected) {
    populated.push_back({std::move(leaderboardFilters), std::move(header), std::move(topRanks), std::move(onTabSelected)});
  }
};

}  // namespace quenbrook::home

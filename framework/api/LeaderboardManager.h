#pragma once
// The catalogue of leaderboard definitions shipped with the app ("<app>/jsons/leaderboards",
// root key "leaderboards"); its first entry is the leaderboard the home screen shows.
// Loading follows every catalogue's rules (any thread); the helpers below are main thread.
//
//   if (auto current = LeaderboardManager::CurrentLeaderboard()) show(*current->Items());
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseConfig.h"
#include "framework/api/Leaderboard.h"

namespace vintor::api {

class LeaderboardManager : public core::BaseConfig<LeaderboardManager, Leaderboard> {
 public:
  LeaderboardManager() = default;

  std::string ResourceName() const override;
  std::string RootKey() const override { return "leaderboards"; }

  // The catalogue's leaderboards, in order.
  static std::vector<std::shared_ptr<Leaderboard>> AllLeaderboards();
  // The first of them, or none for an empty catalogue.
  static std::shared_ptr<Leaderboard> CurrentLeaderboard();
};

}  // namespace vintor::api

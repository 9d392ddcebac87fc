#pragma once
// Saved analytics counters and player segments, as far as start-up uses them: how many
// distinct games the player has played, the largest friend count seen, and where the
// registration came from.
//
// Main thread only.
#include <string>

#include "framework/LocalStorage.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class AnalyticsParameterTracking : public vintor::Replaceable<AnalyticsParameterTracking> {
 public:
  static constexpr const char* kRegisterSourceKey = "reg_src";
  static constexpr const char* kMaxFriendsKey = "jollivo_max_friends";

  virtual ~AnalyticsParameterTracking() = default;

  // The number of distinct games in the platform's games-played list; the list itself is
  // kept by the analytics subsystem, so none has been counted yet.
  virtual int GamesPlayed() { return 0; }
  // Rounds played of a game product, and whether a game item is being played for the first time.
  virtual int getTotalRounds(const std::string& /*gameProduct*/) { return 0; }
  virtual bool IsPlayingForFirstTime(const std::string& /*gameItemId*/) { return false; }
  // The largest friend count seen for the product, stored under "jollivo_max_friends" in its
  // store; 0 when none is stored.
  virtual int getJollivoMaxFriends(const std::string& productName) {
    return vintor::LocalStorage::GetLocalStorage(productName)->GetIntOrDefault(kMaxFriendsKey);
  }
  // Stored under "reg_src" in the platform store.
  virtual void SetRegisterSource(const std::string& source) {
    vintor::LocalStorage::Instance()->SetString(kRegisterSourceKey, source);
  }
};

}  // namespace quenbrook

#pragma once
// The app's analytics entry points, as far as start-up uses them: the user id the providers
// tag their events with, and the organic register source. The providers and the event
// catalogue come with the analytics subsystem; until then events go nowhere.
//
// Main thread only.
#include <string>

#include "framework/Replaceable.h"

namespace quenbrook {

class GameAnalyticsEventTracker : public vintor::Replaceable<GameAnalyticsEventTracker> {
 public:
  static constexpr const char* organic = "organic";

  virtual ~GameAnalyticsEventTracker() = default;

  // The user id of the analytics providers.
  virtual void SetUserId(const std::string& playerId) { userId_ = playerId; }
  const std::string& UserId() const { return userId_; }

 private:
  std::string userId_;
};

}  // namespace quenbrook

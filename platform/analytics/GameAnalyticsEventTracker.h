#pragma once
// The app's analytics entry points, as far as start-up and the catalogues use them: the user
// id the providers tag their events with, the organic register source, the A/B test's
// report and the first-time steps. The providers and the event
// catalogue come with the analytics subsystem; until then events go nowhere.
//
// Main thread only.
#include <string>

#include "framework/Json.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class GameAnalyticsEventTracker : public vintor::Replaceable<GameAnalyticsEventTracker> {
 public:
  static constexpr const char* organic = "organic";

  virtual ~GameAnalyticsEventTracker() = default;

  // The user id of the analytics providers.
  virtual void SetUserId(const std::string& playerId) { userId_ = playerId; }
  const std::string& UserId() const { return userId_; }
  // Forgets the game being tracked when the player leaves it.
  virtual void StopTracking() {}
  // The event "exp_register_player" with "exp_name" and "var_name".
  virtual void LogABTest(const std::string& /*experimentName*/, const std::string& /*variantName*/) {}
  // The product's first-time step event, with "ftue_step_no", "ftue_step_name" and
  // "ftue_version" added to the given parameters (which may be none).
  virtual void LogFTUE(const std::string& /*productName*/, int /*stepNumber*/, const std::string& /*stepName*/,
                       float /*ftueVersion*/, const vintor::JsonObjectPtr& /*additionalParams*/) {}

 private:
  std::string userId_;
};

}  // namespace quenbrook

#pragma once
// The app's analytics entry points, as far as start-up, the catalogues and the screens use
// them: starting the tracking, the user id the providers tag their events with, the organic
// register source, the A/B test's report, the first-time steps, UI opens, profile and
// cohort events. The providers and the event catalogue come with the analytics subsystem;
// until then events go nowhere.
//
// Main thread only.
#include <functional>
#include <string>

#include "framework/Json.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class GameAnalyticsEventTracker : public vintor::Replaceable<GameAnalyticsEventTracker> {
 public:
  static constexpr const char* organic = "organic";
  // Step names of the registration screens.
  static constexpr const char* jollivo_ui_phone_number_entered = "jollivo_ui_phone_number_entered";
  static constexpr const char* jollivo_ui_phone_number_confirm_tapped = "jollivo_ui_phone_number_confirm_tapped";
  static constexpr const char* jollivo_ui_otp_confirmed = "jollivo_ui_otp_confirmed";

  // (parameter name, product) -> the parameter's current value.
  using ParameterConverter = std::function<std::string(const std::string& parameter, const std::string& product)>;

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

  // Registers the platform's event configuration and starts tracking; the splash calls it once.
  virtual void StartTracking(const std::string& /*appName*/, const std::string& /*appCode*/,
                             ParameterConverter /*converter*/) {}
  // The product's event with its basic and user parameters added to the given ones (may be none).
  virtual void LogEventWithBasicParameters(const std::string& /*productName*/, const std::string& /*eventName*/,
                                           const vintor::JsonObjectPtr& /*parameters*/) {}
  // The UI-open event with "ui_type", "ui_name" and, when not empty, the action.
  virtual void LogUIOpen(const std::string& /*productName*/, const std::string& /*uiType*/,
                         const std::string& /*uiName*/, const std::string& /*action*/) {}
  virtual void LogFTUESkip(const std::string& /*productName*/, int /*stepNumber*/, const std::string& /*stepName*/,
                           float /*ftueVersion*/, const vintor::JsonObjectPtr& /*additionalParams*/) {}
  // The "profile" event with "ui_type", "ui_name" and "profile_action".
  virtual void LogProfile(const std::string& /*productName*/, const std::string& /*uiType*/,
                          const std::string& /*uiName*/, const std::string& /*profileAction*/) {}
  // Once per product: a stored flag under the event's name remembers it.
  virtual void CheckAndLogCohort(const std::string& /*productName*/, const std::string& /*eventName*/) {}

 private:
  std::string userId_;
};

}  // namespace quenbrook

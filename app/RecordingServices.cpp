/*
 * Makes three recording clients, turns on their log echo and installs them with the analytics and
 * social classes, then uninstalls them on destruction.
 */
#include "app/RecordingServices.h"

#include "shell/analytics/AnalyticsSDKs.h"
#include "shell/social/FBManager.h"

namespace app {

RecordingServices::RecordingServices()
    : amplitude_(std::make_shared<sdk::analytics::RecordingAnalyticsService>("Amplitude")),
      attribution_(std::make_shared<sdk::attribution::RecordingAttribution>()),
      social_(std::make_shared<sdk::social::RecordingSocialLogin>()) {
  amplitude_->echoToLog(true);
  attribution_->echoToLog(true);
  social_->echoToLog(true);
  vintor::analytics::AnalyticsSDKs::Install({.amplitude = amplitude_, .attribution = attribution_});
  quenbrook::FBManager::UseSDK(social_);
}

RecordingServices::~RecordingServices() {
  quenbrook::FBManager::UseSDK(nullptr);
  vintor::analytics::AnalyticsSDKs::Install({});
}

std::function<void(sdk::attribution::ResolvedLink)> RecordingServices::AttributionLinks() const {
  // The copied shared pointer keeps the attribution client alive for as long as the function is
  // held, even past this object's life.
  return [attribution = attribution_](sdk::attribution::ResolvedLink link) { attribution->resolveLink(std::move(link)); };
}

}  // namespace app

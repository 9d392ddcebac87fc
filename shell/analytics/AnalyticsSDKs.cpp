/*
 * Keeps one set of SDK clients in a function-local static. Install and Current both fill empty
 * members with recorders before the set is used, so a caller of Current can use either client
 * without a null check.
 */
#include "shell/analytics/AnalyticsSDKs.h"

#include "sdk/analytics/RecordingAnalyticsService.h"
#include "sdk/attribution/RecordingAttribution.h"

namespace vintor::analytics {

namespace {

AnalyticsSDKs& installed() {
  static AnalyticsSDKs sdks;
  return sdks;
}

void completeWithRecorders(AnalyticsSDKs& sdks) {
  if (!sdks.amplitude) sdks.amplitude = std::make_shared<sdk::analytics::RecordingAnalyticsService>("Amplitude");
  if (!sdks.attribution) sdks.attribution = std::make_shared<sdk::attribution::RecordingAttribution>();
}

}  // namespace

void AnalyticsSDKs::Install(AnalyticsSDKs sdks) {
  completeWithRecorders(sdks);
  installed() = std::move(sdks);
}

const AnalyticsSDKs& AnalyticsSDKs::Current() {
  completeWithRecorders(installed());
  return installed();
}

}  // namespace vintor::analytics

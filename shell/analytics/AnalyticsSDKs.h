#pragma once
// The outside SDK clients that the analytics adapters and the attribution components call:
// the analytics service of each adapter that sends to one (Amplitude), and the attribution
// service. The app installs the ones it makes; until then, and for any member left empty,
// a recording client stands in, made on first use. A test installs its own recording
// clients and reads what they were asked.
//
//   auto amplitude = std::make_shared<sdk::analytics::RecordingAnalyticsService>("Amplitude");
//   AnalyticsSDKs::Install({.amplitude = amplitude});
//   AnalyticsSDKs::Current().attribution->event("first_launch");
//
// Main thread.
#include <memory>

#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/Attribution.h"

namespace vintor::analytics {

struct AnalyticsSDKs {
  std::shared_ptr<sdk::analytics::AnalyticsService> amplitude = nullptr;
  std::shared_ptr<sdk::attribution::Attribution> attribution = nullptr;

  // Replaces the set; empty members get recording clients.
  static void Install(AnalyticsSDKs sdks);
  static const AnalyticsSDKs& Current();
};

}  // namespace vintor::analytics

#pragma once
// The recording clients of the outside services the app's analytics reach on this desktop:
// the analytics service (Amplitude's adapter), the attribution service and the social
// network's SDK. Made and installed for the run, each writes what it is asked to the log
// (keys and tokens only as "set"); the control channel lists them by name ("recorded").
//
// Main thread.
#include <functional>
#include <memory>

#include "sdk/analytics/RecordingAnalyticsService.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "sdk/social/RecordingSocialLogin.h"

namespace app {

class RecordingServices {
 public:
  RecordingServices();
  ~RecordingServices();
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;

  // Where the link client hands a link with a passthrough: the attribution client resolves
  // it for its started handlers (the next frame), as the service would.
  std::function<void(sdk::attribution::ResolvedLink)> AttributionLinks() const;

 private:
  std::shared_ptr<sdk::analytics::RecordingAnalyticsService> amplitude_;
  std::shared_ptr<sdk::attribution::RecordingAttribution> attribution_;
  std::shared_ptr<sdk::social::RecordingSocialLogin> social_;
};

}  // namespace app

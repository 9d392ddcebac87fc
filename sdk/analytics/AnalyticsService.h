#pragma once
// An outside analytics service's client SDK: initialise it with the service's API key, turn
// its automatic session events on or off, tag the player (user id, user properties), send
// events with properties, and start and end sessions by hand.
//
// One instance per provider that talks to such a service; each keeps its own state. One
// interface; the device's SDK stands behind it on a phone (not in this build),
// RecordingAnalyticsService everywhere else. Main thread.
//
//   InitAnswer answer = service.init(settings.apiKey);
//   if (!answer.ok()) log(answer.error);
#include <string>

#include "sdk/recording/Recorder.h"

namespace sdk::analytics {

using recording::Properties;

struct [[nodiscard]] InitAnswer {
  std::string error;  // empty: initialised
  bool ok() const { return error.empty(); }
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void setAutomaticSessionEvents(bool on) = 0;
  virtual InitAnswer init(const std::string& apiKey) = 0;
  virtual bool isInitialized() const = 0;
  virtual void setUserProperties(const Properties& properties) = 0;
  virtual void event(const std::string& name, const Properties& properties) = 0;
  virtual void startSession() = 0;
  virtual void endSession() = 0;
  virtual void setUserId(const std::string& userId) = 0;
};

}  // namespace sdk::analytics

/*
 * Passes each call on the service to the Recorder base as one entry, labelled with the method's
 * name and carrying its arguments. Only init also changes state and gives an answer.
 */
#include "sdk/analytics/RecordingAnalyticsService.h"

namespace sdk::analytics {

using recording::Value;

RecordingAnalyticsService::RecordingAnalyticsService(std::string provider) : Recorder("analytics:" + provider) {}

void RecordingAnalyticsService::setAutomaticSessionEvents(bool on) {
  record("setAutomaticSessionEvents", {Value(on)});
}

InitAnswer RecordingAnalyticsService::init(const std::string& apiKey) {
  record("init", {recording::secret(apiKey)});
  // The call is recorded before this test, so a refused init still leaves its entry. A failure
  // does not reset initialized_: after one success, isInitialized() stays true.
  if (!initFailure.empty()) return {initFailure};
  initialized_ = true;
  return {};
}

void RecordingAnalyticsService::setUserProperties(const Properties& properties) {
  record("setUserProperties", {properties});
}

void RecordingAnalyticsService::event(const std::string& name, const Properties& properties) {
  record("event", {Value(name), properties});
}

void RecordingAnalyticsService::startSession() { record("startSession"); }
void RecordingAnalyticsService::endSession() { record("endSession"); }
void RecordingAnalyticsService::setUserId(const std::string& userId) { record("setUserId", {Value(userId)}); }

}  // namespace sdk::analytics

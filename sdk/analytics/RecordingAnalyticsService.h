#pragma once
// An analytics service where there is none: it keeps every call it receives, in order (the
// API key only as "set"), under the provider's name, and decides nothing about them: calls
// before init are kept like any other. init succeeds unless a failure is scripted.
//
//   RecordingAnalyticsService amplitude("Amplitude");
//   amplitude.initFailure = "invalid API key";   // the next inits answer this
#include "sdk/analytics/AnalyticsService.h"

namespace sdk::analytics {

class RecordingAnalyticsService final : public AnalyticsService, public recording::Recorder {
 public:
  explicit RecordingAnalyticsService(std::string provider);

  std::string initFailure;

  void setAutomaticSessionEvents(bool on) override;
  InitAnswer init(const std::string& apiKey) override;
  bool isInitialized() const override { return initialized_; }
  void setUserProperties(const Properties& properties) override;
  void event(const std::string& name, const Properties& properties) override;
  void startSession() override;
  void endSession() override;
  void setUserId(const std::string& userId) override;

 private:
  bool initialized_ = false;
};

}  // namespace sdk::analytics

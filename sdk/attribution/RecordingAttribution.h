#pragma once
// The attribution SDK where there is none: it keeps every call (the app id and the push token
// only as "set") and passes on the links it is fed, as a service that resolved them would:
// through the handlers given to start, in a later frame. Links fed before start, or with no
// handler for them, go nowhere.
//
//   RecordingAttribution attribution;
//   attribution.resolveLink({.passthrough = "refer_9a2c"});   // the handler runs next frame
#include "sdk/attribution/Attribution.h"

namespace sdk::attribution {

class RecordingAttribution final : public Attribution, public recording::Recorder {
 public:
  RecordingAttribution();

  bool isStarted() const { return started_; }

  void start(StartOptions options) override;
  void setPushToken(const std::string& token) override;
  void event(const std::string& name) override;
  void event(const std::string& name, const std::vector<Value>& values) override;
  void event(const std::string& name, const Properties& attributes) override;
  void revenue(const Revenue& revenue) override;
  void setCustomUserId(const std::string& userId) override;

  // From the link client: a link the service resolved, and one that came with the install.
  void resolveLink(ResolvedLink link);
  void deferLink(std::string deepLink);

 private:
  bool started_ = false;
  StartOptions options_;
};

}  // namespace sdk::attribution

#pragma once
// The attribution service's client SDK, which tells where installs and sessions come from:
// start it once with the social network's app id and the app's two link handlers, hand it
// the push token, and send it events (by name, with a list of values or a dictionary of
// attributes), revenue and the player's id. The links it resolves reach the handlers on the
// main thread.
//
// One interface; the device's SDK stands behind it on a phone (not in this build),
// RecordingAttribution everywhere else. Main thread.
//
//   attribution.start({.socialAppId = settings.appId, .onResolvedLink = [](const ResolvedLink& l) { ... }});
#include <functional>
#include <string>
#include <vector>

#include "sdk/recording/Recorder.h"

namespace sdk::attribution {

using recording::Properties;
using recording::Value;

struct ResolvedLink {
  std::string deepLink;
  std::string passthrough;  // what the link's maker put in it for the app
  bool isDeferred = false;
};

struct StartOptions {
  std::string socialAppId;
  std::function<void(const ResolvedLink&)> onResolvedLink;
  std::function<void(const std::string& deepLink)> onDeferredLink;
};

struct Revenue {
  std::string currency;
  double amount = 0;
  std::string productSku, productName, productCategory;
  int quantity = 1;
  double productPrice = 0;
};

class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void start(StartOptions options) = 0;
  virtual void setPushToken(const std::string& token) = 0;
  virtual void event(const std::string& name) = 0;
  virtual void event(const std::string& name, const std::vector<Value>& values) = 0;
  virtual void event(const std::string& name, const Properties& attributes) = 0;
  virtual void revenue(const Revenue& revenue) = 0;
  virtual void setCustomUserId(const std::string& userId) = 0;
};

}  // namespace sdk::attribution

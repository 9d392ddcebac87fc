#pragma once
// The social network's client SDK, as the app uses it: initialise once, report app
// activation, log in with read permissions and out, fetch the deferred app link that brought
// an install, log app events and purchases, and open the network's share dialog.
//
// Guarantees: every answer comes on the main thread in a later frame than its call, exactly
// once. init runs once: callers that come while it runs wait and are all told when it is done,
// in call order; callers after that are told in the next frame. One interface; the device's
// SDK stands behind it on a phone (not in this build), RecordingSocialLogin everywhere else.
// Main thread.
//
//   login.init(settings.appId, [&] { login.login({"public_profile", "user_friends"}, onLogin); });
#include <string>
#include <vector>

#include "engine/OnceCallback.h"
#include "sdk/recording/Recorder.h"

namespace sdk::social {

using recording::Properties;

struct LoginResult {
  enum class Outcome { LoggedIn, Cancelled, Error };
  Outcome outcome = Outcome::Cancelled;
  std::string userId, accessToken;  // LoggedIn only
  std::string error;                // Error only
  std::string name;                 // LoggedIn only: the public profile's name
};

// The deferred app link: empty url when the install came from no link.
struct AppLink {
  std::string url;
  std::string error;
};

struct ShareContent {
  std::string title, link, pictureUrl, description;
};

struct ShareResult {
  enum class Outcome { Shared, Cancelled, Error };
  Outcome outcome = Outcome::Cancelled;
  std::string error;
};

class SocialLogin {
 public:
  using InitDone = engine::OnceCallback<void()>;
  using LoginDone = engine::OnceCallback<void(const LoginResult&)>;
  using AppLinkDone = engine::OnceCallback<void(const AppLink&)>;
  using ShareResultDone = engine::OnceCallback<void(const ShareResult&)>;

  virtual ~SocialLogin() = default;

  virtual bool isInitialized() const = 0;
  // `appId` comes from the settings.
  virtual void init(const std::string& appId, InitDone done) = 0;
  virtual void activateApp() = 0;

  virtual bool isLoggedIn() const = 0;
  virtual void login(const std::vector<std::string>& permissions, LoginDone done) = 0;
  virtual void logout() = 0;

  virtual void fetchDeferredAppLink(AppLinkDone done) = 0;

  virtual void logAppEvent(const std::string& name, const Properties& parameters) = 0;
  virtual void logPurchase(double amount, const std::string& currency, const Properties& parameters) = 0;

  virtual void shareLink(const ShareContent& content, ShareResultDone done) = 0;
};

}  // namespace sdk::social

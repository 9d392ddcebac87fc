#pragma once
// The social network's login wrapper, as far as the analytics adapters use it: the network's
// SDK client and initialising it. Init sets the SDK up once with the app id of the settings
// (callers that come while it initialises wait for it, as the SDK guarantees), then fetches
// the deferred app link once; each caller is called back when the SDK is ready, in a later
// frame. Login, sharing and routing the deferred link come with the social subsystem; until
// then a deferred link is only noted in the log.
//
//   FBManager::UseSDK(std::make_shared<sdk::social::RecordingSocialLogin>());   // the app, at start
//   FBManager::Instance().Init([] { /* the SDK is ready */ });
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "framework/Replaceable.h"
#include "framework/WeakReceiver.h"
#include "sdk/social/RecordingSocialLogin.h"

namespace quenbrook {

class FBManager : public vintor::Replaceable<FBManager> {
 public:
  virtual ~FBManager() = default;

  // The SDK client the app installed, else a recording one made on first use.
  static sdk::social::SocialLogin& SDK() {
    if (!installed()) installed() = std::make_shared<sdk::social::RecordingSocialLogin>();
    return *installed();
  }
  // None: a recording one again.
  static void UseSDK(std::shared_ptr<sdk::social::SocialLogin> client) { installed() = std::move(client); }

  // `callback` may be none.
  virtual void Init(std::function<void()> callback) {
    SDK().init(QBConstants::Current().FACEBOOK_APP_ID, [this, alive = alive_.Watch(), callback = std::move(callback)] {
      if (!alive.Gone() && !fetchedAppLink_) {
        fetchedAppLink_ = true;
        SDK().fetchDeferredAppLink([](const sdk::social::AppLink& link) {
          if (!link.url.empty()) engine::logInfo("FBManager: the install came with a deferred app link");
        });
      }
      if (callback) callback();
    });
  }

 private:
  static std::shared_ptr<sdk::social::SocialLogin>& installed() {
    static std::shared_ptr<sdk::social::SocialLogin> client;
    return client;
  }

  bool fetchedAppLink_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook

#pragma once
// The social network's login wrapper, as far as the analytics adapters use it: the network's
// SDK client and initialising it. Init sets the SDK up once with the app id of the settings
// (callers that come while it initialises wait for it), then fetches the deferred app link;
// each caller is called back once, when the SDK is ready; a deferred link is only noted in the
// log. The app installs social/SocialFBManager over it, which logs in through FacebookSDK and
// opens the deferred link; both use the one client installed here.
//
//   FBManager::UseSDK(std::make_shared<sdk::social::RecordingSocialLogin>());   // the app, at start
//   FBManager::Instance().Init([] { /* the SDK is ready */ });
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"
#include "framework/WeakReceiver.h"
#include "sdk/social/RecordingSocialLogin.h"
#include "framework/QBDebug.h"

namespace quenbrook {

class FBManager : public vintor::Replaceable<FBManager> {
 public:
  // A manager gone before the SDK came up tells none of its callers.
  virtual ~FBManager() {
    for (OnceCallback<void()>& told : waiting_) std::move(told).Abandon();
  }

  // The SDK client the app installed, else a recording one made on first use.
  static sdk::social::SocialLogin& SDK() {
    if (!installed()) installed() = std::make_shared<sdk::social::RecordingSocialLogin>();
    return *installed();
  }
  // None: a recording one again.
  static void UseSDK(std::shared_ptr<sdk::social::SocialLogin> client) { installed() = std::move(client); }
  // The client installed or made so far; none before either.
  static sdk::social::SocialLogin* InstalledSDK() { return installed().get(); }

  // The splash's start, which waits for nobody.
  virtual void Init() { Init(nullptr); }
  // `callback` may be none; it runs at once when the SDK is ready already.
  virtual void Init(OnceCallback<void()> callback) {
    if (SDK().isInitialized()) return std::move(callback).Run();
    if (callback) waiting_.push_back(std::move(callback));
    if (initializing_) return;
    initializing_ = true;
    SDK().init(QBConstants::Current().FACEBOOK_APP_ID, [this, alive = alive_.Watch()] {
      if (alive.Gone()) return;
      initializing_ = false;
      SDK().fetchDeferredAppLink([](const sdk::social::AppLink& link) {
        if (!link.url.empty()) vintor::QBDebug::Log("FBManager: the install came with a deferred app link");
      });
      for (OnceCallback<void()>& told : std::exchange(waiting_, {})) std::move(told).Run();
    });
  }

 private:
  static std::shared_ptr<sdk::social::SocialLogin>& installed() {
    static std::shared_ptr<sdk::social::SocialLogin> client;
    return client;
  }

  bool initializing_ = false;
  std::vector<OnceCallback<void()>> waiting_;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook

/*
 * Starts the login service, answers the caller, then asks once for the app link behind the install
 * and passes its address on.
 */
#include "social/SocialFBManager.h"

#include "framework/QBDebug.h"
#include "social/FacebookSDK.h"

namespace quenbrook {

void SocialFBManager::Init(OnceCallback<void()> done) {
  FacebookSDK::Instance().Init([this, done = std::move(done)]() mutable {
    std::move(done).Run();
    sdk::social::SocialLogin* login = FacebookSDK::Client();
    // With no client the test stops before fetched_ is set, so a later Init can still fetch.
    if (!login || std::exchange(fetched_, true)) return;
    login->fetchDeferredAppLink([this](const sdk::social::AppLink& link) {
      if (!link.error.empty()) return vintor::QBDebug::LogError("social login: no deferred app link: " + link.error);
      if (!link.url.empty() && OnDeferredAppLink) OnDeferredAppLink(link.url);
    });
  });
}

}  // namespace quenbrook

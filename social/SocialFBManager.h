#pragma once
// The social-login start the app installs (FBManager::SetInstance): Init initialises the
// service through FacebookSDK once (callers that come while it runs wait and are each told
// once, in call order), then fetches the deferred app link that brought the install, once,
// and hands a non-empty one to OnDeferredAppLink (the app opens it as any link).
//
//   quenbrook::SocialFBManager fb;
//   quenbrook::FBManager::SetInstance(&fb);
//   fb.Init([] { ... });
//
// Main thread only.
#include <functional>
#include <string>

#include "shell/social/FBManager.h"

namespace quenbrook {

class SocialFBManager final : public FBManager {
 public:
  void Init() override { Init(nullptr); }
  void Init(OnceCallback<void()> done) override;

  std::function<void(const std::string& url)> OnDeferredAppLink;

 private:
  bool fetched_ = false;
};

}  // namespace quenbrook

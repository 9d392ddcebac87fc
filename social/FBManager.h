#pragma once
// Starts the social-login service for the app: FBManager::Init initialises it once (callers
// that come while it runs wait and are each told once, in call order), then fetches the
// deferred app link that brought the install, once, and hands a non-empty one to
// OnDeferredAppLink (the app opens it as any link).
//
//   FBManager::Init([] { ... });
//
// Main thread only.
#include <functional>
#include <string>

namespace quenbrook {

class FBManager {
 public:
  static void Init(std::function<void()> done = nullptr);
  static inline std::function<void(const std::string& url)> OnDeferredAppLink;

  // For tests: the next Init starts again.
  static void Reset() { fetched_ = false; }

 private:
  static inline bool fetched_ = false;
};

}  // namespace quenbrook

#pragma once
// The social-login service's start, as the splash makes it: initialised once, then the
// deferred app-link data fetched. The service and its links come with the social subsystem;
// until then starting it does nothing.
//
// Main thread only.
#include "framework/Replaceable.h"

namespace quenbrook {

class FBManager : public vintor::Replaceable<FBManager> {
 public:
  virtual ~FBManager() = default;
  virtual void Init() {}
};

}  // namespace quenbrook

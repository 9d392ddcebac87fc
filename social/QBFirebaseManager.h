#pragma once
// The cloud-messaging side of push, as the splash starts it: Init subscribes to the
// messaging service's message and token events and marks messaging ready. The messaging
// service comes with the social subsystem; until then starting it does nothing.
//
// Main thread only.
#include "framework/Replaceable.h"

namespace quenbrook {

class QBFirebaseManager : public vintor::Replaceable<QBFirebaseManager> {
 public:
  virtual ~QBFirebaseManager() = default;
  virtual void Init() {}
};

}  // namespace quenbrook

#pragma once
// The voice-call manager, as far as start-up uses it: voice chat switched on or off after
// sign-in by the remote setting. Without the voice engine wrapper, which comes with the
// calls subsystem, there is nothing to switch.
//
// Main thread only.
#include "framework/Replaceable.h"

namespace quenbrook {

class QBAudioCallManager : public vintor::Replaceable<QBAudioCallManager> {
 public:

  virtual ~QBAudioCallManager() = default;

  virtual void SetUpVoiceChat() {}
  // Whether the call manager wants its per-frame Update, and that update with the frame's
  // duration in seconds: the only clock of its periodic status checks.
  virtual bool CanUpdate() { return false; }
  virtual void Update(float /*deltaSeconds*/) {}
};

}  // namespace quenbrook

#pragma once
// A short message that fades in, stays and fades out, then removes its own object. Callers
// copy one of the hub's two templates under their own widgets and call Init on the copy.
//
// Guarantees: Init shows the text from alpha 0, at full alpha 0.25 s later; with a stay it
// starts fading after the stay, over 0.5 s, and the object is gone at its end; with a stay of
// 0 it stays, never fading. A second Init restarts the timing.
//
//   instantiate(*hub->Toast, &panel->transform())->getComponent<BKRToastMessage>()->Init(text, at, 1.5f, 0);
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"

namespace jollivo::bekora {

class BKRToastMessage : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> Message;

  // `message` is shown as it stands: text from other players is escaped by the caller.
  void Init(const std::string& message, engine::Vector3 startpos, float stayDuration, float finalPosOffset);

 private:
  engine::Routine FadeOut(float stayDuration);
};

}  // namespace jollivo::bekora

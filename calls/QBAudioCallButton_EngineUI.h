#pragma once
// The floating call button of the games drawn with the engine's own UI, as far as the match
// shell uses it: the shell shows it for those games and sets it up at each new round (reset
// on a replay). The voice-call screens are not built, so there is no menu call button to link
// and no call state to show: the set-up is kept as asked and does nothing more. The call
// screens' button replaces it.
//
//   if (button) button->InitializeAudioCallButton(isGameReplayed);
//
// Main thread only; a scene component.
#include "platform/calls/QBAudioCallManager.h"
#include "engine/Behaviour.h"

namespace quenbrook {

class QBAudioCallButton_EngineUI : public engine::Behaviour {
 public:
  virtual void InitializeAudioCallButton(bool isGameReplayed) {
    ++initialisations;
    lastWasReplay = isGameReplayed;
  }

  int initialisations = 0;
  bool lastWasReplay = false;
};

}  // namespace quenbrook

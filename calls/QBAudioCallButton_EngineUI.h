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
#include <string>

#include "platform/calls/QBAudioCallManager.h"
#include "engine/Behaviour.h"
#include "framework/Replaceable.h"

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

// The call screens' manager, as far as onboarding and the call panels' rows call it: the
// onboarding popup of calls is asked for at once and does nothing, and closing the call
// panel does nothing while no panel is up.
class QBAudioCallUIManager : public vintor::Replaceable<QBAudioCallUIManager> {
 public:
  virtual ~QBAudioCallUIManager() = default;
  virtual void CheckAndShowAudioCallOnBoardPopupImmediately() {}
  virtual void CloseAudioUI() {}

  // The member rows' status text: "ringing", "connecting", "couldn't connect", else empty
  // (the row hides its status label then).
  static std::string GetJoinStatusMessage(QBAudioCallJoinStatus status) {
    switch (status) {
      case QBAudioCallJoinStatus::Ringing: return "ringing";
      case QBAudioCallJoinStatus::Connecting: return "connecting";
      case QBAudioCallJoinStatus::FailedToConnect: return "couldn't connect";
      default: return {};
    }
  }
};

}  // namespace quenbrook

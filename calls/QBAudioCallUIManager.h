#pragma once
// The call screens' manager as the rows, widgets and onboarding call it: the main scene's one
// call UI manager, none before it wakes. The implementer derives from this face and calls
// RegisterInstance() in its Awake; a test puts a double up on an object of its own.
//
//   if (auto calls = QBAudioCallUIManager::Instance()) calls->CloseAudioUI();
//
// Main thread only; a scene component.
#include <string>

#include "platform/calls/QBAudioCallManager.h"
#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {

class QBAudioCallUIManager : public engine::Behaviour, public vintor::SceneSingleton<QBAudioCallUIManager> {
 public:
  // Asked for at once by onboarding; the calls' onboarding popup is not shown from here.
  virtual void CheckAndShowAudioCallOnBoardPopupImmediately() {}
  // Closes the call panel; nothing while none is open.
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

#pragma once
// The call screens' manager as the rows, widgets and onboarding call it: the main scene's one
// call UI manager, none before it wakes. The implementer derives from this face and calls
// RegisterInstance() in its Awake; a test puts a double up on an object of its own.
//
//   if (auto calls = QBAudioCallUIManager::Instance()) calls->CloseAudioUI();
//
// Main thread only; a scene component.
#include <string>

#include "base/util/QBConstants.h"
#include "platform/calls/QBAudioCallManager.h"
#include "engine/Behaviour.h"
#include "framework/LocalStorage.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {

class QBAudioCallUIManager : public engine::Behaviour, public vintor::SceneSingleton<QBAudioCallUIManager> {
 public:
  // Asked for at once by onboarding; the calls' onboarding popup is not shown from here.
  virtual void CheckAndShowAudioCallOnBoardPopupImmediately() {}
  // Closes the call panel; nothing while none is open.
  virtual void CloseAudioUI() {}
  // A tap on the floating call button, as the player's: opens the panel, or closes an open one.
  virtual void OpenAudioCallUIFromCallBuzzToolTip() {}
  // Between a tap that opened the panel and the one that closed it.
  virtual bool IsAudioUIOpen() const { return false; }
  // A game's own screen that needs the floating call button elsewhere than its scene's place
  // names itself while it shows (CallButtonPlaces.h), and "" once it is gone.
  //
  //   if (auto calls = QBAudioCallUIManager::Instance()) calls->PlaceCallButtonForGameScreen("InGame");
  virtual void PlaceCallButtonForGameScreen(const std::string& /*screen*/) {}

  static constexpr const char* kCohortInitiated = "cohortAudioCallInitiated";
  static constexpr const char* kCohortJoined = "cohortAudioCallJoined";
  // Whether this install has ever started or joined a call: the once-only cohort flags.
  static bool HasUsedAudioCallOnce() {
    std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::GetLocalStorage(QBConstants::PlatformAppName);
    return store && (store->GetIntOrDefault(kCohortInitiated) != 0 || store->GetIntOrDefault(kCohortJoined) != 0);
  }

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

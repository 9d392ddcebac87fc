#pragma once
// The voice-call manager: the one owner of the local player's current call, whose events
// every call screen is built on. This face has no call: every query answers "no current call"
// and the operations do nothing; the calls library's CallCoreManager (calls/CallCoreManager.h)
// derives from it and runs calls, and the app installs that one.
//
// Outcomes reach the screens through the events with the result codes below, never as
// errors. The manager's SUCCESS is 1, unlike the backend's 0; CHAT_SERVER_NOT_CONNECTED is
// declared for the screens and never raised.
//
//   QBAudioCallManager::Instance().OnCallStateChanged.add([](const std::string& group, QBAudioCallStatus s) { ... });
//   if (QBAudioCallManager::Instance().IsInAudioCall()) ...
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "platform/calls/QBAudioCallStatus.h"
#include "engine/Event.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBAudioCallRowViewModel;
class QBChatConversation;

// How a call is being entered, for the screens.
enum class QBAudioCallInitStatus : int32_t { None = 0, Start = 1, Join = 2, IncomingCall_Push = 3, IncomingCall_InApp = 4 };
// A member's state in the call screens' member rows.
enum class QBAudioCallJoinStatus : int32_t { None = 0, Ringing = 1, Connecting = 2, Retry = 3, FailedToConnect = 4, Connected = 5 };

class QBAudioCallManager : public vintor::Replaceable<QBAudioCallManager> {
 public:
  using RowPtr = std::shared_ptr<QBAudioCallRowViewModel>;
  using UserPtr = std::shared_ptr<core::models::QBUser>;
  using CallData = std::map<std::string, std::string>;
  using SaveDone = OnceCallback<void(bool didSave)>;

  using OnCallStateChangedDel = engine::Event<const std::string&, QBAudioCallStatus>;
  using OnCallMemberChangeDel = engine::Event<const std::string&, const std::string&, UserPtr>;
  using OnCallInitStartedDel = engine::Event<bool, const std::string&, int32_t, QBAudioCallInitStatus>;
  using OnReceivedCallDel = engine::Event<const std::string&, const std::string&, bool, std::shared_ptr<const CallData>>;
  using OnCallInitFailedDel = engine::Event<int32_t, const std::string&>;
  using OnCallRetryStateChangedDel = engine::Event<bool, const std::optional<std::string>&>;
  using OnAudioCallAudioEnergyChangedDel = engine::Event<const std::string&, float>;
  using OnAudioCallListUpdatedDel = engine::Event<const std::vector<RowPtr>&>;
  using OnAudioCallGroupInfoUpdatedDel = engine::Event<std::shared_ptr<QBChatConversation>>;
  using OnCallSDKEnabledDel = engine::Event<bool>;
  using OnCallExitDoneDel = engine::Event<>;

  static constexpr int32_t SUCCESS = 1;
  static constexpr int32_t GROUP_LEN_EXCEEDED_CODE = 2;  // more than 100 people picked
  static constexpr int32_t CHAT_SERVER_NOT_CONNECTED = 3;
  static constexpr int32_t OTHER_REASON_CODE = 100;

  virtual ~QBAudioCallManager() = default;

  OnAudioCallListUpdatedDel OnAudioCallListUpdated;
  OnAudioCallGroupInfoUpdatedDel OnAudioCallGroupInfoUpdated;
  OnAudioCallAudioEnergyChangedDel OnAudioCallAudioEnergyChanged;
  OnCallMemberChangeDel OnUserJoinedCall, OnUserLeftCall;
  OnCallStateChangedDel OnCallStateChanged;
  OnCallMemberChangeDel OnUserAddedToCall;
  OnCallInitStartedDel OnCallInitStarted, OnCallExitStarted;
  OnReceivedCallDel OnReceivedCall;
  OnCallInitFailedDel OnCallInitFailed;
  OnCallRetryStateChangedDel OnCallRetryStateChanged;
  OnCallMemberChangeDel OnUserRemovedFromCall;
  OnCallMemberChangeDel OnAdminChanged;  // I became the current call's admin
  OnCallSDKEnabledDel OnCallSDKEnabled;
  OnCallExitDoneDel OnCallExitDone;

  // Voice chat on or off by the remote setting "audio", when a voice wrapper is up.
  virtual void SetUpVoiceChat() {}
  // No lasting effect; nothing calls it.
  virtual void SetupAudioSDK() {}
  // Whether the manager wants its per-frame Update, and that update with the frame's
  // duration in seconds: the only clock of its periodic status checks.
  virtual bool CanUpdate() { return false; }
  virtual void Update(float /*deltaSeconds*/) {}

  // "aud_onboard" in the local store: once true it stays true.
  virtual bool IsAudioCallOnboardDone() { return false; }
  virtual void IsAudioCallOnboardDone(bool /*value*/) {}
  void MarkAudioOnboardAsDone() { IsAudioCallOnboardDone(true); }

  // --- Queries of the current call ---
  virtual RowPtr GetCurrentCallItem() { return nullptr; }
  virtual QBAudioCallStatus CurrentCallStatus() { return QBAudioCallStatus::None; }
  virtual bool CanStartAudioCall() { return true; }
  virtual bool IsInAudioCall() { return false; }
  virtual bool IsInJoinedList() { return false; }
  virtual std::string CurrentCallGroupId() { return {}; }
  virtual std::string CurrentCallTitle() { return {}; }
  virtual bool IsAudioCallAdmin() { return false; }
  virtual bool Is1v1Call() { return false; }
  // The remote setting and the A/B test offer calls (the wrapper's IsAudioChatEnabled is the
  // switch itself).
  virtual bool IsAudioCallEnabled() { return false; }
  virtual bool IsSelfMicMuted() { return false; }
  virtual bool HasIncomingCall() { return false; }
  virtual std::shared_ptr<const CallData> GetIncomingCallData() { return nullptr; }

  // --- The core operations ---
  // A row becomes the current call; none leaves the voice channel, raises OnCallExitDone and
  // drops the current call.
  virtual void SetCall(RowPtr /*rowViewModel*/) {}
  // Without a call nothing changes and nobody is called back.
  virtual void SetCallStatus(const std::string& /*groupId*/, QBAudioCallStatus /*callStatus*/, bool /*shouldSave*/,
                             SaveDone saveCallback) {
    // No call: the status belongs to no call, and its completion stays silent by contract.
    std::move(saveCallback).Abandon();
  }
  virtual void SetCallEndInProgress(bool /*shouldSave*/) {}
  // The backend's status of the current call and of a pending incoming call, asked again.
  virtual void RefreshCall() {}
  // A running call ends as its End button ends it: my part of it, or, as the admin of a
  // one-to-one call, the call for both. Without one nothing happens.
  virtual void CheckAndDisconnectCall() {}

  // A call request or call end that came by push, as the deep-link layer's view "audio"
  // hands it over (its texts, with "isforeground" added); without calls it is dropped.
  virtual void HandleAudioCallRequest(const std::shared_ptr<const CallData>& /*deeplinkData*/) {}
};

}  // namespace quenbrook

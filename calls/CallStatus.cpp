// The backend's view of a call: its status and admin asked for, the admin's record sent, and
// the per-frame tick that asks again at each interval.
#include "backend/clients/QBAudioClientManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "platform/chat/QBChatManager.h"

namespace quenbrook {

void CallCoreManager::GetCallStatus(const std::string& groupId, StatusDone callback) {
  using Reply = QBAPIResponse<std::optional<api::CallStatusReply>>;
  if (groupId.empty()) {
    if (callback) callback(Reply(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE(), std::nullopt));
    return;
  }
  Audio().CallStatus(groupId, [this, alive = alive_.Watch(), groupId, callback = std::move(callback)](Reply reply) {
    if (alive.Gone()) return;
    if (reply.Status() == api::AUDIO_CALL_STATUS_NOT_FOUND && _incomingCallGroupId == groupId) {
      OnReceivedCall.raise("", groupId, true, nullptr);
      ClearIncomingCallData();
    }
    if (reply.Status() == api::AUDIO_CALL_STATUS_NOT_FOUND && _currentCall && _currentCall->GroupId() == groupId &&
        _currentCall->IsInJoinedList(PlayerProfile::Id().value_or("")) && !_currentCall->IsSelfAdmin())
      LeaveCall(groupId, {}, false);
    if (reply.IsSuccess() && reply.Response() && _currentCall && _currentCall->GroupId() == groupId) {
      const std::string admin = reply.Response()->adminid();
      bool changed = false;
      if (_currentCall->IsSelfAdmin() && admin != PlayerProfile::Id().value_or("")) {
        // I lost the role at the backend.
        _currentCall->SetAdmin(admin);
        changed = true;
      }
      // Without the chat no group update comes: the backend's copy of the record stands in.
      // The reply names the admin itself, so its record needs no second asking.
      if (!_currentCall->IsSelfAdmin() && !QBChatManager::Instance().IsConnected()) {
        const std::string& data = reply.Response()->dataasjson();
        if (std::shared_ptr<QBAudioCallDetails> parsed = QBAudioCallDetails::FromJson(data);
            parsed && parsed->Admin.value_or("") == admin) {
          ApplyGroupRecord(data, *parsed);
          changed = true;
        }
      }
      if (changed && _currentCall) OnAudioCallGroupInfoUpdated.raise(_currentCall->GetChatGroup());
    }
    if (callback) callback(reply);
  });
}

void CallCoreManager::RefreshCall() {
  if (const std::string current = CurrentCallGroupId(); !current.empty()) GetCallStatus(current);
  if (_incomingCallGroupId.empty()) return;
  Audio().CallStatus(_incomingCallGroupId, [this, alive = alive_.Watch(), pending = _incomingCallGroupId](
                                               const QBAPIResponse<std::optional<api::CallStatusReply>>& reply) {
    if (alive.Gone() || reply.Status() != api::AUDIO_CALL_STATUS_NOT_FOUND || _incomingCallGroupId != pending) return;
    OnReceivedCall.raise("", pending, true, nullptr);
    ClearIncomingCallData();
  });
}

void CallCoreManager::UpdateCall(const std::string& callId, const std::string& dataAsJson, Done callback) {
  // Only the admin of the call I am in speaks for it at the backend.
  if (!_currentCall || !_currentCall->HasJoinedOngoingCall() || !_currentCall->IsSelfAdmin() ||
      _currentCall->GroupId() != callId)
    return;
  Audio().UpdateCall(callId, dataAsJson, [callback = std::move(callback)](QBAPIResponse<bool> reply) {
    if (callback) callback(reply.IsSuccess());
  });
}

void CallCoreManager::StartCallStatusCheck(bool resetDuration) {
  updateCallTimer = 0;
  shouldUpdate = true;
  if (resetDuration) totalCallDuration = 0;
}

void CallCoreManager::StopCallStatusCheck() {
  updateCallTimer = 0;
  shouldUpdate = false;
}

void CallCoreManager::Update(float deltaSeconds) {
  if (!_currentCall) return StopCallStatusCheck();
  const float interval =
      QBChatManager::Instance().IsConnected() ? updateCallRepeatSeconds : updateCallRepeatSecondsIfNoConnection;
  if (updateCallTimer < interval) {
    updateCallTimer += deltaSeconds;
  } else {
    StopCallStatusCheck();
    const std::string groupId = CurrentCallGroupId();
    if (!groupId.empty()) {
      if (totalCallDuration >= First10Mins) CheckAndLogCallTimer();
      if (IsAudioCallAdmin()) {
        GetCallStatus(groupId, [this](const QBAPIResponse<std::optional<api::CallStatusReply>>&) {
          // A failed poll waits for the next interval rather than stopping the call's poll.
          StartCallStatusCheck(false);
        });
      } else {
        StartCallStatusCheck(false);
      }
    }
  }
  totalCallDuration += deltaSeconds;
}

void CallCoreManager::StartDisconnectTimer() {
  StopDisconnectTimer();
  shouldAutoEndCall = true;
  m_disconnectJob = AfterWait(engine::waitSeconds(_numSecsToWaitBeforeDisconnection), [this, alive = alive_.Watch()] {
    if (!alive.Gone() && shouldAutoEndCall && _currentCall) EndCall(_currentCall->GroupId(), {}, true, false);
  });
}

void CallCoreManager::StopDisconnectTimer() {
  shouldAutoEndCall = false;
  if (m_disconnectJob) m_disconnectJob->Kill();
}

}  // namespace quenbrook

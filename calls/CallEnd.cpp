// Ending and leaving calls, the voice wrapper's report of someone leaving, and the hand-over of
// the admin role when the admin drops out: the first member whose claim the backend grants
// becomes admin, and the others adopt the record the backend keeps.
#include "backend/clients/QBAudioClientManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "platform/chat/QBChatManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace quenbrook {
void CallCoreManager::EndCall(const std::string& groupId, Then callback, bool endForAll, bool isViaEndButton) {
  // Raised ahead of the guard, so listeners hear that an exit began even when no call matches
  // groupId.
  OnCallExitStarted.raise(true, groupId, SUCCESS, QBAudioCallInitStatus::None);
  if (!_currentCall || !_currentCall->HasCallDetails() || _currentCall->GroupId() != groupId) return;
  if (!_currentCall->IsSelfAdmin()) {
    SetCallEndInProgress(false);
    LeaveAudioChannel(groupId, std::move(callback), endForAll);
    LogButtonTap("qb_audio_call_ended_other_users");
    return;
  }
  const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails();
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  // The admin's end button ends the call when nobody else is in it and the settings allow that.
  // With Joined = [me] and endForAll false this is true; with a second member in Joined the size
  // is 2, so the admin only steps out and the call goes on.
  const bool aloneByEndButton = record && record->Joined && record->Joined->size() == 1 &&
                                record->Joined->front() == MyId() && settings && settings->AllowEndOnLeaveCall() &&
                                !endForAll && isViaEndButton;
  if (endForAll || _currentCall->IsFriendType() || aloneByEndButton) {
    SetCallEndInProgress(false);
    SetCallStatus(groupId, QBAudioCallStatus::Ended, true,
                  [this, alive = alive_.Watch(), groupId, callback = std::move(callback), endForAll](bool) mutable {
                    if (alive.Gone() || !_currentCall) return;
                    // Stamped before ClearJoinedList below, while the record still holds the
                    // people who joined.
                    if (const std::shared_ptr<QBAudioCallDetails>& ended = _currentCall->GetCallLogDetails())
                      ended->SetEndCallDetails(core::QBSDKManager::ServerTimestamp(), ended->Invited, ended->Joined);
                    LogAudioCallEnded();
                    // A copy of its own, so that the id stays valid if _currentCall is cleared
                    // while the list is being emptied.
                    const std::string current = _currentCall->GroupId();
                    // The backend's end follows the end signal (ClearJoinedList).
                    ClearJoinedList(current, true, [this, groupId, callback, endForAll](bool) {
                      LeaveAudioChannel(groupId, callback, endForAll);
                    });
                  });
    return;
  }
  // The admin's name comes off the list, and the save is answered, before the channel is left. The
  // group was matched above, so RemoveFromJoinedList does not stop at its own guard here.
  RemoveFromJoinedList(MyId(), groupId, true, [this, groupId, callback, endForAll](bool) {
    LeaveAudioChannel(groupId, callback, endForAll);
  });
  SetCallEndInProgress(false);
}

// Counts as a press of the end button, so an admin left alone can end the call this way. The last
// flag is ignored.
void CallCoreManager::LeaveCall(const std::string& groupId, Then callback, bool) {
  EndCall(groupId, std::move(callback), false, true);
}

void CallCoreManager::CheckAndDisconnectCall() {
  if (_currentCall && _currentCall->HasOngoingCall()) EndCall(_currentCall->GroupId(), {}, false, true);
}

void CallCoreManager::OnConversationDeleted(const std::string& convId) {
  if (_currentCall && _currentCall->GroupId() == convId) EndCall(convId, {}, false, true);
}

// The event goes out as soon as the list changes, before the save is answered. The callback gets
// the save's result, or true at once when the player was not on the list or no save was asked for.
void CallCoreManager::RemoveFromJoinedList(const std::string& playerId, const std::string& groupId, bool shouldSave,
                                           Done callback) {
  if (!_currentCall || _currentCall->GroupId() != groupId) return;
  if (_currentCall->RemoveFromJoinedList(playerId)) {
    OnUserLeftCall.raise(groupId, playerId, _currentCall->GetUserDetails(playerId));
    if (shouldSave) {
      SaveCustomData(_currentCall->GetChatGroup(), _currentCall->CallCustomData().value_or(""),
                     [callback](bool didSave) {
                       if (callback) callback(didSave);
                     });
      return;
    }
  }
  if (callback) callback(true);
}

void CallCoreManager::ClearJoinedList(const std::string& groupId, bool shouldSave, Done callback) {
  if (!_currentCall || _currentCall->GroupId() != groupId) return;
  const std::string me = MyId();
  UserPtr myUser = _currentCall->GetUserDetails(me);
  const bool admin = _currentCall->IsSelfAdmin();
  // Nothing was cleared, so there is nothing to save and no end push is sent: the callback runs at
  // once, and an admin tells the backend directly.
  if (!_currentCall->ClearJoinedList()) {
    OnUserLeftCall.raise(groupId, me, myUser);
    if (callback) callback(true);
    if (admin) Audio().EndCall(groupId);
    return;
  }
  if (shouldSave) {
    // The event and the callback wait for the save's answer, but the end push below does not: it
    // is sent as soon as the save has been handed over.
    SaveCustomData(_currentCall->GetChatGroup(), _currentCall->CallCustomData().value_or(""),
                   [this, alive = alive_.Watch(), groupId, me, myUser, callback](bool didSave) {
                     if (!alive.Gone()) OnUserLeftCall.raise(groupId, me, myUser);
                     if (callback) callback(didSave);
                   });
  } else {
    OnUserLeftCall.raise(groupId, me, myUser);
    if (callback) callback(true);
  }
  // The backend lets pushes reach a call's members only while it runs: it hears the end after
  // the end signal went out.
  if (admin)
    SendAudioCallEndPushToOthers([this, alive = alive_.Watch(), groupId] {
      if (!alive.Gone()) Audio().EndCall(groupId);
    });
}

// Leaving also forgets a pending ring from the same group. The callback runs whether or not the
// wrapper could leave the channel, but a successful leave passes through OnLocalUserLeftChannel
// first.
void CallCoreManager::LeaveAudioChannel(const std::string& groupId, Then callback, bool endForAll) {
  if (_incomingCallGroupId == groupId) ClearIncomingCallData();
  // A suffix is enough here: a current id of "x_42" accepts a groupId of "42" as well as the full
  // id.
  if (!_currentCall || !_currentCall->HasCallDetails() || !_currentCall->GroupId().ends_with(groupId)) return;
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  if (wrapper && wrapper->LeaveChannel(groupId)) return OnLocalUserLeftChannel(std::move(callback), endForAll);
  if (callback) callback();
}

void CallCoreManager::OnLocalUserLeftChannel(Then callback, bool endForAll) {
  StopCallStatusCheck();
  // An admin who leaves without ending for all skips this block, so the status is left alone here.
  if (endForAll || (_currentCall && !_currentCall->IsSelfAdmin())) {
    const bool admin = _currentCall && _currentCall->IsSelfAdmin();
    SetCallStatus(CurrentCallGroupId(), QBAudioCallStatus::Ended, admin,
                  [this, alive = alive_.Watch(), admin](bool) {
                    // A member drops the call here, once the status change is answered. For an
                    // admin, the call stays until OnUserLeftChannel reports my own leaving.
                    if (alive.Gone() || admin) return;
                    // The group id must be read before SetCall(nullptr), as the event still needs
                    // it.
                    const std::string groupId = CurrentCallGroupId();
                    OnUserLeftCall.raise(groupId, MyId(), QBAudioCallRowViewModel::MyUser());
                    SetCall(nullptr);
                  });
  }
  if (callback) callback();
}

void CallCoreManager::OnUserLeftChannel(const std::string& channelId, const QBCallParticipant& participant) {
  const std::string playerId = participant.PlayerId();
  if (playerId.empty() || !IsCurrentCallChannel(channelId)) return;
  const std::string groupId = _currentCall->GroupId();
  // Done for everyone who leaves; a player who drops out of a group call still in progress is
  // added again below, as someone who can be rung once more.
  RemoveFromRetryList(playerId);
  if (playerId != MyId()) {
    if (_currentCall->IsFriendType()) {
      // A friend call has only two sides, so the other one leaving ends it for both.
      EndCall(groupId, {}, true, false);
    } else {
      // Both roles are read before the joined list changes. Only the admin saves the shortened
      // list; the other members change just their own copy, so one client writes the record.
      const bool admin = _currentCall->IsSelfAdmin();
      const bool wasAdmin = _currentCall->IsAdmin(playerId);
      RemoveFromJoinedList(playerId, groupId, admin);
      // The call was already ending, so a member follows by leaving. EndCall can clear
      // _currentCall, which is why the next test checks it again.
      if (_currentCall && IsEnding(_currentCall->GetCallStatus()) && !admin) EndCall(groupId, {}, false, false);
      if (_currentCall && _currentCall->GetCallStatus() == QBAudioCallStatus::InProgress) {
        AddPlayerToRetryList(playerId);
        if (!admin && wasAdmin) {
          // Set before the claim goes out, because ClaimAdmin can answer at once, and
          // OnClaimAnswered is what resets it.
          _isClaimingAdmin = true;
          ClaimAdmin([this, alive = alive_.Watch()](const QBAPIResponse<bool>& reply) {
            if (!alive.Gone()) OnClaimAnswered(reply);
          });
        }
      }
    }
  } else {
    StopDisconnectTimer();
    StopRetryCallTimer();
    StopCallStatusCheck();
    if (_currentCall->IsSelfAdmin()) {
      // With no joined users, an unpersisted custom group has no further use and is deleted. In
      // any other case the group stays and only the call is marked ended.
      if (_currentCall->JoinedUsers() || _currentCall->IsPersisted() || !_currentCall->IsCustomChatGroupType()) {
        SetCallStatus(groupId, QBAudioCallStatus::Ended, false, {});
        SetCall(nullptr);
      } else {
        // The call is dropped after the deletion is answered, not before.
        CheckAndRemoveCustomGroup([this, alive = alive_.Watch()](bool) {
          if (!alive.Gone()) SetCall(nullptr);
        });
      }
    } else {
      SetCall(nullptr);
    }
  }
  // Reached with a call still set only when someone else left or a group deletion is pending; the
  // admin then passes on the record as it now stands.
  if (_currentCall && _currentCall->IsSelfAdmin())
    UpdateCall(_currentCall->GroupId(), _currentCall->CallCustomData().value_or(""));
}

void CallCoreManager::CheckAndRemoveCustomGroup(std::function<void(bool)> callback) {
  if (!_currentCall || !_currentCall->IsCustomChatGroupType() || _currentCall->IsPersisted()) return;
  QBChatManager::Instance().DeleteChat(_currentCall->GroupName(), _currentCall->GroupId(),
                                       [callback = std::move(callback)](bool ok, const std::string&) {
                                         if (callback) callback(ok);
                                       });
}

void CallCoreManager::ClaimAdmin(ClaimDone callback) {
  const std::string me = MyId();
  if (!_currentCall || !_currentCall->IsInJoinedList(me) || _currentCall->IsSelfAdmin()) {
    if (callback) callback(QBAPIResponse<bool>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE(), false));
    return;
  }
  Audio().ClaimAdmin(_currentCall->GroupId(), _currentCall->Admin().value_or(""),
                     _currentCall->CallCustomData().value_or(""),
                     [callback = std::move(callback)](QBAPIResponse<bool> reply) {
                       if (callback) callback(reply);
                     });
}

void CallCoreManager::OnClaimAnswered(const QBAPIResponse<bool>& reply) {
  _isClaimingAdmin = false;
  if (!_currentCall) return;
  const std::string groupId = _currentCall->GroupId();
  if (reply.IsSuccess()) {
    const std::string me = MyId();
    // The role changes first: the event and the custom data read for the save both come after it.
    _currentCall->SetAdmin(me);
    OnAdminChanged.raise(groupId, me, _currentCall->GetUserDetails(me));
    SaveCustomData(_currentCall->GetChatGroup(), _currentCall->CallCustomData().value_or(""), [](bool) {});
    return;
  }
  // With the call ending there is no role worth settling, so a failed claim leads to leaving.
  if (IsEnding(_currentCall->GetCallStatus())) return EndCall(groupId, {}, false, false);
  // A rival's claim came first, and its record may have arrived while mine was out, when group
  // updates are not applied: the backend's copy is the one to adopt.
  GetCallStatus(groupId, [this, groupId](const QBAPIResponse<std::optional<api::CallStatusReply>>& status) {
    // The answer can arrive after the call was left or another begun; it counts only for the group
    // it was asked about.
    if (!status.IsSuccess() || !status.Response() || !_currentCall || _currentCall->GroupId() != groupId) return;
    const api::CallStatusReply& backend = *status.Response();
    if (std::shared_ptr<QBAudioCallDetails> record = QBAudioCallDetails::FromJson(backend.dataasjson())) {
      // The admin id in the reply overrides the one in the stored record. If the record cannot be
      // read, only the admin is taken over and the rest of mine is kept.
      record->SetAdmin(backend.adminid());
      _currentCall->UpdateCallLogDetails(*record);
    } else {
      _currentCall->SetAdmin(backend.adminid());
    }
    OnAudioCallGroupInfoUpdated.raise(_currentCall->GetChatGroup());
  });
}

}  // namespace quenbrook

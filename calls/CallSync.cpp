// Members follow the call from the record the admin writes to the carrying chat group; the
// group's member changes are told to the call screens; call messages are texts of the call.
#include "base/chat/QBChatConstants.h"
#include "base/chat/QBChatMessage.h"
#include "base/profile/PlayerProfile.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "calls/QBChatExtensions.h"
#include "platform/chat/QBChatManager.h"
#include "framework/UtilTime.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/notifications/InAppNotificationHandler.h"

namespace quenbrook {
// Takes a record read from the group into the current call, on members' devices only: the admin's
// own device ignores it here. A record with the admin already known is applied at once, while one
// naming another admin waits for GetCallStatus to confirm the change.
void CallCoreManager::UpdateCallCustomDataForNonAdmin(const std::string& channelUrl, const std::string& customData) {
  if (!_currentCall || _currentCall->GroupId() != channelUrl || _currentCall->IsSelfAdmin()) return;
  std::shared_ptr<QBAudioCallDetails> parsed = QBAudioCallDetails::FromJson(customData);
  if (!parsed) return;
  if (parsed->Admin == _currentCall->Admin()) return ApplyGroupRecord(customData, *parsed);
  // Any member can write the group; only the backend says who the admin is.
  GetCallStatus(channelUrl, [this, alive = alive_.Watch(), channelUrl, customData, parsed](
                                const QBAPIResponse<std::optional<api::CallStatusReply>>& reply) {
    if (alive.Gone() || !reply.IsSuccess() || !reply.Response()) return;
    // The call may have ended, changed or become mine while the request was out, so the opening
    // checks are made again.
    if (!_currentCall || _currentCall->GroupId() != channelUrl || _currentCall->IsSelfAdmin()) return;
    // A record without an admin compares as an empty id, so it passes only when the backend names
    // none either.
    if (reply.Response()->adminid() == parsed->Admin.value_or("")) ApplyGroupRecord(customData, *parsed);
  });
}

// Needs a current call, which both callers have checked. Stores the text on the chat group, tells
// listeners about a changed status and then copies the parsed fields into the call's record.
void CallCoreManager::ApplyGroupRecord(const std::string& customData, const QBAudioCallDetails& parsed) {
  const QBAudioCallStatus mine = _currentCall->GetCallStatus();
  if (IsEnding(mine)) LeaveAudioChannel(_currentCall->GroupId(), {}, false);
  if (!_currentCall) return;
  if (const std::shared_ptr<QBChatConversation>& group = _currentCall->GetChatGroup()) group->SetCustomData(customData);
  // Raised ahead of UpdateDetails, with the new status as an argument: a listener that reads the
  // record itself still finds the old fields.
  if (parsed.CallStatus != mine) OnCallStateChanged.raise(parsed.ChatGroupId.value_or(""), parsed.CallStatus);
  if (const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails())
    record->UpdateDetails(parsed.Admin, parsed.GroupName, parsed.CallStatus, parsed.Invited, parsed.Joined,
                          parsed.StartTimeStamp, parsed.EndTimeStamp);
}

void CallCoreManager::OnGroupInfoUpdated(std::shared_ptr<QBChatConversation> conversation) {
  if (!conversation) return;
  // While an admin claim is under way, group updates neither touch the call nor reach the
  // listeners; the notification check below runs in either case.
  if (!_isClaimingAdmin) {
    UpdateCallCustomDataForNonAdmin(conversation->Id(), conversation->CustomData());
    // An update with a new admin is applied only when the backend answers, so this event can come
    // before the record has changed.
    OnAudioCallGroupInfoUpdated.raise(conversation);
  }
  CheckAndShowAddedToGroupNotification(conversation);
}

// Works across two updates. An audio group's id is remembered, and the next update of a visible
// group is then notified and the id cleared. For the updates audio, visible, visible, the handler
// is told once: at the third the id is empty.
void CallCoreManager::CheckAndShowAddedToGroupNotification(const std::shared_ptr<QBChatConversation>& chatgroup) {
  if (chatgroup->CustomType() == QBChatConstants::QBChatGroupTypes::AUDIO_TYPE) mCurrentAudioCallGroupId = chatgroup->Id();
  if (chatgroup->CustomType() == QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE && !mCurrentAudioCallGroupId.empty()) {
    InAppNotificationHandler::Instance().OnAddedToAudioChatGroup(chatgroup);
    mCurrentAudioCallGroupId.clear();
  }
}

void CallCoreManager::OnUserAddedToGroup(const std::string& groupId, const std::string& playerId) {
  if (!_currentCall || _currentCall->GroupId() != groupId || playerId == MyId() || !_currentCall->GetChatGroup()) return;
  if (UserPtr user = _currentCall->GetChatGroup()->Member(playerId)) OnUserAddedToCall.raise(groupId, playerId, user);
}

// Only the current call's group and players other than me count. The event carries the member
// object, so it is raised only if the group can still find the player at that moment.
void CallCoreManager::OnUserRemovedFromGroup(const std::string& groupId, const std::string& playerId) {
  if (!_currentCall || _currentCall->GroupId() != groupId || playerId == MyId() || !_currentCall->GetChatGroup()) return;
  if (UserPtr user = _currentCall->GetChatGroup()->Member(playerId)) OnUserRemovedFromCall.raise(groupId, playerId, user);
}

void CallCoreManager::SetCurrentCallGroupName(const std::string& groupName, SaveDone callback) {
  if (!_currentCall) return std::move(callback).Abandon();
  if (const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails()) record->SetIsPersisted(true);
  std::shared_ptr<QBChatConversation> group = _currentCall->GetChatGroup();
  // The same name, or none: the kept mark stays local and nobody is answered.
  if (!group || groupName.empty() || groupName == group->Title()) return std::move(callback).Abandon();
  LogButtonTap("qb_audio_call_group_renamed");
  // The group is saved as the visible type, the same type that
  // CheckAndShowAddedToGroupNotification waits for when an update comes in.
  QBChatManager::Instance().UpdateGroupChatInfo(group, groupName, group->DisplayUrl(),
                                                _currentCall->CallCustomData().value_or(""),
                                                QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE, std::move(callback));
}

std::string CallCoreManager::GetAudioCallMessage(QBAudioCallStatus callStatus, bool isMissed, int64_t startTimeStamp,
                                                 int64_t endTimeStamp) {
  // The four early statuses share one text, and a status not listed gives an empty one. The name
  // in the missed text is the local player's own.
  switch (callStatus) {
    case QBAudioCallStatus::None:
    case QBAudioCallStatus::Init:
    case QBAudioCallStatus::Waiting:
    case QBAudioCallStatus::InProgress:
      return "Call started";
    case QBAudioCallStatus::Ended:
      if (isMissed) return "Missed call from " + PlayerProfile::PlayerName().value_or("");
      // Both stamps are taken as seconds: a start of 1000 and an end of 1065 give a duration of 65
      // seconds.
      return "Call ended " + vintor::Util::GetTimeDurationString(std::chrono::seconds(endTimeStamp - startTimeStamp));
    default:
      return {};
  }
}

void CallCoreManager::AddToInvitedList(const std::string& playerId, const std::string& groupId, bool shouldSave,
                                       Done callback) {
  EditInvitedList(&QBAudioCallDetails::AddToInvitedList, playerId, groupId, shouldSave, std::move(callback));
}

void CallCoreManager::RemoveFromInvitedList(const std::string& playerId, const std::string& groupId, bool shouldSave,
                                            Done callback) {
  EditInvitedList(&QBAudioCallDetails::RemoveFromInvitedList, playerId, groupId, shouldSave, std::move(callback));
}

// Shared by adding and removing: edit points to the record's method that makes the change. Only
// the admin's device gets past the first line, so other members never write the invited list from
// here.
void CallCoreManager::EditInvitedList(bool (QBAudioCallDetails::*edit)(const std::string&), const std::string& playerId,
                                      const std::string& groupId, bool shouldSave, Done callback) {
  if (!_currentCall || _currentCall->GroupId() != groupId || !_currentCall->IsSelfAdmin()) return;
  const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails();
  // The edit is made in the local record even when shouldSave is false. With no record, or an edit
  // that returns false, nothing is saved and the callback hears true.
  const bool changed = record && (record.get()->*edit)(playerId);
  SaveRecordOrAnswerTrue(changed && shouldSave, std::move(callback));
}

void CallCoreManager::SaveRecordOrAnswerTrue(bool save, Done callback) {
  if (!save) {
    if (callback) callback(true);
    return;
  }
  SaveCustomData(_currentCall->GetChatGroup(), _currentCall->CallCustomData().value_or(""),
                 [callback = std::move(callback)](bool didSave) {
                   if (callback) callback(didSave);
                 });
}

void CallCoreManager::SendAudioCallMessage(QBAudioCallStatus callStatus, bool isMissedCall, int64_t startTimeStamp,
                                           int64_t endTimeStamp, const std::string& customData,
                                           const std::shared_ptr<QBChatConversation>& conversation,
                                           MessageDone callback) {
  // The chat manager gets a wrapper instead of the callback itself, so a caller may leave the
  // callback out, as StartGroupAudioCall does for an ended call.
  QBChatManager::Instance().SendMessage(
      GetAudioCallMessage(callStatus, isMissedCall, startTimeStamp, endTimeStamp), customData,
      QBChatConstants::QBStatusMsgTypes::AUDIO_CALL_TYPE, conversation,
      [callback = std::move(callback)](bool ok, std::shared_ptr<QBChatMessage> message) {
        if (callback) callback(ok, std::move(message));
      });
}

void CallCoreManager::UpdateAudioCallMessage(const std::shared_ptr<QBChatMessage>& chatMessage,
                                             QBAudioCallStatus callStatus, bool isMissedCall, int64_t startTimeStamp,
                                             int64_t endTimeStamp, const std::string& customData,
                                             const std::shared_ptr<QBChatConversation>& conversation,
                                             MessageDone callback) {
  if (!chatMessage) {
    if (callback) callback(false, nullptr);
    return;
  }
  const std::string text = GetAudioCallMessage(callStatus, isMissedCall, startTimeStamp, endTimeStamp);
  chatMessage->Message(text);
  QBChatManager::Instance().UpdateMessage(chatMessage, text, customData, chatMessage->CustomType(), conversation,
                                          [callback = std::move(callback)](bool ok, std::shared_ptr<QBChatMessage> m) {
                                            if (callback) callback(ok, std::move(m));
                                          });
}

// Starts a call in the row's group, or records an ended one when a call is already there. A start
// goes in steps, each waiting for the one before: the chat message, the saved record, then the
// current call and the voice channel. If the message or the save fails, the callback hears false
// and _currentCall stays as it was.
void CallCoreManager::StartGroupAudioCall(const RowPtr& row, Done callback) {
  if (!row || !row->CanStartAudioCall() || (_currentCall && !CanStartAudioCall())) return;
  std::shared_ptr<QBChatConversation> group = row->GetChatGroup();
  std::shared_ptr<QBChatMessage> ongoing = group ? QBChatExtensions::GetOngoingAudioCallMessage(*group) : nullptr;
  const int64_t now = core::QBSDKManager::ServerTimestamp();
  const std::shared_ptr<QBAudioCallDetails> record = row->GetCallLogDetails();
  const std::string me = MyId();
  if (!ongoing && record && !record->HasOngoingCall()) {
    SendAudioCallMessage(
        QBAudioCallStatus::Waiting, true, now, now, group ? group->CustomData() : "", group,
        [this, alive = alive_.Watch(), row, record, group, me, callback = std::move(callback)](
            bool sent, std::shared_ptr<QBChatMessage> message) mutable {
          if (alive.Gone()) return;
          // The record lives in the group: without one there is nothing to write.
          if (!sent || !message || !group) {
            if (callback) callback(false);
            return;
          }
          record->SetAdmin(me);
          record->SetCreator(me);
          record->SetCallStatus(QBAudioCallStatus::Init);
          record->SetCallStatus(QBAudioCallStatus::Waiting);
          // The id has to be in the record before ToString, or the saved text would not point to
          // its message.
          record->MessageId = message->Id();
          SaveCustomData(group, record->ToString(),
                         [this, alive, row, group, message, callback = std::move(callback)](bool didSave) {
                           if (alive.Gone()) return;
                           // The answer comes before SetCall, so a callback does not yet find this
                           // row as the current call.
                           if (callback) callback(didSave);
                           if (!didSave) return;
                           SetCall(row);
                           _currentAudioCallMessage = message;
                           JoinAudioChannel(group->Id());
                         });
        });
    return;
  }
  // A call runs in the group already: its story goes into the chat as an ended call of mine.
  std::vector<std::string> invited, joined;
  for (const UserPtr& user : row->InvitedUsers().value_or(QBAudioCallRowViewModel::Users{}))
    if (user) invited.push_back(user->playerId());
  for (const UserPtr& user : row->JoinedUsers().value_or(QBAudioCallRowViewModel::Users{}))
    if (user) joined.push_back(user->playerId());
  QBAudioCallDetails ended(row->Type, row->GroupId(), row->GetFriend() ? row->GetFriend()->playerId() : "",
                           row->Title(), invited, joined, now, "");
  ended.SetAdmin(me);
  ended.SetCreator(me);
  ended.SetCallStatus(QBAudioCallStatus::Ended);
  SendAudioCallMessage(QBAudioCallStatus::Ended, false, now, now, ended.ToString(), group);
  // False at once, without waiting for the message: no call was started and no channel joined.
  if (callback) callback(false);
}

void CallCoreManager::EndAudioCall(Then callback) {
  // The end drops the row: what the message needs is held before.
  RowPtr row = _currentCall;
  std::shared_ptr<QBChatMessage> message = _currentAudioCallMessage;
  // The message is rewritten only in the callback of the end, because the row's status at that
  // point decides the text.
  EndCall(
      CurrentCallGroupId(),
      [this, alive = alive_.Watch(), row, message, callback = std::move(callback)] {
        if (alive.Gone()) return;
        if (row && message) {
          // Fewer than two joined players make the call a missed one: a list of one gives true, a
          // list of two false, and no list at all false too.
          std::optional<QBAudioCallRowViewModel::Users> joined = row->JoinedUsers();
          // The call's length runs from the creation of the message to the server's present time.
          // The callback below does not wait for this update.
          UpdateAudioCallMessage(message, row->GetCallStatus(), joined && joined->size() < 2,
                                 message->CreationTimeStamp(), core::QBSDKManager::ServerTimestamp(),
                                 row->CallCustomData().value_or(""), row->GetChatGroup());
        }
        if (callback) callback();
      },
      true, false);
}

}  // namespace quenbrook

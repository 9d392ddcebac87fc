// Members follow the call from the record the admin writes to the carrying chat group; the
// group's member changes are told to the call screens; call messages are texts of the call.
#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "chat/QBChatManager.h"
#include "framework/UtilTime.h"
#include "shell/notifications/InAppNotificationHandler.h"

namespace quenbrook {
void CallCoreManager::UpdateCallCustomDataForNonAdmin(const std::string& channelUrl, const std::string& customData) {
  if (!_currentCall || _currentCall->GroupId() != channelUrl || _currentCall->IsSelfAdmin()) return;
  std::shared_ptr<QBAudioCallDetails> parsed = QBAudioCallDetails::FromJson(customData);
  if (!parsed) return;
  if (parsed->Admin == _currentCall->Admin()) return ApplyGroupRecord(customData, *parsed);
  // Any member can write the group; only the backend says who the admin is.
  GetCallStatus(channelUrl, [this, alive = alive_.Watch(), channelUrl, customData, parsed](
                                const QBAPIResponse<std::optional<api::CallStatusReply>>& reply) {
    if (alive.Gone() || !reply.IsSuccess() || !reply.Response()) return;
    if (!_currentCall || _currentCall->GroupId() != channelUrl || _currentCall->IsSelfAdmin()) return;
    if (reply.Response()->adminid() == parsed->Admin.value_or("")) ApplyGroupRecord(customData, *parsed);
  });
}

void CallCoreManager::ApplyGroupRecord(const std::string& customData, const QBAudioCallDetails& parsed) {
  const QBAudioCallStatus mine = _currentCall->GetCallStatus();
  if (IsEnding(mine)) LeaveAudioChannel(_currentCall->GroupId(), {}, false);
  if (!_currentCall) return;
  if (const std::shared_ptr<QBChatConversation>& group = _currentCall->GetChatGroup()) group->SetCustomData(customData);
  if (parsed.CallStatus != mine) OnCallStateChanged.raise(parsed.ChatGroupId.value_or(""), parsed.CallStatus);
  if (const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails())
    record->UpdateDetails(parsed.Admin, parsed.GroupName, parsed.CallStatus, parsed.Invited, parsed.Joined,
                          parsed.StartTimeStamp, parsed.EndTimeStamp);
}

void CallCoreManager::OnGroupInfoUpdated(std::shared_ptr<QBChatConversation> conversation) {
  if (!conversation) return;
  if (!_isClaimingAdmin) {
    UpdateCallCustomDataForNonAdmin(conversation->Id(), conversation->CustomData());
    OnAudioCallGroupInfoUpdated.raise(conversation);
  }
  CheckAndShowAddedToGroupNotification(conversation);
}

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
  QBChatManager::Instance().UpdateGroupChatInfo(group, groupName, group->DisplayUrl(),
                                                _currentCall->CallCustomData().value_or(""),
                                                QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE, std::move(callback));
}

std::string CallCoreManager::GetAudioCallMessage(QBAudioCallStatus callStatus, bool isMissed, int64_t startTimeStamp,
                                                 int64_t endTimeStamp) {
  switch (callStatus) {
    case QBAudioCallStatus::None:
    case QBAudioCallStatus::Init:
    case QBAudioCallStatus::Waiting:
    case QBAudioCallStatus::InProgress:
      return "Call started";
    case QBAudioCallStatus::Ended:
      if (isMissed) return "Missed call from " + PlayerProfile::PlayerName().value_or("");
      return "Call ended " + vintor::Util::GetTimeDurationString(std::chrono::seconds(endTimeStamp - startTimeStamp));
    default:
      return {};
  }
}

}  // namespace quenbrook

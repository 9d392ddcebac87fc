// Starting and joining calls: the chat group that carries the call first, then the backend's
// Audio service, which keeps each call's status and admin, then the voice channel. A call is
// Waiting or InProgress only once the voice wrapper reports me in its channel.
#include <set>

#include "backend/clients/QBAudioClientManager.h"
#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "platform/chat/QBChatManager.h"
#include "framework/Job.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/sound/QBSoundManager.h"

namespace quenbrook {
namespace {

std::string DisplayName(const QBAudioCallManager::UserPtr& user) { return user ? user->displayName() : std::string(); }

}  // namespace

// An injected audio_ takes precedence over the shared instance, so every backend call made through
// here can be redirected by setting that one member.
QBAudioClientManager& CallCoreManager::Audio() { return audio_ ? *audio_ : QBAudioClientManager::Instance(); }

// SetCall(nullptr) comes last, so the callback and the event's handlers run before the current
// call is dropped.
void CallCoreManager::FailStart(const std::string& groupId, const Done& callback) {
  if (callback) callback(false);
  OnCallInitStarted.raise(false, groupId, OTHER_REASON_CODE, QBAudioCallInitStatus::Start);
  SetCall(nullptr);
}

// A friend takes precedence over the chat group when both are given.
void CallCoreManager::StartCall(const std::shared_ptr<QBChatConversation>& chatGroup, const UserPtr& friendUser,
                                Done callback) {
  if (_currentCall && _currentCall->HasJoinedOngoingCall()) return;
  RowPtr row = friendUser ? GetRowViewModelForFriend(friendUser) : GetRowViewModelForChatGroup(chatGroup);
  if (engine::Handle<core::QBSoundManager> sounds = core::QBSoundManager::Instance()) sounds->PlaySoundFX("call_ring", true);
  // A missing row travels as nullopt, not as a list holding a null, so the emptiness check in the
  // overload catches it and the callback hears false.
  StartCall(row ? std::optional<Rows>(Rows{row}) : std::nullopt, std::move(callback));
}

void CallCoreManager::StartCall(const std::optional<Rows>& rows, Done callback) {
  // Starting a call displaces any pending incoming one: its cancel job is killed and its data
  // cleared before the rows are looked at, so this happens even when there is nothing to start.
  if (m_cancelIncomingJob) m_cancelIncomingJob->Kill();
  _cancelCallback = nullptr;
  ClearIncomingCallData();
  if (!rows || rows->empty()) {
    if (callback) callback(false);
    return;
  }
  // A timer left running from an earlier call would end whichever call is current when it fires,
  // including the one about to start.
  StopDisconnectTimer();
  // One row reuses its own chat and record; two or more are merged into a new custom group.
  if (rows->size() == 1)
    StartExistingGroupCall(rows->front(), std::move(callback));
  else
    StartCustomGroupCall(*rows, std::move(callback));
}

void CallCoreManager::StartExistingGroupCall(const RowPtr& row, Done callback) {
  if ((_currentCall && !_currentCall->CanStartAudioCall()) || !row || !row->CanStartAudioCall()) return;
  _isClaimingAdmin = false;
  std::shared_ptr<QBAudioCallDetails> record = row->GetCallLogDetails();
  if (!record) return;
  // The record must be complete before either branch below, because both send it on as text
  // through ToString.
  record->SetAdmin(MyId());
  record->SetCallStatus(QBAudioCallStatus::Waiting);
  record->SetNumGamesPlayed(0);
  record->StartTimeStamp = core::QBSDKManager::ServerTimestamp();
  if (row->IsFriendType()) {
    // One friend plus me makes the total of 2.
    NumIndividualsInCall = 1, NumGroupsInCall = 0, TotalPeopleAddedInCall = 2;
    Start1v1AudioCall(row, record, std::move(callback));
  } else {
    const std::optional<QBAudioCallRowViewModel::Users> invited = row->InvitedUsers();
    NumIndividualsInCall = 0, NumGroupsInCall = 1;
    // The floor of 1 covers a row without an invited list: max(1, 0) gives 1, while eight invited
    // users give 8.
    TotalPeopleAddedInCall = std::max<int32_t>(1, invited ? static_cast<int32_t>(invited->size()) : 0);
    CheckAndStartCall(row, record, false, std::move(callback));
  }
  SetMaxPeopleInCall(true, 1);
  SetCreationSourceType(NumIndividualsInCall, NumGroupsInCall);
}

// A friend without a chat needs one created first, since the call is keyed by its group id.
// IsStartingCall stays true across both requests and is cleared by whichever reply ends the
// attempt.
void CallCoreManager::Start1v1AudioCall(const RowPtr& row, const std::shared_ptr<QBAudioCallDetails>& callDetails,
                                        Done callback) {
  IsStartingCall = true;
  if (row->GetChatGroup()) return CheckAndStartCall(row, callDetails, false, std::move(callback));
  const UserPtr& friendUser = row->GetFriend();
  QBChatManager::Instance().CreatePrivateChat(
      DisplayName(friendUser), friendUser ? friendUser->playerId() : std::string(), callDetails->ToString(),
      [this, alive = alive_.Watch(), row, callDetails, callback = std::move(callback)](
          bool ok, std::shared_ptr<QBChatConversation> conversation) mutable {
        // The reply can arrive after the manager is destroyed, so this check must precede any use
        // of a member.
        if (alive.Gone()) return;
        if (ok && conversation) {
          // CheckAndStartCall reads the group id from the row, so the new chat has to be attached
          // before it runs.
          row->SetChatGroup(conversation);
          CheckAndStartCall(row, callDetails, conversation->CreatorId() == MyId(), std::move(callback));
          return;
        }
        IsStartingCall = false;
        if (callback) callback(false);
        OnCallInitStarted.raise(false, callDetails->ChatGroupId.value_or(""), OTHER_REASON_CODE,
                                QBAudioCallInitStatus::Start);
      },
      false);
}

std::string CallCoreManager::CustomCallName(const std::vector<UserPtr>& people, const std::string& myId) {
  UserPtr me, other;
  for (const UserPtr& person : people) {
    if (!person) continue;
    if (person->playerId() == myId) {
      if (!me) me = person;
    } else if (!other) {
      other = person;
    }
  }
  const int extra = static_cast<int>(people.size()) - (me ? 1 : 0) - (other ? 1 : 0);
  const std::string suffix = extra > 0 ? " + " + std::to_string(extra) + " other" + (extra == 1 ? "" : "s") : "";
  if (me && other) return DisplayName(me) + ", " + DisplayName(other) + suffix;
  if (me) return DisplayName(me) + ", " + suffix;
  if (other) return DisplayName(other) + ", " + suffix;
  return {};
}

// Creates a new group chat for the merged rows, then starts the call in it through
// CheckAndStartCall. The size limit is checked before any request is sent, so an oversized
// selection leaves no group behind.
void CallCoreManager::StartCustomGroupCall(const Rows& rows, Done callback) {
  if (_currentCall && !_currentCall->CanStartAudioCall()) return;
  // The people of every row, each player once, in row order; then me.
  std::vector<UserPtr> people;
  std::set<std::string> seen;
  auto add = [&](const UserPtr& user) {
    // Null users are dropped here, which is what lets the id loop below dereference each person
    // unchecked. Rows holding A, B and B, C give A, B, C, and adding me makes four people.
    if (user && seen.insert(user->playerId()).second) people.push_back(user);
  };
  int32_t friends = 0, groups = 0;
  for (const RowPtr& row : rows) {
    if (!row) continue;
    (row->IsFriendType() ? friends : groups) += 1;
    if (std::optional<QBAudioCallRowViewModel::Users> invited = row->InvitedUsers())
      for (const UserPtr& user : *invited) add(user);
  }
  // If a group row already listed me, the set ignores this second insertion and the count stays
  // right.
  add(QBAudioCallRowViewModel::MyUser());
  // The limit includes me, and a list of exactly kMaxPeopleInCall still passes. No group exists
  // yet, so the event carries an empty id.
  if (people.size() > kMaxPeopleInCall) {
    if (callback) callback(false);
    OnCallInitStarted.raise(false, "", GROUP_LEN_EXCEEDED_CODE, QBAudioCallInitStatus::Start);
    return;
  }
  // These two count rows, not people: two friend rows and one group row give 2 and 1 however many
  // users the group holds.
  NumIndividualsInCall = friends, NumGroupsInCall = groups;
  SetCreationSourceType(friends, groups);
  TotalPeopleAddedInCall = std::max<int32_t>(1, static_cast<int32_t>(people.size()));
  SetMaxPeopleInCall(true, 1);

  const std::string me = MyId();
  const std::string name = CustomCallName(people, me);
  IsStartingCall = true;
  std::vector<std::string> ids;
  for (const UserPtr& person : people) ids.push_back(person->playerId());
  auto record = std::make_shared<QBAudioCallDetails>(CallLogType::Custom, "", "", name, ids, std::nullopt,
                                                     core::QBSDKManager::ServerTimestamp(), "");
  // Admin, creator and status are set before the request below because record->ToString() is taken
  // when the request is made; later changes to the record do not reach that text.
  record->SetAdmin(me);
  record->SetCreator(me);
  record->SetCallStatus(QBAudioCallStatus::Waiting);
  record->SetIsPersisted(false);
  QBChatManager::Instance().CreatePublicGroupChatWithCustomUrl(
      "", name, "", DefaultGroupCoverUrl, ids, record->ToString(), QBChatConstants::QBChatGroupTypes::AUDIO_TYPE, me,
      [this, alive = alive_.Watch(), record, callback = std::move(callback)](
          bool ok, std::shared_ptr<QBChatConversation> group) mutable {
        if (alive.Gone()) return;
        // Success without a group is treated as failure, as the rest of the reply needs its id.
        if (!ok || !group) {
          if (callback) callback(false);
          OnCallInitStarted.raise(false, "", OTHER_REASON_CODE, QBAudioCallInitStatus::Start);
          IsStartingCall = false;
          return;
        }
        // The record was built with no group to refer to, so its id can be filled in only now.
        record->ChatGroupId = group->Id();
        RowPtr row = GetRowViewModelForChatGroup(group);
        // The new row becomes the current call before the backend is asked to start it, so
        // SaveCallDetails can then compare against this row's group.
        SetCall(row);
        CheckAndStartCall(row, row->GetCallLogDetails() ? row->GetCallLogDetails() : record, true, std::move(callback));
      });
}

// Asks the backend to start the call and handles three outcomes: accepted, so save the record and
// join the voice channel; already started, so join the running call; anything else, so fail the
// start. Both row and callDetails must be non-null.
void CallCoreManager::CheckAndStartCall(const RowPtr& row, const std::shared_ptr<QBAudioCallDetails>& callDetails,
                                        bool isCreator, Done callback) {
  // The creator has to be set before ToString below, or the backend would receive the record
  // without it.
  if (isCreator) callDetails->SetCreator(MyId());
  const std::string groupId = row->GroupId();
  Audio().StartCall(groupId, callDetails->ToString(),
                    [this, alive = alive_.Watch(), row, callDetails, groupId,
                     callback = std::move(callback)](QBAPIResponse<bool> reply) mutable {
                      if (alive.Gone()) return;
                      // Cleared ahead of the branches so that no outcome leaves the manager marked
                      // as starting.
                      IsStartingCall = false;
                      if (reply.IsSuccess()) {
                        callDetails->ChatGroupId = groupId;
                        // Joined players are gathered afresh as the voice channel reports them, so
                        // names kept from an earlier call in this chat must go.
                        row->ClearJoinedList();
                        // Restamped with the time of acceptance, replacing the time taken before
                        // the request. The row is updated before SaveCallDetails because that
                        // writes the row's data, not callDetails.
                        callDetails->StartTimeStamp = core::QBSDKManager::ServerTimestamp();
                        row->SetStartTimeStamp(callDetails->StartTimeStamp);
                        row->UpdateCallLogDetails(*callDetails);
                        // This makes the row the current call, which the next steps rely on:
                        // Update stops the status check when there is no current call, and
                        // JoinAudioChannel would answer false.
                        SaveCallDetails(groupId, row);
                        StartCallStatusCheck(true);
                        // The event reports the backend's acceptance, while the callback waits for
                        // the voice channel. If the channel then refuses, JoinAudioChannel raises
                        // a second event with false.
                        OnCallInitStarted.raise(true, groupId, SUCCESS, QBAudioCallInitStatus::Start);
                        JoinAudioChannel(groupId, [this, callback = std::move(callback)](bool joined) {
                          if (joined) PublishAudioCallStartEvent();
                          if (callback) callback(joined);
                        });
                        return;
                      }
                      if (reply.Status() == api::AUDIO_START_CALL_ALREADY_STARTED) {
                        // No liveness check is needed inside: GetCallStatus makes its own before
                        // answering.
                        GetCallStatus(groupId, [this, row, callDetails, callback = std::move(callback)](
                                                   const QBAPIResponse<std::optional<api::CallStatusReply>>& status) {
                          if (!status.IsSuccess() || !status.Response())
                            return FailStart(callDetails->ChatGroupId.value_or(""), callback);
                          row->SetAdmin(status.Response()->adminid());
                          JoinAudioCall(row, callback, QBAudioCallInitStatus::Start);
                        });
                        return;
                      }
                      FailStart(callDetails->ChatGroupId.value_or(""), callback);
                    });
}

void CallCoreManager::JoinCall(const RowPtr& row, Done callback) {
  if (m_cancelIncomingJob) m_cancelIncomingJob->Kill();
  _cancelCallback = nullptr;
  StopDisconnectTimer();
  if (!row) {
    if (callback) callback(false);
    return;
  }
  // The backend's answer decides what joining means: no such call starts one from this row, a
  // valid status joins it, and any other reply answers false.
  GetCallStatus(row->GroupId(), [this, row, callback = std::move(callback)](
                                    const QBAPIResponse<std::optional<api::CallStatusReply>>& reply) {
    if (reply.Status() == api::AUDIO_CALL_STATUS_NOT_FOUND) return StartCall(Rows{row}, callback);
    if (!reply.IsSuccess() || !reply.Response()) {
      if (callback) callback(false);
      return;
    }
    const api::CallStatusReply& status = *reply.Response();
    if (row->IsSelfAdmin() && status.adminid() != MyId()) {
      row->SetAdmin(status.adminid());
      // A local copy of the backend's record: nothing is sent.
      if (const std::shared_ptr<QBChatConversation>& group = row->GetChatGroup()) group->SetCustomData(status.dataasjson());
    }
    StartCallStatusCheck(true);
    JoinAudioCall(row, callback, QBAudioCallInitStatus::Join);
  });
}

// Makes the row the current call and enters its voice channel. It is the shared last step of
// joining directly and of a start that found the call already running.
void CallCoreManager::JoinAudioCall(const RowPtr& row, Done callback, QBAudioCallInitStatus initStatus) {
  const bool allowed = row && (!_currentCall || _currentCall->CanStartAudioCall());
  if (!allowed) {
    if (callback) callback(false);
    return;
  }
  ClearIncomingCallData();
  // Set before the event so that its handlers already find this call current.
  SetCall(row);
  const std::string groupId = row->GetCallLogDetails() ? row->GetCallLogDetails()->ChatGroupId.value_or("") : "";
  OnCallInitStarted.raise(true, groupId, SUCCESS, initStatus);
  // The answer waits for the voice channel: a refused join answers false, not an early true.
  JoinAudioChannel(groupId, std::move(callback));
}

void CallCoreManager::JoinAudioChannel(const std::string& grpId, Done callback) {
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  // One handler serves both a refusal by the wrapper and the absence of a wrapper. In the second
  // case it runs at once, so the callback may fire before JoinAudioChannel returns.
  auto done = [this, alive = alive_.Watch(), grpId, callback = std::move(callback)](bool accepted) {
    if (alive.Gone()) return;
    if (!accepted) {
      // The caller hears of the refusal too: a start or join answers exactly once.
      if (callback) callback(false);
      OnCallInitStarted.raise(false, grpId, OTHER_REASON_CODE, QBAudioCallInitStatus::Start);
      SetCall(nullptr);
      return;
    }
    // The call may have been dropped while the channel was being joined; acceptance then still
    // answers false.
    if (callback) callback(_currentCall != nullptr);
  };
  if (!wrapper) return done(false);
  wrapper->JoinChannel(grpId, std::move(done));
}

// Joins from bare ids by fetching the chat first. A friend call finds its row by player id among
// the callable friends; other types find it from the chat.
void CallCoreManager::JoinCall(CallLogType type, const std::string& groupId, const std::string& friendId,
                               const std::string&, const std::string&, const std::string&) {
  if (_currentCall && !_currentCall->CanStartAudioCall()) return;
  QBChatManager::Instance().GetGroupChat(
      groupId,
      [this, alive = alive_.Watch(), type, groupId, friendId](bool, std::shared_ptr<QBChatConversation> group) {
        if (alive.Gone()) return;
        RowPtr row;
        if (type == CallLogType::Friend) {
          for (const UserPtr& each : CallableFriends())
            if (each->playerId() == friendId) row = GetRowViewModelForFriend(each);
          if (row && group) row->SetChatGroup(group);
        } else if (group) {
          row = GetRowViewModelForChatGroup(group);
        }
        if (row) {
          // OnUserJoinedChannel ignores channels that are not the current call's, so the call is
          // set before the join is requested.
          SetCall(row);
          OnCallInitStarted.raise(
              true, row->GetCallLogDetails() ? row->GetCallLogDetails()->ChatGroupId.value_or("") : "", SUCCESS,
              QBAudioCallInitStatus::Start);
        }
        if (group) JoinAudioChannel(groupId);
      },
      true);
}

void CallCoreManager::OnUserJoinedChannel(const std::string& channelId, const QBCallParticipant& participant) {
  const std::string playerId = participant.PlayerId();
  if (playerId.empty() || !IsCurrentCallChannel(channelId)) return;
  // Copied because the steps below may clear or replace _currentCall; that is also why it is
  // tested again after AddToJoinedList.
  const std::string groupId = _currentCall->GroupId();
  const bool isMe = playerId == MyId();
  RemoveFromRetryList(playerId);
  AddToJoinedList(playerId, groupId, false);
  if (!_currentCall) return;
  const bool admin = _currentCall->IsSelfAdmin();
  if (isMe && admin) {
    SetCallStatus(groupId, QBAudioCallStatus::Waiting, true, {});
    StartDisconnectTimer();
  } else if (isMe) {
    SetCallStatus(groupId, QBAudioCallStatus::InProgress, false, {});
  } else if (admin) {
    StopDisconnectTimer();
    SetCallStatus(groupId, QBAudioCallStatus::InProgress, true, {});
  }
  if (_currentCall && _currentCall->IsSelfAdmin()) {
    // Sent after the status change, so the backend gets the record as it stands once this arrival
    // is counted.
    UpdateCall(groupId, _currentCall->CallCustomData().value_or(""));
    if (std::optional<QBAudioCallRowViewModel::Users> joined = _currentCall->JoinedUsers())
      SetMaxPeopleInCall(false, static_cast<int32_t>(joined->size()));
  }
  if (isMe) PublishAudioCallJoinEvent(playerId);
}

void CallCoreManager::AddToJoinedList(const std::string& playerId, const std::string& groupId, bool shouldSave,
                                      Done callback) {
  if (!_currentCall || _currentCall->GroupId() != groupId) return;
  UserPtr user = _currentCall->GetUserDetails(playerId);
  // False means the list did not change, so there is nothing to save and the callback hears true.
  // Requests to the others go out only when my own entry is new, so a repeated report does not
  // send them again.
  if (_currentCall->AddToJoinedList(playerId)) {
    SaveRecordOrAnswerTrue(shouldSave, callback);
    if (playerId == MyId() && _currentCall->IsSelfAdmin()) SendAudioCallRequestToOthers(std::nullopt, true);
  } else if (callback) {
    callback(true);
  }
  OnUserJoinedCall.raise(groupId, playerId, user);
}

// Adds a batch but saves once, after the loop, instead of once per player.
void CallCoreManager::AddToJoinedList(const std::vector<std::string>& playerIds, const std::string& groupId,
                                      bool shouldSave, Done callback) {
  if (!_currentCall || _currentCall->GroupId() != groupId) return;
  for (const std::string& playerId : playerIds) {
    UserPtr user = _currentCall->GetUserDetails(playerId);
    if (!_currentCall->AddToJoinedList(playerId)) {
      if (callback) callback(true);
    } else if (playerId == MyId() && _currentCall->IsSelfAdmin()) {
      SendAudioCallRequestToOthers(std::nullopt, true);
    }
    OnUserJoinedCall.raise(groupId, playerId, user);
    // An event handler may have ended or switched the call; the remaining ids belong to the old
    // one and must not be added to its successor.
    if (!_currentCall || _currentCall->GroupId() != groupId) return;
  }
  SaveRecordOrAnswerTrue(shouldSave, std::move(callback));
}

void CallCoreManager::SaveCallDetails(const std::string& groupId, const RowPtr& rowViewModel) {
  // Only the admin writes the record to the chat. The row is captured by reference, which holds
  // because write runs only within this function.
  auto write = [this, &rowViewModel] {
    if (_currentCall && _currentCall->IsSelfAdmin())
      SaveCustomData(_currentCall->GetChatGroup(), rowViewModel->CallCustomData().value_or(""), [](bool) {});
  };
  // For the same group the write goes first, judged by the row being replaced, and the new row is
  // then swapped in without SetCall. For another group SetCall goes first, so the admin test and
  // the chat are those of the new call.
  if (_currentCall && _currentCall->GroupId() == groupId) {
    write();
    _currentCall = rowViewModel;
  } else {
    SetCall(rowViewModel);
    write();
  }
}

}  // namespace quenbrook

// Ringing by push: the call request and call end signals the admin sends, the one pending
// incoming call the receiver keeps for 60 seconds of real time, and the retry list of the
// people rung, offered to be rung again after 15 seconds of game time.
//
// A push is a hint, never a proof: the call it names is loaded from the chat group fetched
// fresh, and only a group that lists me is taken.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/profile/PlayerProfile.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "platform/chat/QBChatManager.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "platform/facade/QBSDKManager.h"

namespace quenbrook {

namespace {

// Carries a ring from the admin's push to the receiver's current call. CallSignalData writes the
// fields that HandleAudioCallRequest and HandleIncomingCall read back through these helpers, where
// a missing key reads as an empty text. The first of the two only records the pending ring and
// starts its time-out; the second fetches the group and makes it _currentCall. On the sending
// side, each request puts its receivers on the retry list and restarts one timer shared by them
// all, and an end push clears both.
std::string Value(const QBAudioCallManager::CallData& data, const std::string& key) {
  auto it = data.find(key);
  return it == data.end() ? std::string() : it->second;
}

// "ctp": absent -1, a decimal number as it reads, anything else 0.
int32_t CallTypeOf(const QBAudioCallManager::CallData& data) {
  auto it = data.find("ctp");
  if (it == data.end()) return -1;
  int32_t value = 0;
  const std::string& text = it->second;
  // The whole text must be a number: "1" gives 1, while "1x", an empty text and a value too large
  // for 32 bits give 0. "-1" reads as -1, just like an absent key.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// "True", "true", "TRUE": a boolean text without regard to case; anything else false.
bool IsTrue(const std::string& text) {
  std::string lower = text;
  // The unsigned char matters: tolower is undefined for the negative values a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true";
}

// The caller as the group I hold names them; a push's own name, which anyone can write, only
// when the group is not here yet, and then as plain text.
std::string CallerName(const QBAudioCallManager::CallData& data) {
  const std::string creator = Value(data, "creatorid");
  // An empty creator id or one the group does not list falls through to the name in the push.
  if (std::shared_ptr<QBChatConversation> group = QBChatManager::Instance().GetChatConversation(Value(data, "item")))
    if (QBAudioCallManager::UserPtr member = creator.empty() ? nullptr : group->Member(creator))
      return engine::ui::EscapeMarkup(member->displayName());
  return engine::ui::EscapeMarkup(Value(data, "creatorName"));
}

constexpr const char* kRequestTemplate = "GENERIC-AUDIO-MSG";
constexpr const char* kEndTemplate = "GENERIC-SILENT-MSG";
constexpr const char* kRequestSound = "ring_notif_sound2";

}  // namespace

// Needs a current call, which is used here without a test; both senders return early when there is
// none.
CallCoreManager::SignalData CallCoreManager::CallSignalData(bool isEnd, bool withCreator) const {
  const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails();
  SignalData data{{"view", "audio"}, {"tp", "audio"}, {"item", _currentCall->GroupId()}};
  data.emplace_back("ctp", std::to_string(record ? record->CallType : 0));
  // Seen from the receiver, the friend in a friend call is me, so my own id is sent.
  if (record && record->CallType == static_cast<int32_t>(CallLogType::Friend)) data.emplace_back("frndid", MyId());
  // Without these fields is_end is absent too, and the receiver reads that as false: such a signal
  // counts as a request.
  if (withCreator) {
    data.emplace_back("creatorid", MyId());
    data.emplace_back("creatorName", PlayerProfile::PlayerName().value_or(""));
    data.emplace_back("creatorurl", PlayerProfile::AvatarUrl());
    data.emplace_back("is_end", isEnd ? "True" : "False");
  }
  return data;
}

void CallCoreManager::HandleAudioCallRequest(const std::shared_ptr<const CallData>& deeplinkData) {
  if (!deeplinkData) return;
  const CallData& data = *deeplinkData;
  const int32_t callType = CallTypeOf(data);
  const std::string groupId = Value(data, "item");
  const bool isEnd = IsTrue(Value(data, "is_end"));
  // A push without "ctp" reads as -1 and is dropped here; an unreadable one reads as 0 and passes.
  if (callType < 0 || groupId.empty()) return;
  // One ring at a time: while one is pending, pushes from other groups are ignored. The same group
  // must pass, or its end signal would never clear the ring.
  if (!_incomingCallGroupId.empty() && _incomingCallGroupId != groupId) return;
  const std::string notice = isEnd ? "" : CallerName(data) + " is inviting you to a call";
  if (!_currentCall || (_currentCall->CanStartAudioCall() && !_currentCall->HasJoinedOngoingCall())) {
    if (!isEnd) {
      vintor::QBDebug::Log("calls: a call rings from group " + groupId);
      _incomingCallGroupId = groupId;
      _incomingCallData = deeplinkData;
    } else if (_incomingCallGroupId == groupId) {
      vintor::QBDebug::Log("calls: the call of group " + groupId + " ended before it was answered");
      ClearIncomingCallData();
    }
    // Raised for rings and end signals alike, told apart by isEnd; an end carries an empty notice.
    OnReceivedCall.raise(notice, groupId, isEnd, deeplinkData);
    if (!isEnd) {
      // Running out of time looks to listeners like an end signal: the same event with isEnd true.
      // A repeated ring from the same group starts the wait afresh.
      StartCancelIncomingCallTimer([this, notice, groupId, deeplinkData] {
        vintor::QBDebug::Log("calls: the call of group " + groupId + " was not answered in time");
        OnReceivedCall.raise(notice, groupId, true, deeplinkData);
        RejectCall(groupId);
        ClearIncomingCallData();
      });
      return;
    }
  }
  StopCancelIncomingCallTimer();
}

void CallCoreManager::StartCancelIncomingCallTimer(std::function<void()> callback) {
  // Only one time-out exists: the old job is killed and its callback replaced, so an earlier ring
  // cannot cut the new one short.
  if (m_cancelIncomingJob) m_cancelIncomingJob->Kill();
  _cancelCallback = std::move(callback);
  // Real time: the time-out runs out while the game is paused or slowed.
  m_cancelIncomingJob = AfterWait(engine::waitUnscaledSeconds(_numSecsToWaitBeforeDisconnection),
                                  [this, alive = alive_.Watch()] {
                                    // An empty callback means the wait was stopped in the
                                    // meantime.
                                    if (alive.Gone() || !_cancelCallback) return;
                                    // Moved into a local before it runs, because the callback
                                    // calls RejectCall, which stops this timer and empties
                                    // _cancelCallback. Run from the member, the function would be
                                    // destroyed during its own call.
                                    std::function<void()> run = std::move(_cancelCallback);
                                    _cancelCallback = nullptr;
                                    run();
                                  });
}

void CallCoreManager::StopCancelIncomingCallTimer() {
  _cancelCallback = nullptr;
  if (m_cancelIncomingJob) m_cancelIncomingJob->Kill();
}

void CallCoreManager::ClearIncomingCallData() {
  _incomingCallGroupId.clear();
  _incomingCallData = nullptr;
}

void CallCoreManager::HandleIncomingCall(const std::shared_ptr<const CallData>& deeplinkData) {
  if (!deeplinkData) return;
  const CallData& data = *deeplinkData;
  const int32_t callType = CallTypeOf(data);
  const std::string groupId = Value(data, "item");
  const std::string creatorId = Value(data, "creatorid");
  QBAudioCallInitStatus initStatus = QBAudioCallInitStatus::IncomingCall_InApp;
  // Only a push that carries "isforeground" with something other than true counts as opened from
  // outside; without the key the in-app status stays.
  if (data.contains("isforeground") && !IsTrue(Value(data, "isforeground")))
    initStatus = QBAudioCallInitStatus::IncomingCall_Push;
  if (_currentCall && (!_currentCall->CanStartAudioCall() || _currentCall->HasJoinedOngoingCall())) return;
  OnCallInitStarted.raise(true, groupId, SUCCESS, initStatus);
  QBChatManager::Instance().GetGroupChat(
      groupId,
      [this, alive = alive_.Watch(), callType, groupId, creatorId](bool ok, std::shared_ptr<QBChatConversation> group) {
        if (alive.Gone()) return;
        // The push only names the call; the fetched group must list me, or the call is not mine.
        const std::optional<std::vector<std::string>> members = group ? group->UserIds() : std::nullopt;
        if (!ok || !group || !members || std::find(members->begin(), members->end(), MyId()) == members->end())
          return OnCallInitFailed.raise(OTHER_REASON_CODE, groupId);
        RowPtr row;
        if (callType == static_cast<int32_t>(CallLogType::Friend)) {
          // A friend call needs its caller among my friends. If creatorid matches none of them,
          // row stays null and the call fails below.
          for (const UserPtr& each : CallableFriends())
            if (each->playerId() == creatorId) row = GetRowViewModelForFriend(each);
          // The row was built from the cached private chat, so the group just fetched is put in
          // its place.
          if (row) row->SetChatGroup(group);
        } else {
          row = GetRowViewModelForChatGroup(group);
        }
        if (!row || !row->GetCallLogDetails()) return OnCallInitFailed.raise(OTHER_REASON_CODE, groupId);
        // The status is set on the row before it becomes current, and the event comes last, so
        // listeners find the call already in place.
        row->SetCallStatus(QBAudioCallStatus::IncomingCall);
        SetCall(row);
        OnCallStateChanged.raise(groupId, QBAudioCallStatus::IncomingCall);
      },
      true);
}

// The pending ring and its timer are cleared even when no current call matches, because an
// unanswered ring has no current call yet.
void CallCoreManager::RejectCall(const std::string& groupId) {
  if (_currentCall && _currentCall->GroupId() == groupId) {
    OnCallStateChanged.raise(groupId, QBAudioCallStatus::None);
    // groupId may refer to a string inside the call being dropped, as when OnDisconnected passes
    // it, so it must not be read after this.
    SetCall(nullptr);
  }
  ClearIncomingCallData();
  StopCancelIncomingCallTimer();
}

void CallCoreManager::OnDisconnected() {
  if (_currentCall) RejectCall(_currentCall->GroupId());
}

void CallCoreManager::SendAudioCallRequestToOthers(const std::optional<std::vector<std::string>>& userIdToCall,
                                                   bool isAdmin) {
  if (!_currentCall) return;
  const std::optional<QBAudioCallRowViewModel::Users> invited = _currentCall->InvitedUsers();
  // Applies to a given list of receivers as well: with nobody invited, nobody is rung.
  if (!invited || invited->empty()) return;
  std::vector<std::string> receivers;
  // A given list is used as it stands. Otherwise everyone invited is rung, except me and those who
  // have already joined.
  if (userIdToCall) {
    receivers = *userIdToCall;
  } else {
    const std::string me = MyId();
    for (const UserPtr& user : *invited)
      if (user && user->playerId() != me && !_currentCall->IsInJoinedList(user->playerId()))
        receivers.push_back(user->playerId());
  }
  if (receivers.empty()) return;
  const std::string name = PlayerProfile::PlayerName().value_or("");
  core::QBSDKManager::Instance().SendFCMPushNotification(
      kRequestTemplate, kRequestSound, "Incoming Call", name + " is calling you", receivers,
      vintor::Util::SHA1Encode(_currentCall->GroupId()), CallSignalData(false, isAdmin), {});
  // The list is filled before the timer starts, so the new receivers are part of the wait from the
  // beginning.
  AddPlayersToRetryList(receivers);
  StartRetryCallTimer();
}

void CallCoreManager::SendAudioCallEndPushToOthers(Then sent) {
  // With nobody to tell, sent runs at once. ClearJoinedList depends on this, since it reports the
  // end to the backend from there.
  auto answered = [&sent] {
    if (sent) sent();
  };
  if (!_currentCall) return answered();
  const std::optional<QBAudioCallRowViewModel::Users> invited = _currentCall->InvitedUsers();
  if (!invited || invited->empty()) return answered();
  std::vector<std::string> receivers;
  const std::string me = MyId();
  // Unlike a request, the end goes to joined members too: whoever is in the call must hear it as
  // well.
  for (const UserPtr& user : *invited)
    if (user && user->playerId() != me) receivers.push_back(user->playerId());
  if (receivers.empty()) return answered();
  const std::string name = PlayerProfile::PlayerName().value_or("");
  core::QBSDKManager::Instance().SendFCMPushNotification(
      kEndTemplate, "", "Missed Call", name + " tried calling you", receivers,
      vintor::Util::SHA1Encode(_currentCall->GroupId()), CallSignalData(true, true),
      [sent = std::move(sent)](const QBAPIResponse<bool>&) {
        // The push's result is ignored, so a failed push does not hold up what waits for it.
        if (sent) sent();
      });
  StopRetryCallTimer();
}

void CallCoreManager::SendCallRequestToUser(const std::string& userId) {
  // Rings one person again, but restarts the shared timer, so the others on the list wait anew
  // with them.
  SendAudioCallRequestToOthers(std::vector<std::string>{userId}, true);
  LogButtonTap("qb_audio_call_retry_tapped");
}

void CallCoreManager::AddUsersToCallGroup(const std::vector<UserPtr>& users,
                                          const std::shared_ptr<QBChatConversation>& chatgroup,
                                          UsersAdded onUsersAddedToGroup) {
  QBChatManager::Instance().AddUsersToGroupChat(
      users, chatgroup,
      [this, alive = alive_.Watch(), users, done = std::move(onUsersAddedToGroup)](bool ok, const std::string& message) {
        if (alive.Gone()) return;
        if (!ok) {
          // The chat layer refused: the caller hears it rather than waiting for an answer.
          if (done) done(false, message);
          return;
        }
        std::vector<std::string> ids;
        for (const UserPtr& user : users)
          if (user) ids.push_back(user->playerId());
        SendAudioCallRequestToOthers(ids, IsAudioCallAdmin());
        if (done) done(true, message);
      });
}

bool CallCoreManager::IsRetryingForPlayer(const std::string& playerId) const {
  return std::find(retryList.begin(), retryList.end(), playerId) != retryList.end();
}

// While the wait runs, a listed player is ringing; once it is over, CanRetryRingPlayer holds
// instead. Someone not on the list is neither.
bool CallCoreManager::IsRingingPlayer(const std::string& playerId) const {
  return IsRetryingForPlayer(playerId) && ((m_retryJob && m_retryJob->IsRunning()) || !CanRetry);
}

bool CallCoreManager::CanRetryRingPlayer(const std::string& playerId) const {
  return IsRetryingForPlayer(playerId) && ((m_retryJob && !m_retryJob->IsRunning()) || CanRetry);
}

void CallCoreManager::AddPlayerToRetryList(const std::string& id) {
  // Each id is kept once, so ringing a person twice adds no second entry.
  if (!IsRetryingForPlayer(id)) retryList.push_back(id);
}

void CallCoreManager::AddPlayersToRetryList(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) AddPlayerToRetryList(id);
}

void CallCoreManager::RemoveFromRetryList(const std::string& id) {
  retryList.erase(std::remove(retryList.begin(), retryList.end(), id), retryList.end());
}

void CallCoreManager::StartRetryCallTimer() {
  CanRetry = false;
  // The earlier wait must go, or it would allow a retry too soon: with rings at 0 and 10 seconds,
  // the retry opens at 25, not 15.
  if (m_retryJob) m_retryJob->Kill();
  m_retryJob = AfterWait(engine::waitSeconds(_numSecsToWaitBeforeRetry), [this, alive = alive_.Watch()] {
    if (alive.Gone()) return;
    CanRetry = true;
    OnCallRetryStateChanged.raise(true, _currentCall ? std::optional<std::string>(_currentCall->GroupId()) : std::nullopt);
  });
}

// Forgets everyone rung and tells listeners that no retry is on offer, even if no timer was
// running.
void CallCoreManager::StopRetryCallTimer() {
  CanRetry = false;
  retryList.clear();
  if (m_retryJob) m_retryJob->Kill();
  OnCallRetryStateChanged.raise(false, _currentCall ? std::optional<std::string>(_currentCall->GroupId()) : std::nullopt);
}

}  // namespace quenbrook

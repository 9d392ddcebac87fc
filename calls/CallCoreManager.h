#pragma once
// The call manager that runs calls (the face: platform/calls/QBAudioCallManager.h): it owns the current
// call as a row (QBAudioCallRowViewModel.h), whose record holds the call's status, members and
// admin, keeps that record in step with the carrying chat group, and hears the chat's and the
// app's buses and the voice wrapper's events for the whole of its life.
//
// Rules it keeps:
// - Only the call's admin writes the record to the group: SetCallStatus for another group
//   changes nothing and answers nobody; a member's save is announced at once and answered
//   true; the admin's is announced, then answered, once the chat layer reports the write,
//   failed or not (a failed write is not tried again).
// - SetCall(none) always leaves the voice channel and raises OnCallExitDone, with or without
//   a current call; setting a row never joins a channel.
// - A voice event is the current call's when the call's group id ends with its channel name.
// - "aud_onboard", once stored true, is never set back.
//
// The chat is reached only through the chat manager's face (platform/chat/QBChatManager.h).
//
//   vintor::Replaceable<QBAudioCallManager>::Made made;   // or the app's, installed
//   CallCoreManager calls;  QBAudioCallManager::SetInstance(&calls);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/QBAPIResponse.h"
#include "backend/proto/Protos/audio.pb.h"
#include "platform/calls/QBAudioCallManager.h"
#include "calls/QBAudioCallRowViewModel.h"
#include "ui/calls/QBAudioSDKWrapper.h"
#include "engine/Handle.h"
#include "engine/WeakReceiver.h"
#include "framework/Json.h"

namespace vintor {
class Job;
}

namespace quenbrook {

class GameItem;
class QBAudioClientManager;

class CallCoreManager : public QBAudioCallManager {
 public:
  static constexpr const char* _audioOnboardKey = "aud_onboard";
  // Keys and type of the call activity events.
  static constexpr const char* playerKey = "player";
  static constexpr const char* idKey = "id";
  static constexpr const char* createdtimeKey = "createdtime";
  static constexpr const char* messageKey = "message";
  static constexpr const char* actionKey = "action";
  static constexpr const char* callIdKey = "callid";
  static constexpr const char* calllengthKey = "calllength";
  static constexpr const char* audioEventType = "audio-activity";

  // Hears the buses, and the voice wrapper when one is up.
  CallCoreManager();
  ~CallCoreManager() override;
  CallCoreManager(const CallCoreManager&) = delete;
  CallCoreManager& operator=(const CallCoreManager&) = delete;

  void SetUpVoiceChat() override;
  void SetupAudioSDK() override { QBAudioSDKWrapper::Init(); }
  bool CanUpdate() override { return shouldUpdate; }
  void Update(float deltaSeconds) override;

  bool IsAudioCallOnboardDone() override;
  void IsAudioCallOnboardDone(bool value) override;

  RowPtr GetCurrentCallItem() override { return _currentCall; }
  QBAudioCallStatus CurrentCallStatus() override;
  bool CanStartAudioCall() override;
  bool IsInAudioCall() override;
  bool IsInJoinedList() override;
  std::string CurrentCallGroupId() override;
  std::string CurrentCallTitle() override;
  bool IsAudioCallAdmin() override;
  bool Is1v1Call() override;
  bool IsAudioCallEnabled() override;
  bool IsSelfMicMuted() override;
  bool HasIncomingCall() override { return !_incomingCallGroupId.empty(); }
  std::shared_ptr<const CallData> GetIncomingCallData() override { return _incomingCallData; }

  void SetCall(RowPtr rowViewModel) override;
  void SetCallStatus(const std::string& groupId, QBAudioCallStatus callStatus, bool shouldSave,
                     SaveDone saveCallback) override;
  void SetCallEndInProgress(bool shouldSave) override;

  // The record text into the group's custom data; name, picture and type unchanged. Without a
  // group nothing is written and nobody is called back.
  void SaveCustomData(const std::shared_ptr<QBChatConversation>& chatgroup, const std::string& customData,
                      SaveDone callback);

  // The backend's Audio service; the process's one unless a test gives its own.
  void UseAudioClient(QBAudioClientManager* audio) { audio_ = audio; }

  // --- The call list (CallList.cpp) ---
  using Rows = std::vector<RowPtr>;
  using ListDone = std::function<void(const Rows&)>;
  using Done = std::function<void(bool)>;
  using Then = std::function<void()>;
  using StatusDone = std::function<void(const QBAPIResponse<std::optional<api::CallStatusReply>>&)>;
  // Every friend, then every visible non-private group, sorted: online first, groups before
  // friends, the latest ended call first, then by title; ties keep that build order.
  void GetAudioCallList(ListDone callback = {});
  void GetFriendAndGroupList(const ListDone& callback);
  RowPtr GetRowViewModelForFriend(const UserPtr& friendUser);
  RowPtr GetRowViewModelForChatGroup(const std::shared_ptr<QBChatConversation>& grp);
  // The people the call list counts as friends: the friend cache's platform friends.
  std::vector<UserPtr> CallableFriends();

  // --- Starting and joining (CallStart.cpp) ---
  // Callbacks answer whether the start or join went through; a refusal by the guards (a call
  // already joined, a row without an id) answers nobody.
  void StartCall(const std::shared_ptr<QBChatConversation>& chatGroup, const UserPtr& friendUser, Done callback);
  void StartCall(const std::optional<Rows>& rows, Done callback);
  void StartExistingGroupCall(const RowPtr& row, Done callback);
  void StartCustomGroupCall(const Rows& rows, Done callback);
  void Start1v1AudioCall(const RowPtr& row, const std::shared_ptr<QBAudioCallDetails>& callDetails, Done callback);
  void CheckAndStartCall(const RowPtr& row, const std::shared_ptr<QBAudioCallDetails>& callDetails, bool isCreator,
                         Done callback);
  void JoinCall(const RowPtr& row, Done callback);
  void JoinAudioCall(const RowPtr& row, Done callback, QBAudioCallInitStatus initStatus);
  void JoinAudioChannel(const std::string& grpId, Done callback = {});
  // By ids, without asking the backend; nothing calls it.
  void JoinCall(CallLogType type, const std::string& groupId, const std::string& friendId, const std::string& creatorId,
                const std::string& creatorName, const std::string& creatorUrl);
  void AddToJoinedList(const std::string& playerId, const std::string& groupId, bool shouldSave, Done callback = {});
  // Each id as the form above, true for each one there already; then one write (or true).
  // Nothing calls it.
  void AddToJoinedList(const std::vector<std::string>& playerIds, const std::string& groupId, bool shouldSave,
                       Done callback = {});
  // "Me, Ann", "Me, Ann + 1 other", "Me, Ann + 2 others": my name, the first other's, and
  // how many more there are.
  static std::string CustomCallName(const std::vector<UserPtr>& people, const std::string& myId);
  // A call with more people than this, me included, is refused.
  static constexpr size_t kMaxPeopleInCall = 100;
  // The cover a group made for a call gets (a setting of the app).
  std::string DefaultGroupCoverUrl;

  // --- Incoming calls and ringing (CallRinging.cpp) ---
  using PushData = QBAudioCallManager::CallData;
  void HandleAudioCallRequest(const std::shared_ptr<const CallData>& deeplinkData) override;
  void LoadIncomingCall() { HandleIncomingCall(_incomingCallData); }
  void HandleIncomingCall(const std::shared_ptr<const CallData>& deeplinkData);
  void RejectCall(const std::string& groupId);
  void StartCancelIncomingCallTimer(std::function<void()> callback);
  void StopCancelIncomingCallTimer();
  void ClearIncomingCallData();
  void SendAudioCallRequestToOthers(const std::optional<std::vector<std::string>>& userIdToCall, bool isAdmin);
  void SendCallRequestToUser(const std::string& userId);
  using UsersAdded = std::function<void(bool, const std::string&)>;
  void AddUsersToCallGroup(const std::vector<UserPtr>& users, const std::shared_ptr<QBChatConversation>& chatgroup,
                           UsersAdded onUsersAddedToGroup);
  // `sent` once the push is answered, or at once when there is nobody to tell.
  void SendAudioCallEndPushToOthers(Then sent = {});
  bool IsRingingPlayer(const std::string& playerId) const;
  bool CanRetryRingPlayer(const std::string& playerId) const;
  bool IsRetryingForPlayer(const std::string& playerId) const;
  void AddPlayerToRetryList(const std::string& id);
  void AddPlayersToRetryList(const std::vector<std::string>& ids);
  void RemoveFromRetryList(const std::string& id);
  void ClearRetryList() { retryList.clear(); }
  const std::vector<std::string>& RetryList() const { return retryList; }
  bool RetryOffered() const { return CanRetry; }
  void StartRetryCallTimer();
  void StopRetryCallTimer();
  // The data map of a call signal, as every client writes and reads it.
  // The push layer's deep-link pairs (QBSDKManager::DeeplinkData).
  using SignalData = std::vector<std::pair<std::string, std::optional<std::string>>>;
  SignalData CallSignalData(bool isEnd, bool withCreator) const;

  // --- Status (CallStatus.cpp) ---
  void GetCallStatus(const std::string& groupId, StatusDone callback = {});
  void StartCallStatusCheck(bool resetDuration);
  void StopCallStatusCheck();
  void StartDisconnectTimer();
  void StopDisconnectTimer();
  void UpdateCall(const std::string& callId, const std::string& dataAsJson, Done callback = {});
  // The backend's word on the current call and on the pending one, asked again.
  void RefreshCall() override;

  // --- Ending, leaving and hand-over (CallEnd.cpp) ---
  // My part of the current call ends, or, as its admin, the call ends for everyone: asked to,
  // in a one-to-one call, or alone in it by the End button where "allow_end_on_leave" is on.
  void EndCall(const std::string& groupId, Then callback, bool endForAll, bool isViaEndButton);
  void LeaveCall(const std::string& groupId, Then callback, bool isViaLeaveButton);
  void CheckAndDisconnectCall() override;
  void LeaveAudioChannel(const std::string& groupId, Then callback, bool endForAll);
  void RemoveFromJoinedList(const std::string& playerId, const std::string& groupId, bool shouldSave, Done callback = {});
  // As admin, also the end signal to everyone invited and then the call's end at the backend.
  void ClearJoinedList(const std::string& groupId, bool shouldSave, Done callback = {});
  using ClaimDone = std::function<void(const QBAPIResponse<bool>&)>;
  void ClaimAdmin(ClaimDone callback);
  // Deletes a group made for the call and never kept; nothing (nobody answered) otherwise.
  void CheckAndRemoveCustomGroup(std::function<void(bool)> callback);
  bool IsClaimingAdmin() const { return _isClaimingAdmin; }

  // --- Call analytics and activity events (CallAnalytics.cpp) ---
  void SetCreationSourceType(int32_t numIndividuals, int32_t numGroups);
  void SetMaxPeopleInCall(bool shouldClear, int32_t value);
  vintor::JsonObjectPtr GetAnalyticsParametersForCallStart() const;
  void CheckAndLogCallTimer();
  void LogAudioCallEnded();
  void LogFirstGameStarted(const std::string& game);
  void LogGamePlayed(const std::string& game);
  static void LogButtonTap(const std::string& btnTapEvent, vintor::JsonObjectPtr parameters = nullptr);
  void PublishAudioCallStartEvent();
  void PublishAudioCallJoinEvent(const std::string& playerId);
  void PublishAudioCallEndEvent();
  const std::string& CreationType() const { return CallCreationType; }

  // --- Group sync and call messages (CallSync.cpp) ---
  // A member's copy of the record the admin wrote to the group. A record that names another
  // admin is taken only once the backend names the same one; else mine stays.
  void UpdateCallCustomDataForNonAdmin(const std::string& channelUrl, const std::string& customData);
  void CheckAndShowAddedToGroupNotification(const std::shared_ptr<QBChatConversation>& chatgroup);
  // The call's group is kept after the call, renamed when the name is new.
  void SetCurrentCallGroupName(const std::string& groupName, SaveDone callback);
  // "Call started", "Missed call from Me", "Call ended 1h 2m 5s ", or empty.
  static std::string GetAudioCallMessage(QBAudioCallStatus callStatus, bool isMissed, int64_t startTimeStamp,
                                         int64_t endTimeStamp);
  // The admin's edits of the current record's invited list: nothing (nobody answered) for
  // another group or a member; a changed list is written when asked, else true.
  void AddToInvitedList(const std::string& playerId, const std::string& groupId, bool shouldSave, Done callback = {});
  void RemoveFromInvitedList(const std::string& playerId, const std::string& groupId, bool shouldSave,
                             Done callback = {});
  // Call messages: chat status messages of type "audio" with the text above; the chat
  // layer's answer is passed on as it is.
  using MessageDone = std::function<void(bool, std::shared_ptr<QBChatMessage>)>;
  void SendAudioCallMessage(QBAudioCallStatus callStatus, bool isMissedCall, int64_t startTimeStamp,
                            int64_t endTimeStamp, const std::string& customData,
                            const std::shared_ptr<QBChatConversation>& conversation, MessageDone callback = {});
  void UpdateAudioCallMessage(const std::shared_ptr<QBChatMessage>& chatMessage, QBAudioCallStatus callStatus,
                              bool isMissedCall, int64_t startTimeStamp, int64_t endTimeStamp,
                              const std::string& customData, const std::shared_ptr<QBChatConversation>& conversation,
                              MessageDone callback = {});
  // The start and end by call message; nothing calls them. A refused start answers nobody.
  void StartGroupAudioCall(const RowPtr& row, Done callback);
  void EndAudioCall(Then callback);

  // --- Group sync ---
  // The row becomes current (without SetCall's leave when it is the current call's group) and,
  // as its admin, its record is written to the current call's group.
  void SaveCallDetails(const std::string& groupId, const RowPtr& rowViewModel);

  bool AddedAudioSDKListeners() const { return _addedAudioSDKListeners; }
  void AddListenersForAudioSDK();
  void RemoveListenersForAudioSDK();

 protected:
  // --- The buses' handlers; the call list, start, ring, end and sync fill them ---
  virtual void OnGroupInfoUpdated(std::shared_ptr<QBChatConversation> conversation);
  virtual void OnOnlineStateUpdated(const std::string& /*friendId*/, core::models::OnlineStatus /*status*/,
                                    int64_t /*lastSignIn*/) {}
  virtual void OnNewConversation(bool status, std::shared_ptr<QBChatConversation> conversation);
  virtual void OnConversationDeleted(const std::string& convId);
  virtual void OnUserAddedToGroup(const std::string& groupId, const std::string& playerId);
  virtual void OnUserRemovedFromGroup(const std::string& groupId, const std::string& playerId);
  virtual void OnDisconnected();
  virtual void OnGameLoaded(std::shared_ptr<GameItem> item);
  virtual void OnGameUnLoaded(std::shared_ptr<GameItem> item);
  virtual void OnRoundStarted(const std::string& productName, const std::string& gameCode, int32_t roundNum);
  virtual void OnRoundEnded(const std::string& /*productName*/, const std::string& /*gameCode*/, int32_t /*roundNum*/) {}

  // --- The voice wrapper's handlers ---
  virtual void OnUserJoinedChannel(const std::string& channelId, const QBCallParticipant& participant);
  virtual void OnUserLeftChannel(const std::string& channelId, const QBCallParticipant& participant);
  void OnSpeechDetected(const std::string& channelId, const QBCallParticipant& participant, float energy);
  void OnChannelError(const std::string& channelName, int32_t error, const std::string& message);

  // Whether a voice channel's event belongs to the current call.
  bool IsCurrentCallChannel(const std::string& channelId) const;

  // The fields later operations share, as the call's life needs them.
  RowPtr _currentCall;
  std::string CallCreationType;
  int32_t NumIndividualsInCall = 0, NumGroupsInCall = 0, TotalPeopleAddedInCall = 0, MaxPeopleInCall = 0;
  std::string CurrentGameCode;
  std::string mCurrentAudioCallGroupId;
  bool IsStartingCall = false;
  bool _isClaimingAdmin = false;
  std::string _incomingCallGroupId;
  std::shared_ptr<const CallData> _incomingCallData;
  std::shared_ptr<vintor::Job> m_cancelIncomingJob;
  std::function<void()> _cancelCallback;
  float _numSecsToWaitBeforeDisconnection = 60;
  std::shared_ptr<vintor::Job> m_disconnectJob;
  bool shouldAutoEndCall = false;
  std::vector<std::string> retryList;
  float _numSecsToWaitBeforeRetry = 15;
  std::shared_ptr<vintor::Job> m_retryJob;
  bool CanRetry = false;
  std::shared_ptr<QBChatMessage> _currentAudioCallMessage;
  float updateCallTimer = 0;
  float updateCallRepeatSeconds = 600;
  float updateCallRepeatSecondsIfNoConnection = 60;
  bool shouldUpdate = false;
  float totalCallDuration = 0;
  float First10Mins = 600, First30Mins = 1800, First20Mins = 1200;

 private:
  void AddListenersForAudioList();
  void RemoveListenersForAudioList();

  QBAudioClientManager& Audio();
  void OnLocalUserLeftChannel(Then callback, bool endForAll);
  void OnClaimAnswered(const QBAPIResponse<bool>& reply);
  // The people of the call: those joined, at least 1.
  int32_t PeopleInCall();
  vintor::JsonObjectPtr CallParameters();
  void PublishActivity(const std::string& playerId, int32_t action, bool withLength);
  void EditInvitedList(bool (QBAudioCallDetails::*edit)(const std::string&), const std::string& playerId,
                       const std::string& groupId, bool shouldSave, Done callback);
  // The current record written, its result answered; or, not asked to write, true.
  void SaveRecordOrAnswerTrue(bool save, Done callback);
  void ApplyGroupRecord(const std::string& customData, const QBAudioCallDetails& parsed);
  // The start's failure path: the caller hears false, the screens the reason, the row goes.
  void FailStart(const std::string& groupId, const Done& callback);

  QBAudioClientManager* audio_ = nullptr;
  bool _addedAudioSDKListeners = false;
  std::vector<std::function<void()>> busRemovals_;
  engine::Handle<QBAudioSDKWrapper> wrapper_;  // the one the voice handlers are on
  std::vector<std::function<void(QBAudioSDKWrapper&)>> voiceRemovals_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook

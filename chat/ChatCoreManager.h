#pragma once
// The chat manager with its state: the conversation cache and its merge rules, the lookups
// and lists over it, the players whose presence is tracked, the local player's chat user,
// the status lines and the connection as the hosted chat client and the internet report it.
// Without a client (until one is given) nothing connects, and every operation that needs a
// service answers as the face does.
//
// Routing: the hosted chat client for what it serves while connected; the backend proxy
// (chat/QBChatProxy) always for deleting, joining and making groups public, for message
// updates while the client is not connected, and for listing and group updates then when
// the remote setting "use_proxy" allows. SetUp starts the client on the chat's listener,
// makes the two online-status pollers (chat/QBOnlineStatusService) and adds the manager's
// handlers to the client's events, which become the bus's (QBEventManager). Every completion
// answers its caller once.
//
// The background: 30 s away, measured on the real clock, leaves voice, the lobby and the chat
// connection; on the return the steps that were due run first, then the return's connect.
// A "kick" is obeyed only from the group's creator.
//
// The cache merges by kind: a new conversation is added (OnNewConversation); a fresher one of
// the same service is copied into the held one; a hosted-chat one replaces a held backend
// channel; a backend channel never replaces a hosted-chat one. The list form merges the same
// way without announcing either.
//
//   quenbrook::ChatCoreManager chat;  QBChatManager::SetInstance(&chat);   // the app's wiring
//
// Main thread only; the cache's lock guards its list against a client's delivery.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "chat/IQBChatService.h"
#include "platform/chat/QBChatManager.h"
#include "chat/QBChatProxy.h"
#include "chat/QBOnlineStatusService.h"
#include "framework/Job.h"

namespace quenbrook {

class ChatCoreManager : public QBChatManager {
 public:
  static constexpr double kBackgroundDisconnectSeconds = 30.0;

  // The client, when given, is the manager's one hosted chat client; the proxy's wrapper,
  // when given, its way to the backend (else the app's shared channel).
  explicit ChatCoreManager(std::unique_ptr<IQBChatService> client = nullptr,
                           std::unique_ptr<IQBProxyService> proxyService = nullptr);
  ~ChatCoreManager() override;

  void SetUp() override;
  bool IsConnected() override;
  UserPtr MyUser() override { return myUser_; }
  // The chat user of the local player, as the client's connect gives it.
  void MyUser(UserPtr user) { myUser_ = std::move(user); }
  bool HasConversationsToLoad() override { return client_ && client_->HasConversationsToLoad(); }
  bool IsLoadingConversation() override { return client_ && client_->IsLoadingConversation(); }

  bool CacheChatGroup(bool shouldClear, ConversationPtr conversation) override;
  void CacheChatGroupList(bool shouldClear, std::shared_ptr<ConversationList> conversations) override;
  ConversationPtr GetChatConversation(const std::string& convId) override;
  ConversationPtr GetPrivateChat(const std::string& receiverId) override;
  void RemoveConversation(const std::string& convId) override;
  ConversationList Conversations() override;
  ConversationList VisibleConversations() override;
  std::shared_ptr<ConversationList> Non1v1AudioChatGroups() override;
  std::shared_ptr<ConversationList> VisibleChatGroupsToShare() override;
  int GetUnreadMessageCount() override;

  void AddPlayerIdToTrack(const std::string& playerId) override;
  std::vector<std::string> GetUserIdsToTrack() override { return trackedIds_; }

  std::string GetStatusMessage(const std::string& statusType, const UserPtr& sender, const std::string& receiverName,
                               const ConversationPtr& conversation) override;

  void CreatePrivateChat(const std::string& receiverName, const std::string& receiverId, const std::string& customData,
                         ChatDone callback, bool isAutoAdd) override;
  void CreateGroupChatWithCustomUrl(const std::string& customUrl, const std::string& groupName, const std::string& desc,
                                    const std::string& coverImage, const std::vector<std::string>& userIds,
                                    const std::string& customData, const std::string& customType,
                                    const std::string& creator, const MetaData& metaData,
                                    vintor::JsonObjectPtr channelParams, ChatDone callback) override;
  void GetGroupChat(const std::string& groupId, ChatDone callback, bool forceRefresh) override;
  void AddUsersToGroupChat(const std::vector<UserPtr>& users, ConversationPtr conversation, TextDone callback) override;
  void RemoveUserFromGroupChat(ConversationPtr group, const std::string& playerId, const std::string& playerName,
                               Done callback) override;
  void LeaveGroupChat(ConversationPtr group, Done callback) override;
  void DeleteChat(const std::string& convName, const std::string& channelUrl, TextDone callback) override;
  void JoinChatGroup(ConversationPtr conversation, GroupDone callback) override;
  void MakeChatGroupPublic(ConversationPtr conversation, bool isPublic, GroupDone callback) override;
  void UpdateGroupChatInfo(ConversationPtr group, const std::string& title, const std::string& coverUrl,
                           const std::string& data, const std::string& customType, Done callback) override;
  void ReportGroup(ConversationPtr group, QBReportCategory category, const std::string& description,
                   Done callback) override;
  void ReportUser(ConversationPtr conversation, UserPtr offender, QBReportCategory category,
                  const std::string& description, Done callback) override;
  void LoadRecentConversations(bool shouldClearCachedGroups, ListDone callback) override;
  void LoadOlderConversation(ListDone callback) override;
  void ListChannels(ListDone callback) override;
  void SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                   ConversationPtr conversation, MessageDone callback) override;
  void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                     const std::string& newCustomType, ConversationPtr conversation, MessageDone callback) override;
  void SendGameInviteRequest(const std::string& gameId, int32_t duration, GameMode mode, int32_t minPlayers,
                             int32_t maxPlayers, ConversationPtr conversation, InviteDone callback) override;

  void UpdateUserInfo(const std::string& displayName, const std::string& pictureUrl, UserInfoDone callback) override;
  void Disconnect(TextDone callback, bool didDisconnectFromBG) override;
  void DisconnectLobby() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The client's answers and events, as the manager handles them.
  void OnChatClientStartup(bool status, const std::string& msg, UserPtr user);
  void OnReconnectFromBG(bool status, const std::string& msg, UserPtr user);
  void OnPrivateMessageReceived(bool status, const std::string& convId, MessagePtr message);
  void OnPlayerKicked(const std::string& convId, const MessagePtr& message);

  // Set by the manager's own disconnect, cleared by the next connect that skips a reload.
  bool IsDisconnected() const { return disconnected_; }
  IQBChatService* Client() { return client_.get(); }
  QBChatProxy& Proxy() { return proxy_; }
  // None before SetUp.
  QBOnlineStatusService* HostedPoller() { return hostedPoller_.get(); }
  QBOnlineStatusService* BackendPoller() { return backendPoller_.get(); }

 private:
  // Adds, copies or replaces as the kinds say; true only when it added. Announced: the
  // single form's events.
  bool Merge(const ConversationPtr& conversation, bool announce);
  // The held conversations that pass, newest first; none without a cache.
  std::shared_ptr<ConversationList> Listed(const std::function<bool(const QBChatConversation&)>& passes);
  void UpdateMaxGroupCount();
  void AddClientHandlers();
  // The completion of a new one-to-one chat or group: cached, and when new, empty, not a
  // lobby and made by the local player (`creator`), the status line and its analytics.
  void Created(bool ok, const ConversationPtr& conversation, bool isGroup, bool isAutoAdd, const std::string& creator);
  void StopBackgroundTimer();
  engine::Routine BackgroundTimer();
  // On quit and after the background delay the running call ends with the chat.
  void EndRunningCall();

  std::unique_ptr<IQBChatService> client_;
  QBChatProxy proxy_;
  std::unique_ptr<QBOnlineStatusService> hostedPoller_, backendPoller_;
  bool disconnected_ = false;
  // The real time the app went to the background, and the job that disconnects 30 s later
  // while frames still run; negative while in the foreground.
  double backgroundSince_ = -1;
  std::shared_ptr<vintor::Job> backgroundTimer_;
  // The push manager's event the manager follows, and its handler there.
  engine::Event<std::string>* pushTokenEvent_ = nullptr;
  uint64_t pushTokenId_ = 0;
  engine::WeakReceiver alive_;
  std::recursive_mutex cacheLock_;
  std::shared_ptr<ConversationList> cache_;
  std::vector<std::string> trackedIds_;
  UserPtr myUser_;
};

}  // namespace quenbrook

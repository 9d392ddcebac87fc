#pragma once
// The chat manager with its state: the conversation cache and its merge rules, the lookups
// and lists over it, the players whose presence is tracked, the local player's chat user,
// the status lines and the connection as the hosted chat client and the internet report it.
// Without a client (until one is given) nothing connects, and every operation that needs a
// service answers as the face does.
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
#include "chat/QBChatManager.h"

namespace quenbrook {

class ChatCoreManager : public QBChatManager {
 public:
  // The client, when given, is the manager's one hosted chat client.
  explicit ChatCoreManager(std::unique_ptr<IQBChatService> client = nullptr);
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
  void GetGroupChat(const std::string& groupId, ChatDone callback, bool forceRefresh) override;
  void SendGameInviteRequest(const std::string& gameId, int32_t duration, GameMode mode, int32_t minPlayers,
                             int32_t maxPlayers, ConversationPtr conversation, InviteDone callback) override;

 private:
  // Adds, copies or replaces as the kinds say; true only when it added. Announced: the
  // single form's events.
  bool Merge(const ConversationPtr& conversation, bool announce);
  // The held conversations that pass, newest first; none without a cache.
  std::shared_ptr<ConversationList> Listed(const std::function<bool(const QBChatConversation&)>& passes);
  void UpdateMaxGroupCount();

  std::unique_ptr<IQBChatService> client_;
  std::recursive_mutex cacheLock_;
  std::shared_ptr<ConversationList> cache_;
  std::vector<std::string> trackedIds_;
  UserPtr myUser_;
};

}  // namespace quenbrook

#pragma once
// The chat manager: the one way every screen and service reaches the chat. It holds the
// conversations of the chat services, creates, fetches, joins, leaves and reports them,
// sends and updates messages and builds the status lines. This face answers each operation
// as the chat does with neither its hosted chat client nor its backend proxy: nothing is
// held or connected, every operation that needs a service answers its failure once, at
// once, and the conversation loads raise OnChatConversationsFetched(false, none). The chat
// library installs the manager with the cache and its rules over it (chat/ChatCoreManager.h).
//
//   QBChatManager::Instance().GetGroupChat(id, [](bool ok, auto conversation) { ... }, false);
//   QBChatManager::Instance().SendTextMessage("hi", conversation, nullptr);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBChatConstants.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "base/texts/MessageTexts.h"
#include "base/catalogue/GameModes.h"
#include "framework/Json.h"
#include "framework/LocalStorage.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/events/QBEventManager.h"
#include "platform/status/QBNetworkStatusManager.h"

namespace quenbrook {

// The chat services' report categories; their numbers travel.
enum class QBReportCategory : int32_t { SUSPICIOUS = 0, HARASSING = 1, SPAM = 2, INAPPROPRIATE = 3 };

class QBChatManager : public vintor::Replaceable<QBChatManager> {
 public:
  using ConversationPtr = std::shared_ptr<QBChatConversation>;
  using ConversationList = std::vector<ConversationPtr>;
  using MessagePtr = std::shared_ptr<QBChatMessage>;
  using UserPtr = std::shared_ptr<core::models::QBUser>;
  using MetaData = std::optional<std::map<std::string, std::string>>;

  using Done = OnceCallback<void(bool ok)>;
  using TextDone = OnceCallback<void(bool ok, const std::string& text)>;
  using UserInfoDone = TextDone;
  using ChatDone = OnceCallback<void(bool ok, std::shared_ptr<QBChatConversation> conversation)>;
  using ListDone = OnceCallback<void(bool ok, std::shared_ptr<ConversationList> conversations)>;
  using MessageDone = OnceCallback<void(bool ok, std::shared_ptr<QBChatMessage> message)>;
  // (ok, error text, conversation id)
  using GroupDone = OnceCallback<void(bool ok, const std::string& error, const std::string& convId)>;
  using InviteDone = OnceCallback<void(bool ok, std::shared_ptr<QBChatMessage> invite)>;

  static constexpr const char* kPrivateNotPublic = "Cannot make a private chat public";

  virtual ~QBChatManager() = default;

  // Once only: the chat client, the online-status pollers, the lobbies and the chat events.
  virtual void SetUp() { isSetUp_ = true; }
  bool IsSetUp() const { return isSetUp_; }
  // The hosted chat client is there and connected, and the internet is reachable.
  virtual bool IsConnected() { return false; }
  // The local player's chat user, set when the chat connects; none before.
  virtual UserPtr MyUser() { return nullptr; }
  virtual bool HasConversationsToLoad() { return false; }
  virtual bool IsLoadingConversation() { return false; }
  // Where group icons are cached.
  static std::string GroupIconRootPath() { return QBChatConversation::GroupIconRootPath(); }

  // --- The conversation cache ---
  // True only when the conversation was not cached before.
  virtual bool CacheChatGroup(bool /*shouldClear*/, ConversationPtr /*conversation*/) { return false; }
  virtual void CacheChatGroupList(bool /*shouldClear*/, std::shared_ptr<ConversationList> /*conversations*/) {}
  // The held conversation with that id, or none.
  virtual ConversationPtr GetChatConversation(const std::string& /*convId*/) { return nullptr; }
  // The newest held one-to-one conversation whose members include the player, or none.
  virtual ConversationPtr GetPrivateChat(const std::string& /*receiverId*/) { return nullptr; }
  virtual void RemoveConversation(const std::string& /*convId*/) {}
  // Each newest first by the last message's time (the conversation's without one).
  virtual ConversationList Conversations() { return {}; }
  // The held conversations that are neither hidden nor audio groups.
  virtual ConversationList VisibleConversations() { return {}; }
  // None before anything is held.
  virtual std::shared_ptr<ConversationList> Non1v1AudioChatGroups() { return nullptr; }
  virtual std::shared_ptr<ConversationList> VisibleChatGroupsToShare() { return nullptr; }
  // Conversations with unread messages.
  virtual int GetUnreadMessageCount() { return 0; }

  // --- Presence ---
  // Adds the id to the players whose presence is polled, once.
  virtual void AddPlayerIdToTrack(const std::string& /*playerId*/) {}
  virtual std::vector<std::string> GetUserIdsToTrack() { return {}; }

  // The status line of that type, as the sender's device writes it.
  virtual std::string GetStatusMessage(const std::string& /*statusType*/, const UserPtr& /*sender*/,
                                       const std::string& /*receiverName*/, const ConversationPtr& /*conversation*/) {
    return {};
  }

  // --- Conversations through the services ---
  // The held one-to-one conversation with the player, else one created for it.
  virtual void CreatePrivateChat(const std::string& /*receiverName*/, const std::string& /*receiverId*/,
                                 const std::string& /*customData*/, ChatDone callback, bool /*isAutoAdd*/) {
    std::move(callback).Run(false, nullptr);
  }
  virtual void CreateGroupChat(const std::string& name, const std::string& description, const std::string& coverImage,
                               const std::vector<std::string>& userIds, const std::string& customData,
                               const std::string& creator, ChatDone callback) {
    CreatePublicGroupChat(name, description, coverImage, userIds, customData, creator, std::move(callback));
  }
  // A public, undiscoverable "visible" group.
  virtual void CreatePublicGroupChat(const std::string& groupName, const std::string& /*desc*/,
                                     const std::string& coverImage, const std::vector<std::string>& userIds,
                                     const std::string& customData, const std::string& creator, ChatDone callback) {
    CreateGroupChatWithCustomUrl("", groupName, "", coverImage, userIds, customData,
                                 QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE, creator, std::nullopt, PublicGroup(),
                                 std::move(callback));
  }
  virtual void CreatePublicGroupChatWithCustomUrl(const std::string& url, const std::string& groupName,
                                                  const std::string& desc, const std::string& coverImage,
                                                  const std::vector<std::string>& userIds, const std::string& customData,
                                                  const std::string& customType, const std::string& creator,
                                                  ChatDone callback) {
    CreateGroupChatWithCustomUrl(url, groupName, desc, coverImage, userIds, customData, customType, creator, std::nullopt,
                                 PublicGroup(), std::move(callback));
  }
  // A game invite's lobby: URL and name are the invite's id, its access code the group the
  // invite came from.
  virtual void CreateHiddenChat(const std::string& inviteId, const std::string& originGroupId,
                                const std::string& customData, const std::string& coverImage,
                                const std::vector<std::string>& userIds, const std::string& creator,
                                const MetaData& metaData, ChatDone callback) {
    vintor::JsonObjectPtr parameters = PublicGroup();
    parameters->set(QBChatConstants::QBChatGroupProperties::AccessCode, originGroupId);
    CreateGroupChatWithCustomUrl(inviteId, inviteId, "", coverImage, userIds, customData,
                                 QBChatConstants::QBChatGroupTypes::HIDDEN_TYPE, creator, metaData, parameters,
                                 std::move(callback));
  }
  virtual void CreateGroupChatWithCustomUrl(const std::string& /*customUrl*/, const std::string& /*groupName*/,
                                            const std::string& /*desc*/, const std::string& /*coverImage*/,
                                            const std::vector<std::string>& /*userIds*/, const std::string& /*customData*/,
                                            const std::string& /*customType*/, const std::string& /*creator*/,
                                            const MetaData& /*metaData*/, vintor::JsonObjectPtr /*channelParams*/,
                                            ChatDone callback) {
    std::move(callback).Run(false, nullptr);
  }
  // The held group at once unless a refresh is forced, else fetched from the chat service.
  virtual void GetGroupChat(const std::string& /*groupId*/, ChatDone callback, bool /*forceRefresh*/) {
    std::move(callback).Run(false, nullptr);
  }
  virtual void AddUsersToGroupChat(const std::vector<UserPtr>& /*users*/, ConversationPtr /*conversation*/,
                                   TextDone callback) {
    std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE());
  }
  virtual void RemoveUserFromGroupChat(ConversationPtr /*group*/, const std::string& /*playerId*/,
                                       const std::string& /*playerName*/, Done callback) {
    std::move(callback).Run(false);
  }
  virtual void LeaveGroupChat(ConversationPtr /*group*/, Done callback) { std::move(callback).Run(false); }
  // Through the backend: (ok, channel URL), or (false, the generic text).
  virtual void DeleteChat(const std::string& /*convName*/, const std::string& /*channelUrl*/, TextDone callback) {
    std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE());
  }
  virtual void JoinChatGroup(ConversationPtr conversation, GroupDone callback) {
    const bool offline = QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable;
    std::move(callback).Run(false, offline ? ErrorMessages::NO_INTERNET() : ErrorMessages::GENERIC_ERROR_MESSAGE(),
                            conversation ? conversation->Id() : std::string());
  }
  virtual void MakeChatGroupPublic(ConversationPtr conversation, bool /*isPublic*/, GroupDone callback) {
    const std::string id = conversation ? conversation->Id() : std::string();
    const bool oneToOne = conversation && conversation->IsPrivate();
    std::move(callback).Run(false, oneToOne ? kPrivateNotPublic : ErrorMessages::GENERIC_ERROR_MESSAGE(), id);
  }
  virtual void UpdateGroupChatInfo(ConversationPtr /*group*/, const std::string& /*title*/, const std::string& /*coverUrl*/,
                                   const std::string& /*data*/, const std::string& /*customType*/, Done callback) {
    std::move(callback).Run(false);
  }
  virtual void ReportGroup(ConversationPtr /*group*/, QBReportCategory /*category*/, const std::string& /*description*/,
                           Done callback) {
    std::move(callback).Run(false);
  }
  virtual void ReportUser(ConversationPtr /*conversation*/, UserPtr /*offender*/, QBReportCategory /*category*/,
                          const std::string& /*description*/, Done callback) {
    std::move(callback).Run(false);
  }
  // The newest page of the player's conversations; the older pages after it.
  virtual void LoadRecentConversations(bool /*shouldClearCachedGroups*/, ListDone callback) {
    NothingToLoad(std::move(callback));
  }
  virtual void LoadOlderConversation(ListDone callback) { NothingToLoad(std::move(callback)); }
  // The player's channels through the backend.
  virtual void ListChannels(ListDone callback) { std::move(callback).Run(false, nullptr); }

  // --- Messages ---
  virtual void SendMessage(const std::string& /*message*/, const std::string& /*customData*/,
                           const std::string& /*customType*/, ConversationPtr /*conversation*/, MessageDone callback) {
    std::move(callback).Run(false, nullptr);
  }
  void SendTextMessage(const std::string& text, ConversationPtr conversation, MessageDone callback) {
    SendMessage(text, "", "", std::move(conversation), std::move(callback));
  }
  void SendStatusMessage(const std::string& statusType, const std::string& receiverName, ConversationPtr conversation,
                         MessageDone callback) {
    const std::string text = GetStatusMessage(statusType, MyUser(), receiverName, conversation);
    SendMessage(text, "", statusType, std::move(conversation), std::move(callback));
  }
  virtual void UpdateMessage(MessagePtr message, const std::string& /*newMessage*/, const std::string& /*newCustomData*/,
                             const std::string& /*newCustomType*/, ConversationPtr /*conversation*/, MessageDone callback) {
    std::move(callback).Run(false, std::move(message));
  }
  // Handed to the lobbies unchanged (QBGameLobbyManager.SendGameInviteRequest).
  virtual void SendGameInviteRequest(const std::string& /*gameId*/, int32_t /*duration*/, GameMode /*mode*/,
                                     int32_t /*minPlayers*/, int32_t /*maxPlayers*/, ConversationPtr /*conversation*/,
                                     InviteDone callback) {
    std::move(callback).Run(false, nullptr);
  }

  // --- The connection ---
  // Sends both to the hosted chat service when connected and both are non-empty; the
  // callback (may be none) hears whether they were sent.
  virtual void UpdateUserInfo(const std::string& /*displayName*/, const std::string& /*pictureUrl*/,
                              UserInfoDone callback) {
    std::move(callback).Run(false, "");
  }
  virtual void Disconnect(TextDone callback, bool /*didDisconnectFromBG*/) { std::move(callback).Run(false, ""); }
  // After the app stayed in the background: leaves the lobby and the calls, then disconnects.
  virtual void DisconnectLobby() {}
  // The app's pause (true), resume (false) and quit, as the chat's listener hears them.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  static constexpr const char* kInviteFriendSessionsKey = "qb_invite_friend_sessions";
  static constexpr int kInviteFriendSessions = 3;
  // True for the first three sessions counted from the first time this is asked, when the
  // session count of then is stored.
  virtual bool CanShowInviteFriend() {
    std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::Instance();
    const std::int32_t sessions = AnalyticsParameterTracking::Instance().TotalSessions();
    if (!store->HasKey(kInviteFriendSessionsKey)) {
      store->SetInt(kInviteFriendSessionsKey, sessions);
      store->Save();
    }
    return sessions < kInviteFriendSessions + store->GetInt(kInviteFriendSessionsKey);
  }

 protected:
  // The creation parameters of a public group nobody finds by search.
  static vintor::JsonObjectPtr PublicGroup() {
    vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
    parameters->set(QBChatConstants::QBChatGroupProperties::IsPublic, true);
    parameters->set(QBChatConstants::QBChatGroupProperties::IsDiscoverable, false);
    return parameters;
  }
  // Neither service to load from: the screens hear it, then the caller.
  static void NothingToLoad(ListDone callback) {
    core::QBEventManager::Instance().OnChatConversationsFetched.raise(false, nullptr);
    std::move(callback).Run(false, nullptr);
  }

 private:
  bool isSetUp_ = false;
};

}  // namespace quenbrook

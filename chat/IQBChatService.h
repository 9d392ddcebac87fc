#pragma once
// The hosted chat service as the chat manager reaches it: its one client, made when chat is
// set up, started with the chat's listener and the manager's conversation lookup, and then
// only ever called through this interface. The operations keep the client's order. Every
// callback hears a success flag first; an operation that needs the connection answers false
// at once without one, and every completion answers once. The client keeps no cache: the
// conversations and messages it builds are handed to the caller, and it finds held ones
// through the lookup it was started with.
//
//   service.StartChatClient(listenerObject, listener, onStartup, [](const std::string& id) { return held(id); });
//   service.SendMessage("hi", "", "", conversation, [](bool ok, auto message) { ... });
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/CancellationSource.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"

namespace quenbrook {

enum class QBReportCategory : int32_t;

class IQBChatService {
 public:
  using ConversationPtr = std::shared_ptr<QBChatConversation>;
  using ConversationList = std::vector<ConversationPtr>;
  using MessagePtr = std::shared_ptr<QBChatMessage>;
  using UserPtr = std::shared_ptr<core::models::QBUser>;
  using MetaData = std::optional<std::map<std::string, std::string>>;
  using ConversationLookup = std::function<ConversationPtr(const std::string& convId)>;

  using Done = OnceCallback<void(bool ok)>;
  using TextDone = OnceCallback<void(bool ok, const std::string& text)>;
  using ConnectDone = OnceCallback<void(bool ok, const std::string& error, UserPtr user)>;
  using ChatDone = OnceCallback<void(bool ok, ConversationPtr conversation)>;
  using ListDone = OnceCallback<void(bool ok, std::shared_ptr<ConversationList> conversations)>;
  using MessageDone = OnceCallback<void(bool ok, MessagePtr message)>;
  // (ok, the service's error text or none, user id)
  using BlockDone = OnceCallback<void(bool ok, const std::string& error, const std::string& userId)>;

  virtual ~IQBChatService() = default;

  virtual bool IsInitalized() const = 0;
  virtual bool HasConversationsToLoad() const = 0;
  virtual bool IsLoadingConversation() const = 0;
  // Once per process: Init, keeps the lookup, then Connect.
  virtual void StartChatClient(engine::Handle<engine::GameObject> listenerObject, engine::Handle<engine::Behaviour> listener,
                               ConnectDone connectCallback, ConversationLookup convFunc) = 0;
  virtual void Init(engine::Handle<engine::GameObject> listenerObject, engine::Handle<engine::Behaviour> listener) = 0;
  virtual void Connect(ConnectDone callback) = 0;
  virtual void UpdateUserInfo(const std::string& displayName, const std::string& profileUrl, TextDone callback) = 0;
  virtual void Disconnect(TextDone callback, bool didDisconnectFromBG) = 0;
  virtual bool IsConnected() const = 0;
  virtual bool IsConnecting() const = 0;
  virtual bool IsConnectionClosing() const = 0;
  virtual bool IsConnectionClosed() const = 0;

  virtual void CreatePrivateChat(const std::string& receiverName, const std::string& receiverId,
                                 const std::string& customData, ChatDone callback) = 0;
  virtual void CreateChat(const std::string& groupName, const std::string& desc, const std::string& coverImage,
                          const std::vector<std::string>& userIds, const std::string& customData,
                          const std::string& customType, const std::string& creator, const MetaData& metaData,
                          ChatDone callback, bool isGroup) = 0;
  virtual void CreateChatWithCustomUrl(const std::string& customUrl, const std::string& groupName, const std::string& desc,
                                       const std::string& coverImage, const std::vector<std::string>& userIds,
                                       const std::string& customData, const std::string& customType,
                                       const std::string& creator, const MetaData& metaData,
                                       vintor::JsonObjectPtr channelParams, ChatDone callback, bool isGroup) = 0;
  virtual void InviteUsersToGroupChat(const std::vector<std::string>& userIds, ConversationPtr conversation,
                                      TextDone callback) = 0;
  virtual void RemoveUserFromGroupChat(ConversationPtr conversation, const std::string& playerId, Done callback) = 0;
  virtual void LeaveGroupChat(ConversationPtr conversation, Done callback) = 0;
  virtual void SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                           ConversationPtr conversation, MessageDone callback) = 0;
  virtual void DeleteMessage(MessagePtr message, ConversationPtr conversation, Done callback) = 0;
  virtual void LoadRecentConversations(ListDone callback) = 0;
  virtual void LoadOlderConversation(ListDone callback) = 0;
  virtual void UpdateGroupChatInfo(ConversationPtr conversation, const std::string& title, const std::string& url,
                                   const std::string& data, const std::string& customType, Done callback) = 0;
  virtual void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                             const std::string& newCustomType, ConversationPtr conversation, MessageDone callback) = 0;
  virtual void GetGroupChat(const std::string& channelUrl, ChatDone callback) = 0;
  virtual void SetUpPushNotification() = 0;
  // These two do not ask for the connection.
  virtual void BlockUser(const std::string& userId, BlockDone callback) = 0;
  virtual void UnblockUser(const std::string& userId, BlockDone callback) = 0;
  virtual void ReportUser(ConversationPtr conversation, UserPtr user, QBReportCategory category,
                          const std::string& description, Done callback) = 0;
  virtual void ReportGroup(ConversationPtr conversation, QBReportCategory category, const std::string& description,
                           Done callback) = 0;

  // The service's events, in the client's order; the manager adds its handlers to them.
  virtual engine::Event<bool, std::string, MessagePtr>& OnMessageRecvd() = 0;           // (status, convId, message)
  virtual engine::Event<bool, std::string, std::string>& OnMessageDeleted() = 0;        // (status, convId, msgId)
  virtual engine::Event<std::string>& OnChatDeleted() = 0;                              // (convId)
  virtual engine::Event<ConversationPtr, bool>& OnChatInfoUpdated() = 0;                // (conversation, shouldReplace)
  virtual engine::Event<>& OnReconnectStarted() = 0;
  virtual engine::Event<bool>& OnReconnectEnded() = 0;                                  // (success)
  virtual engine::Event<std::string, std::string>& OnMemberAdded() = 0;                 // (convId, userId)
  virtual engine::Event<std::string, std::string>& OnMemberRemoved() = 0;               // (convId, userId)
  virtual engine::Event<ConversationPtr>& OnTypingStatusUpdated() = 0;
  virtual engine::Event<bool, std::string, MessagePtr>& OnMessageUpdated() = 0;         // (status, convId, message)
  virtual engine::Event<ConversationPtr, std::string>& OnUserDeclinedInvitation() = 0;  // (conversation, userId)
  virtual engine::Event<ConversationPtr>& OnUserReceivedInvitation() = 0;
  virtual engine::Event<UserPtr, std::string>& OnUserJoinedQuenbrook() = 0;             // (user, channel URL)

  // Pages the users' presence to the bus; the routine ends with the pass or the token.
  virtual engine::Routine RefreshStatus(std::vector<std::string> userIds, CancellationToken cancellationToken) = 0;
  virtual void OnRefreshStatusStopped() = 0;
};

}  // namespace quenbrook

#pragma once
// The app's one client of the hosted chat service, behind IQBChatService, over the service's
// client (sdk/chat/ChatClient.h). It connects as the local player with the player's backend
// session, keeps connecting every CONNECT_TIME seconds after a failed connect, and after the
// client's own reconnection fails schedules reconnects as the remote settings say ("retry",
// "retrydur", "reconn"). Channels, members and messages go to the service; what the service
// tells of its channels becomes the client's thirteen events.
//
// Where completions run: the client's delivery queue, pumped once per frame by the chat's
// listener (QBChatEventListener). A connect's success, an invite, a removal, a send, an update
// and each presence page are posted once more through QBDispatcher, so they run on a later
// frame; everything else runs in the delivery. The presence paging alone runs on a worker.
//
//   QBService service(socialClients.Chat(), {.applicationId = id, .accessToken = token});
//   service.StartChatClient(listener->gameObject(), listener, onStartup, lookup);
//
// Main thread, except the presence paging named above.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/IQBChatService.h"
#include "platform/chat/QBChatManager.h"
#include "engine/WeakReceiver.h"
#include "framework/Job.h"
#include "sdk/chat/ChatClient.h"

namespace quenbrook {


class QBSendBirdConversation;

class QBService final : public IQBChatService {
 public:
  struct Settings {
    std::string applicationId;                  // the hosted service's application id
    std::function<std::string()> accessToken;   // the player's backend session token
    std::function<std::string()> pushToken;     // the device's push token, "" without one
  };

  static constexpr int CONV_FETCH_LIMIT = 20;
  static constexpr int CONNECT_TIME = 15;
  static constexpr int MAX_RETRIES = 5;
  static constexpr int kUserPage = 100;
  static constexpr const char* kInviteFailed = "Failed to create group chat";

  QBService(sdk::chat::ChatClient& client, Settings settings);
  ~QBService() override;
  QBService(const QBService&) = delete;
  QBService& operator=(const QBService&) = delete;

  // The initialised instance's client, or none: the hosted conversations reach the service so.
  static sdk::chat::ChatClient* Client();

  bool IsInitalized() const override { return _isInitialized; }
  bool HasConversationsToLoad() const override;
  bool IsLoadingConversation() const override;
  void StartChatClient(engine::Handle<engine::GameObject> listenerObject, engine::Handle<engine::Behaviour> listener,
                       ConnectDone connectCallback, ConversationLookup convFunc) override;
  void Init(engine::Handle<engine::GameObject> listenerObject, engine::Handle<engine::Behaviour> listener) override;
  void Connect(ConnectDone callback) override;
  void UpdateUserInfo(const std::string& displayName, const std::string& profileUrl, TextDone callback) override;
  void Disconnect(TextDone callback, bool didDisconnectFromBG) override;
  bool IsConnected() const override { return client_.state() == sdk::chat::ConnectionState::Open; }
  bool IsConnecting() const override { return client_.state() == sdk::chat::ConnectionState::Connecting; }
  bool IsConnectionClosing() const override { return client_.state() == sdk::chat::ConnectionState::Closing; }
  bool IsConnectionClosed() const override { return client_.state() == sdk::chat::ConnectionState::Closed; }

  void CreatePrivateChat(const std::string& receiverName, const std::string& receiverId, const std::string& customData,
                         ChatDone callback) override;
  void CreateChat(const std::string& groupName, const std::string& desc, const std::string& coverImage,
                  const std::vector<std::string>& userIds, const std::string& customData, const std::string& customType,
                  const std::string& creator, const MetaData& metaData, ChatDone callback, bool isGroup) override;
  void CreateChatWithCustomUrl(const std::string& customUrl, const std::string& groupName, const std::string& desc,
                               const std::string& coverImage, const std::vector<std::string>& userIds,
                               const std::string& customData, const std::string& customType, const std::string& creator,
                               const MetaData& metaData, vintor::JsonObjectPtr channelParams, ChatDone callback,
                               bool isGroup) override;
  void InviteUsersToGroupChat(const std::vector<std::string>& userIds, ConversationPtr conversation,
                              TextDone callback) override;
  void RemoveUserFromGroupChat(ConversationPtr conversation, const std::string& playerId, Done callback) override;
  void LeaveGroupChat(ConversationPtr conversation, Done callback) override;
  void SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                   ConversationPtr conversation, MessageDone callback) override;
  void DeleteMessage(MessagePtr message, ConversationPtr conversation, Done callback) override;
  void LoadRecentConversations(ListDone callback) override;
  void LoadOlderConversation(ListDone callback) override;
  void UpdateGroupChatInfo(ConversationPtr conversation, const std::string& title, const std::string& url,
                           const std::string& data, const std::string& customType, Done callback) override;
  void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                     const std::string& newCustomType, ConversationPtr conversation, MessageDone callback) override;
  void GetGroupChat(const std::string& channelUrl, ChatDone callback) override;
  void SetUpPushNotification() override;
  void BlockUser(const std::string& userId, BlockDone callback) override;
  void UnblockUser(const std::string& userId, BlockDone callback) override;
  void ReportUser(ConversationPtr conversation, UserPtr user, QBReportCategory category, const std::string& description,
                  Done callback) override;
  void ReportGroup(ConversationPtr conversation, QBReportCategory category, const std::string& description,
                   Done callback) override;

  engine::Event<bool, std::string, MessagePtr>& OnMessageRecvd() override { return onMessageRecvd_; }
  engine::Event<bool, std::string, std::string>& OnMessageDeleted() override { return onMessageDeleted_; }
  engine::Event<std::string>& OnChatDeleted() override { return onChatDeleted_; }
  engine::Event<ConversationPtr, bool>& OnChatInfoUpdated() override { return onChatInfoUpdated_; }
  engine::Event<>& OnReconnectStarted() override { return onReconnectStarted_; }
  engine::Event<bool>& OnReconnectEnded() override { return onReconnectEnded_; }
  engine::Event<std::string, std::string>& OnMemberAdded() override { return onMemberAdded_; }
  engine::Event<std::string, std::string>& OnMemberRemoved() override { return onMemberRemoved_; }
  engine::Event<ConversationPtr>& OnTypingStatusUpdated() override { return onTypingStatusUpdated_; }
  engine::Event<bool, std::string, MessagePtr>& OnMessageUpdated() override { return onMessageUpdated_; }
  engine::Event<ConversationPtr, std::string>& OnUserDeclinedInvitation() override { return onUserDeclinedInvitation_; }
  engine::Event<ConversationPtr>& OnUserReceivedInvitation() override { return onUserReceivedInvitation_; }
  engine::Event<UserPtr, std::string>& OnUserJoinedQuenbrook() override { return onUserJoinedQuenbrook_; }

  engine::Routine RefreshStatus(std::vector<std::string> userIds, CancellationToken cancellationToken) override;
  void OnRefreshStatusStopped() override { _userListQuery.store(nullptr); }

  // The ids the two handlers are registered under now; empty while none are.
  const std::string& ConnectionHandlerId() const { return connectionHandlerId; }
  const std::string& ChannelHandlerId() const { return channelHandlerId; }
  int RetryCount() const { return retryCount; }
  // Forgets the process's initialised instance (tests only: one process is one run).
  static void ResetForTests() { _instance = nullptr; }

 private:
  void RegisterHandlers();
  void UnregisterHandlers();
  void Connected(const sdk::chat::User& me);
  void FinishConnect(bool ok, const std::string& error, const UserPtr& user);
  void StartConnectRetry();
  engine::Routine TryConnect();
  void StartReConnect();
  engine::Routine TryReConnect(double wait);
  void Reconnect();
  static void Kill(std::shared_ptr<vintor::Job>& job);

  // The channel events of the table.
  sdk::chat::ChannelListener ChannelHandler();
  std::shared_ptr<QBSendBirdConversation> Hosted(const std::string& url) const;
  ConversationPtr Found(const std::string& url) const { return _convFunc ? _convFunc(url) : nullptr; }
  // The held hosted conversation takes the channel, else a new one is built over it.
  ConversationPtr TakeOrBuild(const sdk::chat::GroupChannel& channel, bool& built);
  void ListPage(sdk::chat::ChannelListQuery& query, ListDone callback);
  void Paging(std::vector<std::string> userIds, std::shared_ptr<std::atomic<bool>> finished);
  void Block(bool block, const std::string& userId, BlockDone callback);

  sdk::chat::ChatClient& client_;
  Settings settings_;
  std::shared_ptr<sdk::chat::DeliveryQueue> queue_ = std::make_shared<sdk::chat::DeliveryQueue>();

  engine::Event<bool, std::string, MessagePtr> onMessageRecvd_;
  engine::Event<bool, std::string, std::string> onMessageDeleted_;
  engine::Event<std::string> onChatDeleted_;
  engine::Event<ConversationPtr, bool> onChatInfoUpdated_;
  engine::Event<> onReconnectStarted_;
  engine::Event<bool> onReconnectEnded_;
  engine::Event<std::string, std::string> onMemberAdded_, onMemberRemoved_;
  engine::Event<ConversationPtr> onTypingStatusUpdated_;
  engine::Event<bool, std::string, MessagePtr> onMessageUpdated_;
  engine::Event<ConversationPtr, std::string> onUserDeclinedInvitation_;
  engine::Event<ConversationPtr> onUserReceivedInvitation_;
  engine::Event<UserPtr, std::string> onUserJoinedQuenbrook_;

  bool _isInitialized = false;
  bool _isListenerAdded = false;
  ConversationLookup _convFunc;
  static inline QBService* _instance = nullptr;
  std::unique_ptr<sdk::chat::ChannelListQuery> _groupChannelListQuery;
  // Written by the paging worker, cleared on the main thread.
  std::atomic<std::shared_ptr<sdk::chat::UserQuery>> _userListQuery;
  double _connectCallTime = 0, _reconnectCallTime = 0;
  std::shared_ptr<vintor::Job> m_connectRetryJob;
  std::string connectionHandlerId, channelHandlerId;
  std::shared_ptr<vintor::Job> m_reconnectJob;
  int retryCount = 0;
  // The connect in flight, and the callers that asked again meanwhile: all hear its answer.
  bool connectInFlight_ = false;
  // The paging workers still running; the destructor ends them and waits for them.
  std::mutex pagingMutex_;
  std::condition_variable pagingEnded_;
  int pagingWorkers_ = 0;
  bool destroying_ = false;
  std::vector<ConnectDone> connectWaiters_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook

#pragma once
// The app's client of the hosted chat service: a connection as one user, group channels with
// their members, metadata and user messages, the service's events, and paged queries. The
// service is devserver/chat/ChatHub.h's stand-in; GrpcChatClient.h is the one implementation.
//
// Guarantees:
// - Every completion and every listener runs through the delivery queue given to init(),
//   which its owner pumps once per frame: never inside the call that caused it, and in the
//   order the service acted (an operation's completion before the events it caused). The one
//   exception is UserQuery::next, which answers on the client's network thread.
// - Every completion answers once (a failure when the call could not be made or its
//   connection was lost), except after disconnect(): from then on nothing of the connection
//   that was runs, pending completions included; only disconnect's own completion does.
// - connect() takes the user's backend session token; there is no token-less mode. The token
//   is kept in memory for reconnecting, never logged or written.
// - When an open connection drops, the client reconnects once by itself: the connection
//   listeners hear reconnect-started, then succeeded or failed. reconnect() tries again.
//   It reconnects at once, unless the connection had been taken back less than 30 s before:
//   then after the engine's retry back-off (engine/RetryBackoff.h), longer each time.
//
//   client.init(appId, queue);
//   client.connect(playerId, sessionToken, [](const Result& r, const User& me) { ... });
//   client.sendUserMessage(url, "hi", "", "", [](const Result& r, const UserMessage& m) { ... });
//
// Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/OnceCallback.h"
#include "sdk/chat/DeliveryQueue.h"

namespace sdk::chat {

// The service's own URLs of group channels begin so.
inline constexpr const char* kGroupChannelPrefix = "group_channel_";

struct Result {
  int code = 0;  // jollivo.chat.Code: 0 is success
  std::string error;
  bool ok() const { return code == 0; }
};

struct User {
  std::string userId, nickname, profileUrl;
  bool online = false;
  int64_t lastSeenAtMs = 0;  // 0 while online
};

struct UserMessage {
  int64_t messageId = 0;
  std::string channelUrl;
  std::optional<User> sender;
  std::string text, data, customType;
  int64_t createdAtMs = 0, updatedAtMs = 0;
};

struct GroupChannel {
  std::string url, name, coverUrl, data, customType, creatorId;
  bool isDistinct = false, isPublic = false, isDiscoverable = false, isBroadcast = false, hasAccessCode = false;
  std::vector<User> members;
  std::vector<std::string> operatorIds, typingUserIds;
  int64_t createdAtMs = 0;
  std::optional<UserMessage> lastMessage;
  int memberCount = 0, unreadCount = 0;  // the unread count is this user's
};

struct GroupChannelParams {
  std::string url;  // empty: the service makes one (kGroupChannelPrefix...)
  std::string name, coverUrl, data, customType, accessCode;
  std::vector<std::string> userIds, operatorIds;
  bool isDistinct = false, isPublic = false, isDiscoverable = false, isBroadcast = false;
};

// What is set changes; the rest stays.
struct GroupChannelUpdate {
  std::optional<std::string> name, coverUrl, data, customType;
  std::optional<bool> isDistinct, isPublic;
};

struct ChannelListOptions {
  std::vector<std::string> customTypes;  // none: every type
  bool includeEmpty = true;
  int limit = 20;
};

enum class ConnectionState { Connecting, Open, Closing, Closed };

// What the service tells of one channel; `echo` marks the user's own write coming back.
struct ChannelListener {
  std::function<void(const GroupChannel&, const UserMessage&)> onMessageReceived;
  std::function<void(const GroupChannel&, const UserMessage&, bool echo)> onMessageUpdated;
  std::function<void(const GroupChannel&, int64_t messageId)> onMessageDeleted;
  std::function<void(const GroupChannel&, bool echo)> onChannelChanged;
  std::function<void(const std::string& url)> onChannelDeleted;
  std::function<void(const GroupChannel&)> onTypingStatusUpdated;
  std::function<void(const GroupChannel&, const User&)> onUserJoined, onUserLeft, onUserBanned, onUserUnbanned;
  std::function<void(const GroupChannel&, const User& inviter, const std::vector<User>& invitees)> onInvitationReceived;
  std::function<void(const GroupChannel&, const User& invitee)> onInvitationDeclined;
};

struct ConnectionListener {
  std::function<void()> onReconnectStarted, onReconnectSucceeded, onReconnectFailed;
};

using Done = engine::OnceCallback<void(const Result&)>;
using ConnectDone = engine::OnceCallback<void(const Result&, const User&)>;
using ChannelDone = engine::OnceCallback<void(const Result&, const GroupChannel&)>;
using ChannelsDone = engine::OnceCallback<void(const Result&, const std::vector<GroupChannel>&)>;
using MessageDone = engine::OnceCallback<void(const Result&, const UserMessage&)>;
using MessagesDone = engine::OnceCallback<void(const Result&, const std::vector<UserMessage>&)>;
using MetadataDone = engine::OnceCallback<void(const Result&, const std::map<std::string, std::string>&)>;
using UsersDone = engine::OnceCallback<void(const Result&, const std::vector<User>&)>;

// Older messages of one channel, page by page from the newest, each page newest first. Lives
// no longer than its client.
class PreviousMessageQuery {
 public:
  virtual ~PreviousMessageQuery() = default;
  virtual bool hasMore() const = 0;  // true before the first load
  virtual bool isLoading() const = 0;
  virtual void load(int limit, MessagesDone done) = 0;
};

// The user's channels, newest activity first. Lives no longer than its client.
class ChannelListQuery {
 public:
  virtual ~ChannelListQuery() = default;
  virtual bool hasNext() const = 0;
  virtual bool isLoading() const = 0;
  virtual void next(ChannelsDone done) = 0;
};

// Users by id, in the order given. next() may be called from any thread and answers on the
// client's network thread. Lives no longer than its client.
class UserQuery {
 public:
  virtual ~UserQuery() = default;
  virtual bool hasNext() const = 0;
  virtual bool isLoading() const = 0;
  virtual void next(UsersDone done) = 0;
};

class ChatClient {
 public:
  virtual ~ChatClient() = default;

  // Once; before it every operation ends silently, having nowhere to answer.
  virtual void init(std::string appId, std::shared_ptr<DeliveryQueue> queue) = 0;
  virtual bool isInitialized() const = 0;

  virtual void connect(std::string userId, std::string accessToken, ConnectDone done) = 0;
  virtual void reconnect() = 0;
  virtual void disconnect(Done done) = 0;
  virtual ConnectionState state() const = 0;
  virtual std::optional<User> currentUser() const = 0;
  virtual void addConnectionListener(const std::string& id, ConnectionListener listener) = 0;
  virtual void removeConnectionListener(const std::string& id) = 0;
  virtual void addChannelListener(const std::string& id, ChannelListener listener) = 0;
  virtual void removeChannelListener(const std::string& id) = 0;

  virtual void updateCurrentUserInfo(const std::string& nickname, const std::string& profileUrl, Done done) = 0;
  virtual void registerPushToken(const std::string& token, Done done) = 0;

  // Group channels.
  virtual void createChannel(const GroupChannelParams& params, ChannelDone done) = 0;
  virtual void getChannel(const std::string& url, ChannelDone done) = 0;  // also a refresh
  virtual void updateChannel(const std::string& url, const GroupChannelUpdate& update, ChannelDone done) = 0;
  virtual void invite(const std::string& url, const std::vector<std::string>& userIds, ChannelDone done) = 0;
  virtual void join(const std::string& url, const std::string& accessCode, ChannelDone done) = 0;
  virtual void leave(const std::string& url, ChannelDone done) = 0;
  virtual void declineInvitation(const std::string& url, Done done) = 0;
  // seconds <= 0: until unbanned.
  virtual void ban(const std::string& url, const std::string& userId, const std::string& reason, int seconds,
                   ChannelDone done) = 0;
  virtual void unban(const std::string& url, const std::string& userId, ChannelDone done) = 0;
  virtual void mute(const std::string& url, const std::string& userId, bool muted, Done done) = 0;
  virtual void getMetadata(const std::string& url, MetadataDone done) = 0;
  virtual void setMetadata(const std::string& url, const std::map<std::string, std::string>& entries,
                           MetadataDone done) = 0;
  virtual void markAsRead(const std::string& url, Done done) = 0;
  virtual void startTyping(const std::string& url) = 0;
  virtual void endTyping(const std::string& url) = 0;
  virtual void reportChannel(const std::string& url, int category, const std::string& description, Done done) = 0;
  virtual void reportUser(const std::string& url, const std::string& userId, int category,
                          const std::string& description, Done done) = 0;
  virtual void blockUser(const std::string& userId, Done done) = 0;
  virtual void unblockUser(const std::string& userId, Done done) = 0;

  // User messages.
  virtual void sendUserMessage(const std::string& url, const std::string& text, const std::string& data,
                               const std::string& customType, MessageDone done) = 0;
  virtual void updateUserMessage(const std::string& url, int64_t messageId, const std::string& text,
                                 const std::string& data, const std::string& customType, MessageDone done) = 0;
  virtual void deleteMessage(const std::string& url, int64_t messageId, Done done) = 0;
  virtual std::unique_ptr<PreviousMessageQuery> createPreviousMessageQuery(const std::string& url) = 0;
  // Up to prevLimit messages sent before atMs and up to nextLimit at it or after, newest first.
  virtual void messagesAround(const std::string& url, int64_t atMs, int prevLimit, int nextLimit,
                              MessagesDone done) = 0;

  // Paged queries.
  virtual std::unique_ptr<ChannelListQuery> createMyChannelListQuery(const ChannelListOptions& options) = 0;
  virtual std::unique_ptr<UserQuery> createUserQuery(std::vector<std::string> userIds, int limit) = 0;
};

}  // namespace sdk::chat

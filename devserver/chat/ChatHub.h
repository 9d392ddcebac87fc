#pragma once
// The stand-in of the hosted chat service: users, group channels, their members, metadata and
// messages, in memory, over the wire of sdk/chat/proto/chat_hub.proto. Each client holds one
// stream (Session); the backend's api.Chat (devserver/api/ChatService.h) acts on the same store.
//
// Rules it keeps (our own choices; change one only with the test that pins it):
// - One store under one lock; times come from ServerClock. Requests are served in arrival order,
//   and what one causes is queued at once: the events to others first, then the caller's reply,
//   then what it tells the caller itself.
// - A stream's first request is its connect: the user id and the backend session token of that
//   user (PlayerStore::SessionOf). A wrong token, or another player's, is refused and the stream
//   ends. Tokens are never logged or kept.
// - Message ids rise by a step drawn from the stand-in's random source (1 to 2^16) from a
//   start above 2^32 drawn from it too, so no id can be told from another; messages are
//   ordered by (time, id). The sender hears no received-event of its own message;
//   an edit and a channel change reach every member, the actor's own copy marked as an echo.
//   A deletion reaches the other members.
// - A distinct channel created again with the same members is the channel that exists, with
//   its messages. A custom URL is one channel's only. Service-made URLs start "group_channel_".
// - Any connected user fetches a public channel; only members a private one, or its messages.
// - Join: a public channel, with its access code when it has one (a player who gave
//   kWrongAccessCodesPerMinute wrong codes within a minute is told every code is wrong until
//   the minute is over); user-joined reaches every
//   member, the joiner included. Leave: user-left to the members and the leaver. A ban removes
//   the member, tells user-banned to the members and the banned user, and refuses the user's
//   re-adding until it ends. Invite adds at once (no acceptance): user-joined for each new
//   member and invitation-received, to every member.
// - Rights: only the operators the creator named update the channel, ban and mute; only the
//   sender edits or deletes a message through a stream; through the backend another member of
//   the channel changes only an invite's status (the "invstatus" of the message's JSON data,
//   its text, type and other fields as they were); only the channel's creator writes metadata (FORBIDDEN, code 4,
//   for anyone else), its "creator" key is always the creator's id, and each write moves the
//   metadata's version on. Members send, unless muted; on a broadcast channel only operators.
// - Unread counts per member: a message counts for every member but its sender; mark-as-read
//   clears the reader's. Typing ends 10 s after it started unless ended before, and its end is
//   told to the other members as an ended one is. A connected user
//   is online with last-seen 0; the end of their last stream sets last-seen to now. A blocked
//   user's messages do not reach the blocker.
// - My channels list: filtered by custom type, newest last message first (a channel without
//   messages by its creation time), ties by URL; the cursor names the last channel given, so a
//   page never repeats what an earlier one gave.
// - Bounds: texts and data (kMaxTextBytes), members per channel (kMaxMembers), channels
//   (kMaxChannels), messages kept per channel (kMaxMessagesPerChannel and
//   kMaxKeptBytesPerChannel: the oldest go), users muted and banned per channel (ids of at most
//   kMaxNameBytes; kMaxMutedPerChannel, kMaxBannedPerChannel, ended bans making room first),
//   users one user blocks (kMaxBlocked), pages (kMaxPage). A player creates at most
//   kMaxChannelsPerCreator of the channels; a channel whose last member left or was banned is
//   forgotten. A client for whom more than
//   kMaxQueuedPerClient messages wait loses its connection, as on the zone-and-room stand-in.
//
// Test controls: dropConnections(user, reconnects) ends the user's streams as a network fault
// would, and the user's next connect succeeds or is refused (FAILED) as scripted; failNext(op)
// answers the next request of that operation (the request's field name: "send", "create") with
// FAILED; setLatency(k) holds every message to a client by k lockstep frames (ServerClock.h),
// in order, reported as held; act(player, request) serves a request as that player, as if from
// a stream of theirs, so a test with one app has a scripted other side. clientReports() tells per
// stream the requests handled, the messages sent and those held, for the lockstep harness.
//
//   auto hub = std::make_shared<devserver::ChatHub>(players);
//   hub->act("player-b", request);   // B sends, creates, joins, bans, ...
//
// Runs on gRPC's threads and its typing timer's; the hub locks its store, and each stream its own
// queue of what it writes. It is owned by shared pointers (its streams hold it); the timer's
// thread, started with the first typing, holds it only for each of its rounds, so the hub may go
// on that thread too.
#include <grpcpp/grpcpp.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/chat.pb.h"
#include "devserver/ServerClock.h"
#include "devserver/api/CallerQuota.h"
#include "devserver/api/RecentLog.h"
#include "devserver/api/SessionCalls.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"

namespace devserver {

class PlayerStore;

class ChatHub : public std::enable_shared_from_this<ChatHub> {
 public:
  static constexpr size_t kMaxTextBytes = 32 * 1024;
  static constexpr size_t kMaxNameBytes = 256;
  static constexpr size_t kMaxMembers = 100;
  static constexpr size_t kMaxChannels = 20000;
  static constexpr size_t kMaxChannelsPerCreator = 200;
  static constexpr size_t kMaxMessagesPerChannel = 5000;
  static constexpr size_t kMaxKeptBytesPerChannel = 1 << 20;  // of texts, data and types
  static constexpr size_t kMaxMutedPerChannel = 1000;
  static constexpr size_t kMaxBannedPerChannel = 1000;
  static constexpr size_t kMaxMetadataKeys = 64;
  static constexpr size_t kMaxBlocked = 1000;  // users one user blocks
  static constexpr size_t kWrongAccessCodesPerMinute = 10;
  static constexpr int kMaxPage = 100;
  static constexpr size_t kMaxQueuedPerClient = 4096;
  static constexpr int kMaxLatencyFrames = 600;
  static constexpr int64_t kTypingMillis = 10'000;

  struct ClientReport {
    std::string peer;      // the client's address ("127.0.0.1:40112"), as its stream names it
    int64_t processed = 0; // requests handled, the connect included
    int64_t sent = 0;      // messages sent to it (replies and events)
    int64_t held = 0;      // messages the latency control holds for it
  };
  struct ReportMade {
    std::string reporter, channelUrl, userId;
    int32_t category = 0;
    std::string description;
  };
  struct MessageEdit {  // what the backend's UpdateMessage was asked
    std::string actor, channelUrl, messageId, existingHash, newHash;
  };

  explicit ChatHub(std::shared_ptr<const PlayerStore> players);
  ~ChatHub();  // stops the typing timer
  ChatHub(const ChatHub&) = delete;
  ChatHub& operator=(const ChatHub&) = delete;

  // --- The backend's api.Chat, acting as the session's player ---
  api::ErrorCode BackendUpdateChannel(const std::string& actor, const api::UpdateChannelRequest& request);
  api::ErrorCode BackendJoin(const std::string& actor, const api::JoinChannelRequest& request);
  api::ErrorCode BackendDelete(const std::string& actor, const api::DeleteChannelRequest& request);
  api::ErrorCode BackendUpdateMessage(const std::string& actor, const api::UpdateMessageRequest& request);
  api::ErrorCode BackendFetch(const std::string& actor, const std::string& url, api::ChatChannel& channel);
  api::ErrorCode BackendList(const std::string& actor, api::ListChannelsForPlayerReply& reply);
  api::ErrorCode BackendOnline(const api::FetchOnlineStatusRequest& request, api::FetchOnlineStatusReply& reply);

  // --- What the other stand-ins ask ---
  // The channel's members; none when there is no such channel.
  std::optional<std::set<std::string>> MembersOf(const std::string& url) const;

  // --- Test controls ---
  jollivo::chat::Reply act(const std::string& player, const jollivo::chat::Request& request);
  void dropConnections(const std::string& userId, bool reconnectSucceeds);
  void failNext(const std::string& operation);
  void setLatency(int frames);
  std::vector<ClientReport> clientReports() const;
  bool holdsMessages() const;
  std::vector<ReportMade> reports() const { return reports_.Entries(); }
  std::vector<MessageEdit> messageEdits() const { return edits_.Entries(); }
  // While set, api.Chat's replies go out without their Status.
  StatusOmission backendStatus;
  // The backend's api.Chat calls as they came, with their headers.
  void RecordBackendCall(SeenCall call) {
    if (backendCalls_.Keeps()) backendCalls_.Add(std::move(call));
  }
  std::vector<SeenCall> backendCalls() const { return backendCalls_.Entries(); }
  void LogCalls(size_t cap) {
    reports_.SetCap(cap);
    edits_.SetCap(cap);
    backendCalls_.SetCap(cap);
  }
  // The first message id the hub gives.
  int64_t firstMessageId() const { return firstMessageId_; }

  // --- gRPC's side: one stream ---
  grpc::ServerBidiReactor<jollivo::chat::Request, jollivo::chat::Downlink>* open(grpc::CallbackServerContext* context);

 private:
  class Session;
  class Locked;
  struct UserState;
  struct ChannelState;
  using Code = jollivo::chat::Code;

  // One request of the session's user; its reply goes out after what it tells others and
  // before what it tells the user's own session.
  void serveLocked(Session& session, const jollivo::chat::Request& request);
  void connectLocked(Session& session, const jollivo::chat::Request& request);
  // The operation's code in the reply; a refusal's error says what was refused and why.
  void answerLocked(const std::string& actor, const jollivo::chat::Request& request, jollivo::chat::Reply& reply);
  Code operateLocked(const std::string& actor, const jollivo::chat::Request& request, jollivo::chat::Reply& reply);
  void endedLocked(Session& session);
  void forgetIfEmptyLocked(const ChannelState& channel);

  // The operations; each answers its code and fills the reply.
  Code createLocked(const std::string& actor, const jollivo::chat::CreateChannel& ask, jollivo::chat::Reply& reply);
  Code updateLocked(const std::string& actor, const jollivo::chat::UpdateChannel& ask, jollivo::chat::Reply& reply);
  Code inviteLocked(const std::string& actor, const jollivo::chat::Invite& ask, jollivo::chat::Reply& reply);
  Code joinLocked(const std::string& actor, const std::string& url, const std::string& accessCode,
                  jollivo::chat::Reply& reply);
  Code leaveLocked(const std::string& actor, const std::string& url, bool declined, jollivo::chat::Reply& reply);
  Code banLocked(const std::string& actor, const jollivo::chat::Ban& ask, jollivo::chat::Reply& reply);
  Code setMetadataLocked(const std::string& actor, const jollivo::chat::SetMetadata& ask, jollivo::chat::Reply& reply);
  Code sendLocked(const std::string& actor, const jollivo::chat::Send& ask, jollivo::chat::Reply& reply);
  Code editLocked(const std::string& actor, const jollivo::chat::EditMessage& ask, bool statusByMembers,
                  jollivo::chat::Reply& reply);
  Code deleteLocked(const std::string& actor, const jollivo::chat::MessageRef& ask, jollivo::chat::Reply& reply);
  Code previousLocked(const std::string& actor, const jollivo::chat::PreviousMessages& ask, jollivo::chat::Reply& reply);
  Code aroundLocked(const std::string& actor, const jollivo::chat::MessagesAround& ask, jollivo::chat::Reply& reply);
  Code listLocked(const std::string& actor, const jollivo::chat::ListChannels& ask, jollivo::chat::Reply& reply);
  Code usersLocked(const jollivo::chat::QueryUsers& ask, jollivo::chat::Reply& reply);

  // Lookups and views.
  ChannelState* channelLocked(const std::string& url);
  // The channel when the actor may read it: NOT_FOUND, or FORBIDDEN for a private one.
  Code readableLocked(const std::string& actor, const std::string& url, ChannelState*& channel);
  Code memberOfLocked(const std::string& actor, const std::string& url, ChannelState*& channel);
  jollivo::chat::User userLocked(const std::string& id) const;
  jollivo::chat::Channel viewLocked(const ChannelState& channel, const std::string& viewer) const;
  jollivo::chat::Message messageLocked(const jollivo::chat::Message& stored) const;
  api::ChatChannel backendViewLocked(const ChannelState& channel) const;
  api::ChatUser backendUserLocked(const std::string& id) const;
  std::vector<const ChannelState*> myChannelsLocked(const std::string& actor) const;

  // Events: to every stream of each of `to`, the channel as that member sees it; the copy to
  // `echoTo` marked as an echo. They wait in the outbox until the request is answered; the
  // asker's own go after its reply.
  void tellLocked(const ChannelState* channel, const std::vector<std::string>& to, jollivo::chat::Event event,
                  const std::string& echoTo = {});
  // Delivers what the outbox holds, but what is for `keeping`, which stays for a later flush.
  void flushOutboxLocked(const Session* keeping = nullptr);
  void deliverLocked(Session& session, jollivo::chat::Downlink message);
  void releaseDueLocked();
  // Lets go of the lock, then writes what the streams woken under it have ready.
  void writeWokenUnlocking(std::unique_lock<std::recursive_mutex>& lock);
  // Typing: the change told to the channel's other members; the typers whose time has run out
  // ended and told. On the system's clock a timer ends them; on a test's, each frame does.
  struct TypingTimer;
  void tellTypingLocked(const ChannelState& channel, const std::string& typer);
  void endTypingDueLocked();
  bool typingPendingLocked() const;
  void wakeTypingTimerLocked();
  void endTypingDue();
  static void runTypingTimer(std::weak_ptr<ChatHub> hub, std::shared_ptr<TypingTimer> timer);

  std::shared_ptr<const PlayerStore> players_;
  mutable std::recursive_mutex mutex_;  // the store; a stream's completion may run on the thread that started it
  std::map<std::string, UserState> users_;
  std::map<std::string, ChannelState> channels_;
  std::vector<Session*> sessions_;
  std::vector<std::pair<Session*, jollivo::chat::Downlink>> outbox_;
  std::vector<Session*> woken_;  // streams with messages ready, written once the lock is let go
  int64_t firstMessageId_ = 0, nextMessageId_ = 0;
  std::set<std::string> failNext_;
  std::set<std::string> refuseNextConnect_;
  int latencyFrames_ = 0;
  CallerQuota wrongCodes_{kWrongAccessCodesPerMinute, std::chrono::minutes(1)};
  RecentLog<ReportMade> reports_;
  RecentLog<MessageEdit> edits_;
  RecentLog<SeenCall> backendCalls_;
  std::shared_ptr<TypingTimer> typing_;  // shared with the timer's thread, which may outlast the hub
  std::thread typingTimer_;
  ServerClock::Listener frames_;  // last: gone before what it touches
};

class ChatHubService final : public jollivo::chat::ChatHub::CallbackService {
 public:
  explicit ChatHubService(std::shared_ptr<const PlayerStore> players)
      : hub_(std::make_shared<ChatHub>(std::move(players))) {}
  const std::shared_ptr<ChatHub>& hub() const { return hub_; }

  grpc::ServerBidiReactor<jollivo::chat::Request, jollivo::chat::Downlink>* Session(
      grpc::CallbackServerContext* context) override {
    return hub_->open(context);
  }

 private:
  std::shared_ptr<ChatHub> hub_;
};

}  // namespace devserver

#pragma once
// The chat client over the service's gRPC stream (proto/chat_hub.proto), on a channel the
// caller makes (TLS, the authority verified). One network thread per connection reads the
// stream and leaves what arrives in the delivery queue; requests are written from the calling
// thread. A connection's queued items carry its generation: disconnect() moves it on, so what
// the old connection left behind is skipped at the pump.
//
// Settle counters (engine/NetworkActivity.h): a connect (or reconnect) counts as a call in
// flight until its outcome is queued; the connection is a stream named "chat <local address>"
// (the address as the service saw it, which its client reports name too), counting the
// requests sent, the connect first, and the replies and events received, each once queued.
//
//   auto channel = grpc::CreateChannel(host, grpc::SslCredentials(trust));
//   sdk::chat::GrpcChatClient client(channel);
//
// Main thread, but for UserQuery::next (any thread) and the network thread it owns.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/NetworkActivity.h"
#include "engine/RetryBackoff.h"
#include "engine/WeakReceiver.h"
#include "sdk/chat/ChatClient.h"
#include "sdk/chat/proto/chat_hub.pb.h"
#include "sdk/rpc/GrpcForward.h"
#include "sdk/rpc/ServiceStub.h"

namespace jollivo::chat {
class ChatHub;  // the generated service: its header is included by the source file only
}

namespace sdk::chat {

class GrpcChatClient final : public ChatClient {
 public:
  explicit GrpcChatClient(std::shared_ptr<grpc::Channel> channel);
  ~GrpcChatClient() override;  // ends the connection; nothing of it runs any more
  GrpcChatClient(const GrpcChatClient&) = delete;
  GrpcChatClient& operator=(const GrpcChatClient&) = delete;

  void init(std::string appId, std::shared_ptr<DeliveryQueue> queue) override;
  bool isInitialized() const override { return queue_ != nullptr; }

  void connect(std::string userId, std::string accessToken, ConnectDone done) override;
  void reconnect() override;
  void disconnect(Done done) override;
  ConnectionState state() const override { return state_; }
  std::optional<User> currentUser() const override { return me_; }
  void addConnectionListener(const std::string& id, ConnectionListener listener) override;
  void removeConnectionListener(const std::string& id) override;
  void addChannelListener(const std::string& id, ChannelListener listener) override;
  void removeChannelListener(const std::string& id) override;

  void updateCurrentUserInfo(const std::string& nickname, const std::string& profileUrl, Done done) override;
  void registerPushToken(const std::string& token, Done done) override;

  void createChannel(const GroupChannelParams& params, ChannelDone done) override;
  void getChannel(const std::string& url, ChannelDone done) override;
  void updateChannel(const std::string& url, const GroupChannelUpdate& update, ChannelDone done) override;
  void invite(const std::string& url, const std::vector<std::string>& userIds, ChannelDone done) override;
  void join(const std::string& url, const std::string& accessCode, ChannelDone done) override;
  void leave(const std::string& url, ChannelDone done) override;
  void declineInvitation(const std::string& url, Done done) override;
  void ban(const std::string& url, const std::string& userId, const std::string& reason, int seconds,
           ChannelDone done) override;
  void unban(const std::string& url, const std::string& userId, ChannelDone done) override;
  void mute(const std::string& url, const std::string& userId, bool muted, Done done) override;
  void getMetadata(const std::string& url, MetadataDone done) override;
  void setMetadata(const std::string& url, const std::map<std::string, std::string>& entries,
                   MetadataDone done) override;
  void markAsRead(const std::string& url, Done done) override;
  void startTyping(const std::string& url) override;
  void endTyping(const std::string& url) override;
  void reportChannel(const std::string& url, int category, const std::string& description, Done done) override;
  void reportUser(const std::string& url, const std::string& userId, int category, const std::string& description,
                  Done done) override;
  void blockUser(const std::string& userId, Done done) override;
  void unblockUser(const std::string& userId, Done done) override;

  void sendUserMessage(const std::string& url, const std::string& text, const std::string& data,
                       const std::string& customType, MessageDone done) override;
  void updateUserMessage(const std::string& url, int64_t messageId, const std::string& text, const std::string& data,
                         const std::string& customType, MessageDone done) override;
  void deleteMessage(const std::string& url, int64_t messageId, Done done) override;
  std::unique_ptr<PreviousMessageQuery> createPreviousMessageQuery(const std::string& url) override;
  void messagesAround(const std::string& url, int64_t atMs, int prevLimit, int nextLimit, MessagesDone done) override;

  std::unique_ptr<ChannelListQuery> createMyChannelListQuery(const ChannelListOptions& options) override;
  std::unique_ptr<UserQuery> createUserQuery(std::vector<std::string> userIds, int limit) override;

  // An operation's answer to the service's reply.
  using Answer = engine::OnceCallback<void(const jollivo::chat::Reply&)>;
  // Sends the request (its id set here) and answers its reply: through the queue, or on the
  // network thread when asked. Not connected: a NOT_CONNECTED reply, the same way.
  void call(jollivo::chat::Request request, Answer answer, bool onNetworkThread = false);

 private:
  struct Pending {
    Answer answer;
    bool onNetworkThread = false;
  };

  // Into the queue, skipped at the pump once `generation` is over or the client is gone.
  void post(uint64_t generation, std::function<void()> item);
  void startConnection(bool reconnecting);
  void stopConnection();  // cancels the stream and joins the network thread
  void run(uint64_t generation, const std::string& userId, const std::string& token);  // network thread
  void arrive(uint64_t generation, const jollivo::chat::Downlink& down);                // network thread
  // From the queue, on the main thread.
  void connected(const User& me);
  void connectFailed(const Result& result);
  void lost();
  void failPending(const Result& result);
  template <class Handler>
  void tellConnectionListeners(Handler ConnectionListener::*handler);

  ServiceStub<jollivo::chat::ChatHub> stub_;
  std::string appId_;
  std::shared_ptr<DeliveryQueue> queue_;

  // Main thread (state_ is read by UserQuery::next too).
  std::atomic<ConnectionState> state_{ConnectionState::Closed};
  bool reconnecting_ = false;
  std::string userId_, token_;
  std::optional<User> me_;
  ConnectDone connectDone_;
  std::map<std::string, ConnectionListener> connectionListeners_;
  std::map<std::string, ChannelListener> channelListeners_;
  std::atomic<uint64_t> generation_{1};
  std::thread network_;
  // A link that drops again soon after it was taken back is taken back on the engine's retry
  // back-off: whether the open one is such a return, when it came up, and how many connections
  // have started (a wait is over when another began meanwhile).
  engine::RetryBackoff relinkBackoff_;
  bool relinked_ = false;
  int64_t openedMicros_ = 0;
  uint64_t connectionsStarted_ = 0;

  // Shared with the network thread.
  std::mutex mutex_;  // the context and the pending answers
  grpc::ClientContext* context_ = nullptr;
  bool stopping_ = false;
  std::map<uint64_t, Pending> pending_;
  uint64_t lastId_ = 1;  // 1 is the connect's
  std::mutex writeMutex_;  // the stream while writable
  grpc::ClientReaderWriter<jollivo::chat::Request, jollivo::chat::Downlink>* stream_ = nullptr;
  engine::NetworkActivity::StreamId streamId_ = 0;
  int64_t sent_ = 0;

  engine::WeakReceiver alive_;  // last: gone before what the queued items touch
};

}  // namespace sdk::chat

/*
 * Speaks the chat protocol over one bidirectional gRPC stream. An operation fills a request and
 * hands it to call(), which numbers it, files its answer in pending_ and writes it. The network
 * thread in run() reads the stream, and arrive() matches replies by id and passes them and the
 * events to the main thread through the delivery queue, or answers on the spot where asked. Queued
 * items are dropped once the generation has moved on or the client is gone. init() must come
 * before connect(), and lost() takes a broken link back.
 */
#include "sdk/chat/GrpcChatClient.h"

#include <grpcpp/grpcpp.h>

#include <cmath>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "sdk/chat/ChatWire.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"
#include "sdk/rpc/LockChecks.h"

namespace sdk::chat {

namespace wire = jollivo::chat;

namespace {

// Matches the start of lastId_: call() increments before use, so the first operation gets id 2 and
// none shares the connect's id.
constexpr uint64_t kConnectId = 1;

Result resultOf(const wire::Reply& reply) { return {reply.code(), reply.error()}; }

// Makes a refusal look like a service reply, so the same Answer handles both.
wire::Reply failure(wire::Code code, const std::string& error) {
  wire::Reply reply;
  reply.set_code(code);
  reply.set_error(error);
  return reply;
}

// One shape per kind of completion: the reply's result and what the kind carries.
GrpcChatClient::Answer answerWith(Done done) {
  return [done = std::move(done)](const wire::Reply& reply) mutable { std::move(done).Run(resultOf(reply)); };
}
GrpcChatClient::Answer answerWith(ChannelDone done) {
  // A refusal from failure() carries no channel, and protobuf then hands back its default
  // instance: the callback still gets a channel beside the error, so it must look at the result
  // first.
  return [done = std::move(done)](const wire::Reply& reply) mutable {
    std::move(done).Run(resultOf(reply), decodeChannel(reply.channel()));
  };
}
GrpcChatClient::Answer answerWith(MessageDone done) {
  return [done = std::move(done)](const wire::Reply& reply) mutable {
    std::move(done).Run(resultOf(reply), decodeMessage(reply.message()));
  };
}
GrpcChatClient::Answer answerWith(MessagesDone done) {
  return [done = std::move(done)](const wire::Reply& reply) mutable {
    std::vector<UserMessage> messages;
    for (const wire::Message& message : reply.messages()) messages.push_back(decodeMessage(message));
    std::move(done).Run(resultOf(reply), messages);
  };
}
GrpcChatClient::Answer answerWith(MetadataDone done) {
  return [done = std::move(done)](const wire::Reply& reply) mutable {
    // Protobuf's map has no defined order; the std::map gives the callback its entries sorted by
    // key.
    std::move(done).Run(resultOf(reply), std::map<std::string, std::string>(reply.metadata().begin(), reply.metadata().end()));
  };
}

// What a queue item holds of a completion: silent if the queue drops it with the client gone.
template <class Signature>
auto held(engine::OnceCallback<Signature> done) {
  // Queue items are std::function, which takes only copyable callables. The shared pointer keeps
  // the item copyable whatever it holds, and copies of the item share the one callback.
  return std::make_shared<engine::SilentIfStopped<Signature>>(std::move(done));
}

// Pages backwards through a channel's messages, with the time and id of the last message received
// as its cursor.
class MessageQuery final : public PreviousMessageQuery {
 public:
  MessageQuery(GrpcChatClient& client, std::string url) : client_(client), state_(std::make_shared<State>()) {
    state_->url = std::move(url);
  }
  bool hasMore() const override { return state_->hasMore; }
  bool isLoading() const override { return state_->loading; }
  void load(int limit, MessagesDone done) override {
    wire::Request request;
    wire::PreviousMessages& ask = *request.mutable_previous();
    ask.set_url(state_->url);
    // The first load sends 0 and 0; later ones send the place where the previous page ended.
    ask.set_beforems(state_->beforeMs);
    ask.set_beforeid(state_->beforeId);
    ask.set_limit(limit);
    if (state_->loading) {
      // The answer still goes through the queue: the service is never asked.
      return client_.call(wire::Request(), answerWith(std::move(done)));
    }
    state_->loading = true;
    client_.call(std::move(request), [state = state_, done = std::move(done)](const wire::Reply& reply) mutable {
      // Cleared before the callback runs, so that the callback may itself ask for the next page.
      state->loading = false;
      // A failed load leaves the cursor and hasMore as they were, so the next load asks for the
      // same page again.
      if (reply.code() == wire::OK) {
        state->hasMore = reply.hasmore();
        if (reply.messages_size() > 0) {
          // The last message of the page becomes the cursor, which relies on pages listed newest
          // first: one with messages made at 900, 800 and 700 makes the next request ask before
          // 700. An empty page leaves the cursor alone.
          const wire::Message& oldest = reply.messages(reply.messages_size() - 1);
          state->beforeMs = oldest.createdatms();
          state->beforeId = oldest.messageid();
        }
      }
      answerWith(std::move(done)).Run(reply);
    });
  }

 private:
  struct State {
    std::string url;
    bool hasMore = true, loading = false;
    int64_t beforeMs = 0, beforeId = 0;
  };
  GrpcChatClient& client_;
  std::shared_ptr<State> state_;  // shared with a load in flight, which may outlive the query
};

// Walks the channel list with the cursor the service returns. Its flags are plain bools because it
// belongs to the main thread, where call() delivers its answers.
class ChannelQuery final : public ChannelListQuery {
 public:
  ChannelQuery(GrpcChatClient& client, const ChannelListOptions& options)
      : client_(client), options_(options), state_(std::make_shared<State>()) {}
  bool hasNext() const override { return state_->hasNext; }
  bool isLoading() const override { return state_->loading; }
  void next(ChannelsDone done) override {
    wire::Request request;
    // With a page in flight or none left the request stays empty. call() refuses an empty request,
    // so the callback is still answered later, through the queue.
    if (!state_->loading && state_->hasNext) {
      wire::ListChannels& ask = *request.mutable_list();
      for (const std::string& type : options_.customTypes) ask.add_customtypes(type);
      ask.set_includeempty(options_.includeEmpty);
      ask.set_limit(options_.limit);
      ask.set_cursor(state_->cursor);
      state_->loading = true;
    }
    // Read before the request is moved away below.
    const bool asks = request.has_list();
    client_.call(std::move(request), [state = state_, asks, done = std::move(done)](const wire::Reply& reply) mutable {
      std::vector<GroupChannel> channels;
      // A refused call must not touch the state: loading may be true for another request still in
      // flight, and clearing it would let a second one start from the same cursor.
      if (asks) {
        state->loading = false;
        if (reply.code() == wire::OK) {
          state->hasNext = reply.hasmore();
          state->cursor = reply.cursor();
        }
        for (const wire::Channel& channel : reply.channels()) channels.push_back(decodeChannel(channel));
      }
      // The refusal's general text is replaced by one that speaks of paging.
      std::move(done).Run(asks ? resultOf(reply) : Result{wire::INVALID, "no next page"}, channels);
    });
  }

 private:
  struct State {
    std::string cursor;
    bool hasNext = true, loading = false;
  };
  GrpcChatClient& client_;
  const ChannelListOptions options_;
  std::shared_ptr<State> state_;
};

// Pages like ChannelQuery, but next() may be called from any thread and is answered off the main
// thread, hence the atomics and the mutex round the cursor.
class UsersQuery final : public UserQuery {
 public:
  UsersQuery(GrpcChatClient& client, std::vector<std::string> ids, int limit)
      : client_(client), ids_(std::move(ids)), limit_(limit), state_(std::make_shared<State>()) {}
  bool hasNext() const override { return state_->hasNext; }
  bool isLoading() const override { return state_->loading; }
  void next(UsersDone done) override {
    wire::Request request;
    bool expected = false;
    // The exchange lets one caller claim the page: of two threads here together, one turns loading
    // from false to true and the other sends an empty request. hasNext is tested first, so a query
    // at its end leaves loading false.
    if (state_->hasNext && state_->loading.compare_exchange_strong(expected, true)) {
      wire::QueryUsers& ask = *request.mutable_users();
      for (const std::string& id : ids_) ask.add_userids(id);
      ask.set_limit(limit_);
      std::lock_guard lock(state_->mutex);
      ask.set_cursor(state_->cursor);
    }
    const bool asks = request.has_users();
    // The last argument asks for the answer on the network thread, without waiting for a pump.
    client_.call(
        std::move(request),
        [state = state_, asks, done = std::move(done)](const wire::Reply& reply) mutable {
          std::vector<User> users;
          if (asks) {
            // Cursor and hasNext are stored before loading is released, so the thread that claims
            // it next reads the new cursor rather than asking for the same page twice.
            if (reply.code() == wire::OK) {
              std::lock_guard lock(state->mutex);
              state->cursor = reply.cursor();
              state->hasNext = reply.hasmore();
            }
            state->loading = false;
            for (const wire::User& user : reply.users()) users.push_back(decodeUser(user));
          }
          std::move(done).Run(asks ? resultOf(reply) : Result{wire::INVALID, "no next page"}, users);
        },
        true);
  }

 private:
  struct State {
    std::mutex mutex;  // the cursor
    std::string cursor;
    std::atomic<bool> hasNext{true}, loading{false};
  };
  GrpcChatClient& client_;
  const std::vector<std::string> ids_;
  const int limit_;
  std::shared_ptr<State> state_;
};

}  // namespace

// Only the stub is made here; the stream is opened by run(), on the thread startConnection()
// creates.
GrpcChatClient::GrpcChatClient(std::shared_ptr<grpc::Channel> channel) : stub_(channel) {
  rpc::skipGrpcLockOrderChecks();
}

GrpcChatClient::~GrpcChatClient() {
  stopConnection();  // first: the network thread watches alive_ while it posts
  alive_.Revoke();
  engine::AbandonScope teardown;  // what was pending goes with the client, unanswered
  // Needs no lock, as the network thread was joined above. The abandon scope has to be in force
  // before the answers are destroyed.
  pending_.clear();
  std::move(connectDone_).Abandon();
}

void GrpcChatClient::init(std::string appId, std::shared_ptr<DeliveryQueue> queue) {
  engine::assertMainThread("GrpcChatClient::init");
  // A second init is ignored, so queue_ doesn't change under a running network thread, which reads
  // it without a lock.
  if (queue_) return;
  appId_ = std::move(appId);
  queue_ = std::move(queue);
}

void GrpcChatClient::post(uint64_t generation, std::function<void()> item) {
  // The client may be gone when the item is pumped. alive belongs to the item and is tested first,
  // so generation_ is read only on a live client. After a disconnect moves generation_ from 1 to
  // 2, items stamped 1 do nothing.
  queue_->post([this, alive = alive_.Watch(), generation, item = std::move(item)] {
    if (alive.Gone() || generation != generation_) return;
    item();
  });
}

void GrpcChatClient::connect(std::string userId, std::string accessToken, ConnectDone done) {
  engine::assertMainThread("GrpcChatClient::connect");
  // Uninitialised, the client has nowhere to answer: the connect ends silently.
  if (!queue_) return std::move(done).Abandon();
  if (state_ != ConnectionState::Closed || connectDone_) {
    // Asking again for the user whose link is open succeeds with that user; another user, or a
    // link still being made, gets INVALID. Either answer goes through the queue, not inside this
    // call.
    const bool same = state_ == ConnectionState::Open && userId == userId_;
    post(generation_, [done = held(std::move(done)), same, me = me_.value_or(User{})] {
      std::move(*done).Run(same ? Result{} : Result{wire::INVALID, "a connection is open or under way"}, me);
    });
    return;
  }
  userId_ = std::move(userId);
  token_ = std::move(accessToken);
  // Kept until connected() or connectFailed() runs it, or until a disconnect or the destructor
  // abandons it.
  connectDone_ = std::move(done);
  startConnection(false);
}

void GrpcChatClient::reconnect() {
  engine::assertMainThread("GrpcChatClient::reconnect");
  // Needs a user from an earlier connect, and does nothing while a link is open or under way.
  if (!queue_ || state_ != ConnectionState::Closed || userId_.empty()) return;
  // Posted before the thread starts, so listeners hear of the start ahead of its outcome.
  post(generation_, [this] { tellConnectionListeners(&ConnectionListener::onReconnectStarted); });
  startConnection(true);
}

void GrpcChatClient::disconnect(Done done) {
  engine::assertMainThread("GrpcChatClient::disconnect");
  if (!queue_) return std::move(done).Abandon();  // uninitialised: nowhere to answer
  ++generation_;  // nothing the connection left in the queue runs now
  // Joins before pending_ is cleared: whatever the ending network thread still answers itself is
  // done by the time this returns.
  stopConnection();
  {
    // Disconnecting silences what the connection still owed: no completion of it runs after.
    engine::AbandonScope silenced;
    std::lock_guard lock(mutex_);
    pending_.clear();
  }
  std::move(connectDone_).Abandon();
  reconnecting_ = false;
  state_ = ConnectionState::Closed;
  // generation_ already has its new value, so this answer passes the check in post() that drops
  // the old connection's items.
  post(generation_, [done = held(std::move(done))] { std::move(*done).Run(Result{}); });
}

void GrpcChatClient::startConnection(bool reconnecting) {
  // Assigning to a std::thread that is still joinable terminates the program, so the old one is
  // joined first.
  if (network_.joinable()) network_.join();  // a finished connection's thread: its last item is in
  {
    // Must be reset before the thread starts, because run() gives up when it finds the flag set.
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  state_ = ConnectionState::Connecting;
  reconnecting_ = reconnecting;
  ++connectionsStarted_;
  engine::NetworkActivity::unaryStarted();  // until the connect's outcome is queued
  // User, token and generation are copied into the thread, as the main thread may change its own
  // while the connection runs.
  network_ = std::thread([this, generation = generation_.load(), userId = userId_, token = token_] {
    run(generation, userId, token);
  });
}

void GrpcChatClient::stopConnection() {
  {
    // Flag and cancel go together under the lock. If run() has published its context, TryCancel
    // breaks its blocking calls; if not, run() finds stopping_ set and returns before it opens the
    // stream.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (context_) context_->TryCancel();
  }
  // The lock is released before the join, because run() takes it on its way out and would
  // otherwise never finish.
  if (network_.joinable()) network_.join();
}

// The whole life of one connection: send the connect, wait for its reply, then either report a
// refusal or read until the stream ends. Main-thread state changes only through the items it
// queues under the generation it was given.
void GrpcChatClient::run(uint64_t generation, const std::string& userId, const std::string& token) {
  bool outcomeQueued = false;
  // Balances startConnection()'s unaryStarted() once, and only after the item is queued, so the
  // call counts as in flight until its outcome can be pumped.
  auto outcome = [&](std::function<void()> item) {
    post(generation, std::move(item));
    if (!std::exchange(outcomeQueued, true)) engine::NetworkActivity::unaryPosted();
  };
  grpc::ClientContext context;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      engine::NetworkActivity::unaryPosted();  // stopped before it began: nothing comes
      return;
    }
    context_ = &context;
  }
  auto stream = stub_->Session(&context);
  wire::Request connect;
  connect.set_id(kConnectId);
  connect.mutable_connect()->set_userid(userId);
  connect.mutable_connect()->set_accesstoken(token);
  wire::Downlink first;
  // Short-circuits: if the write fails nothing is read, and answered is false.
  const bool answered = stream->Write(connect) && stream->Read(&first);
  if (!answered || !first.has_reply() || first.reply().code() != wire::OK) {
    Result refused = answered && first.has_reply() ? resultOf(first.reply())
                                                   : Result{wire::NOT_CONNECTED, "the chat service can't be reached"};
    // Half-closes the stream and drains it, since Finish() is meant for a stream whose messages
    // have all been read.
    stream->WritesDone();
    while (stream->Read(&first)) {
    }
    grpc::Status ended = stream->Finish();
    // Only a link that never answered takes gRPC's text; a refusal by the service keeps its own.
    if (!answered && !ended.ok()) refused.error += ": " + ended.error_message();
    outcome([this, refused] { connectFailed(refused); });
  } else {
    const engine::NetworkActivity::StreamId id = engine::NetworkActivity::openStream("chat " + first.reply().peer());
    engine::NetworkActivity::streamSent(id, 1);
    engine::NetworkActivity::streamReceived(id, 1);
    {
      // Published before connected() is queued: once the main thread sees Open, call() must find a
      // stream to write to. sent_ starts at 1 for the connect, so the first operation is counted
      // as 2.
      std::lock_guard lock(writeMutex_);
      stream_ = stream.get();
      streamId_ = id;
      sent_ = 1;
    }
    outcome([this, me = decodeUser(first.reply().user())] { connected(me); });
    wire::Downlink down;
    // Starts at 1 for the connect's reply; the next message is counted as 2, after arrive() has
    // dealt with it.
    for (int64_t received = 1; stream->Read(&down);) {
      arrive(generation, down);
      engine::NetworkActivity::streamReceived(id, ++received);
    }
    {
      // Withdrawn under the write lock before Finish(), so a write in progress ends first and
      // later calls find no stream. It also keeps stream_ from pointing at an object that dies
      // with this function.
      std::lock_guard lock(writeMutex_);
      stream_ = nullptr;
      streamId_ = 0;
    }
    grpc::Status ended = stream->Finish();
    engine::NetworkActivity::closeStream(id);
    // CANCELLED is how a stream ends after stopConnection()'s TryCancel, an ending the client
    // asked for, so it isn't logged.
    if (ended.error_code() != grpc::StatusCode::CANCELLED)
      engine::logApp(engine::LogLevel::Warning, "chat client: the connection ended (" + ended.error_message() + ")");
    // What waited for an answer on this thread hears now that none comes.
    std::vector<Pending> unanswered;
    {
      // Moved out under the lock but run after it, since an answer may go back into call(), which
      // locks mutex_ too. Answers meant for the main thread stay for lost().
      std::lock_guard lock(mutex_);
      for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->second.onNetworkThread) {
          ++it;
          continue;
        }
        unanswered.push_back(std::move(it->second));
        it = pending_.erase(it);
      }
    }
    for (Pending& pending : unanswered)
      std::move(pending.answer).Run(failure(wire::NOT_CONNECTED, "the connection was lost"));
    // Queued behind the replies read so far, so answers that did arrive are delivered before
    // lost() fails the rest.
    post(generation, [this] { lost(); });
  }
  // context_ is cleared while the local context still exists, so stopConnection() can't cancel
  // through a dangling pointer.
  std::lock_guard lock(mutex_);
  context_ = nullptr;
}

void GrpcChatClient::arrive(uint64_t generation, const wire::Downlink& down) {
  if (down.has_event()) {
    // Decoded here on the network thread, dispatched at the pump. An event that yields no
    // ChatEvent is dropped.
    std::optional<ChatEvent> event = decodeEvent(down.event());
    if (!event) return;
    post(generation, [this, event = std::move(*event)] {
      std::map<std::string, ChannelListener> listeners = channelListeners_;  // a handler may remove one
      for (const auto& [id, listener] : listeners) dispatch(event, listener);
    });
    return;
  }
  if (!down.has_reply()) return;
  std::optional<Pending> pending;
  {
    // Only answers for the network thread leave pending_ here. The others stay until the pump, so
    // a disconnect in between still finds them there to silence.
    std::lock_guard lock(mutex_);
    auto found = pending_.find(down.reply().id());
    if (found == pending_.end()) return;
    if (found->second.onNetworkThread) {
      pending = std::move(found->second);
      pending_.erase(found);
    }
  }
  if (pending) return std::move(pending->answer).Run(down.reply());
  // The reply is copied, as run() reads the next message into the same Downlink.
  post(generation, [this, reply = down.reply()] {
    Answer answer;
    {
      std::lock_guard lock(mutex_);
      auto found = pending_.find(reply.id());
      // Nothing is left to answer when an earlier item took the entry, as with a second reply
      // under the same id.
      if (found == pending_.end()) return;
      answer = std::move(found->second.answer);
      pending_.erase(found);
    }
    std::move(answer).Run(reply);
  });
}

void GrpcChatClient::call(wire::Request request, Answer answer, bool onNetworkThread) {
  // Uninitialised, the client has nowhere to answer: the operation ends silently.
  if (!queue_) return std::move(answer).Abandon();
  // An empty request is INVALID even without a connection, as that is tested first. Refusals are
  // delivered later too, so a caller needn't expect its callback inside the call.
  if (state_ != ConnectionState::Open || request.op_case() == wire::Request::OP_NOT_SET) {
    wire::Reply refused = request.op_case() == wire::Request::OP_NOT_SET
                              ? failure(wire::INVALID, "the query has nothing to ask now")
                              : failure(wire::NOT_CONNECTED, "not connected to the chat service");
    auto answerLater = [answer = held(std::move(answer)), refused] { std::move(*answer).Run(refused); };
    // An answer wanted off the main thread goes to the pool, as no network thread may be running.
    // The item holds the callback and the reply, not the client, so it has no generation to check.
    if (onNetworkThread) engine::threadPool().queue(std::move(answerLater));
    else post(generation_, std::move(answerLater));
    return;
  }
  {
    // The answer is filed before the write, since the reply can arrive before Write() returns. The
    // lock isn't held over the write: one blocked by flow control would stop arrive(), which needs
    // mutex_ to match replies, and stopConnection(), which needs it to cancel.
    std::lock_guard lock(mutex_);
    request.set_id(++lastId_);
    pending_[request.id()] = {std::move(answer), onNetworkThread};
  }
  // A write that fails leaves the answer pending: the connection's loss answers it.
  std::lock_guard lock(writeMutex_);
  // gRPC allows one write at a time on a stream, and UserQuery::next may come from any thread, so
  // writeMutex_ puts them in line. Only a write that succeeds is counted.
  if (stream_ && stream_->Write(request)) engine::NetworkActivity::streamSent(streamId_, ++sent_);
}

void GrpcChatClient::connected(const User& me) {
  state_ = ConnectionState::Open;
  me_ = me;
  openedMicros_ = engine::clock().monotonicMicros();
  // Copied before the next line resets reconnecting_; lost() uses it to tell a link taken back
  // from a first one.
  relinked_ = reconnecting_;
  // connectDone_ waits only after connect(); a link taken back is told to the listeners instead.
  if (std::exchange(reconnecting_, false)) return tellConnectionListeners(&ConnectionListener::onReconnectSucceeded);
  std::move(connectDone_).Run(Result{}, me);
}

void GrpcChatClient::connectFailed(const Result& result) {
  // The thread queued this item but may still be on its way out, needing mutex_, so the join must
  // come with no lock held.
  if (network_.joinable()) network_.join();
  state_ = ConnectionState::Closed;
  // A failed reconnect isn't tried again from here; a later reconnect() or connect() has to start
  // one.
  if (std::exchange(reconnecting_, false)) return tellConnectionListeners(&ConnectionListener::onReconnectFailed);
  std::move(connectDone_).Run(result, User{});
}

void GrpcChatClient::lost() {
  if (network_.joinable()) network_.join();
  state_ = ConnectionState::Closed;
  // The last known user stays readable through currentUser() while offline; connected() puts the
  // fresh one in its place.
  if (me_) me_->online = false;
  // state_ is already Closed, so a callback that sends again is refused rather than filed among
  // the calls being failed.
  failPending({wire::NOT_CONNECTED, "the connection was lost"});
  tellConnectionListeners(&ConnectionListener::onReconnectStarted);
  // A lost link is taken back at once; one that drops again soon after it was taken back
  // waits longer each time, so a service that lets it in and drops it is not dialled in a loop.
  const int64_t held = engine::clock().monotonicMicros() - openedMicros_;
  // Longest is in seconds and the clock in microseconds, hence 1e6. After a connect the first drop
  // redials at once; connected() then sets relinked_, and if that link drops before Longest has
  // passed, the wait comes from Next(). One that held long enough starts the back-off afresh.
  if (!relinked_ || held >= static_cast<int64_t>(engine::RetryBackoff::Longest * 1e6)) {
    relinkBackoff_.Reset();
    return startConnection(true);
  }
  // Seconds to milliseconds, rounded: a delay of 1.5 waits 1500 ms.
  const auto waitMs = static_cast<int64_t>(std::llround(relinkBackoff_.Next() * 1000));
  // The timer's callback works from its own captures, the queue among them, because the client may
  // be gone when it fires. The checks and the restart run at the pump, on the main thread. state_
  // is Closed during the wait, so connect() or reconnect() may dial meanwhile; connectionsStarted_
  // has then moved and this start is dropped.
  engine::timers().schedule(waitMs, [this, queue = queue_, alive = alive_.Watch(), generation = generation_.load(),
                                     started = connectionsStarted_] {
    queue->post([this, alive, generation, started] {
      if (alive.Gone() || generation != generation_ || started != connectionsStarted_) return;
      startConnection(true);
    });
  });
}

void GrpcChatClient::failPending(const Result& result) {
  std::map<uint64_t, Pending> pending;
  {
    std::lock_guard lock(mutex_);
    // Emptied by swap so that the answers run without the lock, which a new call() from one of
    // them might need. Ids rise with each request, so map order answers the oldest first.
    pending.swap(pending_);
  }
  for (auto& [id, entry] : pending) std::move(entry.answer).Run(failure(static_cast<wire::Code>(result.code), result.error));
}

template <class Handler>
void GrpcChatClient::tellConnectionListeners(Handler ConnectionListener::*handler) {
  // Works on a copy because a handler may add or remove listeners, which could invalidate the
  // loop's iterator. One removed during the round is still told this time.
  std::map<std::string, ConnectionListener> listeners = connectionListeners_;
  // Handlers a listener left unset are skipped.
  for (const auto& [id, listener] : listeners)
    if (listener.*handler) (listener.*handler)();
}

void GrpcChatClient::addConnectionListener(const std::string& id, ConnectionListener listener) {
  // A second add under the same id replaces the first listener.
  connectionListeners_[id] = std::move(listener);
}
void GrpcChatClient::removeConnectionListener(const std::string& id) { connectionListeners_.erase(id); }
void GrpcChatClient::addChannelListener(const std::string& id, ChannelListener listener) {
  channelListeners_[id] = std::move(listener);
}
void GrpcChatClient::removeChannelListener(const std::string& id) { channelListeners_.erase(id); }

// --- The operations: each builds its request and answers with what its kind carries ---

void GrpcChatClient::updateCurrentUserInfo(const std::string& nickname, const std::string& profileUrl, Done done) {
  wire::Request request;
  request.mutable_updateuser()->set_nickname(nickname);
  request.mutable_updateuser()->set_profileurl(profileUrl);
  // Capturing the client works because this answer isn't for the network thread: it runs on the
  // main thread, while the client exists. me_ is refreshed first, so currentUser() is up to date
  // inside the callback.
  call(std::move(request), [this, done = std::move(done)](const wire::Reply& reply) mutable {
    if (reply.code() == wire::OK && reply.has_user()) me_ = decodeUser(reply.user());
    std::move(done).Run(resultOf(reply));
  });
}

void GrpcChatClient::registerPushToken(const std::string& token, Done done) {
  wire::Request request;
  request.mutable_pushtoken()->set_token(token);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::createChannel(const GroupChannelParams& params, ChannelDone done) {
  wire::Request request;
  wire::CreateChannel& ask = *request.mutable_create();
  ask.set_url(params.url);
  ask.set_name(params.name);
  ask.set_coverurl(params.coverUrl);
  ask.set_data(params.data);
  ask.set_customtype(params.customType);
  ask.set_accesscode(params.accessCode);
  // Ids are passed on as given: order and duplicates are kept.
  for (const std::string& id : params.userIds) ask.add_userids(id);
  for (const std::string& id : params.operatorIds) ask.add_operatorids(id);
  ask.set_isdistinct(params.isDistinct);
  ask.set_ispublic(params.isPublic);
  ask.set_isdiscoverable(params.isDiscoverable);
  ask.set_isbroadcast(params.isBroadcast);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::getChannel(const std::string& url, ChannelDone done) {
  wire::Request request;
  request.mutable_get()->set_url(url);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::updateChannel(const std::string& url, const GroupChannelUpdate& update, ChannelDone done) {
  wire::Request request;
  wire::UpdateChannel& ask = *request.mutable_update();
  ask.set_url(url);
  // Copies only the fields the caller gave, so an absent one isn't set to an empty value.
  if (update.name) ask.set_name(*update.name);
  if (update.coverUrl) ask.set_coverurl(*update.coverUrl);
  if (update.data) ask.set_data(*update.data);
  if (update.customType) ask.set_customtype(*update.customType);
  if (update.isDistinct) ask.set_isdistinct(*update.isDistinct);
  if (update.isPublic) ask.set_ispublic(*update.isPublic);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::invite(const std::string& url, const std::vector<std::string>& userIds, ChannelDone done) {
  wire::Request request;
  // This already picks the operation, so an empty id list still goes to the service rather than
  // being refused by call() as an empty request.
  request.mutable_invite()->set_url(url);
  for (const std::string& id : userIds) request.mutable_invite()->add_userids(id);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::join(const std::string& url, const std::string& accessCode, ChannelDone done) {
  wire::Request request;
  request.mutable_join()->set_url(url);
  request.mutable_join()->set_accesscode(accessCode);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::leave(const std::string& url, ChannelDone done) {
  wire::Request request;
  request.mutable_leave()->set_url(url);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::declineInvitation(const std::string& url, Done done) {
  wire::Request request;
  request.mutable_decline()->set_url(url);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::ban(const std::string& url, const std::string& userId, const std::string& reason, int seconds,
                         ChannelDone done) {
  wire::Request request;
  wire::Ban& ask = *request.mutable_ban();
  ask.set_url(url);
  ask.set_userid(userId);
  ask.set_reason(reason);
  ask.set_seconds(seconds);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::unban(const std::string& url, const std::string& userId, ChannelDone done) {
  wire::Request request;
  request.mutable_ban()->set_url(url);
  request.mutable_ban()->set_userid(userId);
  // Lifting a ban travels as a Ban message with lift set, not as an operation of its own.
  request.mutable_ban()->set_lift(true);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::mute(const std::string& url, const std::string& userId, bool muted, Done done) {
  wire::Request request;
  request.mutable_mute()->set_url(url);
  request.mutable_mute()->set_userid(userId);
  // The wire field is the opposite of the parameter: muted = true sends lift = false.
  request.mutable_mute()->set_lift(!muted);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::getMetadata(const std::string& url, MetadataDone done) {
  wire::Request request;
  request.mutable_getmetadata()->set_url(url);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::setMetadata(const std::string& url, const std::map<std::string, std::string>& entries,
                                 MetadataDone done) {
  wire::Request request;
  request.mutable_setmetadata()->set_url(url);
  // Protobuf's insert leaves keys already present alone; this map is new, so all the entries go
  // in.
  request.mutable_setmetadata()->mutable_entries()->insert(entries.begin(), entries.end());
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::markAsRead(const std::string& url, Done done) {
  wire::Request request;
  request.mutable_markread()->set_url(url);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::startTyping(const std::string& url) {
  wire::Request request;
  request.mutable_typing()->set_url(url);
  request.mutable_typing()->set_started(true);
  call(std::move(request), [](const wire::Reply&) {});  // typing is told, not answered
}

void GrpcChatClient::endTyping(const std::string& url) {
  wire::Request request;
  // started is left unset, which is what tells this request from startTyping()'s.
  request.mutable_typing()->set_url(url);
  call(std::move(request), [](const wire::Reply&) {});
}

void GrpcChatClient::reportChannel(const std::string& url, int category, const std::string& description, Done done) {
  // Both kinds of report share one wire message, built in reportUser().
  reportUser(url, "", category, description, std::move(done));
}

void GrpcChatClient::reportUser(const std::string& url, const std::string& userId, int category,
                                const std::string& description, Done done) {
  wire::Request request;
  wire::Report& ask = *request.mutable_report();
  ask.set_url(url);
  ask.set_userid(userId);
  ask.set_category(category);
  ask.set_description(description);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::blockUser(const std::string& userId, Done done) {
  wire::Request request;
  request.mutable_block()->set_userid(userId);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::unblockUser(const std::string& userId, Done done) {
  wire::Request request;
  request.mutable_unblock()->set_userid(userId);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::sendUserMessage(const std::string& url, const std::string& text, const std::string& data,
                                     const std::string& customType, MessageDone done) {
  wire::Request request;
  wire::Send& ask = *request.mutable_send();
  ask.set_url(url);
  ask.set_text(text);
  ask.set_data(data);
  ask.set_customtype(customType);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::updateUserMessage(const std::string& url, int64_t messageId, const std::string& text,
                                       const std::string& data, const std::string& customType, MessageDone done) {
  wire::Request request;
  wire::EditMessage& ask = *request.mutable_edit();
  ask.set_url(url);
  ask.set_messageid(messageId);
  ask.set_text(text);
  ask.set_data(data);
  ask.set_customtype(customType);
  call(std::move(request), answerWith(std::move(done)));
}

void GrpcChatClient::deleteMessage(const std::string& url, int64_t messageId, Done done) {
  wire::Request request;
  // Protobuf adds the underscore because delete is a C++ keyword.
  request.mutable_delete_()->set_url(url);
  request.mutable_delete_()->set_messageid(messageId);
  call(std::move(request), answerWith(std::move(done)));
}

std::unique_ptr<PreviousMessageQuery> GrpcChatClient::createPreviousMessageQuery(const std::string& url) {
  // The query keeps a reference to this client, as do the two other kinds made below, so none may
  // be asked for a page once the client is gone.
  return std::make_unique<MessageQuery>(*this, url);
}

// Keeps no cursor, unlike the query above: each call names its own time and limits.
void GrpcChatClient::messagesAround(const std::string& url, int64_t atMs, int prevLimit, int nextLimit,
                                    MessagesDone done) {
  wire::Request request;
  wire::MessagesAround& ask = *request.mutable_around();
  ask.set_url(url);
  ask.set_atms(atMs);
  ask.set_prevlimit(prevLimit);
  ask.set_nextlimit(nextLimit);
  call(std::move(request), answerWith(std::move(done)));
}

std::unique_ptr<ChannelListQuery> GrpcChatClient::createMyChannelListQuery(const ChannelListOptions& options) {
  // The options are copied into the query, so later changes by the caller don't reach its next
  // pages.
  return std::make_unique<ChannelQuery>(*this, options);
}

std::unique_ptr<UserQuery> GrpcChatClient::createUserQuery(std::vector<std::string> userIds, int limit) {
  // The query owns the id list, since it sends the whole of it again with each page.
  return std::make_unique<UsersQuery>(*this, std::move(userIds), limit);
}

}  // namespace sdk::chat

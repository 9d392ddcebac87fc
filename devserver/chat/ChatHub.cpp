/*
 * Serves chat over gRPC bidirectional streams and to the backend's calls, with channels and users
 * kept in memory under one recursive lock. A request read from a stream is dispatched by the
 * operation it names; its handler checks the actor, changes the state, fills the reply and queues
 * events in an outbox. Flushing the outbox hands those events to the sessions of the users
 * concerned, either ready to write or held back by a test's latency. The writes themselves start
 * only when the hub's lock is let go, so code that tells anyone must flush before it releases the
 * lock. Typing ends by a timer thread or by frames.
 */
#include "devserver/chat/ChatHub.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <limits>

#include "devserver/api/PlayerStore.h"
#include "devserver/api/RandomText.h"
#include "framework/JsonText.h"
#include "sdk/rpc/LockChecks.h"

namespace devserver {

namespace wire = jollivo::chat;

namespace {

constexpr std::string_view kUrlPrefix = "group_channel_";
constexpr int kDefaultPage = 20;
// Means "no end" in two places: a ban without a length lasts until then, and a channel listing
// without a cursor starts after it, which leaves every channel still to come.
constexpr int64_t kForever = std::numeric_limits<int64_t>::max();
// How often the typing timer looks for typers whose time has run out, while any type.
constexpr auto kTypingTimerStep = std::chrono::milliseconds(100);

int64_t nowMs() { return ServerClock::unixMillis(); }

// A channel's keptBytes is the sum of this over its messages. Subtract it before a message is
// changed or erased and add it after an edit; in the other order the sum drifts, and being
// unsigned it would wrap round below zero and empty the channel at the next send.
size_t keptBytesOf(const wire::Message& message) {
  return message.text().size() + message.data().size() + message.customtype().size();
}

// Zero and negative sizes get the default, 20, and sizes above kMaxPage are cut to it, so a page
// always has room for at least one entry.
int pageOf(int32_t asked) { return asked <= 0 ? kDefaultPage : std::min<int>(asked, ChatHub::kMaxPage); }

// The message order: by time, then id.
bool before(const wire::Message& a, int64_t atMs, int64_t id) {
  // The id breaks ties between messages of the same millisecond, which keeps the order total.
  // Inserting and paging both search by it, so the deque must stay sorted this way.
  return a.createdatms() != atMs ? a.createdatms() < atMs : a.messageid() < id;
}

std::string peerAddress(const std::string& peer) {
  // gRPC names peers "ipv4:127.0.0.1:40112" or "ipv6:[::1]:40112"; streams go by the address.
  size_t colon = peer.find(':');
  // Only the first colon cuts, so an IPv6 address keeps its own colons and the port stays on. A
  // name without a colon is returned whole.
  return colon == std::string::npos ? peer : peer.substr(colon + 1);
}

// The whole text must be one number: "12a", " 12", "+12" and "" are refused, and so is a value
// beyond 64 bits, while "-5" is read. On "12a" the 12 has already been stored in out, so callers
// use out only after a true result.
bool parseInt64(std::string_view text, int64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The lobby record's status key, the one part of an invite's data its other members change.
constexpr std::string_view kInviteStatusKey = "invstatus";

// The record's fields but its status, as text; none when the data is no JSON object.
std::optional<std::map<std::string, std::string>> fieldsButStatus(const std::string& data) {
  // Values are compared as rewritten JSON and keys through a sorted map, so a client that orders
  // the fields or spaces the text differently has still changed nothing.
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(data);
  if (!parsed || !parsed->isObject()) return std::nullopt;
  std::map<std::string, std::string> fields;
  for (const auto& [key, value] : *parsed->object())
    if (key != kInviteStatusKey) fields[key] = vintor::WriteJson(value);
  return fields;
}

// Whether an edit by a member who did not send the message changes only the invite's status.
bool onlyTheStatusChanges(const wire::Message& held, const wire::EditMessage& ask) {
  // Text and type must match exactly; only the data is compared field by field. A status that is
  // added or taken away counts as a change of the status alone.
  if (ask.text() != held.text() || ask.customtype() != held.customtype()) return false;
  std::optional<std::map<std::string, std::string>> before = fieldsButStatus(held.data());
  // The first test matters: two empty optionals compare equal, so without it two texts that are
  // both no JSON object would pass as the same record.
  return before && before == fieldsButStatus(ask.data());
}

// A refusal: its code, and why in the reply's error (never a secret: no token, no access code).
wire::Code refuse(wire::Reply& reply, wire::Code code, std::string why) {
  reply.set_error(std::move(why));
  return code;
}

// The name of the request's operation ("send", "setMetadata"), or none.
std::string operationOf(const wire::Request& request) {
  // Reflection gives the name of the field set in the "op" oneof. That name is the key failNext
  // matches and the word that begins a refusal, so both follow the protocol's own field names.
  // With nothing set the descriptor is null and the name empty.
  const google::protobuf::FieldDescriptor* op =
      request.GetReflection()->GetOneofFieldDescriptor(request, request.GetDescriptor()->FindOneofByName("op"));
  return op ? op->name() : std::string();
}

// The backend has fewer codes, so several refusals fall together: a ban, a mute, a full channel
// and a wrong access code all read as INVALID_PLAYER. Codes without a case, such as TAKEN and
// FAILED, come out as UNKNOWN_ERROR.
api::ErrorCode backendCode(wire::Code code) {
  switch (code) {
    case wire::OK: return api::SUCCESS;
    case wire::NOT_FOUND: return api::MISSING_DATA;
    case wire::INVALID:
    case wire::TOO_LARGE: return api::MISSING_DATA;
    case wire::FORBIDDEN:
    case wire::WRONG_ACCESS_CODE:
    case wire::BANNED:
    case wire::FULL:
    case wire::MUTED: return api::INVALID_PLAYER;
    default: return api::UNKNOWN_ERROR;
  }
}

}  // namespace

// Made on first use through users_[id], so a member who has not connected can have an entry with
// an empty nickname. Having an entry therefore says nothing about having been online.
struct ChatHub::UserState {
  std::string nickname, profileUrl;
  bool hasPushToken = false;  // the token itself is kept nowhere
  // Connected streams not yet ended; the user is online while it is above zero. connectLocked
  // raises it and endedLocked lowers it once per stream.
  int streams = 0;
  // Set when the last stream ends and put back to 0 on connecting, so 0 means online now or not
  // seen yet.
  int64_t lastSeenMs = 0;
  std::set<std::string> blocked;
};

struct ChatHub::ChannelState {
  std::string url, name, coverUrl, data, customType, creatorId, accessCode;
  bool isDistinct = false, isPublic = false, isDiscoverable = false, isBroadcast = false;
  std::vector<std::string> members;  // in joining order
  // Neither set follows membership: leaving or being banned erases no entry, so a member who comes
  // back is still an operator, or still muted.
  std::set<std::string> operators, muted;
  int64_t createdAtMs = 0;
  std::map<std::string, int32_t> unread;
  // Clock times in milliseconds at which each entry runs out. Typing entries are erased when due,
  // but a ban that has run out may stay until banLocked needs the room, so bans are read through
  // isBanned.
  std::map<std::string, int64_t> typingUntil, bannedUntil;
  std::map<std::string, std::string> metadata;
  // Goes up by one for each accepted setMetadata call, however many keys the call writes.
  int64_t metadataVersion = 0;
  std::deque<wire::Message> messages;  // in the message order (the oldest leave a full one first); senders by id only
  size_t keptBytes = 0;                 // of the messages' texts, data and types

  bool isMember(const std::string& id) const { return std::find(members.begin(), members.end(), id) != members.end(); }
  bool isBanned(const std::string& id) const {
    auto ban = bannedUntil.find(id);
    return ban != bannedUntil.end() && ban->second > nowMs();
  }
  // The sort key of channel lists, and the first half of their page cursor. A channel without
  // messages counts from its creation.
  int64_t activityMs() const { return messages.empty() ? createdAtMs : messages.back().createdatms(); }
};

// The hub's lock, held for what a request, a frame or a control changes; the streams it woke
// write once it is let go, so no write (whose encryption and send gRPC may do on the spot)
// holds up the rest of the hub.
class ChatHub::Locked {
 public:
  explicit Locked(ChatHub& hub) : hub_(hub), lock_(hub.mutex_) {}
  // The call unlocks lock_ itself, so the member owns nothing by the time it is destroyed and the
  // mutex is not released twice.
  ~Locked() { hub_.writeWokenUnlocking(lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  ChatHub& hub_;
  std::unique_lock<std::recursive_mutex> lock_;
};

// One client's stream. gRPC owns it until OnDone; the hub reaches it only under its lock while
// it is in sessions_. What waits to be written is the stream's own, under its own lock: a write
// and its completion take only that one, and they go in the order the hub queued them.
class ChatHub::Session final : public grpc::ServerBidiReactor<wire::Request, wire::Downlink> {
 public:
  Session(std::shared_ptr<ChatHub> hub, std::string peer) : hub_(std::move(hub)), peer_(std::move(peer)) {}

  // Starts the first read. Each later one starts in OnReadDone after the request before it has
  // been served, so request_ holds one request at a time and a client's requests are handled in
  // order.
  void begin() { StartRead(&request_); }

  void OnReadDone(bool ok) override {
    {
      Locked lock(*hub_);
      // Not abrupt, so replies and events that are already ready are still written before the
      // stream finishes.
      if (!ok) return closeLocked(grpc::Status::OK, false);  // the client is done sending
      // A read started as the stream began to close is not served.
      if (closing_) return;
      hub_->serveLocked(*this, request_);
      // Serving can itself close the stream, as a refused connect does. No further read is started
      // then, and the close has already woken the session to finish.
      if (!holdForReadLocked()) return;
    }
    // Without the hub's lock, as a write is: gRPC may read on the spot, and every other client
    // would wait. The hold keeps the stream from finishing (and going) until the read has started.
    StartRead(&request_);
    // Lets go of the hold taken by holdForReadLocked. The two must stay paired: a hold left over
    // keeps wakes_ above zero, and the stream would never finish.
    write(true);
  }
  // Clears writing_ first, since write() does nothing while it is set, then sends the next ready
  // message. A failed write means the stream is gone, so the rest of the queue is dropped and the
  // session closed.
  void OnWriteDone(bool ok) override {
    {
      std::lock_guard lock(writeMutex_);
      writing_ = false;
    }
    if (!ok) {
      Locked lock(*hub_);
      return closeLocked(grpc::Status::CANCELLED, true);
    }
    write(false);
  }
  // gRPC calls OnDone only after Finish, even for a cancelled call. Closing abruptly empties the
  // queues, so the wake it leaves reaches Finish without more writes.
  void OnCancel() override {
    Locked lock(*hub_);
    closeLocked(grpc::Status::CANCELLED, true);
  }
  void OnDone() override {
    {
      // The session leaves sessions_ under the hub's lock, so code that walks the list under that
      // lock cannot meet one that has been deleted.
      std::lock_guard lock(hub_->mutex_);
      hub_->endedLocked(*this);
      std::erase(hub_->sessions_, this);
    }
    // Outside the block above on purpose: hub_ may be the last owner of the hub, and destroying
    // the hub while its mutex is still held would leave the guard to unlock a mutex that no longer
    // exists.
    delete this;
  }

  // Under the hub's lock: the message to go next, unless the stream has finished (then it is
  // dropped, and counts as not sent); and how many wait to go, those held included.
  void readyLocked(wire::Downlink message) {
    std::lock_guard lock(writeMutex_);
    if (finished_) return;
    ready_.push_back(std::move(message));
    // Counted when queued, which may be before gRPC has written it; clientReports gives this
    // number.
    ++sent_;
  }
  // The message being written has already left ready_ and is not counted. deliverLocked compares
  // the sum with kMaxQueuedPerClient.
  size_t waitingLocked() {
    std::lock_guard lock(writeMutex_);
    return ready_.size() + held_.size();
  }
  // Under the hub's lock: keeps the stream from finishing until write(true) lets the hold go,
  // so that a read can be started without the hub's lock; false when it is closing, and no read
  // is to be started.
  bool holdForReadLocked() {
    std::lock_guard lock(writeMutex_);
    if (closing_ || finished_) return false;
    ++wakes_;
    return true;
  }
  // Under the hub's lock: the stream is to write what is ready once the hub's lock is let go.
  // Until then it is held open (a stream that finished meanwhile is not woken).
  void wakeLocked() {
    // A session stands in the hub's woken_ list at most once, however many messages one request
    // queues for it, so each entry there matches exactly one hold in wakes_.
    if (woken_) return;
    std::lock_guard lock(writeMutex_);
    if (finished_) return;
    woken_ = true;
    ++wakes_;
    hub_->woken_.push_back(this);
  }
  // Without the hub's lock: writes the next ready message unless one is being written; finishes
  // once none is left when closing and no wake is still to come. `woken` lets go of a wake.
  void write(bool woken) {
    bool writes = false, finishes = false;
    {
      std::lock_guard lock(writeMutex_);
      // Done before the early return, because the hold ends even when another write is under way.
      // That write's OnWriteDone calls write(false), which then sees the lower count and can
      // finish the stream.
      if (woken) --wakes_;
      if (writing_ || finished_) return;
      if (!ready_.empty()) {
        // Setting writing_ under the lock claims the single write gRPC allows at a time. The
        // message moves to writingNow_ because gRPC may use it until OnWriteDone.
        writes = writing_ = true;
        writingNow_ = std::move(ready_.front());
        ready_.pop_front();
      } else if (closing_ && wakes_ == 0) {
        // With a hold still out, finishing is left to the write(true) that releases it. For
        // example, with two holds on a closing, empty stream, the first release brings wakes_ to 1
        // and does nothing more; the second brings it to 0 and finishes.
        finishes = finished_ = true;
      }
    }
    // Both calls come after writeMutex_ is released, as OnWriteDone takes it again. Once Finish is
    // called OnDone may delete the session, so no member may be touched after this.
    if (writes) StartWrite(&writingNow_);
    else if (finishes) Finish(closeStatus_);
  }
  // Ends the stream with `status`: after what is ready has gone, or at once (`abrupt`), which
  // loses it, as a network fault does.
  void closeLocked(grpc::Status status, bool abrupt) {
    {
      std::lock_guard lock(writeMutex_);
      // The first close decides the status; a later one, such as a cancel that follows, may still
      // drop the queue but doesn't change what the client is told.
      if (!closing_) {
        closing_ = true;
        closeStatus_ = std::move(status);
      }
      if (abrupt) ready_.clear();
    }
    if (abrupt) held_.clear();
    // The user stops counting as online here, at the close, without waiting for gRPC to call
    // OnDone.
    hub_->endedLocked(*this);
    // The wake brings write() round after the hub's lock is released, and that is what calls
    // Finish. Without it an idle stream would stay open.
    wakeLocked();
  }

  // Keeps the hub alive as long as the stream exists, since gRPC's callbacks reach into it until
  // OnDone.
  std::shared_ptr<ChatHub> hub_;
  const std::string peer_;
  // The hub's lock guards these.
  std::string userId_;  // set once connected
  // ended_ is set once, when the stream stops counting for its user and receives no more events;
  // woken_ while the session waits in the hub's woken_ list.
  bool connected_ = false, ended_ = false, woken_ = false;
  int64_t handled_ = 0, sent_ = 0;
  // Released from the front only, so messages keep their order even when a later one carries an
  // earlier frame.
  std::deque<std::pair<int64_t, wire::Downlink>> held_;  // (release frame, message)

 private:
  wire::Request request_;
  // What follows; taken under the hub's lock, never the other way. closing_ is set under both,
  // so either lock reads it.
  std::mutex writeMutex_;
  std::deque<wire::Downlink> ready_;
  wire::Downlink writingNow_;
  bool writing_ = false, closing_ = false, finished_ = false;
  // Holds not yet let go: one while the session is woken, one while a read is being started. The
  // stream may finish only at zero.
  int wakes_ = 0;
  grpc::Status closeStatus_;
};

// Takes the list for itself before unlocking, so that threads changing the hub afterwards fill a
// new one. woken_ is cleared while the lock is still held, which lets a later change wake the same
// session again with a hold of its own.
void ChatHub::writeWokenUnlocking(std::unique_lock<std::recursive_mutex>& lock) {
  std::vector<Session*> woken;
  woken.swap(woken_);
  for (Session* session : woken) session->woken_ = false;
  lock.unlock();
  // A woken stream stays open until its wake is let go here, so none of these is gone.
  for (Session* session : woken) session->write(true);
}

ChatHub::ChatHub(std::shared_ptr<const PlayerStore> players)
    : players_(std::move(players)), typing_(std::make_shared<TypingTimer>()), frames_([this](int64_t) {
        // On a frame, messages whose latency is over go first, so the events of typing that ends
        // on the same frame queue behind them.
        Locked lock(*this);
        releaseDueLocked();
        endTypingDueLocked();
      }) {
  sdk::rpc::skipGrpcLockOrderChecks();
  // Above 2^32, so an id read as 32 bits shows; where above drawn, so no id can be told in advance.
  firstMessageId_ = nextMessageId_ = (int64_t{1} << 32) + 1 + std::stoll(randomText(6, kHexDigits), nullptr, 16);
}

// What the typing timer's thread shares with its hub: its own lock (taken under the hub's,
// never the other way), whether any typing waits to end, and whether the hub has gone.
struct ChatHub::TypingTimer {
  // The hub and the thread share this struct by shared_ptr, so the thread can still lock it and
  // read stopping when the hub has been destroyed.
  std::mutex mutex;
  std::condition_variable wakes;
  bool pending = false, stopping = false;
};

ChatHub::~ChatHub() {
  {
    // Setting the flag under the mutex means the thread can't miss it between testing stopping and
    // starting to wait. Without the lock the notification could fall into that gap, and the join
    // below would wait for a thread that sleeps on.
    std::lock_guard lock(typing_->mutex);
    typing_->stopping = true;
  }
  typing_->wakes.notify_all();
  // The thread starts with the first typing, so a hub where nobody typed has none to end.
  if (!typingTimer_.joinable()) return;
  // The timer's own thread lets go of the hub last when everyone else did during its round; it
  // then touches only what it shares with the hub, and ends by itself.
  if (typingTimer_.get_id() == std::this_thread::get_id()) typingTimer_.detach();
  else typingTimer_.join();
}

bool ChatHub::typingPendingLocked() const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [](const auto& entry) { return !entry.second.typingUntil.empty(); });
}

void ChatHub::wakeTypingTimerLocked() {
  {
    std::lock_guard lock(typing_->mutex);
    typing_->pending = true;
  }
  typing_->wakes.notify_all();
  // Started once and then reused. It gets a weak pointer, so an idle timer doesn't keep the hub
  // alive; weak_from_this needs the hub to be owned by a shared_ptr.
  if (!typingTimer_.joinable()) typingTimer_ = std::thread(runTypingTimer, weak_from_this(), typing_);
}

void ChatHub::runTypingTimer(std::weak_ptr<ChatHub> hub, std::shared_ptr<TypingTimer> timer) {
  std::unique_lock lock(timer->mutex);
  while (!timer->stopping) {
    if (!timer->pending) {
      // Sleeps without a time limit while nobody types, so an idle hub costs no rounds. The loop
      // tests both flags again after any wake, spurious ones included.
      timer->wakes.wait(lock);
      continue;
    }
    timer->wakes.wait_for(lock, kTypingTimerStep);
    if (timer->stopping) break;
    // endTypingDue takes the hub's lock and then this one. Keeping this one here would take them
    // in the opposite order, and the timer and a typing request could block each other.
    lock.unlock();
    // Held for this round only: when its other owners let go meanwhile, the hub goes here.
    if (std::shared_ptr<ChatHub> held = hub.lock()) held->endTypingDue();
    lock.lock();
  }
}

void ChatHub::endTypingDue() {
  Locked lock(*this);
  // A test's clock moves by frames, and its frames end typing.
  if (!ServerClock::isManual()) endTypingDueLocked();
  // Recomputed while the hub's lock is still held. Typing starts under that lock too, so a typer
  // who comes in just after the scan can't have its pending flag overwritten with false.
  std::lock_guard timerLock(typing_->mutex);
  typing_->pending = typingPendingLocked();
}

void ChatHub::endTypingDueLocked() {
  const int64_t now = nowMs();
  bool ended = false;
  for (auto& [url, channel] : channels_) {
    // The ids are collected first, because erasing from typingUntil inside the loop over it would
    // invalidate the iterator in use.
    std::vector<std::string> due;
    for (const auto& [id, until] : channel.typingUntil)
      if (until <= now) due.push_back(id);
    for (const std::string& id : due) {
      // Erased before the others are told, so the channel view in their event no longer lists this
      // typer.
      channel.typingUntil.erase(id);
      if (channel.isMember(id)) tellTypingLocked(channel, id);
      ended = true;
    }
  }
  if (ended) flushOutboxLocked();
}

// The same event tells of a start and of an end. Receivers learn which from the typing ids in the
// channel view it carries.
void ChatHub::tellTypingLocked(const ChannelState& channel, const std::string& typer) {
  std::vector<std::string> others;
  std::copy_if(channel.members.begin(), channel.members.end(), std::back_inserter(others),
               [&](const std::string& id) { return id != typer; });
  wire::Event event;
  event.set_type(wire::TYPING);
  tellLocked(&channel, others, std::move(event));
}

// The session is a bare new because it owns itself: it deletes itself in OnDone. It is listed in
// sessions_ before its first read starts.
grpc::ServerBidiReactor<wire::Request, wire::Downlink>* ChatHub::open(grpc::CallbackServerContext* context) {
  auto* session = new Session(shared_from_this(), peerAddress(context->peer()));
  std::lock_guard lock(mutex_);
  sessions_.push_back(session);
  session->begin();
  return session;
}

void ChatHub::serveLocked(Session& session, const wire::Request& request) {
  ++session.handled_;
  // Until a connect has succeeded, whatever arrives goes to connectLocked, which refuses anything
  // else and closes the stream. The operations below can therefore rely on userId_ being set.
  if (!session.connected_) return connectLocked(session, request);
  wire::Downlink down;
  wire::Reply& reply = *down.mutable_reply();
  reply.set_id(request.id());
  answerLocked(session.userId_, request, reply);
  // Those the request tells hear of it first, so the asker's reply holds up none of them; what
  // it tells the asker still follows the reply.
  flushOutboxLocked(&session);
  deliverLocked(session, std::move(down));
  flushOutboxLocked();
}

void ChatHub::connectLocked(Session& session, const wire::Request& request) {
  wire::Downlink down;
  wire::Reply& reply = *down.mutable_reply();
  reply.set_id(request.id());
  const std::string& userId = request.connect().userid();
  std::optional<PlayerSession> token;
  // The token is looked up only when there is a connect with a user id; otherwise it stays empty
  // and a branch below refuses. A valid token of another player is refused as well, as its
  // playerId differs from the id asked for.
  if (request.has_connect() && !userId.empty()) token = players_->SessionOf(request.connect().accesstoken());
  if (!request.has_connect()) {
    reply.set_code(wire::INVALID);
    reply.set_error("a stream begins with its connect");
  } else if (!token || token->playerId != userId) {
    reply.set_code(wire::UNAUTHENTICATED);
    reply.set_error("the token is not this user's session");
  } else if (refuseNextConnect_.erase(userId) > 0) {
    // Erasing the entry in the test uses it up, so just one connect fails and the next goes
    // through. It is tested after the token, so a connect with a bad token does not consume it.
    reply.set_code(wire::FAILED);
    reply.set_error("the service refused the connection");
  } else {
    session.userId_ = userId;
    session.connected_ = true;
    UserState& user = users_[userId];
    ++user.streams;
    user.lastSeenMs = 0;
    *reply.mutable_user() = userLocked(userId);
    reply.set_peer(session.peer_);
    reply.set_code(wire::OK);
    deliverLocked(session, std::move(down));
    return;
  }
  // Delivered before the close, and the close is not abrupt, so the client gets the reason in its
  // reply before the stream's status.
  deliverLocked(session, std::move(down));
  session.closeLocked({grpc::StatusCode::UNAUTHENTICATED, reply.error()}, false);
}

void ChatHub::endedLocked(Session& session) {
  // Runs both at the close and in OnDone; the exchange lets only the first count, or streams would
  // drop twice for one stream. A stream that never connected was never counted. A user with two
  // streams who loses one goes from 2 to 1 and stays online.
  if (std::exchange(session.ended_, true) || !session.connected_) return;
  UserState& user = users_[session.userId_];
  if (--user.streams == 0) user.lastSeenMs = nowMs();
}

void ChatHub::answerLocked(const std::string& actor, const wire::Request& request, wire::Reply& reply) {
  const wire::Code code = operateLocked(actor, request, reply);
  reply.set_code(code);
  if (code == wire::OK) return;
  // The channel checks shared by every operation refuse without a reason of their own.
  std::string why = reply.error();
  // Only readableLocked and memberOfLocked leave the error empty, and they return NOT_FOUND or
  // FORBIDDEN. A send to an unknown URL thus reads "send refused: no channel has that URL".
  if (why.empty()) why = code == wire::NOT_FOUND ? "no channel has that URL" : "you are not a member of the channel";
  const std::string op = operationOf(request);
  reply.set_error((op.empty() ? std::string("a request") : op) + " refused: " + why);
}

wire::Code ChatHub::operateLocked(const std::string& actor, const wire::Request& request, wire::Reply& reply) {
  const std::string op = operationOf(request);
  if (op.empty()) return refuse(reply, wire::INVALID, "it names no operation");
  // The test erases the name, so one call fails and the next is served. It comes before the
  // dispatch, so the failed call changes nothing.
  if (failNext_.erase(op) > 0) return refuse(reply, wire::FAILED, "the service failed the call");
  // Filled in by readableLocked or memberOfLocked; usable only when they return OK.
  ChannelState* channel = nullptr;
  switch (request.op_case()) {
    case wire::Request::kUpdateUser: {
      const wire::UpdateUser& ask = request.updateuser();
      if (ask.nickname().size() > kMaxNameBytes || ask.profileurl().size() > kMaxTextBytes)
        return refuse(reply, wire::TOO_LARGE, "a nickname is at most 256 bytes and a profile address at most 32 KiB");
      UserState& user = users_[actor];
      user.nickname = ask.nickname();
      user.profileUrl = ask.profileurl();
      *reply.mutable_user() = userLocked(actor);
      return wire::OK;
    }
    case wire::Request::kPushToken:
      if (request.pushtoken().token().size() > kMaxNameBytes)
        return refuse(reply, wire::TOO_LARGE, "a push token is at most 256 bytes");
      users_[actor].hasPushToken = !request.pushtoken().token().empty();
      return wire::OK;
    case wire::Request::kCreate: return createLocked(actor, request.create(), reply);
    case wire::Request::kGet:
      if (Code code = readableLocked(actor, request.get().url(), channel); code != wire::OK) return code;
      *reply.mutable_channel() = viewLocked(*channel, actor);
      return wire::OK;
    case wire::Request::kUpdate: return updateLocked(actor, request.update(), reply);
    case wire::Request::kInvite: return inviteLocked(actor, request.invite(), reply);
    case wire::Request::kJoin: return joinLocked(actor, request.join().url(), request.join().accesscode(), reply);
    case wire::Request::kLeave: return leaveLocked(actor, request.leave().url(), false, reply);
    case wire::Request::kDecline: return leaveLocked(actor, request.decline().url(), true, reply);
    case wire::Request::kBan: return banLocked(actor, request.ban(), reply);
    case wire::Request::kMute: {
      if (Code code = memberOfLocked(actor, request.mute().url(), channel); code != wire::OK) return code;
      if (!channel->operators.count(actor))
        return refuse(reply, wire::FORBIDDEN, "only an operator of the channel mutes");
      const std::string& id = request.mute().userid();
      if (id.empty() || id.size() > kMaxNameBytes) return refuse(reply, wire::INVALID, "a muted id is 1 to 256 bytes");
      // Lifting a mute that isn't there is no error. The limit is tested only for a new id, so
      // muting someone again succeeds in a full set.
      if (request.mute().lift()) channel->muted.erase(id);
      else if (!channel->muted.count(id) && channel->muted.size() >= kMaxMutedPerChannel)
        return refuse(reply, wire::FULL, "the channel mutes at most " + std::to_string(kMaxMutedPerChannel) + " ids");
      else channel->muted.insert(id);
      return wire::OK;
    }
    case wire::Request::kGetMetadata:
      if (Code code = readableLocked(actor, request.getmetadata().url(), channel); code != wire::OK) return code;
      reply.mutable_metadata()->insert(channel->metadata.begin(), channel->metadata.end());
      reply.set_metadataversion(channel->metadataVersion);
      return wire::OK;
    case wire::Request::kSetMetadata: return setMetadataLocked(actor, request.setmetadata(), reply);
    case wire::Request::kMarkRead:
      if (Code code = memberOfLocked(actor, request.markread().url(), channel); code != wire::OK) return code;
      channel->unread[actor] = 0;
      *reply.mutable_channel() = viewLocked(*channel, actor);
      return wire::OK;
    case wire::Request::kTyping: {
      if (Code code = memberOfLocked(actor, request.typing().url(), channel); code != wire::OK) return code;
      if (request.typing().started()) {
        // A repeated start moves the end further out, so a client that goes on typing has to send
        // starts more often than every kTypingMillis.
        channel->typingUntil[actor] = nowMs() + kTypingMillis;
        wakeTypingTimerLocked();
      } else {
        channel->typingUntil.erase(actor);
      }
      tellTypingLocked(*channel, actor);
      return wire::OK;
    }
    case wire::Request::kReport: {
      const wire::Report& ask = request.report();
      if (ask.description().size() > kMaxTextBytes)
        return refuse(reply, wire::TOO_LARGE, "a report's description is at most 32 KiB");
      if (Code code = readableLocked(actor, ask.url(), channel); code != wire::OK) return code;
      reports_.Add({actor, ask.url(), ask.userid(), ask.category(), ask.description()});
      return wire::OK;
    }
    case wire::Request::kBlock:
      if (request.block().userid().empty() || request.block().userid().size() > kMaxNameBytes)
        return refuse(reply, wire::INVALID, "a blocked id is 1 to 256 bytes");
      if (users_[actor].blocked.size() >= kMaxBlocked)
        return refuse(reply, wire::FULL, "a user blocks at most " + std::to_string(kMaxBlocked) + " users");
      users_[actor].blocked.insert(request.block().userid());
      return wire::OK;
    case wire::Request::kUnblock:
      users_[actor].blocked.erase(request.unblock().userid());
      return wire::OK;
    case wire::Request::kSend: return sendLocked(actor, request.send(), reply);
    // False here: on a stream only the sender edits a message. The exception for an invite's
    // status is given to BackendUpdateMessage alone.
    case wire::Request::kEdit: return editLocked(actor, request.edit(), false, reply);
    case wire::Request::kDelete: return deleteLocked(actor, request.delete_(), reply);
    case wire::Request::kPrevious: return previousLocked(actor, request.previous(), reply);
    case wire::Request::kAround: return aroundLocked(actor, request.around(), reply);
    case wire::Request::kList: return listLocked(actor, request.list(), reply);
    case wire::Request::kUsers: return usersLocked(request.users(), reply);
    case wire::Request::kConnect:  // once connected, a second connect has nothing to do
    default: return refuse(reply, wire::INVALID, "the hub serves no such operation on a connected stream");
  }
}

wire::Code ChatHub::createLocked(const std::string& actor, const wire::CreateChannel& ask, wire::Reply& reply) {
  if (ask.url().size() > kMaxNameBytes || ask.name().size() > kMaxNameBytes ||
      ask.customtype().size() > kMaxNameBytes || ask.accesscode().size() > kMaxNameBytes ||
      ask.data().size() > kMaxTextBytes || ask.coverurl().size() > kMaxTextBytes)
    return refuse(
        reply, wire::TOO_LARGE,
        "a channel's URL, name, type and access code are at most 256 bytes, its data and cover at most 32 KiB");
  // The creator comes first and is not added twice if the request names it as well. Empty,
  // overlong and repeated ids are skipped without an error, unlike in inviteLocked, which refuses
  // the first two.
  std::vector<std::string> members{actor};
  for (const std::string& id : ask.userids()) {
    if (!id.empty() && id.size() <= kMaxNameBytes && std::find(members.begin(), members.end(), id) == members.end())
      members.push_back(id);
    if (members.size() > kMaxMembers)
      return refuse(reply, wire::FULL, "a channel has at most " + std::to_string(kMaxMembers) + " members");
  }
  if (ask.isdistinct()) {
    // Members are held in joining order, so both lists are sorted as copies before comparing: a
    // request for A with B finds the distinct channel that B made with A. The existing channel is
    // returned as it stands; the name, data and other fields asked for are not applied.
    std::vector<std::string> wanted = members;
    std::sort(wanted.begin(), wanted.end());
    for (auto& [url, channel] : channels_) {
      if (!channel.isDistinct) continue;
      std::vector<std::string> held = channel.members;
      std::sort(held.begin(), held.end());
      if (held != wanted) continue;
      *reply.mutable_channel() = viewLocked(channel, actor);
      return wire::OK;
    }
  }
  if (!ask.url().empty() && channels_.count(ask.url()))
    return refuse(reply, wire::TAKEN, "the URL is another channel's");
  if (channels_.size() >= kMaxChannels) return refuse(reply, wire::FULL, "the service holds no more channels");
  // Counted by creator, not membership, so a channel its maker has left still counts for as long
  // as it exists.
  const size_t made = std::count_if(channels_.begin(), channels_.end(),
                                    [&](const auto& entry) { return entry.second.creatorId == actor; });
  if (made >= kMaxChannelsPerCreator)
    return refuse(reply, wire::FULL, "a player makes at most " + std::to_string(kMaxChannelsPerCreator) + " channels");
  // A URL that was asked for is known to be free here, so the loop below draws only for an empty
  // one, and draws again if the result is taken.
  std::string url = ask.url();
  while (url.empty() || channels_.count(url)) url = std::string(kUrlPrefix) + randomText(32, kHexDigits);
  ChannelState& channel = channels_[url];
  channel.url = url;
  channel.name = ask.name();
  channel.coverUrl = ask.coverurl();
  channel.data = ask.data();
  channel.customType = ask.customtype();
  channel.accessCode = ask.accesscode();
  channel.creatorId = actor;
  channel.isDistinct = ask.isdistinct();
  channel.isPublic = ask.ispublic();
  channel.isDiscoverable = ask.isdiscoverable();
  channel.isBroadcast = ask.isbroadcast();
  channel.members = members;
  // Operators are only those the request names; the creator is not added by itself.
  for (const std::string& id : ask.operatorids())
    if (!id.empty() && id.size() <= kMaxNameBytes && channel.operators.size() < kMaxMembers) channel.operators.insert(id);
  channel.createdAtMs = nowMs();
  // setMetadataLocked lets this key hold no other value, so readers can take it as the creator's
  // id.
  channel.metadata["creator"] = actor;
  *reply.mutable_channel() = viewLocked(channel, actor);
  // Starts at 1 to skip the creator. Each other member is announced to all of them, the creator
  // included: a channel of three queues two USER_JOINED events per connected stream.
  for (size_t i = 1; i < members.size(); ++i) {
    wire::Event event;
    event.set_type(wire::USER_JOINED);
    *event.mutable_user() = userLocked(members[i]);
    tellLocked(&channel, members, std::move(event));
  }
  return wire::OK;
}

wire::Code ChatHub::updateLocked(const std::string& actor, const wire::UpdateChannel& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, ask.url(), channel); code != wire::OK) return code;
  if (!channel->operators.count(actor))
    return refuse(reply, wire::FORBIDDEN, "only an operator of the channel changes it");
  if (ask.name().size() > kMaxNameBytes || ask.customtype().size() > kMaxNameBytes ||
      ask.data().size() > kMaxTextBytes || ask.coverurl().size() > kMaxTextBytes)
    return refuse(reply, wire::TOO_LARGE,
                  "a channel's name and type are at most 256 bytes, its data and cover at most 32 KiB");
  // Only fields present in the request are applied, so a present but empty one clears its value
  // while an absent one leaves it.
  if (ask.has_name()) channel->name = ask.name();
  if (ask.has_coverurl()) channel->coverUrl = ask.coverurl();
  if (ask.has_data()) channel->data = ask.data();
  if (ask.has_customtype()) channel->customType = ask.customtype();
  if (ask.has_isdistinct()) channel->isDistinct = ask.isdistinct();
  if (ask.has_ispublic()) channel->isPublic = ask.ispublic();
  *reply.mutable_channel() = viewLocked(*channel, actor);
  wire::Event event;
  event.set_type(wire::CHANNEL_CHANGED);
  // The actor is told too, with the echo flag set, so its other streams follow the change and its
  // client can tell its own update from someone else's.
  tellLocked(channel, channel->members, std::move(event), actor);
  return wire::OK;
}

wire::Code ChatHub::inviteLocked(const std::string& actor, const wire::Invite& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, ask.url(), channel); code != wire::OK) return code;
  // New members are gathered here and added only after every id has passed, so an invitation
  // refused at its last id has changed nothing.
  std::vector<std::string> added;
  for (const std::string& id : ask.userids()) {
    if (id.empty() || id.size() > kMaxNameBytes) return refuse(reply, wire::INVALID, "an invited id is 1 to 256 bytes");
    if (channel->isBanned(id)) return refuse(reply, wire::BANNED, "an invited user is banned from the channel");
    if (!channel->isMember(id) && std::find(added.begin(), added.end(), id) == added.end()) added.push_back(id);
    if (channel->members.size() + added.size() > kMaxMembers)
      return refuse(reply, wire::FULL, "a channel has at most " + std::to_string(kMaxMembers) + " members");
  }
  if (ask.userids().empty()) return refuse(reply, wire::INVALID, "an invitation names nobody");
  if (channel->members.size() + added.size() > kMaxMembers)
    return refuse(reply, wire::FULL, "a channel has at most " + std::to_string(kMaxMembers) + " members");
  channel->members.insert(channel->members.end(), added.begin(), added.end());
  *reply.mutable_channel() = viewLocked(*channel, actor);
  // All new members are already in the list, so each event's view shows the full membership.
  // Inviting two people sends two USER_JOINED events and then one INVITATION_RECEIVED naming both;
  // inviting only existing members succeeds and sends none.
  for (const std::string& id : added) {
    wire::Event event;
    event.set_type(wire::USER_JOINED);
    *event.mutable_user() = userLocked(id);
    tellLocked(channel, channel->members, std::move(event));
  }
  if (!added.empty()) {
    wire::Event event;
    event.set_type(wire::INVITATION_RECEIVED);
    *event.mutable_inviter() = userLocked(actor);
    for (const std::string& id : added) *event.add_invitees() = userLocked(id);
    tellLocked(channel, channel->members, std::move(event));
  }
  return wire::OK;
}

wire::Code ChatHub::joinLocked(const std::string& actor, const std::string& url, const std::string& accessCode,
                               wire::Reply& reply) {
  ChannelState* channel = channelLocked(url);
  if (!channel) return refuse(reply, wire::NOT_FOUND, "no channel has that URL");
  // Joining again is no error: a member gets the channel back without a code, and nobody is told.
  if (!channel->isMember(actor)) {
    if (!channel->isPublic)
      return refuse(reply, wire::FORBIDDEN, "the channel is private: only its members invite others in");
    if (!channel->accessCode.empty()) {
      // Codes can't be walked: past its wrong tries a player's codes are all wrong for a while.
      const auto now = CallerQuota::Clock::now();
      // Tested before the code is compared, so once the wrong tries are used up even the right
      // code is refused. Only wrong codes take from the quota.
      if (!wrongCodes_.Left(actor, now))
        return refuse(reply, wire::WRONG_ACCESS_CODE, "too many wrong access codes: try again in a minute");
      if (channel->accessCode != accessCode) {
        wrongCodes_.Take(actor, now);
        return refuse(reply, wire::WRONG_ACCESS_CODE, "the access code is wrong");
      }
    }
    if (channel->isBanned(actor)) return refuse(reply, wire::BANNED, "you are banned from the channel for a while yet");
    if (channel->members.size() >= kMaxMembers)
      return refuse(reply, wire::FULL, "a channel has at most " + std::to_string(kMaxMembers) + " members");
    channel->members.push_back(actor);
    wire::Event event;
    event.set_type(wire::USER_JOINED);
    *event.mutable_user() = userLocked(actor);
    tellLocked(channel, channel->members, std::move(event));
  }
  *reply.mutable_channel() = viewLocked(*channel, actor);
  return wire::OK;
}

// Declining is leaving under another event, because invited users are full members from the moment
// of the invitation.
wire::Code ChatHub::leaveLocked(const std::string& actor, const std::string& url, bool declined, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, url, channel); code != wire::OK) return code;
  // Copied before the removal, so the one who leaves is told as well, on each of its streams.
  std::vector<std::string> told = channel->members;
  std::erase(channel->members, actor);
  channel->unread.erase(actor);
  channel->typingUntil.erase(actor);
  *reply.mutable_channel() = viewLocked(*channel, actor);
  wire::Event event;
  event.set_type(declined ? wire::INVITATION_DECLINED : wire::USER_LEFT);
  *event.mutable_user() = userLocked(actor);
  tellLocked(channel, told, std::move(event));
  // Must come last: when the last member has left, this destroys the channel the pointer refers
  // to. The reply and the events hold copies by then.
  forgetIfEmptyLocked(*channel);
  return wire::OK;
}

// Messages, metadata and bans go with the channel, and its URL and its place in the channel limits
// become free again.
void ChatHub::forgetIfEmptyLocked(const ChannelState& channel) {
  // A channel of nobody is no one's to keep: its events have been queued with their own copy.
  if (channel.members.empty()) channels_.erase(channel.url);
}

wire::Code ChatHub::banLocked(const std::string& actor, const wire::Ban& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, ask.url(), channel); code != wire::OK) return code;
  if (!channel->operators.count(actor)) return refuse(reply, wire::FORBIDDEN, "only an operator of the channel bans");
  if (ask.userid().empty() || ask.userid().size() > kMaxNameBytes || ask.reason().size() > kMaxNameBytes)
    return refuse(reply, wire::INVALID, "a banned id is 1 to 256 bytes and a reason at most 256");
  std::vector<std::string> told = channel->members;
  // Someone who is not in the channel can be banned or unbanned too, and is told of it.
  if (!channel->isMember(ask.userid())) told.push_back(ask.userid());
  wire::Event event;
  *event.mutable_user() = userLocked(ask.userid());
  if (ask.lift()) {
    // Lifting a ban does not bring the user back in; it must join or be invited again.
    channel->bannedUntil.erase(ask.userid());
    event.set_type(wire::USER_UNBANNED);
  } else {
    // Bans that have run out are cleared only when a new id meets a full list. Changing the length
    // of an existing ban needs no room and skips this.
    if (!channel->bannedUntil.count(ask.userid()) && channel->bannedUntil.size() >= kMaxBannedPerChannel) {
      const int64_t now = nowMs();
      std::erase_if(channel->bannedUntil, [&](const auto& ban) { return ban.second <= now; });
      if (channel->bannedUntil.size() >= kMaxBannedPerChannel)
        return refuse(reply, wire::FULL,
                      "the channel bans at most " + std::to_string(kMaxBannedPerChannel) + " ids at once");
    }
    // Zero or negative seconds ban for good; 60 ends the ban 60000 ms from now. The widening to 64
    // bits comes before the multiplication, as a large count of seconds times 1000 would overflow
    // 32.
    channel->bannedUntil[ask.userid()] = ask.seconds() > 0 ? nowMs() + int64_t{ask.seconds()} * 1000 : kForever;
    std::erase(channel->members, ask.userid());
    channel->unread.erase(ask.userid());
    channel->typingUntil.erase(ask.userid());
    event.set_type(wire::USER_BANNED);
  }
  *reply.mutable_channel() = viewLocked(*channel, actor);
  tellLocked(channel, told, std::move(event));
  forgetIfEmptyLocked(*channel);
  return wire::OK;
}

wire::Code ChatHub::setMetadataLocked(const std::string& actor, const wire::SetMetadata& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = readableLocked(actor, ask.url(), channel); code != wire::OK) return code;
  if (channel->creatorId != actor)
    return refuse(reply, wire::FORBIDDEN, "only the channel's creator writes its metadata");
  // This pass only checks and the next one writes, so one bad entry leaves the metadata and its
  // version untouched.
  for (const auto& [key, value] : ask.entries()) {
    if (key.empty() || key.size() > kMaxNameBytes || value.size() > kMaxTextBytes)
      return refuse(reply, wire::TOO_LARGE, "a metadata key is 1 to 256 bytes and a value at most 32 KiB");
    // Others trust the key to name the creator: it can't be made to name anyone else.
    if (key == "creator" && value != channel->creatorId)
      return refuse(reply, wire::INVALID, "the creator key names the channel's creator only");
    if (!channel->metadata.count(key) && channel->metadata.size() >= kMaxMetadataKeys)
      return refuse(reply, wire::FULL,
                    "a channel keeps at most " + std::to_string(kMaxMetadataKeys) + " metadata keys");
  }
  for (const auto& [key, value] : ask.entries()) channel->metadata[key] = value;
  ++channel->metadataVersion;
  // The reply carries the whole metadata, not just the keys written. No event is sent: other
  // members see the change when they ask.
  reply.mutable_metadata()->insert(channel->metadata.begin(), channel->metadata.end());
  reply.set_metadataversion(channel->metadataVersion);
  return wire::OK;
}

wire::Code ChatHub::sendLocked(const std::string& actor, const wire::Send& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, ask.url(), channel); code != wire::OK) return code;
  if (ask.text().size() > kMaxTextBytes || ask.data().size() > kMaxTextBytes || ask.customtype().size() > kMaxNameBytes)
    return refuse(reply, wire::TOO_LARGE, "a message's text and data are at most 32 KiB and its type at most 256 bytes");
  if (channel->muted.count(actor)) return refuse(reply, wire::MUTED, "you are muted in the channel");
  if (channel->isBroadcast && !channel->operators.count(actor))
    return refuse(reply, wire::FORBIDDEN, "only an operator sends in a broadcast channel");
  wire::Message message;
  message.set_messageid(nextMessageId_);
  // Rises by a drawn step of up to 2^32, so a member can't tell the next message's id from its
  // own: a game invite's lobby, named by the invite's id, can't be made first by a stranger,
  // whose share of channels covers none of the ids the next one may have.
  nextMessageId_ += 1 + std::stoll(randomText(8, kHexDigits), nullptr, 16);
  message.set_channelurl(channel->url);
  message.mutable_sender()->set_userid(actor);
  message.set_text(ask.text());
  message.set_data(ask.data());
  message.set_customtype(ask.customtype());
  message.set_createdatms(nowMs());
  // Normally lands at the end. If the clock has stepped back, the message goes in among older
  // ones, which keeps the deque sorted for the searches in previousLocked and aroundLocked.
  auto at = std::upper_bound(channel->messages.begin(), channel->messages.end(), message,
                             [](const wire::Message& m, const wire::Message& held) {
                               return before(m, held.createdatms(), held.messageid());
                             });
  channel->messages.insert(at, message);
  channel->keptBytes += keptBytesOf(message);
  // The oldest go until both the count and the bytes fit. The reply below is built from the local
  // copy, so it does not depend on what this loop removed.
  while (channel->messages.size() > kMaxMessagesPerChannel || channel->keptBytes > kMaxKeptBytesPerChannel) {
    channel->keptBytes -= keptBytesOf(channel->messages.front());
    channel->messages.erase(channel->messages.begin());
  }
  std::vector<std::string> others;
  for (const std::string& id : channel->members) {
    if (id == actor) continue;
    // The unread count rises even for a member who has blocked the sender; the block only keeps
    // the event from being sent.
    ++channel->unread[id];
    if (!users_[id].blocked.count(actor)) others.push_back(id);
  }
  *reply.mutable_message() = messageLocked(message);
  wire::Event event;
  event.set_type(wire::MESSAGE_RECEIVED);
  *event.mutable_message() = reply.message();
  tellLocked(channel, others, std::move(event));
  return wire::OK;
}

wire::Code ChatHub::editLocked(const std::string& actor, const wire::EditMessage& ask, bool statusByMembers,
                               wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, ask.url(), channel); code != wire::OK) return code;
  if (ask.text().size() > kMaxTextBytes || ask.data().size() > kMaxTextBytes || ask.customtype().size() > kMaxNameBytes)
    return refuse(reply, wire::TOO_LARGE, "a message's text and data are at most 32 KiB and its type at most 256 bytes");
  auto held = std::find_if(channel->messages.begin(), channel->messages.end(),
                           [&](const wire::Message& m) { return m.messageid() == ask.messageid(); });
  if (held == channel->messages.end()) return refuse(reply, wire::NOT_FOUND, "the channel keeps no message of that id");
  // The sender may change anything. Another member gets through only when the caller allows status
  // edits and nothing but the invite's status differs.
  if (held->sender().userid() != actor && !(statusByMembers && onlyTheStatusChanges(*held, ask)))
    return refuse(reply, wire::FORBIDDEN,
                  "only its sender edits a message; another member changes only an invite's status");
  channel->keptBytes -= keptBytesOf(*held);
  held->set_text(ask.text());
  held->set_data(ask.data());
  held->set_customtype(ask.customtype());
  held->set_updatedatms(nowMs());
  channel->keptBytes += keptBytesOf(*held);
  // A longer text can push the channel over its limit, so older messages make room, but never the
  // edited one: the loop stops when that is the oldest. It is looked up again after each erase.
  while (channel->keptBytes > kMaxKeptBytesPerChannel && channel->messages.size() > 1 &&
         channel->messages.begin() != held) {
    channel->keptBytes -= keptBytesOf(channel->messages.front());
    channel->messages.erase(channel->messages.begin());
    held = std::find_if(channel->messages.begin(), channel->messages.end(),
                        [&](const wire::Message& m) { return m.messageid() == ask.messageid(); });
  }
  *reply.mutable_message() = messageLocked(*held);
  wire::Event event;
  event.set_type(wire::MESSAGE_UPDATED);
  *event.mutable_message() = reply.message();
  tellLocked(channel, channel->members, std::move(event), actor);
  return wire::OK;
}

wire::Code ChatHub::deleteLocked(const std::string& actor, const wire::MessageRef& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = memberOfLocked(actor, ask.url(), channel); code != wire::OK) return code;
  auto held = std::find_if(channel->messages.begin(), channel->messages.end(),
                           [&](const wire::Message& m) { return m.messageid() == ask.messageid(); });
  if (held == channel->messages.end()) return refuse(reply, wire::NOT_FOUND, "the channel keeps no message of that id");
  // Being an operator gives no right here. The same applies to messages that the size limits have
  // already dropped: they are simply not found above.
  if (held->sender().userid() != actor) return refuse(reply, wire::FORBIDDEN, "only its sender deletes a message");
  channel->keptBytes -= keptBytesOf(*held);
  channel->messages.erase(held);
  std::vector<std::string> others;
  std::copy_if(channel->members.begin(), channel->members.end(), std::back_inserter(others),
               [&](const std::string& id) { return id != actor; });
  wire::Event event;
  event.set_type(wire::MESSAGE_DELETED);
  event.set_messageid(ask.messageid());
  tellLocked(channel, others, std::move(event));
  return wire::OK;
}

wire::Code ChatHub::previousLocked(const std::string& actor, const wire::PreviousMessages& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = readableLocked(actor, ask.url(), channel); code != wire::OK) return code;
  // Finds the first message not before the given time and id, so the message the client already
  // has is left out. Without a time the page starts from the newest. The 0 is only a placeholder,
  // as the comparison ignores it.
  auto end = ask.beforems() > 0 ? std::lower_bound(channel->messages.begin(), channel->messages.end(), 0,
                                                   [&](const wire::Message& m, int) {
                                                     return before(m, ask.beforems(), ask.beforeid());
                                                   })
                                : channel->messages.end();
  const int limit = pageOf(ask.limit());
  // The min stops at the first message. With five messages, a limit of 2 and the fourth as the
  // mark, the page is the third and then the second, newest first, and hasmore is true for the
  // first.
  auto from = end - std::min<ptrdiff_t>(limit, end - channel->messages.begin());
  for (auto it = end; it != from;) *reply.add_messages() = messageLocked(*--it);
  reply.set_hasmore(from != channel->messages.begin());
  return wire::OK;
}

wire::Code ChatHub::aroundLocked(const std::string& actor, const wire::MessagesAround& ask, wire::Reply& reply) {
  ChannelState* channel = nullptr;
  if (Code code = readableLocked(actor, ask.url(), channel); code != wire::OK) return code;
  // The first message at or after the time, so messages of exactly that time belong to the "next"
  // side. For times 10, 20, 30, 40, asking around 30 with one on each side gives 30 and then 20.
  auto at = std::partition_point(channel->messages.begin(), channel->messages.end(),
                                 [&](const wire::Message& m) { return m.createdatms() < ask.atms(); });
  // Unlike pageOf, zero or less means none on this side, so a client can ask for one direction
  // only.
  const int prev = ask.prevlimit() <= 0 ? 0 : std::min(ask.prevlimit(), kMaxPage);
  const int next = ask.nextlimit() <= 0 ? 0 : std::min(ask.nextlimit(), kMaxPage);
  auto from = at - std::min<ptrdiff_t>(prev, at - channel->messages.begin());
  auto to = at + std::min<ptrdiff_t>(next, channel->messages.end() - at);
  for (auto it = to; it != from;) *reply.add_messages() = messageLocked(*--it);
  reply.set_hasmore(from != channel->messages.begin() || to != channel->messages.end());
  return wire::OK;
}

std::vector<const ChatHub::ChannelState*> ChatHub::myChannelsLocked(const std::string& actor) const {
  std::vector<const ChannelState*> mine;
  for (const auto& [url, channel] : channels_)
    if (channel.isMember(actor)) mine.push_back(&channel);
  // Latest activity first, then URL ascending. The cursor test in listLocked relies on exactly
  // this order; changing one without the other would repeat or skip channels. The pointers lead
  // into channels_ and hold only under the lock.
  std::sort(mine.begin(), mine.end(), [](const ChannelState* a, const ChannelState* b) {
    return a->activityMs() != b->activityMs() ? a->activityMs() > b->activityMs() : a->url < b->url;
  });
  return mine;
}

wire::Code ChatHub::listLocked(const std::string& actor, const wire::ListChannels& ask, wire::Reply& reply) {
  // The cursor is "<activity ms>:<url>" of the last channel given.
  int64_t afterMs = kForever;
  std::string afterUrl;
  if (!ask.cursor().empty()) {
    // Only the first colon separates, so a URL may contain colons of its own.
    size_t colon = ask.cursor().find(':');
    if (colon == std::string::npos || !parseInt64(std::string_view(ask.cursor()).substr(0, colon), afterMs))
      return refuse(reply, wire::INVALID, "the page cursor does not read");
    afterUrl = ask.cursor().substr(colon + 1);
  }
  const int limit = pageOf(ask.limit());
  const std::set<std::string> types(ask.customtypes().begin(), ask.customtypes().end());
  std::vector<const ChannelState*> page;
  bool more = false;
  for (const ChannelState* channel : myChannelsLocked(actor)) {
    const int64_t at = channel->activityMs();
    // Skips what earlier pages gave. After the cursor "500:b", channels at 600 and those at 500
    // named a or b are passed over, while c at 500 and a at 400 are still to come.
    if (at > afterMs || (at == afterMs && channel->url <= afterUrl)) continue;
    if (!types.empty() && !types.count(channel->customType)) continue;
    if (!ask.includeempty() && channel->messages.empty()) continue;
    // Looks for one more match after the page is full, so hasmore is true only when another
    // channel passes the same filters.
    if (static_cast<int>(page.size()) == limit) {
      more = true;
      break;
    }
    page.push_back(channel);
  }
  for (const ChannelState* channel : page) *reply.add_channels() = viewLocked(*channel, actor);
  if (!page.empty()) reply.set_cursor(std::to_string(page.back()->activityMs()) + ":" + page.back()->url);
  reply.set_hasmore(more);
  return wire::OK;
}

wire::Code ChatHub::usersLocked(const wire::QueryUsers& ask, wire::Reply& reply) {
  int64_t offset = 0;
  if (!ask.cursor().empty() && (!parseInt64(ask.cursor(), offset) || offset < 0))
    return refuse(reply, wire::INVALID, "the page cursor does not read");
  // The cursor is a position in the list of ids, which the client sends again with each page.
  // Clamping it to the list also keeps offset + limit from overflowing. With 45 ids and the
  // default page the cursors run 20, 40, 45, the last with hasmore false.
  offset = std::min<int64_t>(offset, ask.userids_size());
  const int limit = pageOf(ask.limit());
  int64_t at = offset;
  for (; at < ask.userids_size() && at < offset + limit; ++at) *reply.add_users() = userLocked(ask.userids(static_cast<int>(at)));
  reply.set_hasmore(at < ask.userids_size());
  reply.set_cursor(std::to_string(at));
  return wire::OK;
}

ChatHub::ChannelState* ChatHub::channelLocked(const std::string& url) {
  auto found = channels_.find(url);
  return found == channels_.end() ? nullptr : &found->second;
}

// Leaves the pointer null when there is no such channel, and the reply's error empty, for
// answerLocked to word. A public channel can be read by anyone; memberOfLocked, otherwise alike,
// asks for membership even there.
wire::Code ChatHub::readableLocked(const std::string& actor, const std::string& url, ChannelState*& channel) {
  channel = channelLocked(url);
  if (!channel) return wire::NOT_FOUND;
  return channel->isPublic || channel->isMember(actor) ? wire::OK : wire::FORBIDDEN;
}

wire::Code ChatHub::memberOfLocked(const std::string& actor, const std::string& url, ChannelState*& channel) {
  channel = channelLocked(url);
  if (!channel) return wire::NOT_FOUND;
  return channel->isMember(actor) ? wire::OK : wire::FORBIDDEN;
}

wire::User ChatHub::userLocked(const std::string& id) const {
  wire::User user;
  user.set_userid(id);
  // A lookup that adds nothing: asking about an unknown id gives a user with only that id,
  // offline, and makes no entry.
  auto found = users_.find(id);
  if (found == users_.end()) return user;
  user.set_nickname(found->second.nickname);
  user.set_profileurl(found->second.profileUrl);
  user.set_online(found->second.streams > 0);
  user.set_lastseenatms(found->second.streams > 0 ? 0 : found->second.lastSeenMs);
  return user;
}

// Messages are stored with the sender's id alone and the profile is filled in on each read, so a
// new nickname shows on old messages too.
wire::Message ChatHub::messageLocked(const wire::Message& stored) const {
  wire::Message message = stored;
  *message.mutable_sender() = userLocked(stored.sender().userid());
  return message;
}

// Made for one viewer, since the unread count is its own; a view must not be reused for someone
// else.
wire::Channel ChatHub::viewLocked(const ChannelState& channel, const std::string& viewer) const {
  wire::Channel view;
  view.set_url(channel.url);
  view.set_name(channel.name);
  view.set_coverurl(channel.coverUrl);
  view.set_data(channel.data);
  view.set_customtype(channel.customType);
  view.set_isdistinct(channel.isDistinct);
  view.set_ispublic(channel.isPublic);
  view.set_isdiscoverable(channel.isDiscoverable);
  view.set_isbroadcast(channel.isBroadcast);
  for (const std::string& id : channel.members) *view.add_members() = userLocked(id);
  for (const std::string& id : channel.operators) view.add_operatorids(id);
  view.set_creatorid(channel.creatorId);
  view.set_createdatms(channel.createdAtMs);
  if (!channel.messages.empty()) *view.mutable_lastmessage() = messageLocked(channel.messages.back());
  view.set_membercount(static_cast<int32_t>(channel.members.size()));
  auto unread = channel.unread.find(viewer);
  view.set_unreadcount(unread == channel.unread.end() ? 0 : unread->second);
  const int64_t now = nowMs();
  // Tests the time again because an entry stays until the next timer round or frame, and a typer
  // whose time is up should not be shown meanwhile.
  for (const auto& [id, until] : channel.typingUntil)
    if (until > now && channel.isMember(id)) view.add_typinguserids(id);
  // Says only that a code is needed; the code itself is not part of the view.
  view.set_hasaccesscode(!channel.accessCode.empty());
  return view;
}

void ChatHub::tellLocked(const ChannelState* channel, const std::vector<std::string>& to, wire::Event event,
                         const std::string& echoTo) {
  // Without a channel, as when it has just been deleted, the caller has to set the URL on the
  // event itself, and no view is attached.
  if (channel) event.set_channelurl(channel->url);
  for (const std::string& id : to) {
    for (Session* session : sessions_) {
      // A user gets one copy on each of its connected streams. For a user without one nothing is
      // stored.
      if (!session->connected_ || session->ended_ || session->userId_ != id) continue;
      wire::Downlink down;
      wire::Event& copy = *down.mutable_event() = event;
      if (channel) *copy.mutable_channel() = viewLocked(*channel, id);
      // A received message is the channel's last: it travels once, and the client puts it back.
      if (copy.type() == wire::MESSAGE_RECEIVED) copy.mutable_channel()->clear_lastmessage();
      copy.set_echo(!echoTo.empty() && id == echoTo);
      // Only queued here, with its own copy of the channel, so the channel may be erased before
      // the flush. The session pointer stays good because sessions are removed under the hub's
      // lock and the outbox is flushed before it is released.
      outbox_.emplace_back(session, std::move(down));
    }
  }
}

void ChatHub::flushOutboxLocked(const Session* keeping) {
  std::vector<std::pair<Session*, wire::Downlink>> out;
  // Swapped out first, because events for the session in `keeping` are put back into outbox_
  // during the loop. They wait for the next flush, after the reply.
  out.swap(outbox_);
  for (auto& [session, down] : out) {
    if (session == keeping) outbox_.emplace_back(session, std::move(down));
    else if (!session->ended_) deliverLocked(*session, std::move(down));
  }
}

void ChatHub::deliverLocked(Session& session, wire::Downlink message) {
  // A stream with held messages keeps holding new ones even when the latency is back at 0;
  // otherwise they would overtake those still waiting.
  if (latencyFrames_ > 0 || !session.held_.empty()) {
    session.held_.emplace_back(ServerClock::releaseFrame(latencyFrames_), std::move(message));
  } else {
    session.readyLocked(std::move(message));
  }
  // Held and ready messages count together, so a client that stops reading can't make the hub
  // store without limit. The close is abrupt and the backlog is lost with it.
  if (session.waitingLocked() > kMaxQueuedPerClient)
    return session.closeLocked({grpc::StatusCode::RESOURCE_EXHAUSTED, "too many messages wait for this client"}, true);
  session.wakeLocked();
}

void ChatHub::releaseDueLocked() {
  const int64_t frame = ServerClock::frame();
  for (Session* session : sessions_) {
    if (session->held_.empty() || session->held_.front().first > frame) continue;
    while (!session->held_.empty() && session->held_.front().first <= frame) {
      session->readyLocked(std::move(session->held_.front().second));
      session->held_.pop_front();
    }
    session->wakeLocked();
  }
}

// --- The backend's api.Chat ---

api::ErrorCode ChatHub::BackendUpdateChannel(const std::string& actor, const api::UpdateChannelRequest& request) {
  Locked lock(*this);
  wire::UpdateChannel ask;
  ask.set_url(request.channelurl());
  // The backend's request can't tell an empty text from one left out: empty leaves it.
  if (!request.channelname().empty()) ask.set_name(request.channelname());
  if (!request.customdata().empty()) ask.set_data(request.customdata());
  if (!request.customtype().empty()) ask.set_customtype(request.customtype());
  ask.set_ispublic(request.ispublic());
  wire::Reply reply;
  wire::Code code = updateLocked(actor, ask, reply);
  // Set apart because UpdateChannel has no access code here. An OK means the channel exists, so
  // the [] finds it and doesn't create one.
  if (code == wire::OK && !request.accesscode().empty()) channels_[request.channelurl()].accessCode = request.accesscode();
  flushOutboxLocked();
  return backendCode(code);
}

api::ErrorCode ChatHub::BackendJoin(const std::string& actor, const api::JoinChannelRequest& request) {
  Locked lock(*this);
  wire::Reply reply;
  wire::Code code = joinLocked(actor, request.channelurl(), request.accesscode(), reply);
  flushOutboxLocked();
  return backendCode(code);
}

api::ErrorCode ChatHub::BackendDelete(const std::string& actor, const api::DeleteChannelRequest& request) {
  Locked lock(*this);
  ChannelState* channel = channelLocked(request.channelurl());
  if (!channel) return api::MISSING_DATA;
  // The creator may delete even after leaving the channel, as membership is not asked for.
  if (channel->creatorId != actor && !channel->operators.count(actor)) return api::INVALID_PLAYER;
  wire::Event event;
  event.set_type(wire::CHANNEL_DELETED);
  event.set_channelurl(channel->url);
  // Members are copied and the URL set on the event before the erase, since the channel pointer is
  // dead after it.
  const std::vector<std::string> members = channel->members;
  channels_.erase(request.channelurl());
  tellLocked(nullptr, members, std::move(event));
  flushOutboxLocked();
  return api::SUCCESS;
}

api::ErrorCode ChatHub::BackendUpdateMessage(const std::string& actor, const api::UpdateMessageRequest& request) {
  Locked lock(*this);
  // Recorded, and the edit applies whatever the old hash: a retry that resends the old data's
  // hash after its reply was lost must not fail for ever. Another member than the sender
  // changes only an invite's status.
  edits_.Add({actor, request.channelurl(), request.messageid(), request.existinghash(), request.newhash()});
  wire::EditMessage ask;
  int64_t id = 0;
  if (!parseInt64(request.messageid(), id)) return api::MISSING_DATA;
  ask.set_url(request.channelurl());
  ask.set_messageid(id);
  ask.set_text(request.message());
  ask.set_data(request.data());
  ask.set_customtype(request.customtype());
  wire::Reply reply;
  wire::Code code = editLocked(actor, ask, true, reply);
  flushOutboxLocked();
  return backendCode(code);
}

// A plain lock is enough here and in the reads below: they queue no events, so there is nothing to
// write when it is released.
api::ErrorCode ChatHub::BackendFetch(const std::string& actor, const std::string& url, api::ChatChannel& channel) {
  std::lock_guard lock(mutex_);
  ChannelState* held = nullptr;
  // Not being a member has a code of its own here, where backendCode would give INVALID_PLAYER.
  if (wire::Code code = readableLocked(actor, url, held); code != wire::OK)
    return code == wire::FORBIDDEN ? api::CHAT_FETCHCHANNEL_NOT_A_MEMBER : backendCode(code);
  channel = backendViewLocked(*held);
  return api::SUCCESS;
}

api::ErrorCode ChatHub::BackendList(const std::string& actor, api::ListChannelsForPlayerReply& reply) {
  std::lock_guard lock(mutex_);
  for (const ChannelState* channel : myChannelsLocked(actor)) *reply.add_channels() = backendViewLocked(*channel);
  return api::SUCCESS;
}

api::ErrorCode ChatHub::BackendOnline(const api::FetchOnlineStatusRequest& request, api::FetchOnlineStatusReply& reply) {
  // Refused as a whole rather than cut short, so a reply that succeeds has an answer for each id
  // asked about. Unknown ids read as offline.
  if (request.playerids_size() > kMaxPage) return api::MISSING_DATA;
  std::lock_guard lock(mutex_);
  for (const std::string& id : request.playerids()) (*reply.mutable_onlinestatus())[id] = userLocked(id).online();
  return api::SUCCESS;
}

std::optional<std::set<std::string>> ChatHub::MembersOf(const std::string& url) const {
  std::lock_guard lock(mutex_);
  auto found = channels_.find(url);
  if (found == channels_.end()) return std::nullopt;
  return std::set<std::string>(found->second.members.begin(), found->second.members.end());
}

api::ChatUser ChatHub::backendUserLocked(const std::string& id) const {
  wire::User user = userLocked(id);
  api::ChatUser out;
  out.set_userid(user.userid());
  out.set_nickname(user.nickname());
  out.set_profileurl(user.profileurl());
  out.set_isactive(true);
  out.set_isonline(user.online());
  out.set_lastseentat(user.lastseenatms());
  return out;
}

api::ChatChannel ChatHub::backendViewLocked(const ChannelState& channel) const {
  api::ChatChannel out;
  out.set_channelurl(channel.url);
  out.set_name(channel.name);
  out.set_coverurl(channel.coverUrl);
  out.set_customtype(channel.customType);
  out.set_data(channel.data);
  out.set_isdistinct(channel.isDistinct);
  out.set_ispublic(channel.isPublic);
  out.set_membercount(static_cast<int32_t>(channel.members.size()));
  // The same as the member count, because invited users are members at once and no invitation
  // stays pending.
  out.set_joinedmembercount(static_cast<int32_t>(channel.members.size()));
  for (const std::string& id : channel.members) *out.add_members() = backendUserLocked(id);
  if (!channel.messages.empty()) {
    const wire::Message& last = channel.messages.back();
    api::ChatMessage& message = *out.mutable_lastmessage();
    message.set_messageid(last.messageid());
    message.set_type("MESG");
    message.set_customtype(last.customtype());
    message.set_channelurl(channel.url);
    *message.mutable_user() = backendUserLocked(last.sender().userid());
    message.set_message(last.text());
    message.set_data(last.data());
    // Message times stay in milliseconds, unlike the channel's own creation time below.
    message.set_createdat(last.createdatms());
    message.set_updatedat(last.updatedatms());
  }
  *out.mutable_createdby() = backendUserLocked(channel.creatorId);
  out.set_createdat(channel.createdAtMs / 1000);  // seconds, as the backend's channels tell it
  return out;
}

// --- Test controls ---

wire::Reply ChatHub::act(const std::string& player, const wire::Request& request) {
  // Runs a request as the player without a stream or a connect. The reply is returned directly and
  // skips the latency, while events go to connected streams as usual, the player's own included.
  Locked lock(*this);
  wire::Reply reply;
  reply.set_id(request.id());
  answerLocked(player, request, reply);
  flushOutboxLocked();
  return reply;
}

void ChatHub::dropConnections(const std::string& userId, bool reconnectSucceeds) {
  Locked lock(*this);
  // The refusal is noted even when the user has no stream open, and waits for its next connect
  // with a valid token.
  if (!reconnectSucceeds) refuseNextConnect_.insert(userId);
  // Closing takes nothing out of sessions_, so the loop may go on; sessions leave the list in
  // OnDone, which needs this same lock.
  for (Session* session : sessions_)
    if (session->connected_ && session->userId_ == userId)
      session->closeLocked({grpc::StatusCode::UNAVAILABLE, "the connection was dropped"}, true);
}

void ChatHub::failNext(const std::string& operation) {
  std::lock_guard lock(mutex_);
  // The name must be the operation's field name, such as "send". Asking twice before a call uses
  // it up still fails only one.
  failNext_.insert(operation);
}

void ChatHub::setLatency(int frames) {
  std::lock_guard lock(mutex_);
  // Messages already held keep the frame they were given; a new latency applies to later ones.
  latencyFrames_ = std::clamp(frames, 0, kMaxLatencyFrames);
}

std::vector<ChatHub::ClientReport> ChatHub::clientReports() const {
  std::lock_guard lock(mutex_);
  std::vector<ClientReport> reports;
  // Only streams that have not ended. The last number counts messages held for latency, not those
  // ready to be written.
  for (const Session* session : sessions_)
    if (!session->ended_)
      reports.push_back({session->peer_, session->handled_, session->sent_, static_cast<int64_t>(session->held_.size())});
  return reports;
}

bool ChatHub::holdsMessages() const {
  std::lock_guard lock(mutex_);
  return std::any_of(sessions_.begin(), sessions_.end(), [](const Session* s) { return !s->held_.empty(); });
}

}  // namespace devserver

/*
 * Runs a client's side of the room service over one two-way gRPC stream. The public operations
 * fill a protobuf message and pass it to Send, which writes it on the main thread, while a reader
 * thread started by Connect queues what arrives. Service empties that queue once per frame:
 * Applied moves the connection state and hands the event on to the replica, which keeps the room
 * and raises the handlers, and Ended tears the stream down. Two mutexes divide the shared state:
 * writeMutex_ guards writes and the stream's end, mutex_ the queue.
 */
#include "sdk/realtime/RoomClient.h"

#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"

namespace sdk::realtime {

namespace rt = jollivo::realtime;

// One queue entry from the reader thread: either an event, or with `ended` set the end of the
// stream, which is the last entry of its connection.
struct RoomClient::Arrival {
  rt::Event event;
  bool ended = false;
  std::string why;  // of the end
};

namespace {

void lobbyToWire(const Lobby& lobby, rt::Lobby& out) {
  out.set_name(lobby.name);
  out.set_sql(lobby.sql);
}

void propertiesToWire(const RoomProperties& properties, google::protobuf::RepeatedPtrField<rt::Property>& out) {
  for (const auto& [key, value] : properties) {
    rt::Property* property = out.Add();
    property->set_key(key);
    toWire(value, *property->mutable_value());
  }
}

}  // namespace

RoomClient::RoomClient(Options options) : options_(std::move(options)) {}

// A reader blocked in Read returns once the call is cancelled, so the join can finish. After Ended
// the reader is already joined and context_ is null, which the joinable test covers.
RoomClient::~RoomClient() {
  if (reader_.joinable()) {
    context_->TryCancel();
    reader_.join();
  }
}

// The fallback is a steady clock with no calendar meaning. That is enough here, as its readings
// are used as differences: ping times, ping intervals and the age of the service's clock.
int64_t RoomClient::now() const {
  if (options_.nowMillis) return options_.nowMillis();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RoomClient::Connect(const std::string& gameVersion) {
  engine::assertMainThread("RoomClient::Connect");
  if (state_ != State::Disconnected || !options_.channel) return false;
  if (reader_.joinable()) reader_.join();  // the last stream's reader, whose end was handled
  state_ = State::Connecting;
  peer_.clear();
  connectRefused_.clear();
  sent_ = 0;
  context_ = std::make_unique<grpc::ClientContext>();
  stream_ = rt::RoomHub::NewStub(options_.channel)->Play(context_.get());
  {
    // Set before the reader starts: a stream that fails at once makes the reader clear this flag,
    // and setting it later would overwrite that.
    std::lock_guard lock(writeMutex_);
    writable_ = true;
  }
  engine::NetworkActivity::unaryStarted();
  connectCounted_ = true;
  reader_ = std::thread([this] { Read(); });
  rt::Operation operation;
  operation.mutable_connect()->set_app_id(appId_);
  operation.mutable_connect()->set_game_version(gameVersion);
  if (options_.session) operation.mutable_connect()->set_session(options_.session());
  // The result is not needed: if this write fails, the reader meets the end of the stream and
  // Service raises connectionFailed. True from Connect therefore means started, not connected.
  Send(operation, "connect");
  return true;
}

void RoomClient::Disconnect() {
  engine::assertMainThread("RoomClient::Disconnect");
  std::lock_guard lock(writeMutex_);
  // endCounted_ doubles as the mark that this side has finished writing, so a second Disconnect
  // does nothing and Send drops later operations. The state stays as it is until the reader has
  // queued the end and Service handles it.
  if (!writable_ || endCounted_) return;
  engine::NetworkActivity::unaryStarted();
  endCounted_ = true;
  stream_->WritesDone();
}

bool RoomClient::Send(rt::Operation& operation, const char* what) {
  // While connecting, the connect operation alone may pass; anything else would reach the service
  // before the client is signed in.
  const bool connecting = operation.kind_case() == rt::Operation::kConnect;
  if (state_ == State::Disconnected || (state_ == State::Connecting && !connecting)) {
    engine::logApp(engine::LogLevel::Error, std::string("realtime: ") + what + " dropped: not connected");
    return false;
  }
  std::lock_guard lock(writeMutex_);
  if (!writable_ || endCounted_) {
    engine::logApp(engine::LogLevel::Error, std::string("realtime: ") + what + " dropped: the stream is ending");
    return false;
  }
  // Ids keep growing across connections, so a reply is matched to one operation. The id is written
  // into the caller's message, where SendPing reads it back.
  operation.set_id(++lastOperation_);
  if (!stream_->Write(operation)) {
    writable_ = false;  // the reader sees the end and tells why
    return false;
  }
  // Counting starts with the connect operation, before activity_ exists; Read reports the total so
  // far when it opens the activity entry.
  const int64_t sent = ++sent_;
  if (engine::NetworkActivity::StreamId id = activity_) engine::NetworkActivity::streamSent(id, sent);
  return true;
}

// Body of the reader thread. It touches no room state and calls no handler: it queues arrivals,
// keeps the network activity figures, and queues one final entry with the reason for the end.
void RoomClient::Read() {
  int64_t received = 0;
  auto arrival = std::make_unique<Arrival>();
  while (stream_->Read(&arrival->event)) {
    // Read out now because the arrival is moved into the queue below, after which the pointer is
    // null.
    const bool connected = arrival->event.has_connected();
    if (connected && !activity_) {
      // Named by the address the service knows this client by, as its report names it.
      engine::NetworkActivity::StreamId id =
          engine::NetworkActivity::openStream("realtime " + arrival->event.connected().peer());
      engine::NetworkActivity::streamSent(id, sent_);
      activity_ = id;
    }
    {
      std::lock_guard lock(mutex_);
      arrivals_.push(std::move(arrival));
    }
    if (engine::NetworkActivity::StreamId id = activity_) engine::NetworkActivity::streamReceived(id, ++received);
    // Counted off after the answer is queued, so the connect stays in flight until Service can
    // find it. The exchange makes sure one connect is counted off once, here or at the end of the
    // stream.
    if (connected && connectCounted_.exchange(false)) engine::NetworkActivity::unaryPosted();
    arrival = std::make_unique<Arrival>();
  }
  grpc::Status status;
  {
    // Finish must not overlap a write, so both take this lock. With writable_ cleared under it, a
    // Send that was waiting drops its operation and does not write to a finished stream.
    std::lock_guard lock(writeMutex_);
    writable_ = false;
    status = stream_->Finish();
  }
  arrival->ended = true;
  arrival->why = status.ok() ? "the service closed the stream" : status.error_message();
  {
    std::lock_guard lock(mutex_);
    arrivals_.push(std::move(arrival));
  }
  if (engine::NetworkActivity::StreamId id = activity_.exchange(0)) engine::NetworkActivity::closeStream(id);
  if (connectCounted_.exchange(false)) engine::NetworkActivity::unaryPosted();
  // Settles the count Disconnect started, and lets the next connection send, since Send refuses
  // while endCounted_ is set.
  if (endCounted_.exchange(false)) engine::NetworkActivity::unaryPosted();
}

void RoomClient::Service() {
  engine::assertMainThread("RoomClient::Service");
  std::vector<std::unique_ptr<Arrival>> ready;  // empty, it holds no storage: a quiet frame allocates nothing
  {
    // The lock covers the take alone. Handlers run after it is released, so they can take their
    // time or call back into the client without holding up the reader.
    std::lock_guard lock(mutex_);
    ready = arrivals_.take();
  }
  for (const std::unique_ptr<Arrival>& arrival : ready) {
    if (arrival->ended) Ended(arrival->why);
    else Applied(arrival->event);
  }
  // With an interval of 2000 and the last ping at 10000, the next goes out in the first frame at
  // or after 12000.
  if (IsConnected() && options_.pingIntervalMillis > 0 && now() - lastPingAt_ >= options_.pingIntervalMillis) SendPing();
}

void RoomClient::SendPing() {
  rt::Operation operation;
  operation.mutable_ping();
  // Noted before the send, so a ping that is dropped waits a full interval and is not tried again
  // in the next frame.
  lastPingAt_ = now();
  if (Send(operation, "ping")) pingsSent_[operation.id()] = lastPingAt_;
}

// Brings state_ up to date before the replica raises its handlers, so a handler that asks for the
// state or starts another operation finds the new one.
void RoomClient::Applied(const rt::Event& event) {
  if (event.server_time() > 0) {
    serverTime_ = event.server_time();
    serverTimeAt_ = now();
  }
  switch (event.kind_case()) {
    case rt::Event::kConnected: {
      if (state_ != State::Connecting) return;
      state_ = State::ConnectedToMaster;
      peer_ = event.connected().peer();
      playersOnline_ = event.connected().players_online();
      // Background settings made while offline were only remembered, so they are sent here. The
      // state has to be ConnectedToMaster by now, because SetInBackground returns early when not
      // connected.
      if (backgroundTimeoutMs_ > 0 || inBackground_) SetInBackground(inBackground_);
      SendPing();
      events().connectedToMaster.raise();
      // A handler of connectedToMaster may have started a join, which moves the state to Joining;
      // the automatic lobby join then stays out of its way.
      if (autoJoinLobby_ && state_ == State::ConnectedToMaster) JoinLobby();
      return;
    }
    case rt::Event::kPong: {
      auto sent = pingsSent_.find(event.reply_to());
      // The service's own figure wins when it is above zero. Otherwise a ping sent at 5000 whose
      // pong is handled at 5040 gives 40, which includes the wait for the frame's Service.
      const int64_t measured = sent == pingsSent_.end() ? 0 : now() - sent->second;
      if (sent != pingsSent_.end()) pingsSent_.erase(sent);
      ping_ = event.pong().ping_ms() > 0 ? event.pong().ping_ms() : static_cast<int32_t>(measured);
      playersOnline_ = event.pong().players_online();
      return;
    }
    case rt::Event::kFailed:
      if (event.failed().kind() == rt::FAILED_CONNECT) {
        // Kept for Ended, which reports this message in place of the stream's status text. The
        // replica is not told.
        connectRefused_ = event.failed().message();  // the stream's end follows
        return;
      }
      // Failed joins and creates end the attempt, so the state leaves Joining before their
      // handlers run and they can try another room. A plain failed operation changes no state.
      if (event.failed().kind() != rt::FAILED_OPERATION) AfterRoom();
      break;
    case rt::Event::kLobbyJoined:
      state_ = State::JoinedLobby;
      break;
    case rt::Event::kRoomJoined:
      state_ = State::Joined;
      break;
    case rt::Event::kLeftRoom:
      AfterRoom();
      break;
    default:
      break;
  }
  replica_.apply(event);
  // Checked after the leftRoom handlers: one that has already started another join has moved the
  // state on, and no lobby join is sent.
  if (event.has_left_room() && autoJoinLobby_ && state_ == State::ConnectedToMaster) JoinLobby();
}

// A failed join leaves the client where it was: in its lobby, if it was in one.
void RoomClient::AfterRoom() {
  // Keeps a late failure from making a client that is not signed in look connected.
  if (state_ == State::Disconnected || state_ == State::Connecting) return;
  state_ = replica_.inLobby() && !replica_.room() ? State::JoinedLobby : State::ConnectedToMaster;
}

// The reader uses stream_ until it returns, so it is joined before the stream and its context are
// released. The handlers come last, with everything cleared and the state Disconnected, so they
// may call Connect at once.
void RoomClient::Ended(const std::string& why) {
  const State was = state_;
  state_ = State::Disconnected;
  if (reader_.joinable()) reader_.join();
  stream_.reset();
  context_.reset();
  replica_.forgetRoom();
  pingsSent_.clear();
  peer_.clear();
  if (was == State::Connecting) events().connectionFailed.raise(connectRefused_.empty() ? why : connectRefused_);
  else events().disconnected.raise(why);
}

std::string RoomClient::StateName() const {
  switch (state_) {
    case State::Disconnected: return "Disconnected";
    case State::Connecting: return "Connecting";
    case State::ConnectedToMaster: return "ConnectedToMaster";
    case State::JoinedLobby: return "JoinedLobby";
    case State::Joining: return "Joining";
    case State::Joined: return "Joined";
    case State::Leaving: return "Leaving";
  }
  return "Disconnected";
}

int64_t RoomClient::ServerTimeMillis() const {
  // Both are zero until an event has carried a server time. After that the local clock fills the
  // gap: a server time of 1000000 noted at local 5000 reads as 1000250 at local 5250.
  if (serverTimeAt_ == 0 && serverTime_ == 0) return 0;
  return serverTime_ + (now() - serverTimeAt_);
}

void RoomClient::SetBackgroundTimeout(double seconds) {
  // The wire takes whole milliseconds: 1.5 seconds becomes 1500, and smaller fractions are cut
  // off.
  backgroundTimeoutMs_ = static_cast<int32_t>(seconds * 1000);
  if (IsConnected()) SetInBackground(inBackground_);
}

void RoomClient::SetInBackground(bool inBackground) {
  // Remembered even when offline; Applied sends it after the next connect.
  inBackground_ = inBackground;
  if (!IsConnected()) return;
  rt::Operation operation;
  operation.mutable_background()->set_in_background(inBackground);
  operation.mutable_background()->set_timeout_ms(backgroundTimeoutMs_);
  Send(operation, "background");
}

void RoomClient::JoinLobby(Lobby lobby) {
  engine::assertMainThread("RoomClient::JoinLobby");
  rt::Operation operation;
  lobbyToWire(lobby, *operation.mutable_join_lobby()->mutable_lobby());
  Send(operation, "join lobby");
}

std::string RoomClient::JoinRandomRoom(const RandomJoin& request) {
  engine::assertMainThread("RoomClient::JoinRandomRoom");
  RoomFilter filter;
  if (std::string error = parseRoomFilter(request.filter, filter); !error.empty()) {
    engine::logApp(engine::LogLevel::Error, "realtime: random join refused: " + error);
    return error;
  }
  // This overload fills and sends the operation. It can also be called directly with a filter
  // already in parsed form.
  JoinRandomRoom(request.expectedMaxPlayers, request.lobby, filter, request.mode);
  return "";
}

void RoomClient::JoinRandomRoom(int32_t expectedMaxPlayers, const Lobby& lobby, const RoomFilter& filter,
                                MatchMode mode) {
  engine::assertMainThread("RoomClient::JoinRandomRoom");
  rt::Operation operation;
  rt::JoinRandom& join = *operation.mutable_join_random();
  join.set_expected_max_players(expectedMaxPlayers);
  lobbyToWire(lobby, *join.mutable_lobby());
  for (const RoomCondition& condition : filter.equals) {
    rt::Condition* wire = join.add_filter();
    wire->set_key(condition.key);
    wire->set_value(condition.value);
  }
  join.set_mode(mode == MatchMode::FillOldest ? rt::MATCH_FILL_OLDEST : rt::MATCH_RANDOM);
  propertiesToWire(localProperties_, *join.mutable_player());
  // The state moves once the operation is written, so a dropped join leaves the client in its
  // lobby or wherever it was.
  if (Send(operation, "random join")) state_ = State::Joining;
}

void RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  engine::assertMainThread("RoomClient::CreateRoom");
  rt::Operation operation;
  rt::CreateRoom& create = *operation.mutable_create_room();
  create.set_name(name);
  create.set_max_players(options.maxPlayers);
  create.set_visible(options.visible);
  create.set_open(options.open);
  propertiesToWire(options.properties, *create.mutable_properties());
  for (const std::string& key : options.lobbyProperties) create.add_lobby_properties(key);
  if (options.lobby) lobbyToWire(*options.lobby, *create.mutable_lobby());
  propertiesToWire(localProperties_, *create.mutable_player());
  if (Send(operation, "create room")) state_ = State::Joining;
}

void RoomClient::JoinRoom(const std::string& name) {
  engine::assertMainThread("RoomClient::JoinRoom");
  rt::Operation operation;
  operation.mutable_join_room()->set_name(name);
  propertiesToWire(localProperties_, *operation.mutable_join_room()->mutable_player());
  if (Send(operation, "join room")) state_ = State::Joining;
}

void RoomClient::LeaveRoom(bool becomeInactive) {
  engine::assertMainThread("RoomClient::LeaveRoom");
  // Membership is read from the replica, which keeps the room until the service's answer arrives.
  // While the state is Leaving, InRoom is therefore still true.
  if (!InRoom()) return;
  rt::Operation operation;
  operation.mutable_leave_room()->set_inactive(becomeInactive);
  if (Send(operation, "leave room")) state_ = State::Leaving;
}

void RoomClient::SetRoomVisible(bool visible) {
  engine::assertMainThread("RoomClient::SetRoomVisible");
  if (!InRoom()) return;
  rt::Operation operation;
  operation.mutable_set_room()->set_visible(visible);
  // The local copy of the flag is left alone; it changes when the service's room change event
  // arrives.
  Send(operation, "room visibility");
}

void RoomClient::SetRoomOpen(bool open) {
  engine::assertMainThread("RoomClient::SetRoomOpen");
  if (!InRoom()) return;
  rt::Operation operation;
  operation.mutable_set_room()->set_open(open);
  Send(operation, "room opening");
}

void RoomClient::SetRoomProperties(const RoomProperties& changes) {
  engine::assertMainThread("RoomClient::SetRoomProperties");
  if (!InRoom()) return;
  rt::Operation operation;
  propertiesToWire(changes, *operation.mutable_set_room()->mutable_properties());
  // Shown locally without waiting for the service, but only once written, so a dropped change does
  // not appear in the room.
  if (Send(operation, "room properties")) replica_.setRoomLocally(changes);
}

void RoomClient::SetLocalPlayerProperties(const RoomProperties& changes) {
  engine::assertMainThread("RoomClient::SetLocalPlayerProperties");
  // Merged key by key, keys not named in `changes` keeping their values. This comes before the
  // room check because joins and creates send localProperties_ in full.
  for (const auto& [key, value] : changes) localProperties_[key] = value;
  if (!InRoom()) return;  // they travel with the next join
  replica_.setLocal(changes);
  rt::Operation operation;
  propertiesToWire(changes, *operation.mutable_set_player()->mutable_properties());
  Send(operation, "player properties");
}

void RoomClient::SetMasterClient(int32_t actor) {
  engine::assertMainThread("RoomClient::SetMasterClient");
  if (!InRoom()) return;
  rt::Operation operation;
  operation.mutable_set_master()->set_actor(actor);
  Send(operation, "master client");
}

void RoomClient::Instantiate(const std::string& prefab) {
  engine::assertMainThread("RoomClient::Instantiate");
  if (!InRoom()) {
    engine::logApp(engine::LogLevel::Error, "realtime: instantiate dropped: not in a room");
    return;
  }
  rt::Operation operation;
  operation.mutable_instantiate()->set_prefab(prefab);
  // No object is made here, even for the caller: the view appears when the service's instantiated
  // event is applied.
  Send(operation, "instantiate");
}

bool RoomClient::Call(int32_t view, const std::string& method, CallTarget target, bool buffered, const CallArgs& args) {
  engine::assertMainThread("RoomClient::Call");
  // Held for the whole method, so the view outlives the call even if its handler makes the replica
  // drop it.
  ViewPtr local = replica_.view(view);
  if (!InRoom() || !local) {
    engine::logApp(engine::LogLevel::Error, "realtime: call of \"" + method + "\" dropped: no such view in a room");
    return false;
  }
  rt::Operation operation;
  rt::Call& call = *operation.mutable_call();
  call.set_view(view);
  const std::vector<std::string>& shortcuts = replica_.shortcuts();
  // With the shortcuts "Fire" and "Hit", a call of "Hit" travels as index 1, and "Jump" travels by
  // name. The receiver looks the index up in its own list, so both sides need the same names in
  // the same order.
  if (auto listed = std::find(shortcuts.begin(), shortcuts.end(), method); listed != shortcuts.end())
    call.set_shortcut(static_cast<int32_t>(listed - shortcuts.begin()));
  else
    call.set_name(method);
  call.set_target(target == CallTarget::All ? rt::TARGET_ALL : rt::TARGET_OTHERS);
  call.set_buffered(buffered);
  for (const RoomValue& arg : args) toWire(arg, *call.add_args());
  if (!Send(operation, "call")) return false;
  // The sender's own copy runs now, after the call has left: a call it makes goes out after this one.
  if (target == CallTarget::All) local->run(method, args, {replica_.localActor(), ServerTimeMillis()});
  return true;
}

}  // namespace sdk::realtime

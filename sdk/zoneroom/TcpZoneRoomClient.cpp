/*
 * Keeps one connection to the zone-and-room server on a network thread and mirrors the session's
 * rooms, users and buddies for the main thread. Requests go through send into outgoing_, and
 * wakeFd_ rouses the thread in serve to write them; what the thread receives or reports goes into
 * arrivals_. processEvents takes that queue on the main thread, updates the mirrored objects
 * through apply or applyLocal, and then dispatches each event. mutex_ guards the two queues and
 * the stop flags, while the session objects are changed outside it. After a loss by error, a login
 * that supplied a resume key leads to one resuming thread before the session is given up.
 */
#include "sdk/zoneroom/TcpZoneRoomClient.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/RetryBackoff.h"
#include "engine/Threads.h"
#include "sdk/zoneroom/Connection.h"

namespace sdk::zoneroom {
namespace {

// An empty error means success. An error of "timed out" gives success false and errorMessage
// "timed out"; on success errorMessage is absent, not empty.
ZoneRoomEvent outcome(EventType type, const std::string& error) {
  ZoneRoomEvent event{type, {{"success", PayloadValue(error.empty())}}};
  if (!error.empty()) event.params.emplace("errorMessage", PayloadValue(error));
  return event;
}

// The reason decides what follows: applyLocal tries to resume after "error", never after "manual".
ZoneRoomEvent lost(const std::string& reason, const std::string& error) {
  ZoneRoomEvent event{EventType::ConnectionLost, {{"reason", PayloadValue(reason)}}};
  if (!error.empty()) event.params.emplace("errorMessage", PayloadValue(error));
  return event;
}

// Keeps the order of the remaining elements, which matters for rooms_: its last element becomes
// the new lastJoined_ when the current one is left.
template <class List, class Match>
void eraseIf(List& list, Match match) {
  list.erase(std::remove_if(list.begin(), list.end(), match), list.end());
}

}  // namespace

// Non-blocking, so reading the counter when it is already zero returns at once instead of hanging
// the network thread.
TcpZoneRoomClient::TcpZoneRoomClient() : wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// The thread polls wakeFd_, so it has to be joined before the descriptor is closed; otherwise it
// could wait on a number that has since been reused.
TcpZoneRoomClient::~TcpZoneRoomClient() {
  stopThread();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

// The guard holds until processEvents has handled the loss, so a connect straight after disconnect
// is still ignored. After a failed connection both flags are false and a new connect is accepted.
void TcpZoneRoomClient::connect(const ConnectionSettings& settings) {
  engine::assertMainThread("TcpZoneRoomClient::connect");
  if (connected_ || connecting_) {
    engine::logApp(engine::LogLevel::Warning, "zone-and-room client: already connected or connecting; the new connect is ignored");
    return;
  }
  zone_ = settings.zone;
  // A key left from an earlier session must not make a loss of this connection resume that
  // session.
  resumeKey_.clear();
  retrying_ = false;
  startThread(settings, {});
}

// Serves both a first connection, with an empty resume key, and a resuming one. The thread works
// on its own copies of the settings and the key, so the main thread may change its members
// meanwhile.
void TcpZoneRoomClient::startThread(const ConnectionSettings& settings, Resume resume) {
  stopThread();  // a thread that ended by itself still needs its join
  {
    std::lock_guard lock(mutex_);
    // The old thread is joined by now, so its flags can be reset. Requests it never sent are
    // dropped here and do not leak into the new connection.
    stopping_ = runEnded_ = stopCounted_ = false;
    outgoing_.clear();
  }
  settings_ = settings;
  connecting_ = true;
  sentSequence_ = 0;
  // Counted before the thread exists, so that the matching unaryPosted in serve or run cannot come
  // first.
  engine::NetworkActivity::unaryStarted();  // until the connection's outcome has arrived
  network_ = std::thread([this, settings, resume = std::move(resume)] { run(settings, resume); });
}

void TcpZoneRoomClient::disconnect() {
  engine::assertMainThread("TcpZoneRoomClient::disconnect");
  // The network thread may be inside a read or a decode: it is told to stop and joined once
  // its last event has arrived (processEvents), so the main thread never waits for it here.
  // Nothing is taken back after a disconnect the caller asked for.
  resumeKey_.clear();
  // Without a thread there is nothing to stop, and no event follows.
  if (!network_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock that run takes to set runEnded_, so either run sees stopCounted_ and
    // settles it, or the count is not raised at all. Two calls in a row raise it once.
    stopping_ = true;
    // In flight until the connection's loss has arrived, unless the thread has ended already.
    if (!runEnded_ && !std::exchange(stopCounted_, true)) engine::NetworkActivity::unaryStarted();
  }
  wake();
}

// Unlike disconnect this blocks until the thread has ended. It does nothing when the thread was
// already joined.
void TcpZoneRoomClient::stopThread() {
  if (!network_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  network_.join();
}

// Adds one to the eventfd's counter. Several wakes before the thread looks merge into one, which
// is enough because serve takes all of outgoing_ in one pass.
void TcpZoneRoomClient::wake() {
  uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
}

void TcpZoneRoomClient::arrive(Arrival arrival) {
  std::lock_guard lock(mutex_);
  arrivals_.push(std::move(arrival));
}

// Goes through the same queue as the network thread's arrivals, so the event is dispatched from
// processEvents and not from inside the caller.
void TcpZoneRoomClient::queueLocal(ZoneRoomEvent event) { arrive(std::move(event)); }

void TcpZoneRoomClient::run(ConnectionSettings settings, Resume resume) {
  bool connecting = true;
  serve(settings, resume, connecting);
  // The thread's last arrivals are in: what waited for them is no longer in flight.
  std::lock_guard lock(mutex_);
  // From here on disconnect no longer raises the in-flight count, since nobody would lower it
  // again.
  runEnded_ = true;
  // Still true when serve returned before the outcome was known, for example after a failed dial
  // or a stop during the handshake.
  if (connecting) engine::NetworkActivity::unaryPosted();
  if (std::exchange(stopCounted_, false)) engine::NetworkActivity::unaryPosted();
  if (engine::NetworkActivity::StreamId id = stream_.exchange(0)) engine::NetworkActivity::closeStream(id);
}

// A resuming thread dials until the server's time for the session is up, waiting the
// engine's retry back-off between tries, so a server that is down is not dialled four times a
// second; the last wait ends as that time does, for a last try. A first connection tries once.
std::unique_ptr<Connection> TcpZoneRoomClient::dialOrRetry(const ConnectionSettings& settings, const Resume& resume,
                                                           std::string& error) {
  engine::RetryBackoff backoff;
  for (;;) {
    std::unique_ptr<Connection> connection =
        Connection::dial(settings.host, settings.port, settings.connectTimeoutMs, error);
    // A first connection leaves here after one try, with the reason for a failure in error.
    if (connection || resume.key.empty()) return connection;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(resume.until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      error = "the session was not taken back in time: " + error;
      return nullptr;
    }
    // With 300 ms left and a back-off of 0.5 s, the pause is 300 ms. The loop then dials once more
    // before it finds the time used up.
    const auto pause = std::min(left, std::chrono::milliseconds(std::llround(backoff.Next() * 1000)));
    pollfd woken{wakeFd_, POLLIN, 0};
    ::poll(&woken, 1, static_cast<int>(pause.count()));
    // An empty error with no connection tells serve that the caller stopped the attempt, which it
    // reports as a "manual" loss.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      error.clear();
      return nullptr;
    }
  }
}

// `connecting` turns false once the connection's outcome (its handshake's, with TLS) has arrived.
void TcpZoneRoomClient::serve(const ConnectionSettings& settings, const Resume& resume, bool& connecting) {
  auto connected = [&] {
    if (std::exchange(connecting, false)) engine::NetworkActivity::unaryPosted();
  };
  const bool resuming = !resume.key.empty();
  std::string error;
  std::unique_ptr<Connection> connection = dialOrRetry(settings, resume, error);
  if (!connection) {
    // A failed first connection ends with a Connection event whose success is false. A failed
    // resume ends with a loss instead, because the handlers have already been told of a session.
    if (!resuming) arrive(outcome(EventType::Connection, error));
    else arrive(error.empty() ? lost("manual", "") : lost("error", error));
    return;
  }
  stream_ = engine::NetworkActivity::openStream("zone-room " + connection->localAddress());
  // With TLS this arrives before the handshake is done; CryptoInit reports that separately. A
  // request may therefore be made in between.
  if (!resuming) arrive(outcome(EventType::Connection, ""));
  // The key goes first; with TLS it waits for the handshake like every frame.
  if (resuming) connection->send({"resume", Payload().putUtfString("key", resume.key)});
  if (settings.useEncryption) {
    std::shared_ptr<TlsContext> context = TlsContext::client(settings.caPem, error);
    if (context) error = connection->startTlsClient(context, settings.host);
    // connecting is still true on this path, so run settles the in-flight count.
    if (!error.empty()) {
      if (!resuming) arrive(outcome(EventType::CryptoInit, error));
      arrive(lost("error", error));
      return;
    }
  } else {
    connected();
  }
  // Counts messages on this connection. While it is zero, a resuming thread has had no answer to
  // its key and the deadline still applies.
  int64_t received = 0;
  std::vector<Message> incoming;
  for (;;) {
    {
      // Stop is checked at the top of every pass, and the requests are handed over under the lock
      // that send takes to add them.
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (Message& message : outgoing_) connection->send(message);
      outgoing_.clear();
    }
    // A server that takes the key and says nothing ends the attempt when its time is up.
    int waitMs = connection->hasBufferedInput() ? 0 : -1;
    // Without a limit the wait would be endless (-1) and a silent server would hold the resume
    // open past its deadline.
    if (resuming && received == 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(resume.until - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        error = "the server did not take the session back in time";
        break;
      }
      // Waits a second at most and then works out the time left again: with 2500 ms left the wait
      // is 1000 ms, with 400 ms left it is 400 ms. Buffered input keeps the wait at zero, since
      // poll sees the socket and not what was already read from it.
      waitMs = waitMs == 0 ? 0 : int(std::min<int64_t>(left.count(), 1000));
    }
    pollfd watched[2] = {{connection->fd(), connection->pollEvents(), 0}, {wakeFd_, POLLIN, 0}};
    // A wait interrupted by a signal is no failure; the pass goes on and the loop waits again.
    if (::poll(watched, 2, waitMs) < 0 && errno != EINTR) {
      error = "the network thread cannot wait for the socket";
      break;
    }
    // Reading resets the counter; otherwise every later poll would return at once. A request
    // queued before the wake is picked up at the top of the next pass.
    if (watched[1].revents & POLLIN) {
      uint64_t count;
      (void)!::read(wakeFd_, &count, sizeof count);
    }
    // Taken before service, which may move the connection past the handshake; it decides below
    // whether an error is also reported as a failed CryptoInit.
    bool wasHandshaking = connection->isHandshaking();
    error = connection->service(watched[0].revents, incoming);
    // A session taken back reports no connection of its own, only its resume.
    if (connection->takeSecured()) {
      if (!resuming) arrive(outcome(EventType::CryptoInit, ""));
      connected();
    }
    // Messages read in the same pass as an error are delivered before it, so a server's last
    // words, such as "resumeRefused", precede the loss they explain.
    for (Message& message : incoming) {
      arrive(std::move(message));
      engine::NetworkActivity::streamReceived(stream_, ++received);
    }
    incoming.clear();
    if (!error.empty()) {
      if (wasHandshaking && !resuming) arrive(outcome(EventType::CryptoInit, error));
      break;
    }
  }
  // Only a requested stop leaves the loop without an error. The loss is the last arrival on either
  // path, and applyLocal relies on that when it joins the thread.
  if (error.empty()) {
    connection->flush();
    arrive(lost("manual", ""));
  } else {
    arrive(lost("error", error));
  }
}

// Requests are dropped, not kept for later, while there is no connection, and that includes the
// time of a resume attempt.
void TcpZoneRoomClient::send(Message message) {
  engine::assertMainThread("TcpZoneRoomClient request");
  if (!connected_) {
    engine::logApp(engine::LogLevel::Error, "zone-and-room client: \"" + message.action + "\" dropped: not connected");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    outgoing_.push_back(std::move(message));
  }
  engine::NetworkActivity::streamSent(stream_, ++sentSequence_);
  wake();
}

// Takes the whole queue at once and releases the lock before dispatching, so handlers can make
// requests, which lock mutex_ themselves. What arrives meanwhile waits for the next call.
void TcpZoneRoomClient::processEvents() {
  engine::assertMainThread("TcpZoneRoomClient::processEvents");
  std::vector<Arrival> ready;
  {
    std::lock_guard lock(mutex_);
    ready = arrivals_.take();
  }
  for (Arrival& arrival : ready) {
    if (ZoneRoomEvent* local = std::get_if<ZoneRoomEvent>(&arrival)) {
      // State is updated before the handlers run, so a handler that looks up rooms or users sees
      // the result of its event.
      if (std::optional<ZoneRoomEvent> event = applyLocal(std::move(*local))) dispatch(*event);
    } else if (std::optional<ZoneRoomEvent> event = apply(std::get<Message>(arrival))) {
      dispatch(*event);
    }
  }
}

// Applies events made on this side, and may return a different one: a loss that can be resumed
// becomes ConnectionRetry, and handlers do not see the loss itself.
std::optional<ZoneRoomEvent> TcpZoneRoomClient::applyLocal(ZoneRoomEvent event) {
  if (event.type == EventType::Connection) {
    connecting_ = false;
    connected_ = event.flag("success");
  } else if (event.type == EventType::ConnectionLost) {
    connecting_ = connected_ = false;
    // The network thread's last act: the join is immediate.
    if (network_.joinable()) network_.join();
    // The exchange comes last so that retrying_ is set only when a resume really starts. A second
    // loss while it is set ends the session; applyResume clears it, so a later loss may be retried
    // again. With resumeSeconds_ at 30, the new thread has 30 seconds from now.
    if (event.text("reason") == "error" && !resumeKey_.empty() && resumeSeconds_ > 0 && !std::exchange(retrying_, true)) {
      ZoneRoomEvent retry{EventType::ConnectionRetry, {}};
      if (lastJoined_) retry.params.emplace("room", lastJoined_);
      startThread(settings_, {resumeKey_, std::chrono::steady_clock::now() + std::chrono::seconds(resumeSeconds_)});
      return retry;
    }
    // The link's own error would only say that it closed, so the server's reason for refusing
    // takes its place.
    if (retrying_ && !refusal_.empty()) event.params.insert_or_assign("errorMessage", PayloadValue(refusal_));
    retrying_ = false;
    resumeKey_.clear();
    refusal_.clear();
    forgetSession();
  }
  return event;
}

// The server's picture of the session taken back: the client's own objects stay where they
// still stand for the same rooms, so handlers holding them see the update.
void TcpZoneRoomClient::applyResume(const Payload& in, ZoneRoomEvent& event) {
  connecting_ = false;
  connected_ = true;
  retrying_ = false;
  // The user's object is kept and only its variables are replaced, and only when the id is still
  // the same.
  if (const Payload* user = in.getObject("user")) {
    User read = User::fromPayload(*user);
    if (me_ && me_->id == read.id) me_->variables = std::move(read.variables);
  }
  std::vector<RoomPtr> rooms;
  if (const std::vector<Payload>* read = in.getObjectArray("rooms")) {
    for (const Payload& object : *read) {
      Room fresh = Room::fromPayload(object);
      // The fields are copied one by one so that an existing room keeps its old users for now;
      // userFrom finds the known user objects through them below.
      RoomPtr room = roomById(fresh.id);
      if (!room) room = std::make_shared<Room>();
      room->id = fresh.id;
      room->name = fresh.name;
      room->groupId = fresh.groupId;
      room->maxUsers = fresh.maxUsers;
      room->isGame = fresh.isGame;
      room->variables = std::move(fresh.variables);
      rooms.push_back(room);
    }
  }
  // Must come before the members are rebuilt, because userFrom searches rooms_. Rooms the server
  // no longer lists drop out here.
  rooms_ = rooms;
  // rooms_ was filled in the order of the server's array, so index i means the same room in both.
  // A user new to two rooms is created for the first and found again for the second.
  for (size_t i = 0; i < rooms_.size(); ++i) {
    std::vector<UserPtr> members;
    for (const UserPtr& member : Room::fromPayload((*in.getObjectArray("rooms"))[i]).users)
      members.push_back(userFrom(member->toPayload()));
    rooms_[i]->users = std::move(members);
  }
  // Uses the room the server names as last, or else the final one in its list; with no rooms it
  // stays null.
  lastJoined_ = roomById(in.getInt("lastRoom").value_or(-1));
  if (!lastJoined_ && !rooms_.empty()) lastJoined_ = rooms_.back();
  if (lastJoined_) event.params.emplace("room", lastJoined_);
}

void TcpZoneRoomClient::forgetSession() {
  me_ = nullptr;
  rooms_.clear();
  lastJoined_ = nullptr;
  buddies_.clear();
  myBuddyVariables_ = {};
  buddyListInited_ = false;
}

// Null is a normal answer: an event about a room the client has not joined simply carries no
// "room".
RoomPtr TcpZoneRoomClient::roomById(int32_t id) const {
  for (const RoomPtr& room : rooms_)
    if (room->id == id) return room;
  return nullptr;
}

RoomPtr TcpZoneRoomClient::roomByName(const std::string& name) const {
  for (const RoomPtr& room : rooms_)
    if (room->name == name) return room;
  return nullptr;
}

BuddyPtr TcpZoneRoomClient::buddyByName(const std::string& name) const {
  for (const BuddyPtr& buddy : buddies_)
    if (buddy->name == name) return buddy;
  return nullptr;
}

// The client's own object for that user, brought up to date, so every list and event
// shares one.
UserPtr TcpZoneRoomClient::userFrom(const Payload& object) {
  User read = User::fromPayload(object);
  read.isItMe = me_ && read.id == me_->id;
  UserPtr known = read.isItMe ? me_ : nullptr;
  for (const RoomPtr& room : rooms_)
    for (const UserPtr& user : room->users)
      if (!known && user->id == read.id) known = user;
  if (!known) return std::make_shared<User>(std::move(read));
  known->name = read.name;
  known->variables = std::move(read.variables);
  return known;
}

// Matches by name and overwrites the known object in place, so everyone holding that pointer sees
// the new state. An unknown buddy is not added to buddies_ here.
BuddyPtr TcpZoneRoomClient::buddyFrom(const Payload& object) {
  Buddy read = Buddy::fromPayload(object);
  BuddyPtr known = buddyByName(read.name);
  if (!known) return std::make_shared<Buddy>(std::move(read));
  *known = std::move(read);
  return known;
}

// Turns a server message into an event in two steps: first the parameters are converted, which
// already updates known users and buddies, then the switch changes the lists. No result means
// there is nothing to dispatch.
std::optional<ZoneRoomEvent> TcpZoneRoomClient::apply(const Message& message) {
  if (message.action == "resumeRefused") {
    // The server closes the link next; its loss ends the session with this reason.
    resumeKey_.clear();
    refusal_ = message.params.getUtfString("errorMessage").value_or("the server did not take the session back");
    return std::nullopt;
  }
  std::optional<EventType> type = eventOfName(message.action);
  if (!type) {
    engine::logApp(engine::LogLevel::Warning, "zone-and-room client: the server sent an unknown \"" + message.action + "\"; ignored");
    return std::nullopt;
  }
  ZoneRoomEvent event{*type, {}};
  const Payload& in = message.params;
  // Users, rooms and buddies become the client's own objects; everything else stays as sent.
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& key = in.keys()[i];
    const PayloadValue& value = in.valueAt(i);
    const Payload* object = value.getIf<Payload>();
    if ((key == "user" || key == "sender") && object) {
      event.params.emplace(key, userFrom(*object));
    } else if (key == "buddy" && object) {
      event.params.emplace(key, buddyFrom(*object));
    } else if (key == "roomId") {
      // An id of no joined room leaves "room" out, and the cases below then change nothing.
      if (const int32_t* id = value.getIf<int32_t>())
        if (RoomPtr room = roomById(*id)) event.params.emplace("room", room);
    } else if (key == "buddyList" || key == "room" || (key == "rooms" && *type == EventType::ConnectionResume)) {
      // read below, where the lists are rebuilt
    } else {
      event.params.emplace(key, value);
    }
  }
  switch (*type) {
    case EventType::Login:
      // me_ is not set before the first login, so userFrom could not mark this user as the
      // player's own.
      if (UserPtr user = event.user("user")) {
        user->isItMe = true;
        me_ = user;
      }
      zone_ = in.getUtfString("zone").value_or(zone_);
      // The key is the session's own: no handler sees it.
      if (const Payload* data = in.getObject("data")) {
        resumeKey_ = data->getUtfString("resumeKey").value_or("");
        // A missing or negative time becomes 0, which switches resuming off in applyLocal.
        resumeSeconds_ = std::max(0, data->getInt("resumeSeconds").value_or(0));
        Payload shown = *data;
        shown.remove("resumeKey");
        // The loop above has already stored the full "data", so it must be overwritten; emplace
        // would leave the key visible.
        event.params.insert_or_assign("data", PayloadValue(std::move(shown)));
      }
      break;
    case EventType::Logout:
      // The connection stays open after a logout, but a later loss must not bring the ended
      // session back.
      resumeKey_.clear();
      forgetSession();
      break;
    case EventType::ConnectionResume:
      applyResume(in, event);
      break;
    case EventType::RoomAdd:
    case EventType::RoomRemove:
      // Describes a room in the zone, not one joined, so the object stands alone and is not added
      // to rooms_.
      if (const Payload* object = in.getObject("room")) event.params.emplace("room", std::make_shared<Room>(Room::fromPayload(*object)));
      break;
    case EventType::RoomJoin:
      if (const Payload* object = in.getObject("room")) {
        Room read = Room::fromPayload(*object);
        // A copy, because the members in read are still walked below while the room's own list is
        // refilled with shared objects.
        auto room = std::make_shared<Room>(read);
        room->users.clear();
        for (const UserPtr& member : read.users) {
          UserPtr shared = userFrom(member->toPayload());
          room->users.push_back(shared);
        }
        // Replaces an earlier object for the same room. It happens after the members are resolved,
        // so users known only through the old object are still found.
        eraseIf(rooms_, [&](const RoomPtr& r) { return r->id == room->id; });
        rooms_.push_back(room);
        lastJoined_ = room;
        event.params.emplace("room", room);
      }
      break;
    case EventType::UserEnterRoom:
      // The name check keeps a repeated notice from listing the user twice.
      if (RoomPtr room = event.room("room"); room && event.user("user") && !room->userByName(event.user("user")->name))
        room->users.push_back(event.user("user"));
      break;
    case EventType::UserExitRoom: {
      RoomPtr room = event.room("room");
      UserPtr user = event.user("user");
      if (!room || !user) break;
      // When the player leaves, the whole room goes and lastJoined_ falls back to the latest
      // remaining one. The event still holds the room, so handlers can read it.
      if (user->isItMe) {
        eraseIf(rooms_, [&](const RoomPtr& r) { return r == room; });
        if (lastJoined_ == room) lastJoined_ = rooms_.empty() ? nullptr : rooms_.back();
      } else {
        // Comparing pointers works because userFrom returned the object already in the list.
        eraseIf(room->users, [&](const UserPtr& u) { return u == user; });
      }
      break;
    }
    case EventType::RoomVariablesUpdate:
      if (RoomPtr room = event.room("room")) {
        // Merged first and removed second, so a name in both lists ends up removed.
        if (const Payload* vars = in.getObject("vars")) room->variables.merge(*vars);
        if (const std::vector<std::string>* removed = in.getUtfStringArray("removed"))
          for (const std::string& name : *removed) room->variables.remove(name);
      }
      break;
    case EventType::BuddyListInit: {
      std::vector<BuddyPtr> list;
      if (const std::vector<Payload>* read = in.getObjectArray("buddyList"))
        for (const Payload& buddy : *read) list.push_back(std::make_shared<Buddy>(Buddy::fromPayload(buddy)));
      // The list is rebuilt with new objects; it is copied into buddies_ before being moved into
      // the event, and both share the same buddies.
      buddies_ = list;
      myBuddyVariables_ = in.getObject("myVariables") ? *in.getObject("myVariables") : Payload{};
      buddyListInited_ = true;
      event.params.emplace("buddyList", std::move(list));
      break;
    }
    case EventType::BuddyAdd:
      // For a buddy already listed, buddyFrom has updated the object, so nothing is added.
      if (BuddyPtr buddy = event.buddy("buddy"); buddy && !buddyByName(buddy->name)) buddies_.push_back(buddy);
      break;
    case EventType::BuddyRemove:
      if (BuddyPtr buddy = event.buddy("buddy")) eraseIf(buddies_, [&](const BuddyPtr& b) { return b->name == buddy->name; });
      break;
    // Updates of user variables and of a buddy's state need no case: userFrom and buddyFrom
    // applied them while the parameters were converted.
    default:
      break;
  }
  return event;
}

// An empty zone means the one given to connect, or the one the server named at the last login.
void TcpZoneRoomClient::login(const std::string& userName, const std::string& password, const std::string& zone,
                              const Payload& params) {
  send({"login", Payload()
                     .putUtfString("user", userName)
                     .putUtfString("password", password)
                     .putUtfString("zone", zone.empty() ? zone_ : zone)
                     .putObject("params", params)});
}

void TcpZoneRoomClient::logout() { send({"logout", {}}); }

void TcpZoneRoomClient::joinRoom(const std::string& name) { send({"joinRoom", Payload().putUtfString("name", name)}); }

void TcpZoneRoomClient::subscribeRoomGroup(const std::string& group) {
  send({"subscribeRoomGroup", Payload().putUtfString("group", group)});
}

void TcpZoneRoomClient::unsubscribeRoomGroup(const std::string& group) {
  send({"unsubscribeRoomGroup", Payload().putUtfString("group", group)});
}

// Only asks: the room stays in rooms_ until the server's UserExitRoom arrives. A null room is
// ignored.
void TcpZoneRoomClient::leaveRoom(const RoomPtr& room) {
  if (room) send({"leaveRoom", Payload().putInt("room", room->id)});
}

void TcpZoneRoomClient::setRoomVariables(const RoomPtr& room, const Payload& variables) {
  if (room) send({"setRoomVariables", Payload().putInt("room", room->id).putObject("vars", variables)});
}

void TcpZoneRoomClient::setUserVariables(const Payload& variables) {
  send({"setUserVariables", Payload().putObject("vars", variables)});
}

void TcpZoneRoomClient::sendExtensionRequest(const std::string& command, const Payload& params, const RoomPtr& room) {
  Payload out;
  out.putUtfString("cmd", command).putObject("params", params);
  // Leaving "room" out addresses the request to the zone instead of a room.
  if (room) out.putInt("room", room->id);
  send({"extension", std::move(out)});
}

void TcpZoneRoomClient::sendPublicMessage(const std::string& message, const Payload& params, const RoomPtr& room) {
  // Without a room the message goes to the one joined last; with none joined it is logged and
  // dropped.
  RoomPtr target = room ? room : lastJoined_;
  if (!target) {
    engine::logApp(engine::LogLevel::Error, "zone-and-room client: a public message needs a joined room; dropped");
    return;
  }
  send({"publicMessage",
        Payload().putInt("room", target->id).putUtfString("message", message).putObject("params", params)});
}

void TcpZoneRoomClient::sendPrivateMessage(const std::string& message, int32_t recipientId, const Payload& params) {
  send({"privateMessage",
        Payload().putInt("recipient", recipientId).putUtfString("message", message).putObject("params", params)});
}

void TcpZoneRoomClient::initBuddyList() { send({"initBuddyList", {}}); }

void TcpZoneRoomClient::addBuddy(const std::string& name) { send({"addBuddy", Payload().putUtfString("name", name)}); }

void TcpZoneRoomClient::removeBuddy(const std::string& name) {
  send({"removeBuddy", Payload().putUtfString("name", name)});
}

void TcpZoneRoomClient::blockBuddy(const std::string& name, bool blocked) {
  send({"blockBuddy", Payload().putUtfString("name", name).putBool("blocked", blocked)});
}

void TcpZoneRoomClient::goOnline(bool online) { send({"goOnline", Payload().putBool("online", online)}); }

void TcpZoneRoomClient::setBuddyVariables(const Payload& variables) {
  // The local copy changes at once, without waiting for the server. Merging leaves the variables
  // not named here as they were.
  myBuddyVariables_.merge(variables);
  send({"setBuddyVariables", Payload().putObject("vars", variables)});
}

void TcpZoneRoomClient::sendBuddyMessage(const std::string& message, const std::string& buddyName,
                                         const Payload& params) {
  send({"buddyMessage",
        Payload().putUtfString("name", buddyName).putUtfString("message", message).putObject("params", params)});
}

}  // namespace sdk::zoneroom

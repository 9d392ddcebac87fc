#include "devserver/zoneroom/ZoneRoomServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "devserver/Certificates.h"
#include "devserver/zoneroom/ZoneRoomState.h"

namespace devserver {

using sdk::zoneroom::Connection;
using sdk::zoneroom::Message;
using sdk::zoneroom::Payload;

namespace {

// A 64-bit FNV-1a of the zone's name mixed into the server's seed: each zone's own sequence.
uint64_t zoneSeed(uint64_t seed, const std::string& zone) {
  uint64_t hash = 1469598103934665603ull ^ seed;
  // The unsigned char matters for bytes above 127: a signed one would be widened with leading ones
  // and give another hash. A zone's sequence depends on the seed and its name, not on the order in
  // which zones are added.
  for (unsigned char c : zone) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

ZoneRoomServer::ZoneRoomServer(Options options)
    : options_(std::move(options)), frames_([this](int64_t frame) {
        // A manual clock's move lets go what falls due before it returns, timers and
        // deadlines included, so a test that moves it sees their effects in order.
        std::lock_guard lock(mutex_);
        // Timers and deadlines go first, as in the run loop. wake() then gets the loop to flush
        // what was sent here.
        fireDue();
        releaseDue(frame);
        wake();
      }) {
  // With a seed, user ids, room ids and resume keys come out the same for the same course of
  // requests.
  if (options_.seed) random_.seed(*options_.seed);
  log_.SetCap(options_.logCap);
}

// The thread uses the members, so it has to be joined before they are destroyed.
ZoneRoomServer::~ZoneRoomServer() { stop(); }

// Returns an empty string on success and the reason otherwise. The thread is started last, when
// the sockets it polls exist.
std::string ZoneRoomServer::start() {
  if (listenFd_ >= 0 || thread_.joinable()) return "the server has already been started";
  std::string error;
  // A given certificate is used as it is; otherwise "encrypted" has an authority and a server
  // certificate made on the spot, and with neither the server speaks plain TCP.
  if (!options_.certPem.empty()) {
    tls_ = sdk::zoneroom::TlsContext::server(options_.certPem, options_.keyPem, error);
    if (!tls_) return error;
  } else if (options_.encrypted) {
    CertificateResult ca = makeCertificateAuthority("zone-and-room stand-in CA");
    if (!ca.ok()) return ca.error;
    CertificateResult server = makeServerCertificate(ca.value);
    if (!server.ok()) return server.error;
    tls_ = sdk::zoneroom::TlsContext::server(server.value.certPem, server.value.keyPem, error);
    if (!tls_) return error;
    caCertPem_ = ca.value.certPem;
  }
  // Non-blocking, because acceptAll() accepts until there is nothing left and would otherwise hang
  // on the last call.
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return std::string("no socket: ") + std::strerror(errno);
  // Allows the port to be bound again while connections from an earlier run are still in
  // TIME_WAIT.
  int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(options_.port));
  if (::inet_pton(AF_INET, options_.host.c_str(), &address.sin_addr) != 1) return "not an address: " + options_.host;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0)
    return options_.host + ":" + std::to_string(options_.port) + ": " + std::strerror(errno);
  // With port 0 the system picks a free one, so the real number has to be read back.
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  thread_ = std::thread([this] { run(); });
  return {};
}

void ZoneRoomServer::stop() {
  if (thread_.joinable()) {
    stopping_ = true;
    wake();
    // Joined before the lock is taken: the loop needs mutex_ to finish its turn, so holding it
    // here would block both threads.
    thread_.join();
  }
  std::lock_guard lock(mutex_);
  sessions_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
  // Makes a second stop(), such as the destructor's, skip the closing, and turns wake() into a
  // no-op.
  listenFd_ = wakeFd_ = -1;
}

void ZoneRoomServer::wake() {
  uint64_t one = 1;
  // An eventfd adds writes up, so several wake-ups before the next turn cost the loop only one.
  if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof one);
}

void ZoneRoomServer::run() {
  std::vector<pollfd> watched;
  std::vector<Session*> polled;
  std::vector<short> revents;
  while (!stopping_) {
    // With -1 poll sleeps until a descriptor is ready, which is right when nothing is held or due.
    int waitMs = -1;
    {
      std::lock_guard lock(mutex_);
      // A manual clock lets held messages go as it moves; the system's is looked at each frame.
      if (!ServerClock::isManual()) {
        fireDue();
        releaseDue(ServerClock::frame());
        // One frame's length, so held messages are looked at about once a frame; at 60 frames a
        // second it would be 16 milliseconds.
        if (holdsMessagesLocked()) waitMs = 1000 / ServerClock::kSystemFramesPerSecond;
        if (std::optional<int64_t> due = nextDueMillis()) {
          // Something already due gives 0, and something 5000 milliseconds away gives 1000, after
          // which the loop simply looks again.
          const int untilDue = int(std::clamp<int64_t>(*due - ServerClock::unixMillis(), 0, 1000));
          waitMs = waitMs < 0 ? untilDue : std::min(waitMs, untilDue);
        }
      }
      // The first two places are fixed; session i of "polled" is at watched[i + 2], which the copy
      // into revents below depends on.
      watched = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      polled.clear();
      for (auto& session : sessions_) {
        if (!session->connection || session->closing) continue;
        polled.push_back(session.get());
        watched.push_back({session->connection->fd(), session->connection->pollEvents(), 0});
        // Input already taken off the socket would not make poll report it as readable, so the
        // loop must not sleep on it.
        if (session->connection->hasBufferedInput()) waitMs = 0;
      }
    }
    // Done without the lock, so other threads can work while the loop sleeps. A failure, such as
    // an interrupting signal, starts the turn again.
    if (::poll(watched.data(), watched.size(), waitMs) < 0) continue;
    if (watched[1].revents & POLLIN) {
      // Reading sets the eventfd back to zero; otherwise every later poll would return at once.
      uint64_t count;
      (void)!::read(wakeFd_, &count, sizeof count);
    }
    revents.clear();
    for (size_t i = 2; i < watched.size(); ++i) revents.push_back(watched[i].revents);
    std::lock_guard lock(mutex_);
    // Only this thread adds or removes sessions, so the polled ones are all still there.
    serviceSessions(polled, revents);
    if (watched[0].revents & POLLIN) acceptAll();
    // A session on its way out gets one last flush, so that a refusal sent just before closing can
    // still reach the client.
    for (auto& session : sessions_)
      if (session->closing && session->connection) session->connection->flush();
    std::erase_if(sessions_, [](const std::unique_ptr<Session>& s) { return s->closing; });
    for (auto& session : sessions_)
      if (session->connection) session->connection->flush();
  }
}

// Takes each polled session in turn: an asked-for drop or an overfull queue replaces the read,
// then the messages are handled, and any error ends in linkLost().
void ZoneRoomServer::serviceSessions(const std::vector<Session*>& polled, const std::vector<short>& revents) {
  std::vector<Message> incoming;
  for (size_t i = 0; i < polled.size(); ++i) {
    Session& session = *polled[i];
    if (session.closing || !session.connection) continue;  // taken over by a resume meanwhile
    bool resumable = true;
    std::string error;
    if (dropAll_) {
      error = "dropped";
      resumable = false;
    } else if (session.dropRequested) {
      error = "dropped";
      resumable = session.dropResumable;
    } else if (session.overHeld) {
      error = "more messages held for the client than the latency control keeps";
      resumable = false;
    } else {
      // Can yield messages and an error together; what arrived before the link broke is still
      // handled below.
      error = session.connection->service(revents[i], incoming);
    }
    for (const Message& message : incoming) {
      // Checked for each message, because one of them may close the session or move its connection
      // elsewhere, as a resume does. The rest are then only counted.
      if (!session.closing && session.connection) handle(session, message.action, message.params);
      ++session.processed;
    }
    // The vector is shared by all sessions, so what is left in it would be handled again for the
    // next one.
    incoming.clear();
    if (error.empty() || session.closing || !session.connection) continue;
    // Tests whether the error starts with these words. The connection's wording decides here, so
    // changing it there changes which errors are recorded and rule out a resume.
    if (error.rfind("the peer sent", 0) == 0) {
      peerErrors_.push_back(error);
      resumable = false;  // a peer that broke the protocol gets nothing back
    }
    linkLost(session, resumable);
  }
  // Cleared after the whole round, so the request reaches all polled sessions and not just the
  // first.
  dropAll_ = false;
}

void ZoneRoomServer::acceptAll() {
  while (true) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    auto session = std::make_unique<Session>();
    session->connection = std::make_unique<Connection>(fd);
    session->peer = session->connection->peerAddress();
    // Without its TLS session a connection is closed, never served in the clear.
    if (tls_ && !session->connection->startTlsServer(tls_).empty()) continue;
    sessions_.push_back(std::move(session));
  }
}

// A signed-in session keeps its rooms for the client to take back; any other ends.
void ZoneRoomServer::linkLost(Session& session, bool resumable) {
  // A resumeMillis of 0 or less turns resuming off, and every lost link then ends its session.
  if (!resumable || !session.signedIn || options_.resumeMillis <= 0) {
    endUnasked(session);
    session.closing = true;
    return;
  }
  // Links that drop faster than they come back must not pile up sessions without end.
  std::vector<Session*> waiting;
  for (auto& other : sessions_)
    if (other->resumeBy && !other->closing) waiting.push_back(other.get());
  // This session has no resumeBy yet and is not counted. If the limit were 3 with 3 waiting, the
  // oldest ends and this one joins the other 2, making 3 again.
  if (waiting.size() >= kMaxSuspended) {
    Session* oldest = *std::min_element(waiting.begin(), waiting.end(),
                                        [](const Session* a, const Session* b) { return *a->resumeBy < *b->resumeBy; });
    endUnasked(*oldest);
    oldest->closing = true;
  }
  // Only the link's own state goes. Rooms, variables and the resume key stay, and deliver() drops
  // messages for the user until a new connection is in place.
  session.connection.reset();
  session.peer.clear();
  session.held.clear();
  session.overHeld = session.dropRequested = false;
  session.resumeBy = ServerClock::unixMillis() + options_.resumeMillis;
  const std::string name = session.name;
  // The user still counts as signed in and in its rooms, so the game can decide what its absence
  // means.
  withGame(session.zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserDropped(api, name); });
}

// The one way out for messages to clients: drops those without a link, applies latency and reply
// controls, logs, and then sends or holds.
void ZoneRoomServer::deliver(Session& to, const std::string& action, Payload params) {
  if (to.closing || !to.connection) return;
  int frames = latencyFrames_;
  if (replying_ && replyingTo_ == &to) {
    // A negative count marks a reply to be left out. It returns before record(), so the log does
    // not show it as sent.
    if (replying_->frames < 0) return;
    // The longer delay counts: latency 3 with a reply delay of 10 gives 10, and so does latency 10
    // with a reply delay of 3.
    frames = std::max(frames, replying_->frames);
  }
  record(false, to, action, params);
  if (frames > 0 || !to.held.empty()) {  // behind what is held, whatever its own delay
    if (to.held.size() == kMaxHeldPerClient) {
      // The message is dropped and the session marked; serviceSessions cuts the link at its next
      // turn, which wake() brings on.
      to.overHeld = true;
      wake();
      return;
    }
    to.held.emplace_back(ServerClock::releaseFrame(frames), Message{action, std::move(params)});
    return;
  }
  to.connection->send({action, std::move(params)});
  // Counts messages handed to the connection; held ones are added when releaseDue() lets them go.
  ++to.sent;
}

// Neither a login's token nor a session's resume key is kept.
void ZoneRoomServer::record(bool received, const Session& session, const std::string& action, const Payload& params) {
  if (!log_.Keeps()) return;
  // Holds its own copy of the parameters, so removing secrets below does not take them from the
  // request still to be handled.
  WireEntry entry{received, session.peer, action, params, {}};
  if (action == "login" && received) {
    if (const Payload* inner = params.getObject("params")) {
      // The token sits one level down, so the inner object is copied, cut and put back in place of
      // the original.
      Payload shown = *inner;
      shown.remove("utoken");
      entry.params.putObject("params", std::move(shown));
    }
  } else if (action == "login") {
    if (const Payload* data = params.getObject("data")) {
      Payload shown = *data;
      shown.remove("resumeKey");
      entry.params.putObject("data", std::move(shown));
    }
  } else if (action == "resume") {
    entry.params.remove("key");
  }
  log_.Add(std::move(entry));
}

void ZoneRoomServer::releaseDue(int64_t frame) {
  for (auto& session : sessions_) {
    auto& held = session->held;
    // Only the front is tested, which keeps the order: with release frames 20 and 12 queued,
    // nothing goes at frame 12 and both go at 20.
    for (; !held.empty() && held.front().first <= frame; held.pop_front()) {
      // The loop's pop_front still runs, so messages for a session without a link are thrown away
      // rather than kept.
      if (session->closing || !session->connection) continue;
      session->connection->send(held.front().second);
      ++session->sent;
    }
  }
}

// Sessions not taken back in time end; due timers fire, the earliest first.
void ZoneRoomServer::fireDue() {
  // Read once for the whole pass; a timer that a game sets for later than this waits for the next
  // one.
  const int64_t now = ServerClock::unixMillis();
  for (auto& session : sessions_) {
    if (session->closing || !session->resumeBy || *session->resumeBy > now) continue;
    session->resumeBy.reset();
    endUnasked(*session);
    // Only marked here, because erasing would upset the loop; run() removes it.
    session->closing = true;
  }
  // The search starts afresh after each timer, since onTimer may set or cancel others in any zone.
  while (true) {
    Zone* earliest = nullptr;
    std::map<std::string, int64_t>::iterator timer;
    for (auto& [name, zone] : zones_)
      for (auto at = zone->timers.begin(); at != zone->timers.end(); ++at)
        if (at->second <= now && (!earliest || at->second < timer->second)) earliest = zone.get(), timer = at;
    if (!earliest) return;
    // The name is copied and the timer erased before the call, so the game can set a timer of the
    // same name again from within onTimer.
    const std::string name = timer->first;
    earliest->timers.erase(timer);
    withGame(earliest->name, [&](ZoneGame& game, ZoneApi& api) { game.onTimer(api, name); });
  }
}

// Nothing when no timer or resume deadline is open. The caller must hold mutex_.
std::optional<int64_t> ZoneRoomServer::nextDueMillis() const {
  std::optional<int64_t> due;
  auto consider = [&](int64_t at) { due = due ? std::min(*due, at) : at; };
  for (const auto& session : sessions_)
    if (session->resumeBy && !session->closing) consider(*session->resumeBy);
  for (const auto& [name, zone] : zones_)
    for (const auto& [timer, at] : zone->timers) consider(at);
  return due;
}

bool ZoneRoomServer::holdsMessagesLocked() const {
  return std::any_of(sessions_.begin(), sessions_.end(), [](const auto& s) { return !s->held.empty(); });
}

bool ZoneRoomServer::holdsMessages() const {
  std::lock_guard lock(mutex_);
  // True for running timers and suspended sessions too, not just for held messages.
  return holdsMessagesLocked() || nextDueMillis().has_value();
}

// Every call into a zone's game goes through here, with mutex_ held. Without a game nothing
// happens, so callers set their default result beforehand. An operation applied below may lead to
// another withGame, which has its own api and queue.
void ZoneRoomServer::withGame(const std::string& zone, const std::function<void(ZoneGame&, ZoneApi&)>& call) {
  Zone* found = zoneNamed(zone);
  if (!found || !found->game) return;
  ZoneApi api(*this, zone, found->random);
  call(*found->game, api);
  // Applied only now, so a module's call never runs inside a change it asked for.
  for (ZoneApi::Op& op : api.queued_) op(*this);
}

bool ZoneRoomServer::callGame(const std::string& zone, const std::function<void(ZoneGame&, ZoneApi&)>& call) {
  {
    std::lock_guard lock(mutex_);
    Zone* found = zoneNamed(zone);
    // False means the zone is unknown or has no game, and the function was not run.
    if (!found || !found->game) return false;
    withGame(zone, call);
  }
  wake();  // what it sent goes out at the server's next turn
  return true;
}

void ZoneRoomServer::setLatency(int frames) {
  std::lock_guard lock(mutex_);
  // Applies to messages sent from now on; those already held keep their release frame.
  latencyFrames_ = std::clamp(frames, 0, kMaxLatencyFrames);
}

std::vector<ZoneRoomServer::ClientReport> ZoneRoomServer::clientReports() const {
  std::lock_guard lock(mutex_);
  std::vector<ClientReport> reports;
  // Suspended sessions have no connection and are left out.
  for (const auto& session : sessions_)
    if (!session->closing && session->connection)
      reports.push_back({session->peer, session->processed, session->sent, static_cast<int64_t>(session->held.size())});
  return reports;
}

// An id no session holds now; an ended session's id may come again, as a real server's does.
int32_t ZoneRoomServer::freshUserId() {
  while (true) {
    int32_t id = random_.positiveInt();
    // Compares with all sessions in the list, signed in or not, so a suspended user's id is not
    // given away.
    if (std::none_of(sessions_.begin(), sessions_.end(), [&](const auto& s) { return s->userId == id; })) return id;
  }
}

void ZoneRoomServer::addZone(const std::string& zone, std::shared_ptr<ZoneGame> game) {
  std::lock_guard lock(mutex_);
  // Adding a zone again swaps its game but keeps its timers, its random sequence and its rooms.
  auto& made = zones_[zone];
  if (!made) {
    made = std::make_unique<Zone>();
    made->name = zone;
    if (options_.seed) made->random.seed(zoneSeed(*options_.seed, zone));
  }
  made->game = std::move(game);
}

int32_t ZoneRoomServer::addRoom(const std::string& zone, const std::string& name, const std::string& group,
                                const Payload& variables) {
  std::lock_guard lock(mutex_);
  RoomState* room = makeRoom(zone, {.name = name, .group = group, .variables = variables});
  // -1 tells the caller that makeRoom refused; the reason is in the log.
  return room ? room->id : -1;
}

bool ZoneRoomServer::pushExtension(const std::string& zone, const std::string& user, const std::string& command,
                                   const Payload& params) {
  {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(zone, user);
    if (!session) return false;
    Payload push;
    push.putUtfString("cmd", command).putObject("params", params);
    deliver(*session, "extensionResponse", std::move(push));
  }
  wake();
  return true;
}

void ZoneRoomServer::dropConnections() {
  {
    std::lock_guard lock(mutex_);
    // Only a flag: the links are cut by the server's thread, in serviceSessions.
    dropAll_ = true;
  }
  wake();
}

bool ZoneRoomServer::dropClient(const std::string& zone, const std::string& user, bool resumable) {
  {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(zone, user);
    // A suspended user has no link to drop, so the answer is false.
    if (!session || !session->connection) return false;
    session->dropRequested = true;
    session->dropResumable = resumable;
  }
  wake();
  return true;
}

void ZoneRoomServer::refuseNextSignIn() {
  std::lock_guard lock(mutex_);
  refuseNextSignIn_ = true;
}

void ZoneRoomServer::delayNextReplies(const std::string& action, int frames) {
  std::lock_guard lock(mutex_);
  // A second call for the same action replaces the first. "extension:" followed by a command name
  // limits the control to that command.
  replyControls_[action] = {std::clamp(frames, 0, kMaxLatencyFrames)};
}

void ZoneRoomServer::omitNextReplies(const std::string& action) {
  std::lock_guard lock(mutex_);
  // The -1 is what deliver() reads as "send nothing".
  replyControls_[action] = {-1};
}

void ZoneRoomServer::failNext(const std::string& action, int32_t errorCode) {
  std::lock_guard lock(mutex_);
  // Holds one failure per action, used up by the next such request; a later call before that
  // overwrites the code.
  failures_[action] = errorCode;
}

std::vector<std::string> ZoneRoomServer::signedIn(const std::string& zone) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  // Users whose link is down count as signed in until their time to resume runs out.
  for (const auto& session : sessions_)
    if (session->signedIn && !session->closing && session->zone == zone) names.push_back(session->name);
  return names;
}

std::vector<std::string> ZoneRoomServer::suspended(const std::string& zone) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& session : sessions_)
    if (session->signedIn && !session->closing && session->resumeBy && session->zone == zone)
      names.push_back(session->name);
  return names;
}

std::vector<std::string> ZoneRoomServer::roomsOf(const std::string& zone) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& room : rooms_)
    if (room->zone == zone) names.push_back(room->name);
  return names;
}

std::optional<Payload> ZoneRoomServer::roomVariables(const std::string& zone, const std::string& room) const {
  std::lock_guard lock(mutex_);
  // A copy, so it can be read after the lock is gone. A room without variables gives an empty
  // payload, an unknown room gives nothing.
  if (RoomState* state = roomNamed(zone, room)) return state->variables;
  return std::nullopt;
}

std::vector<std::string> ZoneRoomServer::peerErrors() const {
  std::lock_guard lock(mutex_);
  return peerErrors_;
}

}  // namespace devserver

#include "devserver/zoneroom/ZoneRoomServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <cstring>

#include "devserver/Certificates.h"
#include "sdk/zoneroom/Connection.h"
#include "sdk/zoneroom/Entities.h"
#include "sdk/zoneroom/Protocol.h"

namespace devserver {

using sdk::zoneroom::Buddy;
using sdk::zoneroom::Connection;
using sdk::zoneroom::ErrorCode;
using sdk::zoneroom::Message;
using sdk::zoneroom::Payload;

struct ZoneRoomServer::Session {
  std::unique_ptr<Connection> connection;
  std::string peer;
  int64_t processed = 0, sent = 0;
  std::deque<std::pair<int64_t, Message>> held;  // by the frame each is let go in
  bool overHeld = false;  // more held than kMaxHeldPerClient: closed at the next turn
  bool closing = false;
  bool signedIn = false;
  int32_t userId = -1;
  std::string zone;
  std::string name;
  Payload variables;
  bool buddyListReady = false;
};

struct ZoneRoomServer::RoomState {
  int32_t id = -1;
  std::string zone, name, group;
  Payload variables;
  std::vector<int32_t> members;  // user ids, in joining order
};

struct BuddyEntry {
  std::string name;
  bool blocked = false;
};

struct ZoneRoomServer::Account {
  std::vector<BuddyEntry> buddies;
  Payload variables;  // buddy variables
  bool online = true;
};

namespace {

Payload errorOf(ErrorCode code, const std::string& text) {
  Payload params;
  params.putInt("errorCode", int32_t(code)).putUtfString("errorMessage", text);
  return params;
}

BuddyEntry* entryOf(std::vector<BuddyEntry>& list, const std::string& name) {
  for (BuddyEntry& entry : list)
    if (entry.name == name) return &entry;
  return nullptr;
}

Payload objectOr(const Payload& params, const char* key) {
  const Payload* object = params.getObject(key);
  return object ? *object : Payload{};
}

}  // namespace

ZoneRoomServer::ZoneRoomServer(Options options)
    : options_(std::move(options)), frames_([this](int64_t frame) {
        std::lock_guard lock(mutex_);
        releaseDue(frame);
        wake();
      }) {
  if (options_.seed) random_.seed(*options_.seed);
}

ZoneRoomServer::~ZoneRoomServer() { stop(); }

std::string ZoneRoomServer::start() {
  if (listenFd_ >= 0 || thread_.joinable()) return "the server has already been started";
  if (options_.encrypted) {
    CertificateResult ca = makeCertificateAuthority("zone-and-room stand-in CA");
    if (!ca.ok()) return ca.error;
    CertificateResult server = makeServerCertificate(ca.value);
    if (!server.ok()) return server.error;
    std::string error;
    tls_ = sdk::zoneroom::TlsContext::server(server.value.certPem, server.value.keyPem, error);
    if (!tls_) return error;
    caCertPem_ = ca.value.certPem;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return std::string("no socket: ") + std::strerror(errno);
  int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(options_.port));
  if (::inet_pton(AF_INET, options_.host.c_str(), &address.sin_addr) != 1) return "not an address: " + options_.host;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0)
    return options_.host + ":" + std::to_string(options_.port) + ": " + std::strerror(errno);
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
    thread_.join();
  }
  std::lock_guard lock(mutex_);
  sessions_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
  listenFd_ = wakeFd_ = -1;
}

void ZoneRoomServer::wake() {
  uint64_t one = 1;
  if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof one);
}

void ZoneRoomServer::run() {
  std::vector<pollfd> watched;
  std::vector<Message> incoming;
  while (!stopping_) {
    int waitMs = -1;
    {
      std::lock_guard lock(mutex_);
      // A manual clock lets held messages go as it moves; the system's is looked at each frame.
      if (!ServerClock::isManual()) {
        releaseDue(ServerClock::frame());
        if (holdsMessagesLocked()) waitMs = 1000 / ServerClock::kSystemFramesPerSecond;
      }
      watched = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      for (auto& session : sessions_) {
        watched.push_back({session->connection->fd(), session->connection->pollEvents(), 0});
        if (session->connection->hasBufferedInput()) waitMs = 0;
      }
    }
    if (::poll(watched.data(), watched.size(), waitMs) < 0) continue;
    if (watched[1].revents & POLLIN) {
      uint64_t count;
      (void)!::read(wakeFd_, &count, sizeof count);
    }
    std::lock_guard lock(mutex_);
    // The sessions polled are the first ones of the list: only this thread adds or removes.
    for (size_t i = 2; i < watched.size(); ++i) {
      Session& session = *sessions_[i - 2];
      std::string error = dropAll_           ? "dropped"
                          : session.overHeld ? "more messages held for the client than the latency control keeps"
                                             : session.connection->service(watched[i].revents, incoming);
      for (const Message& message : incoming) {
        if (!session.closing) handle(session, message.action, message.params);
        ++session.processed;
      }
      incoming.clear();
      if (!error.empty()) {
        if (error.rfind("the peer sent", 0) == 0) peerErrors_.push_back(error);
        endSession(session);
        session.closing = true;
      }
    }
    dropAll_ = false;
    if (watched[0].revents & POLLIN) {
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
    for (auto& session : sessions_)
      if (session->closing) session->connection->flush();
    std::erase_if(sessions_, [](const std::unique_ptr<Session>& s) { return s->closing; });
    for (auto& session : sessions_) session->connection->flush();
  }
}

void ZoneRoomServer::deliver(Session& to, const std::string& action, Payload params) {
  if (to.closing) return;
  if (latencyFrames_ > 0 || !to.held.empty()) {  // behind what is held, whatever its own delay
    if (to.held.size() == kMaxHeldPerClient) {
      to.overHeld = true;
      wake();
      return;
    }
    to.held.emplace_back(ServerClock::releaseFrame(latencyFrames_), Message{action, std::move(params)});
    return;
  }
  to.connection->send({action, std::move(params)});
  ++to.sent;
}

void ZoneRoomServer::releaseDue(int64_t frame) {
  for (auto& session : sessions_) {
    auto& held = session->held;
    for (; !held.empty() && held.front().first <= frame; held.pop_front()) {
      if (session->closing) continue;
      session->connection->send(held.front().second);
      ++session->sent;
    }
  }
}

bool ZoneRoomServer::holdsMessagesLocked() const {
  return std::any_of(sessions_.begin(), sessions_.end(), [](const auto& s) { return !s->held.empty(); });
}

bool ZoneRoomServer::holdsMessages() const {
  std::lock_guard lock(mutex_);
  return holdsMessagesLocked();
}

void ZoneRoomServer::setLatency(int frames) {
  std::lock_guard lock(mutex_);
  latencyFrames_ = std::clamp(frames, 0, kMaxLatencyFrames);
}

std::vector<ZoneRoomServer::ClientReport> ZoneRoomServer::clientReports() const {
  std::lock_guard lock(mutex_);
  std::vector<ClientReport> reports;
  for (const auto& session : sessions_)
    if (!session->closing)
      reports.push_back({session->peer, session->processed, session->sent, static_cast<int64_t>(session->held.size())});
  return reports;
}

// An id no session holds now; an ended session's id may come again, as a real server's does.
int32_t ZoneRoomServer::freshUserId() {
  while (true) {
    int32_t id = random_.positiveInt();
    if (std::none_of(sessions_.begin(), sessions_.end(), [&](const auto& s) { return s->userId == id; })) return id;
  }
}

ZoneRoomServer::Session* ZoneRoomServer::sessionOf(const std::string& zone, const std::string& name) {
  for (auto& session : sessions_)
    if (session->signedIn && !session->closing && session->zone == zone && session->name == name) return session.get();
  return nullptr;
}

ZoneRoomServer::Session* ZoneRoomServer::sessionById(int32_t userId) {
  for (auto& session : sessions_)
    if (session->signedIn && !session->closing && session->userId == userId) return session.get();
  return nullptr;
}

ZoneRoomServer::RoomState* ZoneRoomServer::roomById(int32_t id) {
  for (auto& room : rooms_)
    if (room->id == id) return room.get();
  return nullptr;
}

ZoneRoomServer::Account& ZoneRoomServer::account(const std::string& zone, const std::string& name) {
  return accounts_[zone + "\n" + name];
}

Payload ZoneRoomServer::userObject(const Session& session) const {
  return sdk::zoneroom::User{session.userId, session.name, false, session.variables}.toPayload();
}

// `buddy` as `owner` sees it.
Payload ZoneRoomServer::buddyObject(const std::string& zone, const std::string& owner, const std::string& name) {
  Buddy buddy;
  buddy.name = name;
  Session* online = sessionOf(zone, name);
  Account& of = account(zone, name);
  buddy.id = online ? online->userId : -1;
  buddy.isOnline = online && of.online;
  BuddyEntry* entry = entryOf(account(zone, owner).buddies, name);
  buddy.isBlocked = entry && entry->blocked;
  buddy.variables = of.variables;
  return buddy.toPayload();
}

// Everyone signed in whose buddy list is ready and holds this session's user.
void ZoneRoomServer::tellWatchers(Session& session, const std::string& action, const Payload& extra) {
  for (auto& other : sessions_) {
    if (other.get() == &session || !other->signedIn || !other->buddyListReady || other->zone != session.zone) continue;
    if (!entryOf(account(other->zone, other->name).buddies, session.name)) continue;
    Payload params = extra;
    params.putObject("buddy", buddyObject(session.zone, other->name, session.name));
    deliver(*other, action, std::move(params));
  }
}

void ZoneRoomServer::handle(Session& session, const std::string& action, const Payload& params) {
  if (action == "login") {
    std::string zone = params.getUtfString("zone").value_or("");
    std::string name = params.getUtfString("user").value_or("");
    if (session.signedIn) return deliver(session, "loginError", errorOf(ErrorCode::AlreadySignedIn, "already signed in"));
    if (std::find(zones_.begin(), zones_.end(), zone) == zones_.end())
      return deliver(session, "loginError", errorOf(ErrorCode::NoZone, "there is no zone \"" + zone + "\""));
    int32_t id = freshUserId();
    if (name.empty()) name = "Guest#" + std::to_string(id);
    if (sessionOf(zone, name))
      return deliver(session, "loginError", errorOf(ErrorCode::NameTaken, "\"" + name + "\" is already signed in"));
    session.signedIn = true;
    session.userId = id;
    session.zone = zone;
    session.name = name;
    Payload reply;
    reply.putObject("user", userObject(session)).putUtfString("zone", zone).putObject("data", {});
    return deliver(session, "login", std::move(reply));
  }
  if (!session.signedIn) {
    const bool buddy = action.find("uddy") != std::string::npos || action == "goOnline";
    return deliver(session, buddy ? "buddyError" : action == "joinRoom" ? "roomJoinError" : "loginError",
                   errorOf(ErrorCode::NotSignedIn, "sign in first"));
  }
  if (action == "logout") {
    std::string zone = session.zone;
    endSession(session);
    Payload reply;
    reply.putUtfString("zone", zone);
    return deliver(session, "logout", std::move(reply));
  }
  if (action == "setUserVariables") {
    Payload changed = objectOr(params, "vars");
    session.variables.merge(changed);
    Payload update;
    update.putObject("user", userObject(session)).putUtfStringArray("changedVars", changed.keys());
    std::vector<Session*> told{&session};
    for (auto& room : rooms_)
      if (std::find(room->members.begin(), room->members.end(), session.userId) != room->members.end())
        for (int32_t member : room->members)
          if (Session* other = sessionById(member); other && std::find(told.begin(), told.end(), other) == told.end())
            told.push_back(other);
    for (Session* other : told) deliver(*other, "userVariablesUpdate", update);
    return;
  }
  if (action == "extension") {
    std::string room;
    if (std::optional<int32_t> id = params.getInt("room"))
      if (RoomState* state = roomById(*id)) room = state->name;
    auto handler = handlers_.find(session.zone);
    if (handler == handlers_.end()) return;
    ExtensionCall call{session.zone, session.name, room, params.getUtfString("cmd").value_or(""), objectOr(params, "params")};
    std::optional<Payload> answer = handler->second(call);
    if (!answer) return;
    Payload reply;
    reply.putUtfString("cmd", call.command).putObject("params", std::move(*answer));
    if (std::optional<int32_t> id = params.getInt("room"); id && !room.empty()) reply.putInt("roomId", *id);
    return deliver(session, "extensionResponse", std::move(reply));
  }
  if (action == "privateMessage") {
    Session* to = sessionById(params.getInt("recipient").value_or(-1));
    if (!to || to->zone != session.zone) return;
    Payload message;
    message.putObject("sender", userObject(session)).putUtfString("message", params.getUtfString("message").value_or(""));
    message.putObject("data", objectOr(params, "params"));
    deliver(*to, "privateMessage", message);
    if (to != &session) deliver(session, "privateMessage", message);
    return;
  }
  if (action.find("uddy") != std::string::npos || action == "goOnline") return handleBuddy(session, action, params);
  handleRoom(session, action, params);
}

void ZoneRoomServer::handleRoom(Session& session, const std::string& action, const Payload& params) {
  if (action == "joinRoom") {
    std::string name = params.getUtfString("name").value_or("");
    RoomState* room = nullptr;
    for (auto& state : rooms_)
      if (state->zone == session.zone && state->name == name) room = state.get();
    if (!room) return deliver(session, "roomJoinError", errorOf(ErrorCode::NoRoom, "there is no room \"" + name + "\""));
    if (std::find(room->members.begin(), room->members.end(), session.userId) != room->members.end())
      return deliver(session, "roomJoinError", errorOf(ErrorCode::AlreadyInRoom, "already in \"" + name + "\""));
    Payload entered;
    entered.putInt("roomId", room->id).putObject("user", userObject(session));
    for (int32_t member : room->members)
      if (Session* other = sessionById(member)) deliver(*other, "userEnterRoom", entered);
    room->members.push_back(session.userId);
    sdk::zoneroom::Room view{room->id, room->name, room->group, room->variables, {}};
    for (int32_t member : room->members)
      if (Session* other = sessionById(member))
        view.users.push_back(std::make_shared<sdk::zoneroom::User>(sdk::zoneroom::User::fromPayload(userObject(*other))));
    Payload reply;
    reply.putObject("room", view.toPayload());
    return deliver(session, "roomJoin", std::move(reply));
  }
  RoomState* room = roomById(params.getInt("room").value_or(-1));
  if (!room || std::find(room->members.begin(), room->members.end(), session.userId) == room->members.end()) return;
  if (action == "leaveRoom") return leave(session, *room);
  if (action == "setRoomVariables") {
    Payload changed = objectOr(params, "vars");
    room->variables.merge(changed);
    Payload update;
    update.putInt("roomId", room->id).putObject("vars", changed).putUtfStringArray("changedVars", changed.keys());
    for (int32_t member : room->members)
      if (Session* other = sessionById(member)) deliver(*other, "roomVariablesUpdate", update);
  } else if (action == "publicMessage") {
    Payload message;
    message.putInt("roomId", room->id).putObject("sender", userObject(session));
    message.putUtfString("message", params.getUtfString("message").value_or("")).putObject("data", objectOr(params, "params"));
    for (int32_t member : room->members)
      if (Session* other = sessionById(member)) deliver(*other, "publicMessage", message);
  }
}

void ZoneRoomServer::handleBuddy(Session& session, const std::string& action, const Payload& params) {
  Account& mine = account(session.zone, session.name);
  const std::string name = params.getUtfString("name").value_or("");
  if (action == "initBuddyList") {
    if (session.buddyListReady)
      return deliver(session, "buddyError", errorOf(ErrorCode::BuddyListNotReady, "the buddy list is already initialised"));
    session.buddyListReady = true;
    std::vector<Payload> list;
    for (const BuddyEntry& entry : mine.buddies) list.push_back(buddyObject(session.zone, session.name, entry.name));
    Payload reply;
    reply.putObjectArray("buddyList", std::move(list)).putObject("myVariables", mine.variables);
    deliver(session, "buddyListInit", std::move(reply));
    return tellWatchers(session, "buddyOnlineStateUpdate", {});
  }
  if (!session.buddyListReady)
    return deliver(session, "buddyError", errorOf(ErrorCode::BuddyListNotReady, "initialise the buddy list first"));
  BuddyEntry* entry = entryOf(mine.buddies, name);
  if (action == "addBuddy") {
    if (name.empty() || name == session.name)
      return deliver(session, "buddyError", errorOf(ErrorCode::BuddyNotAdded, "\"" + name + "\" cannot be a buddy"));
    if (entry) return deliver(session, "buddyError", errorOf(ErrorCode::BuddyNotAdded, "\"" + name + "\" is already a buddy"));
    mine.buddies.push_back({name, false});
    Payload reply;
    reply.putObject("buddy", buddyObject(session.zone, session.name, name));
    return deliver(session, "buddyAdd", std::move(reply));
  }
  if (action == "removeBuddy" || action == "blockBuddy") {
    const bool remove = action == "removeBuddy";
    if (!entry)
      return deliver(session, "buddyError",
                     errorOf(remove ? ErrorCode::BuddyNotRemoved : ErrorCode::BuddyNotBlocked, "\"" + name + "\" is not a buddy"));
    if (!remove) entry->blocked = params.getBool("blocked").value_or(true);
    Payload reply;
    reply.putObject("buddy", buddyObject(session.zone, session.name, name));
    if (remove) std::erase_if(mine.buddies, [&](const BuddyEntry& e) { return e.name == name; });
    return deliver(session, remove ? "buddyRemove" : "buddyBlock", std::move(reply));
  }
  if (action == "goOnline") {
    mine.online = params.getBool("online").value_or(true);
    return tellWatchers(session, "buddyOnlineStateUpdate", {});
  }
  if (action == "setBuddyVariables") {
    Payload changed = objectOr(params, "vars");
    mine.variables.merge(changed);
    Payload extra;
    extra.putUtfStringArray("changedVars", changed.keys());
    return tellWatchers(session, "buddyVariablesUpdate", extra);
  }
  if (action == "buddyMessage") {
    if (!entry) return deliver(session, "buddyError", errorOf(ErrorCode::BadRequest, "\"" + name + "\" is not a buddy"));
    Payload message;
    message.putUtfString("recipient", name).putUtfString("message", params.getUtfString("message").value_or(""));
    message.putObject("data", objectOr(params, "params"));
    Session* to = sessionOf(session.zone, name);
    BuddyEntry* back = to ? entryOf(account(session.zone, name).buddies, session.name) : nullptr;
    if (to && !(back && back->blocked)) {
      Payload delivered = message;
      delivered.putObject("buddy", buddyObject(session.zone, name, session.name)).putBool("isItMe", false);
      deliver(*to, "buddyMessage", std::move(delivered));
    }
    message.putObject("buddy", buddyObject(session.zone, session.name, name)).putBool("isItMe", true);
    return deliver(session, "buddyMessage", std::move(message));
  }
}

void ZoneRoomServer::leave(Session& session, RoomState& room) {
  Payload left;
  left.putInt("roomId", room.id).putObject("user", userObject(session));
  for (int32_t member : room.members)
    if (Session* other = sessionById(member)) deliver(*other, "userExitRoom", left);
  std::erase(room.members, session.userId);
}

// Signs the session out: it leaves its rooms, its watchers see it go offline, and its
// buddy variables that do not start with "$" are forgotten.
void ZoneRoomServer::endSession(Session& session) {
  if (!session.signedIn) return;
  for (auto& room : rooms_)
    if (std::find(room->members.begin(), room->members.end(), session.userId) != room->members.end()) leave(session, *room);
  session.signedIn = false;
  if (session.buddyListReady) tellWatchers(session, "buddyOnlineStateUpdate", {});
  Account& mine = account(session.zone, session.name);
  for (const std::string& key : std::vector<std::string>(mine.variables.keys()))
    if (key.empty() || key[0] != '$') mine.variables.remove(key);
  session.buddyListReady = false;
  session.variables = {};
}

void ZoneRoomServer::addZone(const std::string& zone) {
  std::lock_guard lock(mutex_);
  zones_.push_back(zone);
}

int32_t ZoneRoomServer::addRoom(const std::string& zone, const std::string& name, const std::string& group,
                                const Payload& variables) {
  std::lock_guard lock(mutex_);
  auto room = std::make_unique<RoomState>();
  do room->id = random_.positiveInt();
  while (roomById(room->id));
  room->zone = zone;
  room->name = name;
  room->group = group;
  room->variables = variables;
  rooms_.push_back(std::move(room));
  return rooms_.back()->id;
}

void ZoneRoomServer::setExtensionHandler(const std::string& zone, ExtensionHandler handler) {
  std::lock_guard lock(mutex_);
  handlers_[zone] = std::move(handler);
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
    dropAll_ = true;
  }
  wake();
}

std::vector<std::string> ZoneRoomServer::signedIn(const std::string& zone) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& session : sessions_)
    if (session->signedIn && session->zone == zone) names.push_back(session->name);
  return names;
}

std::optional<Payload> ZoneRoomServer::roomVariables(const std::string& zone, const std::string& room) const {
  std::lock_guard lock(mutex_);
  for (const auto& state : rooms_)
    if (state->zone == zone && state->name == room) return state->variables;
  return std::nullopt;
}

std::vector<std::string> ZoneRoomServer::peerErrors() const {
  std::lock_guard lock(mutex_);
  return peerErrors_;
}

}  // namespace devserver

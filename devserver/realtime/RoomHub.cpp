/*
 * Keeps the rooms, lobbies and clients of a realtime game service in memory and passes events
 * between the members of a room. A stream is opened, must connect with a player's session before
 * other operations are taken, and is forgotten when closed. Handlers run under one mutex, change
 * the room and send events through one path that writes to the client's link or holds the event
 * for a later clock frame. Links written meanwhile are flushed after the mutex is released. A
 * timer thread and the clock's listener let held events go and end clients that overstay in the
 * background.
 */
#include "devserver/realtime/RoomHub.h"

#include <algorithm>

#include "devserver/api/PlayerStore.h"

namespace devserver {

namespace rt = jollivo::realtime;

namespace {

constexpr std::string_view kNameAlphabet = "0123456789abcdef";
// Sixteen characters with 16 choices each give 64 random bits, so a clash is rare; CreateLocked
// still draws again when one happens.
constexpr size_t kGeneratedNameLength = 16;

// Both fields decide: two lobbies of one name but different sql are separate, with their own room
// lists and random matches.
bool sameLobby(const rt::Lobby& a, const rt::Lobby& b) { return a.name() == b.name() && a.sql() == b.sql(); }

// Why the value can't be taken; "" when it can. A value without a type only deletes a property.
std::string valueError(const rt::Value& value, bool deletes) {
  switch (value.kind_case()) {
    case rt::Value::KIND_NOT_SET:
      return deletes ? "" : "a value without a type";
    case rt::Value::kByteValue:
      // The wire field is wider than a byte, so the range is checked here: 255 passes, 256 is
      // refused.
      return value.byte_value() > 255 ? "a byte above 255" : "";
    case rt::Value::kText:
      // size() counts UTF-8 bytes, so an accented letter can use two of the allowed length.
      return value.text().size() > RoomHub::kMaxTextLength ? "a text longer than the service keeps" : "";
    default:
      return "";
  }
}

// Checks a whole list before anything is stored and returns the first error found, or "" when all
// of it may be taken. With `deletes` false, as for a create or a join, a value without a type is
// an error, because there is nothing yet to delete.
std::string propertiesError(const google::protobuf::RepeatedPtrField<rt::Property>& properties, bool deletes) {
  if (static_cast<size_t>(properties.size()) > RoomHub::kMaxProperties) return "more properties than the service keeps";
  for (const rt::Property& property : properties) {
    if (property.key().empty() || property.key().size() > RoomHub::kMaxKeyLength)
      return "a property key of 1 to " + std::to_string(RoomHub::kMaxKeyLength) + " characters is needed";
    if (std::string error = valueError(property.value(), deletes); !error.empty()) return error;
  }
  return "";
}

// Applies the changes in order, so the last of two entries for one key wins. Deleting a key that
// is not there does nothing. It checks no limits: callers run propertiesError first or, as
// MergeLocked does, merge into a copy.
void merge(std::map<std::string, rt::Value>& into, const google::protobuf::RepeatedPtrField<rt::Property>& changes) {
  for (const rt::Property& change : changes) {
    if (change.value().kind_case() == rt::Value::KIND_NOT_SET) into.erase(change.key());
    else into[change.key()] = change.value();
  }
}

// Appends to `out` without clearing it, in key order because the source is a sorted map.
void write(const std::map<std::string, rt::Value>& properties, google::protobuf::RepeatedPtrField<rt::Property>& out) {
  for (const auto& [key, value] : properties) {
    rt::Property* property = out.Add();
    property->set_key(key);
    *property->mutable_value() = value;
  }
}

}  // namespace

// A place in a room, kept apart from Client so that bots and inactive players can hold one without
// a link. Its `client` is an id, looked up again for each send, not a pointer.
struct RoomHub::Member {
  int32_t actor = 0;
  uint64_t client = 0;  // 0: a bot, or a member gone inactive
  Properties properties;
  // The number of the last object this member created. It only grows, so a view number is not
  // given out twice.
  int32_t lastView = 0;
  bool inactive = false;
};

// Owned by a unique_ptr in rooms_, so its address stays the same while the map changes;
// Client::room points at it. The room must outlive those pointers, which is why LeaveLocked erases
// it only when no member has a client left.
struct RoomHub::Room {
  std::string partition, name;
  rt::Lobby lobby;
  uint64_t created = 0;
  int32_t maxPlayers = 0;
  bool visible = true, open = true;
  Properties properties;
  // Only the properties named here appear in the lobby's list and can be matched by a random
  // join's filter.
  std::vector<std::string> lobbyProperties;
  std::vector<Member> members;  // in join order
  // Actor numbers start at 1 and are not reused after a leave. A master of 0 means nobody has
  // joined yet, and the first to join takes the role.
  int32_t lastActor = 0, master = 0;
  bool hasBot = false;
  std::vector<rt::Instantiated> instantiated;  // every object in the room, in order
  std::vector<rt::CallArrived> kept;           // the buffered calls, in order
  // Kept in step with `kept` by CallLocked and LeaveLocked; changing one without the other would
  // skew the kMaxKeptBytes limit.
  size_t keptBytes = 0;                         // of the kept calls' wire form

  // The pointer goes into the members vector, so adding or removing a member invalidates it.
  Member* member(int32_t actor) {
    for (Member& m : members)
      if (m.actor == actor) return &m;
    return nullptr;
  }
  // Bots and inactive members count as well: with maxPlayers 4, three connected players and one
  // inactive fill the room. A maxPlayers of 0 means no limit.
  bool full() const { return maxPlayers > 0 && static_cast<int32_t>(members.size()) >= maxPlayers; }
  bool listed(const std::string& key) const {
    return std::find(lobbyProperties.begin(), lobbyProperties.end(), key) != lobbyProperties.end();
  }
  // Every condition must hold, so an empty filter passes any room. A condition with key 0 and
  // value 1 needs the property "C0" to be named in lobbyProperties and to be an int32 equal to 1;
  // a 1 of another type does not match.
  bool passes(const google::protobuf::RepeatedPtrField<rt::Condition>& filter) const {
    for (const rt::Condition& condition : filter) {
      const std::string key = "C" + std::to_string(condition.key());
      auto found = properties.find(key);
      if (!listed(key) || found == properties.end() || found->second.kind_case() != rt::Value::kInt32Value ||
          found->second.int32_value() != condition.value())
        return false;
    }
    return true;
  }
  rt::Player player(const Member& m) const {
    rt::Player out;
    out.set_actor(m.actor);
    write(m.properties, *out.mutable_properties());
    out.set_inactive(m.inactive);
    return out;
  }
};

// Made by Open and erased only by Close. Ending a client merely marks it, so a Client reference
// held by a handler stays valid even if the operation ends that client.
struct RoomHub::Client {
  uint64_t id = 0;
  std::string peer;
  std::shared_ptr<RoomLink> link;
  bool connected = false, ended = false;
  std::string player;  // of the session it connected with
  std::string appId, gameVersion, partition;
  std::optional<rt::Lobby> lobby;
  // Set together with `actor` by JoinLocked and cleared together by LeaveLocked. While it is set,
  // the room has a member whose `client` is this id.
  Room* room = nullptr;
  int32_t actor = 0;
  int64_t processed = 0, sent = 0;
  int latency = 0;
  // Let go strictly from the front, which keeps events in the order they were sent.
  std::deque<std::pair<int64_t, rt::Event>> held;  // by the frame each is let go in
  // Marks that an event did not fit in `held`; the next tick ends the client, since its stream of
  // events now has a gap.
  bool overHeld = false;
  int32_t pingMs = 0;
  bool inBackground = false;
  int64_t backgroundSince = 0;
  int32_t backgroundTimeoutMs = kDefaultBackgroundTimeoutMs;
};

// The hub's lock, held for what an operation, a frame or a control changes; the links written
// meanwhile are flushed once it is let go.
class RoomHub::Locked {
 public:
  explicit Locked(RoomHub& hub) : hub_(hub), lock_(hub.mutex_) {}
  // FlushUnlocking releases the mutex itself, so lock_ has nothing left to release when it is
  // destroyed.
  ~Locked() { hub_.FlushUnlocking(lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  RoomHub& hub_;
  std::unique_lock<std::mutex> lock_;
};

// The frame listener takes the hub's mutex, which is not recursive, so the clock must not be moved
// by a thread that holds it. The timer thread starts in the body, once every member it reads has
// been constructed.
RoomHub::RoomHub(std::shared_ptr<const PlayerStore> players)
    : players_(std::move(players)),
      frames_([this](int64_t frame) {
        Locked lock(*this);
        TickLocked(frame);
      }) {
  timer_ = std::thread([this] { RunTimer(); });
}

RoomHub::~RoomHub() {
  {
    // Set under the mutex so that the timer thread cannot check the flag, miss the notification
    // and then sleep on. The join comes before any member is destroyed.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  timerWakes_.notify_all();
  timer_.join();
}

// The returned id is the stream's handle for Handle and Close. A second stream from a peer P that
// becomes client 7 is named P#7, so the controls that look up a peer can tell the two apart.
uint64_t RoomHub::Open(std::shared_ptr<RoomLink> link, std::string peer) {
  std::lock_guard lock(mutex_);
  auto client = std::make_unique<Client>();
  client->id = ++lastClient_;
  // Streams that share a connection share its address: the later ones are told it with their number.
  if (ByPeerLocked(peer)) peer += "#" + std::to_string(client->id);
  client->peer = std::move(peer);
  client->link = std::move(link);
  client->latency = latencyAll_;
  const uint64_t id = client->id;
  clients_[id] = std::move(client);
  return id;
}

void RoomHub::Handle(uint64_t id, const rt::Operation& operation) {
  Locked lock(*this);
  Client* client = ByIdLocked(id);
  // Operations that still arrive after the client was ended are dropped without being counted or
  // answered.
  if (!client || client->ended) return;
  HandleLocked(*client, operation);
  ++client->processed;
}

// Leaves and counts down only if that has not happened yet. EndLocked clears both `room` and
// `connected`, so a client that was ended first is not counted down twice.
void RoomHub::Close(uint64_t id) {
  Locked lock(*this);
  Client* client = ByIdLocked(id);
  if (!client) return;
  if (client->room) LeaveLocked(*client, false);
  if (client->connected) CountLocked(*client, false);
  clients_.erase(id);
}

void RoomHub::HandleLocked(Client& client, const rt::Operation& operation) {
  const int64_t id = operation.id();
  // Comes before the connected check because it is the one operation taken from a client that has
  // not connected; any other ends it.
  if (operation.kind_case() == rt::Operation::kConnect) return ConnectLocked(client, id, operation.connect());
  if (!client.connected) {
    peerErrors_.Add(client.peer + ": an operation before connecting");
    return EndLocked(client, "connect first");
  }
  switch (operation.kind_case()) {
    case rt::Operation::kJoinLobby: {
      if (client.room) return FailLocked(client, id, rt::FAILED_OPERATION, kNotAllowed, "leave the room first");
      // A client watches one lobby at a time, and a second join replaces the first. The reply is
      // followed by the current room list, and AnnounceListLocked sends a new one after later
      // changes.
      client.lobby = operation.join_lobby().lobby();
      rt::Event joined;
      joined.set_reply_to(id);
      *joined.mutable_lobby_joined()->mutable_lobby() = *client.lobby;
      SendLocked(client, std::move(joined));
      rt::Event list;
      *list.mutable_room_list() = ListLocked(client.partition, *client.lobby);
      return SendLocked(client, std::move(list));
    }
    case rt::Operation::kLeaveLobby:
      client.lobby.reset();
      return;
    case rt::Operation::kJoinRandom:
      return JoinRandomLocked(client, id, operation.join_random());
    case rt::Operation::kCreateRoom:
      return CreateLocked(client, id, operation.create_room());
    case rt::Operation::kJoinRoom:
      return JoinByNameLocked(client, id, operation.join_room());
    case rt::Operation::kLeaveRoom: {
      if (!client.room) return;
      // The leave runs first, so the others' notices and the cleanup are done before the leaver
      // gets its own reply. LeaveLocked does not tell the leaver, because its member no longer
      // carries its client id.
      LeaveLocked(client, operation.leave_room().inactive());
      rt::Event left;
      left.set_reply_to(id);
      left.mutable_left_room();
      return SendLocked(client, std::move(left));
    }
    case rt::Operation::kSetRoom:
      return SetRoomLocked(client, operation.set_room());
    case rt::Operation::kSetPlayer:
      return SetPlayerLocked(client, operation.set_player());
    case rt::Operation::kInstantiate: {
      Member* owner = client.room ? client.room->member(client.actor) : nullptr;
      // View numbers 1 to kViewsPerActor - 1 belong to one member. One more would run into the
      // next actor's range, and LeaveLocked would then take the object for somebody else's.
      if (!owner) return;
      if (operation.instantiate().prefab().size() > kMaxNameLength || owner->lastView + 1 >= kViewsPerActor)
        return FailLocked(client, id, rt::FAILED_OPERATION, kInvalid, "no more objects of this player");
      return InstantiateLocked(*client.room, *owner, operation.instantiate().prefab());
    }
    case rt::Operation::kCall:
      return CallLocked(client, operation.call());
    case rt::Operation::kSetMaster: {
      Room* room = client.room;
      Member* next = room ? room->member(operation.set_master().actor()) : nullptr;
      if (!next || next->inactive) return;
      // The role is handed on by its holder, and a target that is absent or inactive is ignored
      // before this check is reached.
      if (room->master != client.actor) return peerErrors_.Add(client.peer + ": only the master hands the role on");
      room->master = next->actor;
      rt::Event changed;
      changed.mutable_master_changed()->set_actor(next->actor);
      return ToRoomLocked(*room, changed, nullptr);
    }
    case rt::Operation::kPing: {
      rt::Event pong;
      pong.set_reply_to(id);
      pong.mutable_pong()->set_players_online(OnlineLocked(client.partition));
      pong.mutable_pong()->set_ping_ms(client.pingMs);
      return SendLocked(client, std::move(pong));
    }
    case rt::Operation::kBackground: {
      const rt::Background& background = operation.background();
      // A timeout of zero or less leaves the earlier one in force.
      if (background.timeout_ms() > 0) client.backgroundTimeoutMs = background.timeout_ms();
      // The start is noted only on the way into the background, so repeating the message does not
      // restart the time-out.
      if (background.in_background() && !client.inBackground) client.backgroundSince = ServerClock::unixMillis();
      client.inBackground = background.in_background();
      // The timer may be asleep with nothing to wait for, so it has to look at its condition
      // again.
      timerWakes_.notify_all();
      return;
    }
    default:
      peerErrors_.Add(client.peer + ": an operation of no known kind");
      return;
  }
}

void RoomHub::ConnectLocked(Client& client, int64_t id, const rt::Connect& connect) {
  // A repeated connect is refused but leaves the client running; the refusals below end it.
  if (client.connected) return FailLocked(client, id, rt::FAILED_OPERATION, kNotAllowed, "already connected");
  if (connect.app_id().empty() || connect.app_id().size() > kMaxAppIdLength || connect.game_version().empty() ||
      connect.game_version().size() > kMaxVersionLength) {
    // The failure is sent before the end, because SendLocked drops whatever is meant for a client
    // already marked as ended.
    FailLocked(client, id, rt::FAILED_CONNECT, kInvalid, "an app id and a game version are needed");
    return EndLocked(client, "an app id and a game version are needed");
  }
  std::optional<PlayerSession> session;
  // The length is checked before the lookup. The player's id is taken from the session found, not
  // from anything the client claims.
  if (!connect.session().empty() && connect.session().size() <= kMaxTextLength)
    session = players_->SessionOf(connect.session());
  if (!session) {
    FailLocked(client, id, rt::FAILED_CONNECT, kNotAllowed, "the session is no player's");
    return EndLocked(client, "the session is no player's");
  }
  const auto held = clientsOfPlayer_.find(session->playerId);
  // The player's own clients and the hub's total are both counted before this one is added, hence
  // >= in the check: a player already at kMaxClientsPerPlayer is refused.
  const size_t theirs = held == clientsOfPlayer_.end() ? 0 : held->second;
  if (signedIn_ >= kMaxClients || theirs >= kMaxClientsPerPlayer) {
    const std::string why = theirs >= kMaxClientsPerPlayer ? "a player holds at most " +
                                                                 std::to_string(kMaxClientsPerPlayer) + " clients"
                                                           : "the service holds as many clients as it keeps";
    FailLocked(client, id, rt::FAILED_CONNECT, kRefused, why);
    return EndLocked(client, why);
  }
  // Taken only after the checks above, so a connect that is refused anyway does not use up the
  // armed failure.
  if (TakeFailureLocked(client, id, rt::FAILED_CONNECT)) return EndLocked(client, "the connection was refused");
  client.player = session->playerId;
  client.connected = true;
  client.appId = connect.app_id();
  client.gameVersion = connect.game_version();
  // Clients see rooms and player counts only of their own app id and version. Rooms() builds the
  // same key and must change along with this.
  client.partition = client.appId + '\n' + client.gameVersion;
  // Counted before the reply is built, so the player count sent includes this client: the first
  // one in a partition is told 1.
  CountLocked(client, true);
  rt::Event connected;
  connected.set_reply_to(id);
  connected.mutable_connected()->set_peer(client.peer);
  connected.mutable_connected()->set_players_online(OnlineLocked(client.partition));
  SendLocked(client, std::move(connected));
}

void RoomHub::JoinRandomLocked(Client& client, int64_t id, const rt::JoinRandom& join) {
  if (client.room) return FailLocked(client, id, rt::FAILED_JOIN_RANDOM, kNotAllowed, "already in a room");
  if (std::string error = propertiesError(join.player(), false); !error.empty())
    return FailLocked(client, id, rt::FAILED_JOIN_RANDOM, kInvalid, error);
  if (TakeFailureLocked(client, id, rt::FAILED_JOIN_RANDOM)) return;
  std::vector<Room*> matching;  // oldest first: rooms_ is by name, so sort by creation
  for (auto& [key, room] : rooms_) {
    // An expected_max_players of 0 accepts any size; otherwise the room's limit must be equal to
    // it, not merely large enough.
    if (key.first != client.partition || !sameLobby(room->lobby, join.lobby()) || !room->visible || !room->open ||
        room->full() || (join.expected_max_players() != 0 && room->maxPlayers != join.expected_max_players()) ||
        !room->passes(join.filter()))
      continue;
    matching.push_back(room.get());
  }
  if (matching.empty())
    return FailLocked(client, id, rt::FAILED_JOIN_RANDOM, kNoMatch, "no open room matches the request");
  // Creation numbers rise with each room, so the front is the oldest. In the other modes the draw
  // is reduced to an index: 7 with 3 matching rooms gives 7 % 3 = 1, the second oldest.
  std::sort(matching.begin(), matching.end(), [](const Room* a, const Room* b) { return a->created < b->created; });
  Room* chosen = join.mode() == rt::MATCH_FILL_OLDEST
                     ? matching.front()
                     : matching[static_cast<size_t>(random_.positiveInt()) % matching.size()];
  Properties player;
  merge(player, join.player());
  JoinLocked(client, id, *chosen, player);
}

void RoomHub::CreateLocked(Client& client, int64_t id, const rt::CreateRoom& create) {
  if (client.room) return FailLocked(client, id, rt::FAILED_CREATE, kNotAllowed, "already in a room");
  if (create.name().size() > kMaxNameLength)
    return FailLocked(client, id, rt::FAILED_CREATE, kInvalid,
                      "a room name is at most " + std::to_string(kMaxNameLength) + " characters");
  if (create.max_players() < 0 || create.max_players() > kMaxPlayers)
    return FailLocked(client, id, rt::FAILED_CREATE, kInvalid,
                      "a room holds 0 (no limit) to " + std::to_string(kMaxPlayers) + " players");
  std::string error = propertiesError(create.properties(), false);
  if (error.empty()) error = propertiesError(create.player(), false);
  if (error.empty() && static_cast<size_t>(create.lobby_properties().size()) > kMaxProperties)
    error = "more lobby properties than the service keeps";
  if (!error.empty()) return FailLocked(client, id, rt::FAILED_CREATE, kInvalid, error);
  if (TakeFailureLocked(client, id, rt::FAILED_CREATE)) return;
  std::string name = create.name();
  // An empty name asks for a generated one, drawn until it is free within the partition. The same
  // name may exist in another partition.
  if (name.empty()) {
    do name = random_.text(kGeneratedNameLength, kNameAlphabet);
    while (rooms_.count({client.partition, name}));
  } else if (rooms_.count({client.partition, name})) {
    return FailLocked(client, id, rt::FAILED_CREATE, kNameTaken, "a room of that name exists");
  }
  auto room = std::make_unique<Room>();
  room->partition = client.partition;
  room->name = name;
  // A room goes to the lobby asked for, else the one the creator is in, else the default one.
  room->lobby = create.has_lobby() ? create.lobby() : client.lobby.value_or(rt::Lobby{});
  room->created = ++lastRoom_;
  room->maxPlayers = create.max_players();
  room->visible = create.visible();
  room->open = create.open();
  merge(room->properties, create.properties());
  room->lobbyProperties.assign(create.lobby_properties().begin(), create.lobby_properties().end());
  // Taken before the unique_ptr is moved into the map; the move hands over ownership and leaves
  // the room at its address.
  Room& made = *room;
  rooms_[{client.partition, name}] = std::move(room);
  Properties player;
  merge(player, create.player());
  // The room must be in rooms_ before its creator joins, since the list sent from JoinLocked is
  // read from that map.
  JoinLocked(client, id, made, player);
}

void RoomHub::JoinByNameLocked(Client& client, int64_t id, const rt::JoinRoom& join) {
  if (client.room) return FailLocked(client, id, rt::FAILED_JOIN, kNotAllowed, "already in a room");
  if (join.name().empty() || join.name().size() > kMaxNameLength)
    return FailLocked(client, id, rt::FAILED_JOIN, kInvalid,
                      "a room name of 1 to " + std::to_string(kMaxNameLength) + " characters is needed");
  if (std::string error = propertiesError(join.player(), false); !error.empty())
    return FailLocked(client, id, rt::FAILED_JOIN, kInvalid, error);
  // An armed failure comes ahead of the room lookup, so it is returned even for a room that does
  // not exist.
  if (TakeFailureLocked(client, id, rt::FAILED_JOIN)) return;
  auto found = rooms_.find({client.partition, join.name()});
  if (found == rooms_.end()) return FailLocked(client, id, rt::FAILED_JOIN, kRoomMissing, "no room of that name");
  Room& room = *found->second;
  if (!room.open) return FailLocked(client, id, rt::FAILED_JOIN, kRoomClosed, "the room is closed");
  if (room.full()) return FailLocked(client, id, rt::FAILED_JOIN, kRoomFull, "the room is full");
  Properties player;
  merge(player, join.player());
  JoinLocked(client, id, room, player);
}

// The common end of create, join by name and random join; callers have already checked the room
// and the properties. The others hear of the newcomer first, then the newcomer gets the snapshot,
// the objects and the buffered calls.
void RoomHub::JoinLocked(Client& client, int64_t id, Room& room, const Properties& player) {
  Member member;
  member.actor = ++room.lastActor;
  member.client = client.id;
  member.properties = player;
  room.members.push_back(member);
  if (room.master == 0) room.master = member.actor;
  client.room = &room;
  client.actor = member.actor;
  // A client in a room watches no lobby, so it gets no lists until it joins a lobby again after
  // leaving.
  client.lobby.reset();
  rt::Event entered;
  *entered.mutable_player_entered()->mutable_player() = room.player(member);
  ToRoomLocked(room, entered, &client);
  rt::Event joined;
  joined.set_reply_to(id);
  rt::Room& snapshot = *joined.mutable_room_joined()->mutable_room();
  snapshot.set_name(room.name);
  snapshot.set_max_players(room.maxPlayers);
  snapshot.set_visible(room.visible);
  snapshot.set_open(room.open);
  write(room.properties, *snapshot.mutable_properties());
  for (const std::string& key : room.lobbyProperties) snapshot.add_lobby_properties(key);
  for (const Member& m : room.members) *snapshot.add_players() = room.player(m);
  snapshot.set_master(room.master);
  snapshot.set_actor(member.actor);
  SendLocked(client, std::move(joined));
  // Objects go before calls, so that the view a buffered call names already exists when the call
  // reaches the newcomer.
  for (const rt::Instantiated& object : room.instantiated) {
    rt::Event replay;
    *replay.mutable_instantiated() = object;
    SendLocked(client, std::move(replay));
  }
  for (const rt::CallArrived& call : room.kept) {
    rt::Event replay;
    *replay.mutable_call() = call;
    SendLocked(client, std::move(replay));
  }
  AnnounceListLocked(room);
  // Must stay last. A bot's object is sent live to everyone in the room and also stored, so adding
  // the bot before the replay above would give the newcomer that object twice.
  BotsLocked(room);
}

// All or nothing: changes go into a copy that replaces the original only if no error was found.
// The limit is checked on the result, so a full set still takes a change that deletes one key and
// adds another.
bool RoomHub::MergeLocked(Client& client, Properties& into, const google::protobuf::RepeatedPtrField<rt::Property>& changes,
                          const char* whose) {
  std::string error = propertiesError(changes, true);
  Properties merged = into;
  merge(merged, changes);
  if (error.empty() && merged.size() > kMaxProperties)
    error = std::string("more ") + whose + " properties than the service keeps";
  if (!error.empty()) {
    peerErrors_.Add(client.peer + ": " + error);
    return false;
  }
  into = std::move(merged);
  return true;
}

void RoomHub::SetRoomLocked(Client& client, const rt::SetRoom& set) {
  Room* room = client.room;
  if (!room) return;
  if (room->master != client.actor) return peerErrors_.Add(client.peer + ": the room's properties are its master's");
  if (!MergeLocked(client, room->properties, set.properties(), "room")) return;
  if (set.has_visible()) room->visible = set.visible();
  if (set.has_open()) room->open = set.open();
  // Carries only what was changed, deletions included as values without a type, and goes to the
  // sender too. A flag that was not set stays unset in the event, so receivers can tell it from
  // false.
  rt::Event changed;
  rt::RoomChanged& out = *changed.mutable_room_changed();
  *out.mutable_properties() = set.properties();
  if (set.has_visible()) out.set_visible(set.visible());
  if (set.has_open()) out.set_open(set.open());
  out.set_sender(client.actor);
  ToRoomLocked(*room, changed, nullptr);
  AnnounceListLocked(*room);
  // The change may have opened the room or set the property that asks for a bot.
  BotsLocked(*room);
}

void RoomHub::SetPlayerLocked(Client& client, const rt::SetPlayer& set) {
  Member* member = client.room ? client.room->member(client.actor) : nullptr;
  if (!member) return;
  if (!MergeLocked(client, member->properties, set.properties(), "player")) return;
  rt::Event changed;
  rt::PlayerChanged& out = *changed.mutable_player_changed();
  out.set_actor(client.actor);
  *out.mutable_properties() = set.properties();
  out.set_sender(client.actor);
  ToRoomLocked(*client.room, changed, nullptr);
}

void RoomHub::InstantiateLocked(Room& room, Member& owner, const std::string& prefab) {
  // A full room ignores the request, and returning here also leaves the owner's lastView as it
  // was.
  if (room.instantiated.size() >= kMaxKept) return;
  rt::Instantiated object;
  // Puts the owner into the number: if kViewsPerActor were 1000, the third object of actor 2 would
  // be 2003, and 2003 / 1000 gives back 2.
  object.set_view(owner.actor * kViewsPerActor + ++owner.lastView);
  object.set_owner(owner.actor);
  object.set_prefab(prefab);
  room.instantiated.push_back(object);
  rt::Event event;
  *event.mutable_instantiated() = object;
  ToRoomLocked(room, event, nullptr);
}

void RoomHub::CallLocked(Client& client, const rt::Call& call) {
  Room* room = client.room;
  if (!room) return;
  if (static_cast<size_t>(call.args_size()) > kMaxArgs || call.name().size() > kMaxNameLength) {
    peerErrors_.Add(client.peer + ": a call the service does not carry");
    return;
  }
  for (const rt::Value& arg : call.args())
    if (std::string error = valueError(arg, false); !error.empty()) {
      peerErrors_.Add(client.peer + ": " + error);
      return;
    }
  // Numbers below kViewsPerActor belong to no actor, as actors start at 1. They pass without a
  // matching object; 0 and negative numbers do not.
  const bool sceneView = call.view() > 0 && call.view() < kViewsPerActor;
  const bool objectView = std::any_of(room->instantiated.begin(), room->instantiated.end(),
                                      [&](const rt::Instantiated& o) { return o.view() == call.view(); });
  if (!sceneView && !objectView) return;  // a view nobody has: nobody could run it
  rt::CallArrived arrived;
  *arrived.mutable_call() = call;
  arrived.set_sender(client.actor);
  arrived.set_sent_at(ServerClock::unixMillis());
  // Measured after the sender and time are filled in, so it equals what LeaveLocked later
  // subtracts for the same call.
  const size_t bytes = arrived.ByteSizeLong();
  // A buffered call beyond either limit is still delivered now, but those who join later will not
  // get it.
  if (call.buffered() && room->kept.size() < kMaxKept && room->keptBytes + bytes <= kMaxKeptBytes) {
    room->kept.push_back(arrived);
    room->keptBytes += bytes;
  }
  rt::Event event;
  *event.mutable_call() = std::move(arrived);
  // The caller is left out and gets no echo of its own call.
  ToRoomLocked(*room, event, &client);
}

void RoomHub::LeaveLocked(Client& client, bool inactive) {
  Room* room = client.room;
  const int32_t actor = client.actor;
  // Detached first, so the client no longer points at a room that may be erased below.
  client.room = nullptr;
  client.actor = 0;
  Member* member = room->member(actor);
  if (!member) return;
  // An inactive member keeps its place, properties, objects and buffered calls; only its link to
  // the client is cut.
  if (inactive) {
    member->inactive = true;
    member->client = 0;
  } else {
    room->members.erase(room->members.begin() + (member - room->members.data()));
  }
  rt::Event left;
  left.mutable_player_left()->set_actor(actor);
  left.mutable_player_left()->set_inactive(inactive);
  ToRoomLocked(*room, left, nullptr);
  if (!inactive) {
    // What the leaver owned goes once everyone has heard it left.
    auto owned = [&](int32_t view) { return view / kViewsPerActor == actor; };
    std::erase_if(room->instantiated, [&](const rt::Instantiated& o) { return o.owner() == actor; });
    // Takes the calls the leaver sent and those made on its objects by others, as their view is
    // gone. remaining calls keep their order.
    std::erase_if(room->kept, [&](const rt::CallArrived& c) {
      const bool theirs = c.sender() == actor || owned(c.call().view());
      if (theirs) room->keptBytes -= c.ByteSizeLong();
      return theirs;
    });
  }
  const bool anyone = std::any_of(room->members.begin(), room->members.end(),
                                  [](const Member& m) { return m.client != 0; });
  // Bots and inactive members have no client, so they do not keep a room alive; they go with it.
  if (!anyone) {
    room->open = false;  // gone: its list entry goes too
    room->visible = false;
    // Announced before the erase because the room is still read for its partition and lobby. With
    // `visible` false, the new list already leaves it out.
    AnnounceListLocked(*room);
    rooms_.erase({room->partition, room->name});
    return;
  }
  // The role passes to the earliest joined member that has a client, since a bot or an inactive
  // member could not use it.
  if (room->master == actor) {
    for (const Member& m : room->members)
      if (m.client != 0) {
        room->master = m.actor;
        break;
      }
    rt::Event changed;
    changed.mutable_master_changed()->set_actor(room->master);
    ToRoomLocked(*room, changed, nullptr);
  }
  AnnounceListLocked(*room);
}

// Ends a client from the hub's side. The record stays until Close, and a second call does nothing.
// The counts need `connected` as it was, so it is cleared only afterwards.
void RoomHub::EndLocked(Client& client, const std::string& why) {
  if (client.ended) return;
  client.ended = true;
  if (client.room) LeaveLocked(client, false);
  if (client.connected) CountLocked(client, false);
  client.connected = false;
  client.link->End(why);
  ToFlushLocked(client);
}

void RoomHub::BotsLocked(Room& room) {
  // hasBot stays true once set, so a room gets one bot at most, however often this is called. A
  // closed or full room is passed over and looked at again at its next join or change.
  if (bots_.empty() || room.hasBot || !room.open || room.full()) return;
  auto wanted = room.properties.find("C0");
  if (wanted == room.properties.end() || wanted->second.kind_case() != rt::Value::kInt32Value ||
      wanted->second.int32_value() != 1)
    return;
  const RoomBot& bot = bots_.front();
  room.hasBot = true;
  // `client` stays 0, so sends pass the bot by.
  Member member;
  member.actor = ++room.lastActor;
  member.properties = bot.properties;
  member.properties["bot"].set_flag(true);
  room.members.push_back(member);
  rt::Event entered;
  *entered.mutable_player_entered()->mutable_player() = room.player(member);
  ToRoomLocked(room, entered, nullptr);
  // The member is fetched anew from the vector because push_back copied it; the local `member`
  // would not keep the lastView that is counted up here.
  InstantiateLocked(room, room.members.back(), bot.prefab);
  AnnounceListLocked(room);
}

void RoomHub::AnnounceListLocked(const Room& room) {
  for (auto& [id, client] : clients_) {
    // Those who are told are outside any room and watch this very lobby in the same partition.
    // Each gets the full list, not a difference.
    if (client->room || !client->lobby || client->partition != room.partition || !sameLobby(*client->lobby, room.lobby))
      continue;
    rt::Event list;
    *list.mutable_room_list() = ListLocked(room.partition, room.lobby);
    SendLocked(*client, std::move(list));
  }
}

rt::RoomList RoomHub::ListLocked(const std::string& partition, const rt::Lobby& lobby) const {
  rt::RoomList list;
  for (const auto& [key, room] : rooms_) {
    // An invisible room is left out, while a closed or full one is still listed and can be told by
    // its entry.
    if (key.first != partition || !sameLobby(room->lobby, lobby) || !room->visible) continue;
    rt::RoomListEntry& entry = *list.add_rooms();
    entry.set_name(room->name);
    entry.set_players(static_cast<int32_t>(room->members.size()));
    entry.set_max_players(room->maxPlayers);
    entry.set_open(room->open);
    Properties listed;
    for (const std::string& name : room->lobbyProperties)
      if (auto found = room->properties.find(name); found != room->properties.end()) listed.insert(*found);
    write(listed, *entry.mutable_properties());
  }
  return list;
}

int32_t RoomHub::OnlineLocked(const std::string& partition) const {
  const auto online = online_.find(partition);
  return online == online_.end() ? 0 : online->second;
}

// Called once with true and once with false per connected client. Partition and player must not
// change in between, or the wrong entry would be counted down.
void RoomHub::CountLocked(const Client& client, bool connects) {
  if (connects) {
    ++signedIn_;
    ++online_[client.partition];
    ++clientsOfPlayer_[client.player];
    return;
  }
  --signedIn_;
  // A count that falls to none is forgotten, so the maps hold only what is connected.
  if (--online_[client.partition] == 0) online_.erase(client.partition);
  if (--clientsOfPlayer_[client.player] == 0) clientsOfPlayer_.erase(client.player);
}

void RoomHub::SendLocked(Client& client, rt::Event event) {
  if (client.ended) return;
  event.set_server_time(ServerClock::unixMillis());
  // If the latency is lowered from 10 frames to 0 while events are held, a new event still queues
  // behind them instead of overtaking.
  if (client.latency > 0 || !client.held.empty()) {  // behind what is held, whatever its own delay
    // Ended at the next tick, not here: the room that sends is still being walked.
    if (client.held.size() >= kMaxHeldPerClient) {
      client.overHeld = true;
      timerWakes_.notify_all();
      return;
    }
    client.held.emplace_back(ServerClock::releaseFrame(client.latency), std::move(event));
    timerWakes_.notify_all();
    return;
  }
  client.link->Write(event);
  ++client.sent;
  ToFlushLocked(client);
}

// Skips only a repeat of the last link, which is the usual case; FlushUnlocking removes the rest.
// The shared_ptr keeps a link alive for its flush even if its client is erased first.
void RoomHub::ToFlushLocked(const Client& client) {
  if (toFlush_.empty() || toFlush_.back() != client.link) toFlush_.push_back(client.link);
}

void RoomHub::FlushUnlocking(std::unique_lock<std::mutex>& lock) {
  std::vector<std::shared_ptr<RoomLink>> links;
  // The list is taken while the mutex is still held, so later senders start a new one. For links
  // A, B, A it flushes A, then B.
  links.swap(toFlush_);
  lock.unlock();
  // Each once, however many of its sends came between others', in the order first sent to.
  for (auto at = links.begin(); at != links.end(); ++at)
    if (std::find(links.begin(), at, *at) == at) (*at)->Flush();
}

void RoomHub::ToRoomLocked(Room& room, const rt::Event& event, const Client* except) {
  // Members are walked by id: a send may end a client, whose leave changes the members.
  std::vector<uint64_t> to;
  for (const Member& m : room.members)
    if (m.client != 0 && (!except || m.client != except->id)) to.push_back(m.client);
  for (uint64_t id : to)
    if (Client* client = ByIdLocked(id)) SendLocked(*client, event);
}

void RoomHub::FailLocked(Client& client, int64_t id, rt::FailedKind kind, int32_t code, std::string message) {
  rt::Event failed;
  failed.set_reply_to(id);
  failed.mutable_failed()->set_kind(kind);
  failed.mutable_failed()->set_code(code);
  failed.mutable_failed()->set_message(std::move(message));
  SendLocked(client, std::move(failed));
}

// Returns true when the armed failure was used; the caller must then stop. It serves one request,
// whichever client's comes first.
bool RoomHub::TakeFailureLocked(Client& client, int64_t id, rt::FailedKind kind) {
  if (!failNext_) return false;
  auto [code, message] = std::move(*failNext_);
  // Moving out of an optional leaves it engaged, so without the reset the failure would fire again
  // with an empty message.
  failNext_.reset();
  FailLocked(client, id, kind, code, std::move(message));
  return true;
}

void RoomHub::TickLocked(int64_t frame) {
  std::vector<uint64_t> expired;
  const int64_t now = ServerClock::unixMillis();
  for (auto& [id, client] : clients_) {
    // Stops at the first event whose frame has not come, even if a later one is due. What an ended
    // client still holds is discarded as it falls due.
    for (auto& held = client->held; !held.empty() && held.front().first <= frame; held.pop_front()) {
      if (client->ended) continue;
      client->link->Write(held.front().second);
      ++client->sent;
      ToFlushLocked(*client);
    }
    // The comparison is strict: with a time-out of 5000 ms, a client is kept at 5000 and ended at
    // 5001.
    if (!client->ended && (client->overHeld || (client->inBackground &&
                                                now - client->backgroundSince > client->backgroundTimeoutMs)))
      expired.push_back(id);
  }
  // Ended in a second pass, because a leave sends to other clients and may add to the held queues
  // the loop above is emptying.
  for (uint64_t id : expired)
    if (Client* client = ByIdLocked(id))
      EndLocked(*client, client->overHeld ? "more events held for the client than the latency control keeps"
                                          : "in the background past its time-out");
}

void RoomHub::RunTimer() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // While this is false the thread sleeps without a time limit, so code that makes one of these
    // conditions true has to notify timerWakes_.
    const bool waiting = std::any_of(clients_.begin(), clients_.end(), [](const auto& entry) {
      return !entry.second->held.empty() || entry.second->inBackground || entry.second->overHeld;
    });
    if (!waiting) {
      timerWakes_.wait(lock);
      continue;
    }
    // Integer division: at 60 frames a second this would wait 16 ms.
    timerWakes_.wait_for(lock, std::chrono::milliseconds(1000 / ServerClock::kSystemFramesPerSecond));
    // A manual clock moves by its listener; looking again at the frame it stands at changes nothing.
    if (!stopping_) TickLocked(ServerClock::frame());
    // Flushing releases the mutex, so it is taken again before the loop reads shared state.
    FlushUnlocking(lock);
    lock.lock();
  }
}

RoomHub::Client* RoomHub::ByPeerLocked(const std::string& peer) {
  // Ended clients are skipped, so a control does not reach one, and its name is free for a new
  // stream.
  for (auto& [id, client] : clients_)
    if (client->peer == peer && !client->ended) return client.get();
  return nullptr;
}

RoomHub::Client* RoomHub::ByIdLocked(uint64_t id) {
  auto found = clients_.find(id);
  return found == clients_.end() ? nullptr : found->second.get();
}

void RoomHub::SetLatency(const std::string& peer, int frames) {
  std::lock_guard lock(mutex_);
  frames = std::clamp(frames, 0, kMaxLatencyFrames);
  if (peer.empty()) {
    // Without a peer the value also becomes the start value for clients opened later. Events
    // already held keep the frame they were given.
    latencyAll_ = frames;
    for (auto& [id, client] : clients_) client->latency = frames;
  } else if (Client* client = ByPeerLocked(peer)) {
    client->latency = frames;
  }
}

void RoomHub::SetPing(const std::string& peer, int32_t ms) {
  std::lock_guard lock(mutex_);
  // The number is only reported back in a pong and delays nothing; negative values become 0.
  if (Client* client = ByPeerLocked(peer)) client->pingMs = std::max(0, ms);
}

bool RoomHub::Drop(const std::string& peer) {
  Locked lock(*this);
  Client* client = ByPeerLocked(peer);
  if (!client) return false;
  // The client's record stays until its stream calls Close, but ByPeerLocked no longer finds it,
  // so a second drop returns false.
  EndLocked(*client, "dropped");
  return true;
}

bool RoomHub::Background(const std::string& peer) {
  std::lock_guard lock(mutex_);
  Client* client = ByPeerLocked(peer);
  if (!client) return false;
  // As with the client's own message, a client already in the background keeps its first start
  // time.
  if (!client->inBackground) client->backgroundSince = ServerClock::unixMillis();
  client->inBackground = true;
  timerWakes_.notify_all();
  return true;
}

void RoomHub::FailNext(int32_t code, std::string message) {
  std::lock_guard lock(mutex_);
  // Replaces a failure that was armed but not yet used.
  failNext_ = {code, std::move(message)};
}

void RoomHub::AddBot(RoomBot bot) {
  Locked lock(*this);
  bots_.push_back(std::move(bot));
  // Rooms that already ask for a bot get one now instead of at their next join or change.
  for (auto& [key, room] : rooms_) BotsLocked(*room);
}

std::vector<RoomHub::ClientReport> RoomHub::ClientReports() const {
  std::lock_guard lock(mutex_);
  std::vector<ClientReport> reports;
  for (const auto& [id, client] : clients_)
    if (!client->ended)
      reports.push_back({client->peer, client->processed, client->sent, static_cast<int64_t>(client->held.size())});
  return reports;
}

bool RoomHub::HoldsEvents() const {
  std::lock_guard lock(mutex_);
  // Counts an ended client's events too, until a tick discards them.
  return std::any_of(clients_.begin(), clients_.end(), [](const auto& entry) { return !entry.second->held.empty(); });
}

std::vector<RoomHub::RoomView> RoomHub::Rooms(const std::string& appId, const std::string& gameVersion) const {
  std::lock_guard lock(mutex_);
  std::vector<RoomView> views;
  for (const auto& [key, room] : rooms_)
    if (key.first == appId + '\n' + gameVersion)
      views.push_back({room->name, room->maxPlayers, static_cast<int32_t>(room->members.size()), room->visible, room->open});
  return views;
}

std::vector<std::string> RoomHub::PeerErrors() const { return peerErrors_.Entries(); }

}  // namespace devserver

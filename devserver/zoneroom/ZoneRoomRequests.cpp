// The zone-and-room stand-in's requests: what each does to sessions, rooms and buddy lists,
// and what goes back. All of it under the server's lock, on its thread (ZoneRoomServer.cpp).
#include <algorithm>

#include "devserver/api/PlayerStore.h"
#include "devserver/zoneroom/ZoneRoomState.h"
#include "engine/Log.h"
#include "sdk/zoneroom/Entities.h"

namespace devserver {

using sdk::zoneroom::Buddy;
using sdk::zoneroom::ErrorCode;
using sdk::zoneroom::Payload;

namespace {

// The pointer reaches into the vector itself, so it holds only until an entry is added or erased.
// Names are compared exactly, case included, and a null result means the name is not listed.
BuddyEntry* entryOf(std::vector<BuddyEntry>& list, const std::string& name) {
  for (BuddyEntry& entry : list)
    if (entry.name == name) return &entry;
  return nullptr;
}

// The missing first letter lets one search match both "buddyMessage" and "addBuddy". "goOnline" is
// handled by handleBuddy too but has no such part, so it is named on its own.
bool isBuddyAction(const std::string& action) {
  return action.find("uddy") != std::string::npos || action == "goOnline";
}

// The event a refusal of the action comes back in; empty for an action that has none.
std::string errorEventOf(const std::string& action) {
  // Callers treat the empty result in two ways: for "leaveRoom", say, handle() falls back to
  // "loginError" when nobody is signed in, while failed() sends nothing at all.
  if (action == "login") return "loginError";
  if (action == "joinRoom") return "roomJoinError";
  if (isBuddyAction(action)) return "buddyError";
  return "";
}

// Changed names come first, then the removed ones; a name given in both lists appears twice.
std::vector<std::string> namesOf(const Payload& changed, const std::vector<std::string>& removed) {
  std::vector<std::string> names = changed.keys();
  names.insert(names.end(), removed.begin(), removed.end());
  return names;
}

// The 62 characters a resume key is drawn from in handleLogin.
constexpr std::string_view kKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

// The order here matters: the request is logged, a one-time reply control is taken, an asked-for
// failure is played, and only then does the action run. Login and resume come before the sign-in
// check because they are what a session without a user may send.
void ZoneRoomServer::handle(Session& session, const std::string& action, const Payload& params) {
  record(true, session, action, params);
  std::optional<ReplyControl> control;
  std::string controlled = action;
  // A control set for one command, such as "extension:buy", wins over one set for "extension" as a
  // whole; the general one then stays in place for a later request.
  if (std::optional<std::string> command = params.getUtfString("cmd"); action == "extension" && command)
    if (replyControls_.count("extension:" + *command)) controlled = "extension:" + *command;
  if (auto found = replyControls_.find(controlled); found != replyControls_.end()) {
    control = found->second;
    // A control serves one request: it goes as soon as a request matches it, whether or not that
    // request produces a reply.
    replyControls_.erase(found);
  }
  // deliver() reads these two, and applies the control to whatever goes to this session while the
  // request is being handled. Messages to other sessions are not touched by it.
  replying_ = control;
  replyingTo_ = &session;
  // The many early returns below all pass through this destructor, so the control cannot reach
  // messages sent after the request, such as a timer's.
  struct Restore {
    ZoneRoomServer& server;
    ~Restore() {
      server.replying_.reset();
      server.replyingTo_ = nullptr;
    }
  } restore{*this};

  // Checked ahead of login and resume, so that a failure can be asked for on those as well.
  if (failed(session, action, params)) return;
  if (action == "login") return handleLogin(session, params);
  if (action == "resume") return handleResume(session, params);
  if (!session.signedIn) {
    // A joinRoom sent too early gets "roomJoinError" and an addBuddy gets "buddyError"; an action
    // with no error event of its own, such as "publicMessage", gets "loginError".
    const std::string event = errorEventOf(action);
    return deliver(session, event.empty() ? "loginError" : event, errorOf(ErrorCode::NotSignedIn, "sign in first"));
  }
  if (action == "logout") {
    std::string zone = session.zone;
    // The connection stays open, since closing is not set: the reply below still goes out, and the
    // client may log in again over the same link.
    endSession(session);
    Payload reply;
    reply.putUtfString("zone", zone);
    return deliver(session, "logout", std::move(reply));
  }
  if (action == "setUserVariables") {
    Payload changed = objectOr(params, "vars");
    Zone* zone = zoneNamed(session.zone);
    // Each key is put to the zone's game before anything is written, so one refused variable
    // leaves the whole write undone. A zone without a game takes them all.
    for (const std::string& key : changed.keys())
      if (zone && zone->game && !zone->game->acceptsUserVariable(session.name, key, *changed.find(key)))
        return refuseWrite(session, action, "the zone does not take \"" + key + "\" from " + session.name);
    // User variables share the limit that rooms have. It is checked against the count after the
    // write, so overwriting an existing variable is still possible at the limit.
    if (countAfter(session.variables, changed, {}) > kMaxVariablesPerRoom)
      return refuseWrite(session, action, "more than " + std::to_string(kMaxVariablesPerRoom) + " user variables");
    updateUserVariables(session, changed, {});
    const std::string user = session.name;
    // The game hears of the write once it is applied and the clients have been told, so whatever
    // it sends in answer follows the update.
    return withGame(session.zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserVariablesWritten(api, user, changed); });
  }
  if (action == "extension") {
    std::string room;
    // An id that is missing or belongs to another zone's room leaves the name empty, and the game
    // is called all the same. The zone is compared because roomById searches every zone.
    if (std::optional<int32_t> id = params.getInt("room"))
      if (RoomState* state = roomById(*id); state && state->zone == session.zone) room = state->name;
    ExtensionCall call{session.zone, session.name, room, params.getUtfString("cmd").value_or(""), objectOr(params, "params")};
    return withGame(session.zone, [&](ZoneGame& game, ZoneApi& api) { game.onRequest(api, call); });
  }
  if (action == "privateMessage") {
    // A missing recipient becomes -1, which matches no signed-in user, as ids come from
    // positiveInt(). Such a message, like one to another zone, is dropped without an answer.
    Session* to = sessionById(params.getInt("recipient").value_or(-1));
    if (!to || to->zone != session.zone) return;
    Payload message;
    message.putObject("sender", userObject(session)).putUtfString("message", params.getUtfString("message").value_or(""));
    message.putObject("data", objectOr(params, "params"));
    deliver(*to, "privateMessage", message);
    // The sender gets a copy as well; a message to oneself is delivered once, not twice.
    if (to != &session) deliver(session, "privateMessage", message);
    return;
  }
  if (action == "subscribeRoomGroup" || action == "unsubscribeRoomGroup") return handleGroup(session, action, params);
  if (isBuddyAction(action)) return handleBuddy(session, action, params);
  // Whatever no branch above took ends up here, so an unknown action is ignored by handleRoom
  // without a reply.
  handleRoom(session, action, params);
}

// A failure the test controls asked for: the request changes nothing.
bool ZoneRoomServer::failed(Session& session, const std::string& action, const Payload& params) {
  // Failures are looked up by the plain action, so unlike reply controls they cannot be narrowed
  // to one extension command.
  auto found = failures_.find(action);
  if (found == failures_.end()) return false;
  const int32_t code = found->second;
  failures_.erase(found);
  if (action == "extension") {
    // Under the command's own name, as the game's reply would come.
    Payload reply;
    reply.putUtfString("cmd", params.getUtfString("cmd").value_or(""));
    reply.putObject("params", Payload().putBool("success", false).putInt("errorCode", code));
    // The room id is repeated only when a room with that id exists.
    if (std::optional<int32_t> room = params.getInt("room"); room && roomById(*room)) reply.putInt("roomId", *room);
    deliver(session, "extensionResponse", std::move(reply));
  } else if (std::string event = errorEventOf(action); !event.empty()) {
    Payload params;
    params.putInt("errorCode", code).putUtfString("errorMessage", "the server failed the request");
    deliver(session, event, std::move(params));
  }
  // True even when the action has no error event: a failed "leaveRoom" is swallowed, the user
  // stays in the room and nothing comes back.
  return true;
}

// Works out who the user is, lets the zone's game object, ends an older session of the same name
// and only then fills in this one. Each refusal returns before any field of the session is set, so
// the client can try again on the same connection.
void ZoneRoomServer::handleLogin(Session& session, const Payload& params) {
  auto refuse = [&](ErrorCode code, const std::string& why) { deliver(session, "loginError", errorOf(code, why)); };
  const std::string zoneName = params.getUtfString("zone").value_or("");
  std::string name = params.getUtfString("user").value_or("");
  if (session.signedIn) return refuse(ErrorCode::AlreadySignedIn, "already signed in");
  Zone* zone = zoneNamed(zoneName);
  if (!zone) return refuse(ErrorCode::NoZone, "there is no zone \"" + zoneName + "\"");
  // The flag is cleared when it is read here. An attempt turned down above, for an unknown zone
  // for instance, does not use it up.
  if (std::exchange(refuseNextSignIn_, false)) return refuse(ErrorCode::LoginRefused, "the server refused the sign-in");
  Payload given = objectOr(params, "params");
  const std::string token = given.getUtfString("utoken").value_or("");
  // Taken out before the rest is passed to checkSignIn, so the zone's game does not see the token.
  given.remove("utoken");
  bool guest = false;
  if (!token.empty()) {
    // Without a player store no token can be checked, so each one is refused.
    std::optional<PlayerSession> player = options_.players ? options_.players->SessionOf(token) : std::nullopt;
    if (!player) return refuse(ErrorCode::LoginRefused, "the session is not valid");
    // The client may leave the name out; if it gives one, it has to be the player's id. Either way
    // the name used from here on is the store's.
    if (!name.empty() && name != player->playerId)
      return refuse(ErrorCode::LoginRefused, "the user name is not the session's player");
    name = player->playerId;
  } else if (zone->game && zone->game->allowsGuests()) {
    guest = true;
  } else {
    return refuse(ErrorCode::LoginRefused, "a sign-in needs the player's session");
  }
  const int32_t id = freshUserId();
  // The id is drawn first because a nameless guest is named after it: id 4711 gives "Guest#4711".
  // A guest that brings a name keeps it.
  if (guest && name.empty()) name = "Guest#" + std::to_string(id);
  Session* earlier = sessionOf(zoneName, name);
  // A guest proves nothing about who it is, so it may not push out the holder of a name as a
  // player with a valid session does.
  if (earlier && guest) return refuse(ErrorCode::NameTaken, "\"" + name + "\" is already signed in");
  std::string refusal;
  // The refusal stays empty if the zone has no game, which lets the user in.
  withGame(zoneName, [&](ZoneGame& game, ZoneApi& api) { refusal = game.checkSignIn(api, {name, guest, given}); });
  if (!refusal.empty()) return refuse(ErrorCode::LoginRefused, refusal);
  // The player proved again who it is: a session it left behind (a link that dropped, another
  // device) ends.
  if ((earlier = sessionOf(zoneName, name))) {
    endUnasked(*earlier);
    earlier->closing = true;
  }
  session.signedIn = true;
  session.userId = id;
  session.zone = zoneName;
  session.name = name;
  // A fresh key for each sign-in; endSession clears it, so a key works only while its session
  // lasts.
  session.resumeKey = random_.text(32, kKeyAlphabet);
  Payload data;
  // The division drops the remainder: 30500 milliseconds are announced as 30 seconds.
  data.putUtfString("resumeKey", session.resumeKey).putInt("resumeSeconds", int32_t(options_.resumeMillis / 1000));
  Payload reply;
  reply.putObject("user", userObject(session)).putUtfString("zone", zoneName).putObject("data", std::move(data));
  deliver(session, "login", std::move(reply));
}

// The new connection takes the dropped session's place; the one it came on is done with.
void ZoneRoomServer::handleResume(Session& session, const Payload& params) {
  // Finds the session by its key and moves this connection into it. User id, rooms, variables and
  // buddy state stay as they were, so others in its rooms see no exit or entry.
  const std::string key = params.getUtfString("key").value_or("");
  Session* dropped = nullptr;
  // The match does not ask for resumeBy: a session whose broken link has not been noticed yet can
  // be taken over too. An empty key is ruled out because it identifies nobody.
  for (auto& other : sessions_)
    if (other.get() != &session && other->signedIn && !other->closing && !key.empty() && other->resumeKey == key)
      dropped = other.get();
  if (session.signedIn || !dropped) {
    // Sent before closing is set, since deliver() drops messages to a closing session. The run
    // loop flushes the connection once more before it erases the session.
    deliver(session, "resumeRefused", Payload().putUtfString("errorMessage", "the session is over"));
    session.closing = true;
    return;
  }
  // This leaves the session without a connection, and serviceSessions relies on that to stop
  // handling messages for it.
  dropped->connection = std::move(session.connection);
  dropped->peer = session.peer;
  // The new stream counts from its own start; the resume itself is not one of its requests.
  dropped->processed = dropped->sent = 0;
  // Messages still held were meant for the old link. The client gets the present state in the
  // reply below instead.
  dropped->held.clear();
  dropped->overHeld = dropped->dropRequested = false;
  // Without this reset, fireDue() would end the session at its old deadline although the client is
  // back.
  dropped->resumeBy.reset();
  session.closing = true;
  std::vector<Payload> rooms;
  for (auto& room : rooms_)
    if (room->zone == dropped->zone && room->has(dropped->userId)) rooms.push_back(roomObject(*room, true));
  Payload reply;
  reply.putObject("user", userObject(*dropped)).putObjectArray("rooms", std::move(rooms));
  reply.putInt("lastRoom", dropped->lastRoom);
  deliver(*dropped, "connectionResume", std::move(reply));
  const std::string name = dropped->name;
  // Called after the reply, so anything the game sends reaches the client behind
  // "connectionResume".
  withGame(dropped->zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserResumed(api, name); });
}

// A room is joined by name, while the other actions give its id and need the user to be in it.
// Join failures are answered; requests about a room the user is not in are ignored.
void ZoneRoomServer::handleRoom(Session& session, const std::string& action, const Payload& params) {
  if (action == "joinRoom") {
    std::string name = params.getUtfString("name").value_or("");
    RoomState* room = roomNamed(session.zone, name);
    if (!room) return deliver(session, "roomJoinError", errorOf(ErrorCode::NoRoom, "there is no room \"" + name + "\""));
    if (room->has(session.userId))
      return deliver(session, "roomJoinError", errorOf(ErrorCode::AlreadyInRoom, "already in \"" + name + "\""));
    // A maxUsers of 0 means no limit. With 4, the fourth user still gets in, as 3 is below 4, and
    // the fifth is refused.
    if (room->maxUsers > 0 && room->members.size() >= size_t(room->maxUsers))
      return deliver(session, "roomJoinError", errorOf(ErrorCode::RoomFull, "\"" + name + "\" is full"));
    return join(session, *room);
  }
  RoomState* room = roomById(params.getInt("room").value_or(-1));
  if (!room || !room->has(session.userId)) return;
  if (action == "leaveRoom") return leave(session, *room);
  if (action == "setRoomVariables") {
    Payload changed = objectOr(params, "vars");
    Zone* zone = zoneNamed(session.zone);
    // All keys are put to the game before the first is written, as with user variables, so a write
    // is applied whole or not at all.
    for (const std::string& key : changed.keys())
      if (zone && zone->game && !zone->game->acceptsRoomVariable(session.name, room->name, key, *changed.find(key)))
        return refuseWrite(session, action, "the room does not take \"" + key + "\" from " + session.name);
    if (countAfter(room->variables, changed, {}) > kMaxVariablesPerRoom)
      return refuseWrite(session, action, "more than " + std::to_string(kMaxVariablesPerRoom) + " room variables");
    // The writer is one of the members and gets the update like the others; that is its only
    // confirmation.
    updateRoomVariables(*room, changed, {});
    const std::string user = session.name, name = room->name;
    withGame(session.zone, [&](ZoneGame& game, ZoneApi& api) { game.onRoomVariablesWritten(api, user, name, changed); });
  } else if (action == "publicMessage") {
    Payload message;
    message.putInt("roomId", room->id).putObject("sender", userObject(session));
    message.putUtfString("message", params.getUtfString("message").value_or("")).putObject("data", objectOr(params, "params"));
    // The sender is in the member list too, so its own message comes back to it.
    for (int32_t member : room->members)
      if (Session* other = sessionById(member)) deliver(*other, "publicMessage", message);
  }
}

// A subscription only decides whether tellGroup() sends this session the "roomAdd" and
// "roomRemove" of a group. It has no bearing on which rooms may be joined.
void ZoneRoomServer::handleGroup(Session& session, const std::string& action, const Payload& params) {
  const std::string group = params.getUtfString("group").value_or("");
  Payload reply;
  reply.putUtfString("groupId", group);
  if (action == "unsubscribeRoomGroup") {
    // Leaving a group that was not subscribed changes nothing and is answered the same way.
    session.groups.erase(group);
    return deliver(session, "roomGroupUnsubscribe", std::move(reply));
  }
  session.groups.insert(group);
  std::vector<Payload> rooms;
  for (auto& room : rooms_)
    if (room->zone == session.zone && room->group == group) rooms.push_back(roomObject(*room, false));
  // The list and the subscription are made under one lock, so a room added later is announced by
  // "roomAdd" and none falls between the two.
  reply.putObjectArray("rooms", std::move(rooms));
  deliver(session, "roomGroupSubscribe", std::move(reply));
}

// Not applied, and nobody else hears of it; the writer's name and the variable's, never its value.
void ZoneRoomServer::refuseWrite(Session& session, const std::string& action, const std::string& why) {
  // The writer gets no message either; the log is where a refused write shows up.
  engine::logApp(engine::LogLevel::Warning, "zone-and-room stand-in: a " + action + " refused: " + why);
  if (log_.Keeps()) log_.Add({true, session.peer, action, {}, why});
}

// Checks neither the limit nor whether the user is already inside; handleRoom does both before it
// calls this.
void ZoneRoomServer::join(Session& session, RoomState& room) {
  Payload entered;
  entered.putInt("roomId", room.id).putObject("user", userObject(session));
  // Announced before the user is added, so the newcomer does not receive its own "userEnterRoom".
  // The reply, built after it is added, does list it among the room's users.
  for (int32_t member : room.members)
    if (Session* other = sessionById(member)) deliver(*other, "userEnterRoom", entered);
  room.members.push_back(session.userId);
  // Kept for handleResume, which reports it as "lastRoom". Leaving the room does not reset it.
  session.lastRoom = room.id;
  Payload reply;
  reply.putObject("room", roomObject(room, true));
  deliver(session, "roomJoin", std::move(reply));
  const std::string user = session.name, name = room.name;
  // Last, so the client has its "roomJoin" before anything the game sends about it.
  withGame(room.zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserJoined(api, user, name); });
}

void ZoneRoomServer::leave(Session& session, RoomState& room) {
  Payload left;
  left.putInt("roomId", room.id).putObject("user", userObject(session));
  // The leaver is still a member here and gets "userExitRoom" too, which is the confirmation of
  // its own request. If its link is gone, deliver() drops that copy.
  for (int32_t member : room.members)
    if (Session* other = sessionById(member)) deliver(*other, "userExitRoom", left);
  std::erase(room.members, session.userId);
  const std::string user = session.name, name = room.name;
  withGame(room.zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserLeft(api, user, name); });
}

// Signs the session out: it leaves its rooms, its watchers see it go offline, its buddy
// variables that do not start with "$" are forgotten, and its module hears it is gone.
void ZoneRoomServer::endSession(Session& session) {
  // Makes a second call harmless, for example when a session is ended after the user has logged
  // out.
  if (!session.signedIn) return;
  // An index instead of an iterator, because leave() runs the game's queued operations, and those
  // may change rooms_ during the loop.
  for (size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i]->has(session.userId)) leave(session, *rooms_[i]);
  // Cleared after the rooms are left, since sessionById finds only signed-in users, and before the
  // watchers are told, so that buddyObject no longer finds the user and reports it offline with id
  // -1.
  session.signedIn = false;
  session.resumeKey.clear();
  session.resumeBy.reset();
  if (session.buddyListReady) tellWatchers(session, "buddyOnlineStateUpdate", {});
  Account& mine = account(session.zone, session.name);
  // Works on a copy of the keys because entries are removed on the way. "$rank" is kept for the
  // next sign-in while "mood" goes; an empty key goes as well.
  for (const std::string& key : std::vector<std::string>(mine.variables.keys()))
    if (key.empty() || key[0] != '$') mine.variables.remove(key);
  session.buddyListReady = false;
  session.variables = {};
  session.groups.clear();
  const std::string name = session.name;
  // By now the user is in no room and cannot be found by name, so the game has to work from the
  // name alone.
  withGame(session.zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserGone(api, name); });
}

void ZoneRoomServer::endUnasked(Session& session) {
  if (!session.signedIn) return;
  const std::string name = session.name;
  // At this point the user is still signed in and in its rooms, so the game can look at them;
  // onUserGone follows once they have been left. A plain logout goes to endSession directly and
  // skips this call.
  withGame(session.zone, [&](ZoneGame& game, ZoneApi& api) { game.onUserLinkEnded(api, name); });
  endSession(session);
}

// Returns the new room, or null after logging why there is none. The result is owned by rooms_ and
// lasts until removeRoom takes it out.
ZoneRoomServer::RoomState* ZoneRoomServer::makeRoom(const std::string& zone, RoomSpec spec) {
  auto refuse = [&](const std::string& why) -> RoomState* {
    engine::logApp(engine::LogLevel::Warning, "zone-and-room stand-in: room \"" + spec.name + "\" not made: " + why);
    return nullptr;
  };
  if (!zoneNamed(zone)) return refuse("there is no zone \"" + zone + "\"");
  if (roomNamed(zone, spec.name)) return refuse("the zone has one of that name");
  // Only this zone's rooms count towards the limit.
  if (std::count_if(rooms_.begin(), rooms_.end(), [&](const auto& r) { return r->zone == zone; }) >=
      std::ptrdiff_t(kMaxRoomsPerZone))
    return refuse("the zone holds " + std::to_string(kMaxRoomsPerZone) + " rooms");
  if (spec.variables.size() > kMaxVariablesPerRoom) return refuse("too many variables");
  auto room = std::make_unique<RoomState>();
  // Ids are drawn until one is free among all zones, because roomById looks a room up without its
  // zone.
  do room->id = random_.positiveInt();
  while (roomById(room->id));
  room->zone = zone;
  room->name = std::move(spec.name);
  room->group = std::move(spec.group);
  // A negative limit becomes 0, which handleRoom takes as unlimited.
  room->maxUsers = std::max(0, spec.maxUsers);
  room->isGame = spec.isGame;
  room->variables = std::move(spec.variables);
  rooms_.push_back(std::move(room));
  tellGroup(*rooms_.back(), "roomAdd");
  return rooms_.back().get();
}

// Out of the list first, so nothing its leaving users' module does can reach it again.
void ZoneRoomServer::removeRoom(RoomState& room) {
  // Found by address; a room that is no longer listed is left alone, so a repeated removal does
  // nothing.
  auto at = std::find_if(rooms_.begin(), rooms_.end(), [&](const std::unique_ptr<RoomState>& r) { return r.get() == &room; });
  if (at == rooms_.end()) return;
  // Keeps the room alive to the end of the method, as leave() and tellGroup() still use it after
  // it has left the list.
  std::unique_ptr<RoomState> owned = std::move(*at);
  rooms_.erase(at);
  // A copy, because each leave() erases from the member list being walked.
  for (int32_t member : std::vector<int32_t>(owned->members))
    if (Session* session = sessionById(member)) leave(*session, *owned);
  tellGroup(*owned, "roomRemove");
}

void ZoneRoomServer::updateRoomVariables(RoomState& room, const Payload& changed, const std::vector<std::string>& removed) {
  room.variables.merge(changed);
  // A name both changed and removed keeps its new value; the change wins.
  for (const std::string& name : removed)
    if (!changed.contains(name)) room.variables.remove(name);
  Payload update;
  update.putInt("roomId", room.id).putObject("vars", changed).putUtfStringArray("removed", removed);
  // Setting "a" and removing "b" gives changedVars of "a" and "b", while "vars" holds only "a".
  update.putUtfStringArray("changedVars", namesOf(changed, removed));
  for (int32_t member : room.members)
    if (Session* other = sessionById(member)) deliver(*other, "roomVariablesUpdate", update);
}

// To the user and everyone who shares a room with it, once each.
void ZoneRoomServer::updateUserVariables(Session& session, const Payload& changed, const std::vector<std::string>& removed) {
  session.variables.merge(changed);
  for (const std::string& name : removed)
    if (!changed.contains(name)) session.variables.remove(name);
  // Built after the merge, so the user object carries all its variables as they now stand. A
  // removed one shows by being in changedVars but not in the object.
  Payload update;
  update.putObject("user", userObject(session)).putUtfStringArray("changedVars", namesOf(changed, removed));
  // Starting with the user itself makes sure it is told even when it is in no room.
  std::vector<Session*> told{&session};
  for (auto& room : rooms_)
    if (room->has(session.userId))
      for (int32_t member : room->members)
        if (Session* other = sessionById(member); other && std::find(told.begin(), told.end(), other) == told.end())
          told.push_back(other);
  for (Session* other : told) deliver(*other, "userVariablesUpdate", update);
}

// Without users the list is left empty, as in group listings and room announcements. Members whose
// session is closing are left out, because sessionById does not return them.
Payload ZoneRoomServer::roomObject(const RoomState& room, bool withUsers) const {
  sdk::zoneroom::Room view{room.id, room.name, room.group, room.maxUsers, room.isGame, room.variables, {}};
  if (withUsers)
    for (int32_t member : room.members)
      if (Session* other = sessionById(member))
        view.users.push_back(std::make_shared<sdk::zoneroom::User>(sdk::zoneroom::User::fromPayload(userObject(*other))));
  return view.toPayload();
}

void ZoneRoomServer::tellGroup(const RoomState& room, const std::string& action) {
  Payload told;
  told.putObject("room", roomObject(room, false)).putUtfString("groupId", room.group);
  for (auto& session : sessions_)
    if (session->signedIn && !session->closing && session->zone == room.zone && session->groups.count(room.group))
      deliver(*session, action, told);
}

// Also finds a user whose link is down and may still be resumed, so callers cannot count on a
// connection. A closing session is passed over, which leaves its name free for the one replacing
// it.
ZoneRoomServer::Session* ZoneRoomServer::sessionOf(const std::string& zone, const std::string& name) const {
  for (auto& session : sessions_)
    if (session->signedIn && !session->closing && session->zone == zone && session->name == name) return session.get();
  return nullptr;
}

ZoneRoomServer::Session* ZoneRoomServer::sessionById(int32_t userId) const {
  for (auto& session : sessions_)
    if (session->signedIn && !session->closing && session->userId == userId) return session.get();
  return nullptr;
}

// Searches all zones; a caller that must stay within one compares the room's zone itself.
ZoneRoomServer::RoomState* ZoneRoomServer::roomById(int32_t id) const {
  for (auto& room : rooms_)
    if (room->id == id) return room.get();
  return nullptr;
}

// At most one room can match, because makeRoom refuses a second of the same name in a zone.
ZoneRoomServer::RoomState* ZoneRoomServer::roomNamed(const std::string& zone, const std::string& name) const {
  for (auto& room : rooms_)
    if (room->zone == zone && room->name == name) return room.get();
  return nullptr;
}

ZoneRoomServer::Zone* ZoneRoomServer::zoneNamed(const std::string& zone) const {
  auto found = zones_.find(zone);
  return found == zones_.end() ? nullptr : found->second.get();
}

ZoneRoomServer::Account& ZoneRoomServer::account(const std::string& zone, const std::string& name) {
  // Makes an empty account on first use, even for a name that has not signed in. The line break
  // keeps zone "ab" with user "c" apart from zone "a" with user "bc". handleBuddy holds one
  // account's reference while others are added, so accounts_ must not move its elements.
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
  // An offline buddy has id -1. One that is signed in but has set itself offline keeps its real id
  // and shows isOnline as false.
  buddy.id = online ? online->userId : -1;
  buddy.isOnline = online && of.online;
  BuddyEntry* entry = entryOf(account(zone, owner).buddies, name);
  // The block shown is the owner's own mark; whether the buddy has blocked the owner is not
  // revealed.
  buddy.isBlocked = entry && entry->blocked;
  buddy.variables = of.variables;
  return buddy.toPayload();
}

// Everyone signed in whose buddy list is ready and holds this session's user.
void ZoneRoomServer::tellWatchers(Session& session, const std::string& action, const Payload& extra) {
  for (auto& other : sessions_) {
    if (other.get() == &session || !other->signedIn || !other->buddyListReady || other->zone != session.zone) continue;
    // Watching is one-sided: the other user must list this one, while this one need not list the
    // other.
    if (!entryOf(account(other->zone, other->name).buddies, session.name)) continue;
    // Copied for each watcher, since the buddy object holds that watcher's own block mark.
    Payload params = extra;
    params.putObject("buddy", buddyObject(session.zone, other->name, session.name));
    deliver(*other, action, std::move(params));
  }
}

// The list has to be initialised once per sign-in before any other buddy action is taken. Buddies,
// block marks and the online flag live in the account, not the session, so they outlast a logout.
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
  // Points into mine.buddies, so it must not be used after the push_back or erase further down.
  BuddyEntry* entry = entryOf(mine.buddies, name);
  if (action == "addBuddy") {
    if (name.empty() || name == session.name)
      return deliver(session, "buddyError", errorOf(ErrorCode::BuddyNotAdded, "\"" + name + "\" cannot be a buddy"));
    if (entry) return deliver(session, "buddyError", errorOf(ErrorCode::BuddyNotAdded, "\"" + name + "\" is already a buddy"));
    // The name is not checked against known users; one that is not signed in is added and shown
    // offline.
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
    // A request without "blocked" blocks the buddy; false lifts the block again.
    if (!remove) entry->blocked = params.getBool("blocked").value_or(true);
    Payload reply;
    reply.putObject("buddy", buddyObject(session.zone, session.name, name));
    // Erased only after the reply is built, so the reply still shows whether the buddy was
    // blocked.
    if (remove) std::erase_if(mine.buddies, [&](const BuddyEntry& e) { return e.name == name; });
    return deliver(session, remove ? "buddyRemove" : "buddyBlock", std::move(reply));
  }
  if (action == "goOnline") {
    mine.online = params.getBool("online").value_or(true);
    // Only the watchers are told; the user itself gets no answer, and the same goes for
    // setBuddyVariables.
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
    // The recipient's entry for the sender, the opposite direction to the entry looked up above.
    BuddyEntry* back = to ? entryOf(account(session.zone, name).buddies, session.name) : nullptr;
    // A blocked or offline recipient gets nothing, yet the sender receives its usual copy below
    // and cannot tell the difference.
    if (to && !(back && back->blocked)) {
      Payload delivered = message;
      // Each side is sent the other as "buddy", which is why the recipient's message is a separate
      // copy; isItMe marks the sender's own.
      delivered.putObject("buddy", buddyObject(session.zone, name, session.name)).putBool("isItMe", false);
      deliver(*to, "buddyMessage", std::move(delivered));
    }
    message.putObject("buddy", buddyObject(session.zone, session.name, name)).putBool("isItMe", true);
    return deliver(session, "buddyMessage", std::move(message));
  }
}

}  // namespace devserver

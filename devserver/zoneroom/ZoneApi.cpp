/*
 * Turns a game module's calls into closures on queued_, which later run against the
 * ZoneRoomServer, and answers the module's reads straight from the server's present state. The
 * closures hold the zone's name and the arguments by value and never `this`, so they need neither
 * the ZoneApi nor the caller's strings to be alive when they run. Sessions and rooms are found by
 * name inside the closure, since a pointer taken at call time could be stale by then.
 */
#include <algorithm>

#include "devserver/zoneroom/ZoneRoomState.h"
#include "engine/Log.h"

namespace devserver {

using sdk::zoneroom::Payload;

// Each call queues what the server does once the module's call has returned; names are looked
// up then, so a room or user gone meanwhile is skipped.

void ZoneApi::createRoom(RoomSpec room) {
  // `mutable` lets the closure move its RoomSpec out, so it is good for one run only.
  queued_.push_back([zone = zone_, room = std::move(room)](ZoneRoomServer& server) mutable {
    server.makeRoom(zone, std::move(room));
  });
}

void ZoneApi::removeRoom(const std::string& room) {
  queued_.push_back([zone = zone_, room](ZoneRoomServer& server) {
    if (ZoneRoomServer::RoomState* found = server.roomNamed(zone, room)) server.removeRoom(*found);
  });
}

void ZoneApi::joinRoom(const std::string& user, const std::string& room) {
  queued_.push_back([zone = zone_, user, room](ZoneRoomServer& server) {
    ZoneRoomServer::Session* session = server.sessionOf(zone, user);
    ZoneRoomServer::RoomState* found = server.roomNamed(zone, room);
    // Membership is tested when the closure runs: of two joins queued for the same user and room,
    // the second finds the user there and does nothing.
    if (session && found && !found->has(session->userId)) server.join(*session, *found);
  });
}

void ZoneApi::leaveRoom(const std::string& user, const std::string& room) {
  queued_.push_back([zone = zone_, user, room](ZoneRoomServer& server) {
    ZoneRoomServer::Session* session = server.sessionOf(zone, user);
    ZoneRoomServer::RoomState* found = server.roomNamed(zone, room);
    if (session && found && found->has(session->userId)) server.leave(*session, *found);
  });
}

void ZoneApi::setRoomVariables(const std::string& room, Payload changed, std::vector<std::string> removed) {
  queued_.push_back([zone = zone_, room, changed = std::move(changed), removed = std::move(removed)](ZoneRoomServer& server) {
    ZoneRoomServer::RoomState* found = server.roomNamed(zone, room);
    if (!found) return;
    // The count is taken against the variables as earlier queued updates left them, with this
    // update's removals given along with its changes. A result equal to the bound passes; one
    // above it drops the whole update, removals included, and the module learns of it only through
    // the log.
    if (countAfter(found->variables, changed, removed) > ZoneRoomServer::kMaxVariablesPerRoom) {
      engine::logApp(engine::LogLevel::Warning, "zone-and-room stand-in: the variables of \"" + room + "\" are over the bound; not set");
      return;
    }
    server.updateRoomVariables(*found, changed, removed);
  });
}

void ZoneApi::setUserVariables(const std::string& user, Payload changed, std::vector<std::string> removed) {
  queued_.push_back([zone = zone_, user, changed = std::move(changed), removed = std::move(removed)](ZoneRoomServer& server) {
    ZoneRoomServer::Session* session = server.sessionOf(zone, user);
    if (!session) return;
    // A user's variables are held to the same bound as a room's.
    if (countAfter(session->variables, changed, removed) > ZoneRoomServer::kMaxVariablesPerRoom) {
      engine::logApp(engine::LogLevel::Warning, "zone-and-room stand-in: the variables of " + user + " are over the bound; not set");
      return;
    }
    server.updateUserVariables(*session, changed, removed);
  });
}

void ZoneApi::respond(const std::string& user, const std::string& command, Payload params, const std::string& room) {
  queued_.push_back([zone = zone_, user, command, params = std::move(params), room](ZoneRoomServer& server) {
    ZoneRoomServer::Session* session = server.sessionOf(zone, user);
    if (!session) return;
    Payload reply;
    reply.putUtfString("cmd", command).putObject("params", params);
    // A named room that is gone by now doesn't stop the response: it goes out without a roomId,
    // just as one from the zone's extension does.
    if (ZoneRoomServer::RoomState* found = room.empty() ? nullptr : server.roomNamed(zone, room))
      reply.putInt("roomId", found->id);
    server.deliver(*session, "extensionResponse", std::move(reply));
  });
}

void ZoneApi::respondToRoom(const std::string& room, const std::string& command, Payload params) {
  queued_.push_back([zone = zone_, command, params = std::move(params), room](ZoneRoomServer& server) {
    ZoneRoomServer::RoomState* found = server.roomNamed(zone, room);
    // Here a missing room ends the call, as its members are the recipients.
    if (!found) return;
    Payload reply;
    reply.putUtfString("cmd", command).putObject("params", params).putInt("roomId", found->id);
    // The one reply is built before the loop and passed without a move, because each further
    // member needs it intact.
    for (int32_t member : found->members)
      if (ZoneRoomServer::Session* session = server.sessionById(member)) server.deliver(*session, "extensionResponse", reply);
  });
}

void ZoneApi::publicMessage(const std::string& room, const std::string& sender, const std::string& message, Payload data) {
  queued_.push_back([zone = zone_, room, sender, message, data = std::move(data)](ZoneRoomServer& server) {
    ZoneRoomServer::RoomState* found = server.roomNamed(zone, room);
    ZoneRoomServer::Session* from = server.sessionOf(zone, sender);
    // The sender must still be signed in to the zone, since the message carries its user object.
    // It gets the message back only as a member of the room, like the others.
    if (!found || !from) return;
    Payload said;
    said.putInt("roomId", found->id).putObject("sender", server.userObject(*from));
    said.putUtfString("message", message).putObject("data", data);
    for (int32_t member : found->members)
      if (ZoneRoomServer::Session* session = server.sessionById(member)) server.deliver(*session, "publicMessage", said);
  });
}

void ZoneApi::startTimer(const std::string& name, int64_t delayMillis) {
  queued_.push_back([zone = zone_, name, delayMillis](ZoneRoomServer& server) {
    // The delay counts from when this closure runs, and the map keeps the resulting absolute time.
    // With the clock at 1000000, a delay of 3000 is stored as 1003000 and one of -50 as 1000000,
    // due at once.
    if (ZoneRoomServer::Zone* found = server.zoneNamed(zone))
      found->timers[name] = ServerClock::unixMillis() + std::max<int64_t>(0, delayMillis);
  });
}

void ZoneApi::cancelTimer(const std::string& name) {
  queued_.push_back([zone = zone_, name](ZoneRoomServer& server) {
    // Erasing a name with no timer does nothing. A start and a cancel of one name in the same
    // module call leave no timer, as they run in order.
    if (ZoneRoomServer::Zone* found = server.zoneNamed(zone)) found->timers.erase(name);
  });
}

std::vector<std::string> ZoneApi::usersIn(const std::string& room) const {
  // An unknown room and an empty one both give an empty list; roomVariables tells them apart, with
  // nullopt only for the unknown one.
  std::vector<std::string> names;
  if (ZoneRoomServer::RoomState* found = server_.roomNamed(zone_, room))
    for (int32_t member : found->members)
      if (ZoneRoomServer::Session* session = server_.sessionById(member)) names.push_back(session->name);
  return names;
}

std::optional<Payload> ZoneApi::roomVariables(const std::string& room) const {
  if (ZoneRoomServer::RoomState* found = server_.roomNamed(zone_, room)) return found->variables;
  return std::nullopt;
}

}  // namespace devserver

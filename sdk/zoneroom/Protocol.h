#pragma once
// The names and numbers both ends of the zone-and-room protocol agree on (bytes: Wire.h).
//
// Requests, client to server, with their parameters:
//   "login"             user, password (UTF strings), zone (UTF string; empty: the one
//                       connected to), params (object; "utoken": the player's backend session)
//   "resume"            key (the "resumeKey" of the login's data): takes a dropped session
//                       back on a new connection; answered "connectionResume" with the
//                       session's user and rooms, or "resumeRefused"
//   "logout"            -
//   "joinRoom"          name
//   "leaveRoom"         room (int id)
//   "subscribeRoomGroup", "unsubscribeRoomGroup"  group (UTF string)
//   "setRoomVariables"  room, vars (object)
//   "setUserVariables"  vars
//   "extension"         cmd, params, room (int; absent: the zone)
//   "publicMessage"     room, message, params
//   "privateMessage"    recipient (int user id), message, params
//   "initBuddyList"     -
//   "addBuddy", "removeBuddy"  name
//   "blockBuddy"        name, blocked (bool)
//   "goOnline"          online (bool)
//   "setBuddyVariables" vars
//   "buddyMessage"      name, message, params
// Every reply and push is sent under the name of the client event it becomes
// (eventName), carrying that event's parameters as the event table in ZoneRoomEvent.h
// gives them, users, rooms and buddies as their objects (Entities.h).
//
// Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::zoneroom {

// Why the server refused a request ("errorCode" of an error event).
enum class ErrorCode : int16_t {
  NoZone = 2,
  LoginRefused = 3,  // no valid session, a name not the session's, or the zone's own refusal
  AlreadySignedIn = 5,
  NameTaken = 6,
  NotSignedIn = 7,
  NoRoom = 19,
  AlreadyInRoom = 20,
  NotInRoom = 21,
  RoomFull = 22,
  BuddyListNotReady = 36,
  BuddyNotAdded = 37,
  BuddyNotBlocked = 38,
  BuddyNotRemoved = 39,
  BadRequest = 40,
};

enum class EventType {
  ConfigLoadSuccess,
  ConfigLoadFailure,
  Connection,
  ConnectionLost,
  CryptoInit,
  Login,
  LoginError,
  Logout,
  RoomJoin,
  RoomJoinError,
  UserEnterRoom,
  UserExitRoom,
  RoomVariablesUpdate,
  UserVariablesUpdate,
  ExtensionResponse,
  PublicMessage,
  PrivateMessage,
  BuddyListInit,
  BuddyError,
  BuddyOnlineStateUpdate,
  BuddyVariablesUpdate,
  BuddyAdd,
  BuddyRemove,
  BuddyBlock,
  BuddyMessage,
  ConnectionRetry,
  ConnectionResume,
  RoomAdd,
  RoomRemove,
  RoomGroupSubscribe,
  RoomGroupUnsubscribe,
};

// "connection", "buddyMessage", ...
std::string_view eventName(EventType type);
std::optional<EventType> eventOfName(std::string_view name);

}  // namespace sdk::zoneroom

#pragma once
// One event of the zone-and-room client: its type and its parameters by name. A parameter
// is a plain value (PayloadValue) or a user, room, buddy or buddy list of the client's own
// lists, so a handler sees the same objects the client keeps.
//
// Parameters by event (a dash: none; "errorCode" is an ErrorCode number):
//   configLoadSuccess     host, port, zone
//   configLoadFailure     errorMessage
//   connection            success; errorMessage when it failed
//   connectionLost        reason ("manual" after disconnect(), else "error"); errorMessage
//                         unless manual
//   connectionRetry       room (the last joined, when there is one): a signed-in session's
//                         link dropped and the client is getting it back
//   connectionResume      room (the last joined): the session is back, in all its rooms
//   cryptoInit            success; errorMessage when it failed
//   login                 user (the local user), zone, data (object from the server)
//   loginError, roomJoinError, buddyError   errorCode, errorMessage
//   logout                zone
//   roomJoin              room
//   roomAdd, roomRemove   room (not joined: its name, group and variables), groupId
//   roomGroupSubscribe    groupId, rooms (object array: the group's rooms as they are now)
//   roomGroupUnsubscribe  groupId
//   userEnterRoom, userExitRoom   room, user
//   roomVariablesUpdate   room, changedVars (UTF string array)
//   userVariablesUpdate   user, changedVars
//   extensionResponse     cmd, params (object), room when it came from a room
//   publicMessage         room, sender (a user), message, data (object)
//   privateMessage        sender, message, data
//   buddyListInit         buddyList, myVariables (object)
//   buddyOnlineStateUpdate, buddyAdd, buddyRemove, buddyBlock   buddy
//   buddyVariablesUpdate  buddy, changedVars
//   buddyMessage          buddy (the other side), isItMe (the local user sent it),
//                         recipient (the addressee's name), message, data (object)
//
// Main thread, like the client that raises it.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sdk/zoneroom/Entities.h"
#include "sdk/zoneroom/Protocol.h"

namespace sdk::zoneroom {

using EventParam = std::variant<PayloadValue, UserPtr, RoomPtr, BuddyPtr, std::vector<BuddyPtr>>;

struct ZoneRoomEvent {
  EventType type;
  std::map<std::string, EventParam, std::less<>> params;

  bool has(std::string_view key) const { return params.find(key) != params.end(); }
  // False, "", none or an empty list when absent or of another kind.
  bool flag(std::string_view key) const;
  std::string text(std::string_view key) const;
  std::optional<int32_t> number(std::string_view key) const;
  const Payload* object(std::string_view key) const;
  std::vector<std::string> texts(std::string_view key) const;
  UserPtr user(std::string_view key) const;
  RoomPtr room(std::string_view key) const;
  BuddyPtr buddy(std::string_view key) const;
  const std::vector<BuddyPtr>* buddies(std::string_view key) const;

  template <class T>
  const T* value(std::string_view key) const {
    auto found = params.find(key);
    if (found == params.end()) return nullptr;
    if constexpr (std::is_same_v<T, UserPtr> || std::is_same_v<T, RoomPtr> || std::is_same_v<T, BuddyPtr> ||
                  std::is_same_v<T, std::vector<BuddyPtr>>) {
      return std::get_if<T>(&found->second);
    } else {
      const PayloadValue* plain = std::get_if<PayloadValue>(&found->second);
      return plain ? plain->getIf<T>() : nullptr;
    }
  }
};

}  // namespace sdk::zoneroom

#pragma once
// What the game server tells a client about users, rooms and buddies, and how each travels
// as an object of the protocol (both ends read and write them here). Variables of every
// kind are typed objects (Payload.h): one entry per variable.
//
// A buddy's variables whose names start with "$" are kept by the server between the
// owner's sessions; the others end with the session. Two names are the layer's own:
// Buddy::kStateVariable (the presence text the owner sets) and the online flag, which the
// server derives from the owner being signed in and having gone online.
//
// Plain values, shared by pointer between the client's lists and its events; main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/zoneroom/Payload.h"

namespace sdk::zoneroom {

struct User {
  int32_t id = -1;
  std::string name;
  bool isItMe = false;  // set by the client that reads it
  Payload variables;

  Payload toPayload() const;
  static User fromPayload(const Payload& object);
};
using UserPtr = std::shared_ptr<User>;

struct Room {
  int32_t id = -1;
  std::string name;
  std::string groupId;
  int32_t maxUsers = 0;  // 0: no bound
  bool isGame = false;   // a game room, else a lobby
  Payload variables;
  std::vector<UserPtr> users;

  UserPtr userByName(const std::string& name) const;
  Payload toPayload() const;
  static Room fromPayload(const Payload& object);
};
using RoomPtr = std::shared_ptr<Room>;

struct Buddy {
  static inline const std::string kStateVariable = "$presence";

  int32_t id = -1;  // the buddy's user id while signed in, else -1
  std::string name;
  bool isOnline = false;
  bool isBlocked = false;
  Payload variables;

  // The text of kStateVariable; empty when unset.
  std::string state() const;
  Payload toPayload() const;
  static Buddy fromPayload(const Payload& object);
};
using BuddyPtr = std::shared_ptr<Buddy>;

}  // namespace sdk::zoneroom

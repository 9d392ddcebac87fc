/*
 * Turns users, rooms and buddies into Payload objects and back, with both directions using the
 * same keys. Reading is lenient: a key that is missing or holds another type gives a default
 * instead of an error. A room carries its users nested inside it, converted by User's own pair of
 * functions.
 */
#include "sdk/zoneroom/Entities.h"

namespace sdk::zoneroom {
namespace {

// Returns a copy, so the entity does not depend on the object it was read from. Without "vars" it
// is empty.
Payload variablesOf(const Payload& object) {
  const Payload* variables = object.getObject("vars");
  return variables ? *variables : Payload{};
}

}  // namespace

Payload User::toPayload() const {
  Payload object;
  object.putInt("id", id).putUtfString("name", name).putObject("vars", variables);
  return object;
}

// isItMe does not travel, so it is false in the result until the reader sets it.
User User::fromPayload(const Payload& object) {
  User user;
  user.id = object.getInt("id").value_or(-1);
  user.name = object.getUtfString("name").value_or("");
  user.variables = variablesOf(object);
  return user;
}

// Compares names exactly and returns the first match in list order, or null. The result shares the
// User with the room's list, so a change through it shows there too.
UserPtr Room::userByName(const std::string& wanted) const {
  for (const UserPtr& user : users)
    if (user->name == wanted) return user;
  return nullptr;
}

Payload Room::toPayload() const {
  Payload object;
  object.putInt("id", id).putUtfString("name", name).putUtfString("group", groupId);
  object.putInt("maxUsers", maxUsers).putBool("isGame", isGame).putObject("vars", variables);
  std::vector<Payload> members;
  for (const UserPtr& user : users) members.push_back(user->toPayload());
  object.putObjectArray("users", std::move(members));
  return object;
}

Room Room::fromPayload(const Payload& object) {
  Room room;
  room.id = object.getInt("id").value_or(-1);
  room.name = object.getUtfString("name").value_or("");
  room.groupId = object.getUtfString("group").value_or("");
  room.maxUsers = object.getInt("maxUsers").value_or(0);
  room.isGame = object.getBool("isGame").value_or(false);
  room.variables = variablesOf(object);
  // Fresh User objects are made for each room, so someone listed in two rooms comes out as two
  // separate objects.
  if (const std::vector<Payload>* members = object.getObjectArray("users"))
    for (const Payload& member : *members) room.users.push_back(std::make_shared<User>(User::fromPayload(member)));
  return room;
}

std::string Buddy::state() const { return variables.getUtfString(kStateVariable).value_or(""); }

Payload Buddy::toPayload() const {
  Payload object;
  object.putInt("id", id).putUtfString("name", name).putBool("online", isOnline).putBool("blocked", isBlocked);
  object.putObject("vars", variables);
  return object;
}

Buddy Buddy::fromPayload(const Payload& object) {
  Buddy buddy;
  buddy.id = object.getInt("id").value_or(-1);
  buddy.name = object.getUtfString("name").value_or("");
  buddy.isOnline = object.getBool("online").value_or(false);
  buddy.isBlocked = object.getBool("blocked").value_or(false);
  buddy.variables = variablesOf(object);
  return buddy;
}

}  // namespace sdk::zoneroom

/*
 * Typed readers over an event's parameter map, built on value<T>(), which yields null for a
 * missing key or another kind; most readers turn that null into a default.
 */
#include "sdk/zoneroom/ZoneRoomEvent.h"

namespace sdk::zoneroom {
namespace {

// Returns a copy, so the result outlives the event it was read from.
template <class T>
T copyOr(const T* value, T otherwise) {
  return value ? *value : otherwise;
}

}  // namespace

bool ZoneRoomEvent::flag(std::string_view key) const { return copyOr(value<bool>(key), false); }

std::string ZoneRoomEvent::text(std::string_view key) const { return copyOr(value<std::string>(key), std::string()); }

// An optional, so that a parameter of 0 can be told from an absent one.
std::optional<int32_t> ZoneRoomEvent::number(std::string_view key) const {
  const int32_t* found = value<int32_t>(key);
  return found ? std::optional<int32_t>(*found) : std::nullopt;
}

// Points into params, as buddies() does: valid only while the event lives and the entry is neither
// replaced nor erased.
const Payload* ZoneRoomEvent::object(std::string_view key) const { return value<Payload>(key); }

std::vector<std::string> ZoneRoomEvent::texts(std::string_view key) const {
  return copyOr(value<std::vector<std::string>>(key), std::vector<std::string>());
}

UserPtr ZoneRoomEvent::user(std::string_view key) const { return copyOr(value<UserPtr>(key), UserPtr()); }
RoomPtr ZoneRoomEvent::room(std::string_view key) const { return copyOr(value<RoomPtr>(key), RoomPtr()); }
BuddyPtr ZoneRoomEvent::buddy(std::string_view key) const { return copyOr(value<BuddyPtr>(key), BuddyPtr()); }
const std::vector<BuddyPtr>* ZoneRoomEvent::buddies(std::string_view key) const {
  return value<std::vector<BuddyPtr>>(key);
}

}  // namespace sdk::zoneroom

#pragma once
// The values of room and player properties and of remote-call arguments, as the realtime
// room service carries them: each keeps its type across the wire (a byte stays a byte, 0 to
// 255; an int64 stays exact).
//
//   sdk::realtime::RoomProperties mine{{"pn", std::string("Ann")}, {"plv", int32_t{3}}, {"bot", false}};
//   if (const int32_t* lives = sdk::realtime::valueAs<int32_t>(mine, "plv")) ...
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace jollivo::realtime {
class Value;
class Property;
}  // namespace jollivo::realtime

namespace sdk::realtime {

using RoomValue = std::variant<bool, uint8_t, int32_t, int64_t, float, double, std::string>;
using RoomProperties = std::map<std::string, RoomValue>;
using CallArgs = std::vector<RoomValue>;

// The value under `key` when it is of type T; null when missing or of another type.
template <class T>
const T* valueAs(const RoomProperties& properties, const std::string& key) {
  auto found = properties.find(key);
  return found == properties.end() ? nullptr : std::get_if<T>(&found->second);
}

void toWire(const RoomValue& value, jollivo::realtime::Value& out);
// None for a value without a type or a byte above 255.
std::optional<RoomValue> fromWire(const jollivo::realtime::Value& value);

}  // namespace sdk::realtime

#pragma once
// A lobby filter over the four lobby-listed room properties C0 to C3: equalities with 32-bit
// integers, all of which must hold. The games write it as text ("C1 = 4 AND C2 = 1 AND C3 =
// 100", "C0 = 0 AND C1 = 2"); the one parser below takes only that form, so no other text ever
// reaches the service: a key outside C0 to C3, another operator, OR, quotes, a number out of
// range or anything after the last term is an error naming what it found.
//
//   sdk::realtime::RoomFilter filter;
//   if (std::string error = sdk::realtime::parseRoomFilter("C0 = 1", filter); !error.empty()) ...
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::realtime {

struct RoomCondition {
  int key = 0;  // 0 to 3: property "C0" to "C3"
  int32_t value = 0;
  bool operator==(const RoomCondition&) const = default;
};

struct RoomFilter {
  std::vector<RoomCondition> equals;  // empty: every room
  bool operator==(const RoomFilter&) const = default;
};

// "" when `text` is a filter (an empty text is the empty filter), else why not; `out` is set
// only on success.
[[nodiscard]] std::string parseRoomFilter(std::string_view text, RoomFilter& out);

}  // namespace sdk::realtime

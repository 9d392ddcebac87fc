/*
 * Checks how JsonConvert::ToInteger rounds a JSON number and rejects one that the target type
 * cannot hold, with an empty optional standing for the overflow error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "framework/JsonConvert.h"

namespace vintor {
namespace {

// The value a conversion gives, or none when it raises the overflow error.
template <class T>
std::optional<std::int64_t> converted(const JsonValue& value) {
  try {
    // Both target types fit in 64 signed bits, so one result type serves them without loss.
    return static_cast<std::int64_t>(JsonConvert::ToInteger<T>(value));
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

TEST(JsonConvert, DoublesRoundHalvesToEvenAndStayInTheTypesRangeSignedOrNot) {
  // The range is checked after rounding: -0.4 becomes 0 and so fits the unsigned type, while -1.0
  // does not.
  struct Case {
    double value;
    std::optional<std::int64_t> asInt32, asUInt32;
  } cases[] = {
      {2.5, 2, 2},
      {3.5, 4, 4},
      {7.0, 7, 7},
      {-0.4, 0, 0},
      {-1.0, -1, std::nullopt},
      {2147483647.0, 2147483647, 2147483647},
      {2147483648.0, std::nullopt, 2147483648},
      {4294967295.0, std::nullopt, 4294967295},
      {4294967296.0, std::nullopt, std::nullopt},
      {-2147483648.0, -2147483648LL, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(converted<std::int32_t>(JsonValue(c.value)), c.asInt32);
    EXPECT_EQ(converted<std::uint32_t>(JsonValue(c.value)), c.asUInt32);
  }
  // A value held as an integer goes through the same range check.
  EXPECT_EQ(converted<std::uint32_t>(JsonValue(std::int64_t{-1})), std::nullopt);
  EXPECT_EQ(converted<std::uint32_t>(JsonValue(std::int64_t{4294967295})), 4294967295);
}

}  // namespace
}  // namespace vintor

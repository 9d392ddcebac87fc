#pragma once
// A JSON value converted to a number or a flag, with the rules every store and record of the
// app shares: integers in range as they are, fractions rounded to the nearest with halves to
// even, texts parsed, 1 and 0 for flags, 0 for null. A text that does not parse raises
// FormatError, a number out of range std::overflow_error, a node InvalidCastError. No state;
// any thread.
//
//   std::int32_t count = JsonConvert::ToInteger<std::int32_t>(record.at("count"));
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "framework/Errors.h"
#include "framework/Json.h"
#include "framework/NumberText.h"

namespace vintor::JsonConvert {

template <class T>
T ToInteger(const JsonValue& value) {
  auto overflow = [] { return std::overflow_error("Value was either too large or too small for the type."); };
  switch (value.kind()) {
    case JsonValue::Kind::Integer: {
      std::int64_t number = *value.getIf<std::int64_t>();
      if (!std::in_range<T>(number)) throw overflow();
      return static_cast<T>(number);
    }
    case JsonValue::Kind::Double: {
      double rounded = std::nearbyint(*value.getIf<double>());
      // 2^digits is exactly a power of two as a double, and the first value past the type's
      // max, signed or not; min is 0 or its negative.
      const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
      constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
      if (!(rounded >= lowest && rounded < past)) throw overflow();
      return static_cast<T>(rounded);
    }
    case JsonValue::Kind::String:
      return ParseNumber<T>(value.asString());
    case JsonValue::Kind::Bool:
      return *value.getIf<bool>() ? 1 : 0;
    case JsonValue::Kind::Null:
      return 0;
    default:
      throw InvalidCastError("a node is not a number");
  }
}

float ToSingle(const JsonValue& value);

// Numbers are true when not 0; texts are "true" or "false" in any case, blanks around them
// allowed; null is false.
bool ToBoolean(const JsonValue& value);

}  // namespace vintor::JsonConvert

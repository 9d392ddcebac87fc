#pragma once
// How the mini-games read the values of their shipped configurations: a nested object may
// come as itself or as a string of JSON text, a number as an integer or not, and a whole
// number from a fraction is rounded to the nearest with halves to even. No state; any thread.
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/Json.h"
#include "framework/UtilJson.h"

namespace jollivo::common {

// The object, or the object a text of JSON holds; null for anything else.
inline vintor::JsonObjectPtr ConfigObject(const vintor::JsonValue& value) {
  if (const auto text = value.stringIf()) return vintor::Util::DeSerializeJSON(*text);
  return value.object();
}

// A number's value (the caller has checked it is a number).
inline double ConfigNumber(const vintor::JsonValue& value) {
  return value.isInteger() ? static_cast<double>(value.asInteger()) : value.asDouble();
}

// A number rounded to a whole one under the default rounding: halves to the even integer.
inline int32_t ConfigInteger(const vintor::JsonValue& value) {
  return static_cast<int32_t>(std::nearbyint(ConfigNumber(value)));
}

}  // namespace jollivo::common

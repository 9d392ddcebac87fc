#pragma once
// The platform's resolver of analytics parameter names: the current value of a name for a
// product, mostly from the saved counters; null for a name it does not know. It is the
// converter the splash hands to StartTracking, and the one every configured code without
// "ic" resolves through.
//
//   JsonValue age = EventParameterMapping::GetParameterValue("Quenbrook", "age");
//
// Main thread only.
#include <string>
#include <vector>

#include "framework/Json.h"
#include "framework/UtilTime.h"

namespace quenbrook {

struct EventParameterMapping {
  static constexpr const char* APP_NAME = "Quenbrook";
  // The screen through which the current action started; events send it under "where".
  static inline std::string ViaScreen = "home";
  static inline std::string RegisterSource = "none";

  static vintor::JsonValue GetParameterValue(const std::string& product, const std::string& parameter);
  // Each name with its value, null values included.
  static vintor::JsonObjectPtr GetParameterDict(const std::string& product, const std::vector<std::string>& names);
  // "yyyy-MM-ddTHH:mm:ss".
  static std::string GetDateAsString(const vintor::DateTime& date);
};

}  // namespace quenbrook

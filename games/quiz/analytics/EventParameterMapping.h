#pragma once
// The quiz's resolver of analytics parameter names (the tracker asks it for each name the
// quiz's event configuration "Bekora/Events" lists): the quiz's own preferences and counters
// by their exact names, and the product and platform counters as the app's resolver
// (shell/analytics/EventParameterMapping.h) gives them; null for a name it does not know, or
// one it knows that has no value.
//
//   vintor::JsonValue mode = bekora::EventParameterMapping::GetParameterValue("Bekora", "round_mode");
// Main thread only.
#include <string>
#include <vector>

#include "framework/Json.h"

namespace jollivo::bekora {

struct EventParameterMapping {
  static constexpr const char* APP_NAME = "Bekora";
  static constexpr const char* APP_CODE = "qb_bekora";
  static constexpr const char* event_src = "client_app";

  static vintor::JsonValue GetParameterValue(const std::string& productName, const std::string& parameterName);
  // One entry a name, in order, nulls included.
  static vintor::JsonObjectPtr GetParameterDict(const std::string& productName, const std::vector<std::string>& names);
};

}  // namespace jollivo::bekora

#pragma once
// The platform's converter from analytics parameter names to their current values, the one
// the splash hands to StartTracking, and the screen an action came from as the parameters
// report it. The parameter table comes with the analytics subsystem; until then every
// parameter reads as the empty text.
//
// Main thread only.
#include <string>

namespace quenbrook {

struct EventParameterMapping {
  static inline std::string ViaScreen;
  static std::string GetParameterValue(const std::string& /*parameter*/, const std::string& /*product*/) { return {}; }
};

}  // namespace quenbrook

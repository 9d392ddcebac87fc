#pragma once
// Values the analytics events of later screens carry: the screen a flow was reached from.
// Main thread only.
#include <string>

namespace quenbrook {

struct EventParameterMapping {
  static inline std::string ViaScreen;
};

}  // namespace quenbrook

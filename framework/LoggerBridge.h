#pragma once
// A scene component through which outside code (a native plug-in sending messages to a
// named object) writes a line to the engine's log. Main thread.
#include <string_view>

#include "engine/Behaviour.h"

namespace vintor {

class LoggerBridge : public engine::Behaviour {
 public:
  void doLog(std::string_view message);
};

}  // namespace vintor

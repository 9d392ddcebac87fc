#include "framework/QBDebug.h"

#include "engine/Log.h"

namespace vintor {

std::string QBDebug::Wrap(std::string_view colour, std::string_view text) {
  std::string line = "<color=";
  line.append(colour).append("><b> ").append(text).append("</b></color>");
  return line;
}

// Its own path: the splash switches the engine's diagnostics off, not the app's log.
void QBDebug::Write(engine::LogLevel level, std::string_view text) { engine::logApp(level, text); }

}  // namespace vintor

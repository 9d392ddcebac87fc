#include "framework/QBDebug.h"

#include "engine/Log.h"

namespace vintor {

std::string QBDebug::Wrap(std::string_view colour, std::string_view text) {
  std::string line = "<color=";
  line.append(colour).append("><b> ").append(text).append("</b></color>");
  return line;
}

void QBDebug::Write(bool error, std::string_view text) {
  if (error)
    engine::logError(text);
  else
    engine::logInfo(text);
}

}  // namespace vintor

#include "framework/QBDebug.h"

#include "engine/Log.h"

namespace vintor {

void QBDebug::Write(bool red, std::string_view text) {
  std::string line = red ? "<color=red><b> " : "<color=yellow><b> ";
  line.append(text).append("</b></color>");
  if (red) {
    engine::logError(line);
  } else {
    engine::logInfo(line);
  }
}

}  // namespace vintor

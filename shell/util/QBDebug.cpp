/*
 * Drops messages whose priority is above the current level and hands the rest to the engine's log.
 * The coloured forms share one helper that adds the tags and ends in Log.
 */
#include "shell/util/QBDebug.h"

#include <string>

#include "engine/Log.h"

namespace quenbrook::Logging {

void QBDebug::Log(std::string_view message, int32_t priority) {
  if (Writes(priority)) engine::logInfo(message);
}

void QBDebug::LogError(std::string_view message, int32_t priority) {
  if (Writes(priority)) engine::logError(message);
}

void QBDebug::RedLog(std::string_view message, int32_t priority) { Coloured("red", message, priority); }
void QBDebug::GreenLog(std::string_view message, int32_t priority) { Coloured("green", message, priority); }
void QBDebug::YellowLog(std::string_view message, int32_t priority) { Coloured("yellow", message, priority); }

void QBDebug::Coloured(std::string_view colour, std::string_view message, int32_t priority) {
  // Checked before the line is built, so a muted message costs no string work. Log tests the level
  // again.
  if (!Writes(priority)) return;
  std::string line = "<color=";
  line.append(colour).append("><b> ").append(message).append("</b></color>");
  Log(line, priority);
}

}  // namespace quenbrook::Logging

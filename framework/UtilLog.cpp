/*
 * Puts the local wall-clock time on log lines and writes the ones about a game object directly to
 * the engine's log.
 */
#include "framework/UtilLog.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace vintor::Util {

std::string TimedLogLine(std::string_view message) {
  std::int64_t utc = engine::utcSeconds();
  std::int64_t local = utc + engine::clock().utcOffsetSeconds(utc);
  // The added day and second modulo keep the result in 0..86399 for a negative local time: -1
  // becomes 86399, printed as 11:59:59 PM.
  std::int64_t second = ((local % 86'400) + 86'400) % 86'400;
  int hour = int(second / 3600), minute = int(second / 60 % 60);
  char time[32];
  std::snprintf(time, sizeof time, "%d:%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute, int(second % 60),
                hour < 12 ? "AM" : "PM");
  std::string line(message);
  return line.append("  : ").append(time);
}

void LogWithContext(std::string_view line, const engine::GameObject& context) {
  // No level check; on the app's path, kept with the engine's log off.
  engine::logApp(engine::LogLevel::Info, std::string(line) + " (" + context.name() + ")");
}

}  // namespace vintor::Util

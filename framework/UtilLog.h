#pragma once
// The utility library's log entry points: each line carries the local time, and goes
// through the app's levelled logger (QBDebug) unless a context object is given. Any thread.
//
//   Util::Log("inbox synced", 50);   // "inbox synced  : 3:04:05 PM", while the level is >= 50
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "framework/QBDebug.h"
#include "framework/ToText.h"

namespace vintor::Util {

// The message, two blanks, ": " and the local time as "h:mm:ss AM" (the en-US long time).
std::string TimedLogLine(std::string_view message);

inline void SetLogLevel(std::int32_t level) { QBDebug::SetLevel(level); }

template <class Message>
void Log(const Message& message, std::int32_t priority) {
  QBDebug::YellowLog(TimedLogLine(ToText(message)), priority);
}

template <class Message>
void LogError(const Message& message, std::int32_t priority) {
  QBDebug::RedLog(TimedLogLine(ToText(message)), priority);
}

// Straight to the engine's log, whatever the level, naming the object it is about.
void LogWithContext(std::string_view line, const engine::GameObject& context);
template <class Message>
void Log(const Message& message, const engine::GameObject& context) {
  LogWithContext(TimedLogLine(ToText(message)), context);
}

}  // namespace vintor::Util

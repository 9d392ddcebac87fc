#pragma once
// The app's levelled logger: a message goes to the engine's log sink only while the level is
// at or above the message's priority (the level starts at 100; a plain log call asks for
// 50), so lowering the level quiets the chatty messages first; the engine's own log switch
// does not silence it. The coloured forms wrap the text
// in the developer console's colour and bold tags. Never hand it a session token, a
// one-time password or a key. Any thread.
//
//   QBDebug::Log("config sync done");              // priority 50
//   QBDebug::YellowLog("catalogue loaded", 50);   // written while the level is 50 or more
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "framework/ToText.h"

namespace vintor {

class QBDebug {
 public:
  static constexpr std::int32_t kDefaultPriority = 50;

  static void SetLevel(std::int32_t level) { level_.store(level); }
  static std::int32_t Level() { return level_.load(); }

  // To the engine's log sink as a plain line, a warning and an error.
  template <class Message>
  static void Log(const Message& message, std::int32_t priority = kDefaultPriority) {
    if (Level() >= priority) Write(engine::LogLevel::Info, ToText(message));
  }
  template <class Message>
  static void LogWarning(const Message& message, std::int32_t priority = kDefaultPriority) {
    if (Level() >= priority) Write(engine::LogLevel::Warning, ToText(message));
  }
  template <class Message>
  static void LogError(const Message& message, std::int32_t priority = kDefaultPriority) {
    if (Level() >= priority) Write(engine::LogLevel::Error, ToText(message));
  }
  // Log of "<color=yellow><b> " + the message + "</b></color>"; red and green alike.
  template <class Message>
  static void YellowLog(const Message& message, std::int32_t priority) {
    Coloured("yellow", message, priority);
  }
  template <class Message>
  static void RedLog(const Message& message, std::int32_t priority) {
    Coloured("red", message, priority);
  }
  template <class Message>
  static void GreenLog(const Message& message, std::int32_t priority) {
    Coloured("green", message, priority);
  }

 private:
  template <class Message>
  static void Coloured(std::string_view colour, const Message& message, std::int32_t priority) {
    if (Level() >= priority) Write(engine::LogLevel::Info, Wrap(colour, ToText(message)));
  }
  static std::string Wrap(std::string_view colour, std::string_view text);
  static void Write(engine::LogLevel level, std::string_view text);
  static inline std::atomic<std::int32_t> level_{100};
};

}  // namespace vintor

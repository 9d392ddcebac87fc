#pragma once
// The app's levelled logger: a message goes to the engine's log only while the level is at
// or above the message's priority (the level starts at 100; a plain log call asks for 50).
// The colour markup is the developer console's. Any thread.
//
//   QBDebug::YellowLog("catalogue loaded", 50);   // written while the level is 50 or more
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ToText.h"

namespace vintor {

class QBDebug {
 public:
  static void SetLevel(std::int32_t level) { level_.store(level); }
  static std::int32_t Level() { return level_.load(); }

  // "<color=yellow><b> " + the message + "</b></color>", as information.
  template <class Message>
  static void YellowLog(const Message& message, std::int32_t priority) {
    if (Level() >= priority) Write(false, ToText(message));
  }
  // "<color=red><b> " + the message + "</b></color>", as an error.
  template <class Message>
  static void RedLog(const Message& message, std::int32_t priority) {
    if (Level() >= priority) Write(true, ToText(message));
  }

 private:
  static void Write(bool red, std::string_view text);
  static inline std::atomic<std::int32_t> level_{100};
};

}  // namespace vintor

#pragma once
// The app's levelled logger. A message is written only while the level is at or above the
// message's priority: the level starts at 100 and a plain call asks for 50, so lowering the
// level quiets the chatty messages first. The coloured forms wrap the text in the console's
// colour and bold tags. Never hand it a session token, a one-time password or a key.
//
//   QBDebug::Log("config sync done");                 // priority 50
//   QBDebug::RedLog("session refused", 10);
//
// Any thread: the level is atomic and the engine's log serialises its sink.
#include <atomic>
#include <cstdint>
#include <string_view>

namespace quenbrook::Logging {

class QBDebug {
 public:
  static constexpr int32_t kDefaultLevel = 100;
  static constexpr int32_t kDefaultPriority = 50;

  static void SetLevel(int32_t level) { level_.store(level); }
  static int32_t Level() { return level_.load(); }
  static bool Writes(int32_t priority) { return Level() >= priority; }

  static void Log(std::string_view message, int32_t priority = kDefaultPriority);
  static void LogError(std::string_view message, int32_t priority = kDefaultPriority);
  static void RedLog(std::string_view message, int32_t priority);
  static void GreenLog(std::string_view message, int32_t priority);
  static void YellowLog(std::string_view message, int32_t priority);

 private:
  static void Coloured(std::string_view colour, std::string_view message, int32_t priority);
  static inline std::atomic<int32_t> level_{kDefaultLevel};
};

}  // namespace quenbrook::Logging

#pragma once
// A logger that drops everything, for builds that define DUMMY_LOGGER_FLAG's symbol and want
// no log output at all. Nothing in the app logs through it.
#include <exception>
#include <string_view>

namespace engine {
class Object;
}

namespace vintor {

class DummyLogger {
 public:
  static constexpr const char* DUMMY_LOGGER_FLAG = "ENABLE_DUMMY_LOGGER";

  void Log(std::string_view) {}
  void Log(std::string_view, const engine::Object&) {}
  void LogError(std::string_view) {}
  void LogError(std::string_view, const engine::Object&) {}
  void LogException(const std::exception&) {}
  void LogException(const std::exception&, const engine::Object&) {}
  void LogWarning(std::string_view) {}
  void LogWarning(std::string_view, const engine::Object&) {}
};

}  // namespace vintor

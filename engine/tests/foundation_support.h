#pragma once
// Test helpers of the foundation tests: capture the engine log, install a manual clock,
// make a fresh temporary folder. Each puts the process state back when it goes.
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine::testing {

class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](LogLevel level, std::string_view message) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(level, std::string(message));
    });
  }
  ~LogCapture() { setLogSink(nullptr); }

  std::vector<std::pair<LogLevel, std::string>> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool contains(std::string_view part) const {
    for (auto& [level, text] : lines())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

struct ManualClockScope {
  ManualClock manual;
  ManualClockScope() { setClock(&manual); }
  ~ManualClockScope() { setClock(nullptr); }
};

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device entropy;
    path = std::filesystem::temp_directory_path() / ("jollivo-test-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace engine::testing

#pragma once
// The errors a test's code logged, in order, while the member lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace jollivo::bekora::testing {

struct LoggedErrors {
  LoggedErrors() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
      if (level == engine::LogLevel::Error) lines.emplace_back(m);
    });
  }
  ~LoggedErrors() { engine::setLogSink(nullptr); }
  LoggedErrors(const LoggedErrors&) = delete;
  LoggedErrors& operator=(const LoggedErrors&) = delete;

  std::vector<std::string> lines;
};

}  // namespace jollivo::bekora::testing

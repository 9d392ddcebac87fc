#pragma once
// Keeps a fuzz target from logging per input: the engine's switch off and every line, the
// app's own logger's included, dropped, as are the wire library's notes of text that is not
// UTF-8 (what a fuzzer sends most). Once per process, before the first input runs.
#include <string_view>

#include <google/protobuf/stubs/logging.h>

#include "engine/Log.h"

namespace fuzzing {

inline void quiet() {
  static const bool done = [] {
    engine::setLogEnabled(false);
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    google::protobuf::SetLogHandler(nullptr);
    return true;
  }();
  (void)done;
}

}  // namespace fuzzing

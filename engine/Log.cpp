#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

void writeToStderr(LogLevel level, std::string_view message) {
  // One fprintf per line so lines from different threads do not interleave.
  std::fprintf(stderr, "[engine] %s: %.*s\n", toString(level), static_cast<int>(message.size()),
               message.data());
}

struct LogState {
  std::mutex mutex;  // held while the sink runs: sinks see one message at a time
  LogSink sink;
  std::atomic<bool> enabled{true};
};

// Never destroyed: worker and timer threads may still log while statics are torn down.
LogState& state() {
  static LogState* s = new LogState;
  return *s;
}

thread_local bool insideSink = false;

}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace {

void writeLine(LogLevel level, std::string_view message) {
  LogState& s = state();
  if (insideSink) {
    writeToStderr(level, message);
    return;
  }
  std::lock_guard lock(s.mutex);
  if (!s.sink) {
    writeToStderr(level, message);
    return;
  }
  insideSink = true;
  try {
    s.sink(level, message);
  } catch (...) {
    // A failing sink must not turn a log line into a crash of the caller.
  }
  insideSink = false;
}

}  // namespace

void log(LogLevel level, std::string_view message) {
  if (state().enabled.load(std::memory_order_relaxed)) writeLine(level, message);
}

void logApp(LogLevel level, std::string_view message) { writeLine(level, message); }

void logInfo(std::string_view message) { log(LogLevel::Info, message); }
void logWarning(std::string_view message) { log(LogLevel::Warning, message); }
void logError(std::string_view message) { log(LogLevel::Error, message); }

void setLogSink(LogSink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void setLogEnabled(bool enabled) { state().enabled.store(enabled); }
bool logEnabled() { return state().enabled.load(); }

}  // namespace engine

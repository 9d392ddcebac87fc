/*
 * Formats log lines with the time since a stored origin and sends gRPC's lines the same way. Until
 * startRunLog sets the origin it is 0, and a line shows the clock's raw reading. The origin is
 * atomic because lines may be formatted on several threads.
 */
#include "app/RunLog.h"

#include <grpc/support/log.h>

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "engine/Clock.h"

namespace app {
namespace {

std::atomic<int64_t> originMicros{0};

engine::LogLevel levelOf(gpr_log_severity severity) {
  switch (severity) {
    case GPR_LOG_SEVERITY_DEBUG:
    case GPR_LOG_SEVERITY_INFO: return engine::LogLevel::Info;
    case GPR_LOG_SEVERITY_ERROR: return engine::LogLevel::Error;
  }
  // Reached only by a value outside the enumeration, which is logged as an error.
  return engine::LogLevel::Error;
}

// gRPC's own lines (a failed handshake, a refused connection) in the app's format, on
// whichever thread gRPC logs them.
void fromGrpc(gpr_log_func_args* args) {
  engine::logApp(levelOf(args->severity), std::string("grpc: ") + args->message);
}

}  // namespace

void startRunLog() {
  originMicros.store(engine::clock().monotonicMicros());
  gpr_set_log_function(fromGrpc);
}

std::string runLogLine(engine::LogLevel level, std::string_view message) {
  const int64_t micros = engine::clock().monotonicMicros() - originMicros.load();
  char seconds[32];
  // With the origin at 5000000 and the clock at 17345000, the 12345000 microseconds between them
  // print as 12.345.
  std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(micros) / 1e6);
  std::string line = seconds;
  line.append(" ").append(engine::toString(level)).append(": ").append(message);
  return line;
}

engine::LogSink runLogSink(std::function<void(std::string line)> keep) {
  return [keep = std::move(keep)](engine::LogLevel level, std::string_view message) {
    std::string line = runLogLine(level, message);
    std::fprintf(stderr, "%s\n", line.c_str());
    // Comes last because the line is moved away here.
    if (keep) keep(std::move(line));
  };
}

}  // namespace app

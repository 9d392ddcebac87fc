#pragma once
// The run's one log format. Every line the process logs (the app's, the engine's, and gRPC's
// own, which are routed into the app's log) reads "<seconds> <level>: <message>": the seconds
// since the run began, on the engine's clock. A control run's clock is its manual clock, so
// the times in its log are the frames' times, which its driver controls.
//
//   app::startRunLog();                      // once the engine (and its clock) is up
//   engine::setLogSink(app::runLogSink());   // standard error
//
// Any thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace app {

// The run's second 0 becomes the engine's clock now, and gRPC's log lines go to the app's log
// from now on (they stay routed: gRPC's threads may log until the process ends).
void startRunLog();

// "12.345 info: the message".
std::string runLogLine(engine::LogLevel level, std::string_view message);

// A sink writing each line to standard error in the run's format, and handing it to `keep`
// as well when given.
engine::LogSink runLogSink(std::function<void(std::string line)> keep = {});

}  // namespace app

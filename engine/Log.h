#pragma once
// The engine's log: one process-wide sink, callable from any thread.
//
// Guarantees: calls to the sink are serialised (a capturing sink needs no lock of its
// own); while the engine's own log is switched off none of its lines reach the sink, but
// the app's logger (logApp) still does; a sink that logs from inside itself does not
// deadlock (the inner message goes straight to stderr).
//
//   engine::setLogSink([&](engine::LogLevel, std::string_view m) { seen.emplace_back(m); });
//   engine::logWarning("no scene named \"Lobby\"");
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* toString(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Thread-safe. The default sink writes "[engine] <level>: <message>" to stderr.
void log(LogLevel level, std::string_view message);
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);
// The app's own logger's path to the same sink: not silenced by the engine's switch.
void logApp(LogLevel level, std::string_view message);

// nullptr restores the stderr sink. Safe while other threads log; not from inside a sink.
void setLogSink(LogSink sink);

// The engine's own log switch; on by default. An Engine puts back, when it goes, the
// switch as it found it.
void setLogEnabled(bool enabled);
bool logEnabled();

}  // namespace engine

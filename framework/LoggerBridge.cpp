#include "framework/LoggerBridge.h"

#include "engine/Log.h"

namespace vintor {

// No level check: a plug-in's own line, on the app's path, kept with the engine's log off.
void LoggerBridge::doLog(std::string_view message) { engine::logApp(engine::LogLevel::Info, message); }

}  // namespace vintor

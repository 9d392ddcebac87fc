#include "framework/LoggerBridge.h"

#include "engine/Log.h"

namespace vintor {

void LoggerBridge::doLog(std::string_view message) { engine::logInfo(message); }

}  // namespace vintor

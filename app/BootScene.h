#pragma once
// The scene the app opens until the splash scene exists: it says that the engine is up and
// checks, off the main thread, that the backend answers a TLS handshake trusting the
// configured CA. The result comes back to the main thread through the engine's queue.
#include <string>

#include "app/AppSettings.h"

namespace app {

inline constexpr const char* kBootSceneName = "Boot";

// Registers the boot scene with the scene manager (main thread).
void registerBootScene(const AppSettings& settings);

// "host:port" as gRPC expects it; an IPv6 literal gets its brackets.
std::string backendTarget(const std::string& host, int port);

}  // namespace app

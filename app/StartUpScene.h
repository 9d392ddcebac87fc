#pragma once
// The scene the app opens: start-up as far as the app goes so far. It asks the server's
// status, then starts the facade (the backend channel, the configs, a registered player's
// sign-in) and logs each step and the outcome. The splash screens and the main scene come
// with the start-up screens.
#include "app/AppSettings.h"

namespace app {

inline constexpr const char* kStartUpSceneName = "QBSplash";

// Registers the scene with the scene manager (main thread). A facade must exist while it runs.
void registerStartUpScene();

// The facade's settings from the app's: the backend's host and port, the content host, and
// the PEM text of the authority in the CA file, which HTTPS downloads trust as well. Empty
// when they are usable, else what is wrong.
std::string configureBackend(const AppSettings& settings);

}  // namespace app

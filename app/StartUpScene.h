#pragma once
// The scene the app opens: start-up as far as the app goes without screens. It starts the
// app-wide services in their order (network status, the game manager, downloadable content,
// the server-status ping) with the error and the update/maintenance popups, waits for the
// first good ping, then starts the facade (the backend channel, the configs, a registered
// player's sign-in) and logs each step and the outcome. A failed start-up is handed to the
// error popups, whose Try Again starts the facade again; a reconnection on this device ends
// start-up as a start-up does. The splash screens and the main scene come with the
// start-up screens, which replace this scene and keep its road.
#include "app/AppSettings.h"

namespace app {

inline constexpr const char* kStartUpSceneName = "QBSplash";

// What the scene does of the settings: the scripted popup answer and the guest sign-up
// that stands in for the onboarding screens.
struct StartUpOptions {
  AppSettings::PopupAnswer popupAnswer = AppSettings::PopupAnswer::None;
  std::string guestName;  // empty: no guest sign-up
};

// Registers the scene with the scene manager (main thread). A facade must exist while it runs.
void registerStartUpScene(StartUpOptions options = {});

// The facade's settings from the app's: the backend's host and port, the content host, and
// the PEM text of the authority in the CA file, which HTTPS downloads trust as well. Empty
// when they are usable, else what is wrong.
std::string configureBackend(const AppSettings& settings);

}  // namespace app

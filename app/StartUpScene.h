#pragma once
// The app's two scenes. QBSplash, where the start-up component (ui/startup/SplashScript)
// brings the services up, pings, starts the facade under its progress bar and loads QBMain;
// its popups go to the log (LoggedPopups). QBMain, with its screen manager and the HUD
// (MainSceneHud), whose manager raises OnHUDManagerLoaded when it starts; the screen manager
// answers OnScreenManagerReady, and the main-scene UI manager (MainSceneOnboarding) routes the
// player to onboarding or home. The back key works there. The run also logs who is signed in
// and signs a guest up when the settings ask for one.
#include "app/AppSettings.h"

namespace app {

inline constexpr const char* kStartUpSceneName = "QBSplash";

// What the scenes do of the settings: the scripted popup answer and the guest sign-up that
// stands in for the onboarding screens.
struct StartUpOptions {
  AppSettings::PopupAnswer popupAnswer = AppSettings::PopupAnswer::None;
  std::string guestName;  // empty: no guest sign-up
};

// Registers both scenes with the scene manager (main thread). A facade must exist while they run.
void registerStartUpScene(StartUpOptions options = {});

// The facade's settings from the app's: the backend's host and port, the content host (and the
// content catalogue there, when one is named), and the PEM text of the authority in the CA
// file, which HTTPS downloads trust as well. Empty when they are usable, else what is wrong.
std::string configureBackend(const AppSettings& settings);

}  // namespace app

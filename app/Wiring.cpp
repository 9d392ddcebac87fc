#include "app/Wiring.h"

#include "app/StartUpScene.h"
#include "engine/Application.h"
#include "engine/Threads.h"
#include "framework/Etcetera.h"
#include "platform/util/QBUtility.h"
#include "sdk/android/AndroidPlatform.h"
#include "shell/FacadeParts.h"
#include "ui/PopupManager.h"

namespace app {

Wiring::Wiring(const AppSettings& settings)
    : reachability_(settings.pingHost, settings.pingPort), popups_(settings.popupAnswer) {
  engine::assertMainThread("app::Wiring");
  quenbrook::PopupManager::SetInstance(&popups_);
  facade_ = std::make_unique<quenbrook::core::QBSDKManager>(quenbrook::ShellFacadeParts());
  // A focused text input's keyboard is the Android keyboard plug-in's; its height is read
  // back off the device's visible frame (0 elsewhere).
  engine::Application::setKeyboardHandler([](bool visible) {
    sdk::android::AndroidPlatform& platform = vintor::Etcetera::Platform();
    if (visible) {
      platform.showKeyboard();
      engine::Application::setKeyboardHeight(quenbrook::QBUtility::GetKeyboardHeight());
    } else {
      platform.hideKeyboard();
      engine::Application::setKeyboardHeight(0);
    }
  });
  registerStartUpScene({.popupAnswer = settings.popupAnswer, .guestName = settings.guestName});
}

// The popups go first, as a screen would, then the facade with what it installed.
Wiring::~Wiring() {
  engine::Application::setKeyboardHandler(nullptr);
  quenbrook::PopupManager::SetInstance(nullptr);
  facade_.reset();
}

}  // namespace app

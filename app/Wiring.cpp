#include "app/Wiring.h"

#include "app/StartUpScene.h"
#include "engine/Application.h"
#include "engine/Threads.h"
#include "framework/Etcetera.h"
#include "games/mini/scurrier/ScurrierScene.h"
#include "platform/util/QBUtility.h"
#include "sdk/android/AndroidPlatform.h"
#include "shell/FacadeParts.h"

namespace app {

Wiring::Wiring(const AppSettings& settings)
    : reachability_(settings.pingHost, settings.pingPort) {
  engine::assertMainThread("app::Wiring");
  addLoggedPopupLayer(settings.popupAnswer);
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
  social_ = std::make_unique<SocialClients>(settings);
  social_->Start();
  registerStartUpScene({.popupAnswer = settings.popupAnswer, .guestName = settings.guestName});
  // The mini-games' scenes are built by code under their catalogue addresses.
  jollivo::scurrier::RegisterScurrierScene();
}

// The social services go first, then the facade with what it installed; the popup layer is
// a kept scene object and goes with the engine.
Wiring::~Wiring() {
  social_.reset();
  engine::Application::setKeyboardHandler(nullptr);
  facade_.reset();
}

}  // namespace app

#include "app/Wiring.h"

#include <gtest/gtest.h>

#include <memory>

#include "chat/QBChatManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/tests/foundation_support.h"
#include "framework/Etcetera.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"

namespace app {
namespace {

TEST(Wiring, AFocusedInputsKeyboardIsTheAndroidPlugInsForAsLongAsTheWiringLasts) {
  engine::Engine engine(engine::Engine::Mode::Test);
  auto android = std::make_shared<sdk::android::ScriptedAndroid>();
  vintor::Etcetera::UsePlatform(android);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  {
    Wiring wiring(settings);
    engine::Application::setKeyboardHeight(300);
    engine::Application::requestKeyboard(true);
    EXPECT_TRUE(android->isKeyboardVisible());
    // The device's frame cannot be read here, so the height is the one a failed read gives.
    EXPECT_EQ(engine::Application::keyboardHeight(), 0);
    engine::Application::setKeyboardHeight(300);
    engine::Application::requestKeyboard(false);
    EXPECT_FALSE(android->isKeyboardVisible());
    EXPECT_EQ(engine::Application::keyboardHeight(), 0);
  }
  engine::Application::requestKeyboard(true);
  EXPECT_FALSE(android->isKeyboardVisible()) << "the handler goes with the wiring";
  EXPECT_TRUE(engine::Application::keyboardRequested());
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  engine::Application::reset();
}

TEST(Wiring, TheReplaceableManagersAreTheWiringsOwnAndGoWithIt) {
  engine::Engine engine(engine::Engine::Mode::Test);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  quenbrook::QBChatManager& builtIn = quenbrook::QBChatManager::Instance();
  {
    Wiring wiring(settings);
    EXPECT_NE(&quenbrook::QBChatManager::Instance(), &builtIn);
  }
  EXPECT_EQ(&quenbrook::QBChatManager::Instance(), &builtIn);
  engine::Application::reset();
}

}  // namespace
}  // namespace app

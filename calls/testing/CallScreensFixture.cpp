// The call screens fixture's set-up and tear-down, compiled once for every test that uses them.
#include "calls/tests/CallScreensFixture.h"
#include "engine/SourceTree.h"

#include <optional>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "framework/Etcetera.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/util/QBPermissionUtility.h"

namespace quenbrook::calls_testing {

// Adds to the call fixture what its screens need around them: the shared call manager and
// analytics instances, a platform, a portrait screen with a UI root and camera, resources and
// sounds. The base set-up runs first because its call manager is the one installed; tear-down
// removes the screens before handing back to the base.
CallScreens::CallScreens() : platform_(std::make_shared<sdk::android::DesktopPlatform>()) {}
CallScreens::~CallScreens() = default;

void CallScreens::SetUp() {
  CallFlow::SetUp();
  // After a failed base set-up calls_ may still be empty, and the next line dereferences it.
  if (HasFatalFailure()) return;
  QBAudioCallManager::SetInstance(&*calls_);
  GameAnalyticsEventTracker::SetInstance(&events_);
  platform_->grantedPermissions.insert(QBPermissionUtility::RECORD_AUDIO);
  vintor::Etcetera::UsePlatform(platform_);
  engine::Application::setScreenSize(1080, 1920);
  root_ = engine::GameObject::create("UI Root");
  engine::Handle<engine::ui::Root> root = root_->addComponent<engine::ui::Root>();
  root->setManualHeight(engine::ui::Root::kPortraitHeight);
  root_->addComponent<engine::Camera>()->orthographicSize = 1;
  root_->addComponent<engine::ui::UICamera>();
  engine::Resources::setRoot(engine::shippedResources());
  sounds_ = engine::GameObject::create(core::QBSoundManager::kObjectName)->addComponent<core::QBSoundManager>();
  sounds_->Init(core::QBSoundManager::kDefaultConfigPath, core::QBSoundManager::kDefaultSoundFolder, std::nullopt);
}

void CallScreens::TearDown() {
  // Tear-down also runs when SetUp stopped early, so either object may be missing.
  if (root_) engine::destroyImmediate(*root_);
  if (sounds_) engine::destroyImmediate(sounds_->gameObject());
  engine::Resources::setRoot({});
  vintor::Etcetera::UsePlatform(nullptr);
  GameAnalyticsEventTracker::SetInstance(nullptr);
  // Cleared before the base tear-down destroys the manager this points to.
  QBAudioCallManager::SetInstance(nullptr);
  CallFlow::TearDown();
}

}  // namespace quenbrook::calls_testing

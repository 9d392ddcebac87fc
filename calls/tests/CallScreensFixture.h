#pragma once
// The call screens' tests: the calls fixture (CallFlowFixture.h) with its manager installed as
// the run's, a portrait UI root with its camera (so the driver's taps land as a player's do),
// the analytics events recorded and a desktop platform that has granted the microphone.
#include <memory>
#include <string>
#include <vector>

#include "calls/screens/CallPanelParts.h"
#include "calls/tests/CallFlowFixture.h"
#include "engine/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/testing/Driver.h"
#include "engine/Resources.h"
#include "framework/Etcetera.h"
#include "platform/sound/QBSoundManager.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/util/QBPermissionUtility.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::calls_testing {

class CallScreens : public CallFlow {
 protected:
  void SetUp() override {
    CallFlow::SetUp();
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
    engine::Resources::setRoot(JOLLIVO_RESOURCES);
    sounds_ = engine::GameObject::create(core::QBSoundManager::kObjectName)->addComponent<core::QBSoundManager>();
    sounds_->Init(core::QBSoundManager::kDefaultConfigPath, core::QBSoundManager::kDefaultSoundFolder, std::nullopt);
  }
  void TearDown() override {
    if (root_) engine::destroyImmediate(*root_);
    if (sounds_) engine::destroyImmediate(sounds_->gameObject());
    engine::Resources::setRoot({});
    vintor::Etcetera::UsePlatform(nullptr);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    QBAudioCallManager::SetInstance(nullptr);
    CallFlow::TearDown();
  }

  // The sound file the call sounds last played ("call_join.wav").
  std::string Played() const {
    std::vector<engine::Handle<engine::AudioSource>> sources = sounds_->GetAudioSources();
    for (const auto& source : sources)
      if (source && source->clip() && source != sources.front()) return source->clip()->name();
    return "";
  }
  bool Logged(const std::string& line) const { return std::ranges::count(events_.logged, line) > 0; }
  size_t CountLogged(const std::string& prefix) const {
    return size_t(std::ranges::count_if(events_.logged, [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  // The member row bound to (section, row) of a table, none when no row is.
  static QBAudioCallUserRowView* MemberRow(const lists::QBTableView& table, int section, int row) {
    lists::QBTableView::Cell cell = table.GetTableCellFor(section, row);
    return cell ? dynamic_cast<QBAudioCallUserRowView*>(cell.get()) : nullptr;
  }
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class W>
  static bool Shown(const engine::Handle<W>& widget) { return widget && widget->gameObject().activeInHierarchy(); }

  Events events_;
  std::shared_ptr<sdk::android::DesktopPlatform> platform_ = std::make_shared<sdk::android::DesktopPlatform>();
  engine::Handle<engine::GameObject> root_;
  engine::Handle<core::QBSoundManager> sounds_;
  engine::ui::testing::Driver ui{run_.engine};
};

}  // namespace quenbrook::calls_testing

#pragma once
// The floating call button and the call UI manager tying it to the call panel, on the call
// screens' popup layer, against the real call manager over the stand-ins: taps, moves and
// button selections heard, the screen turned for a landscape game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calls/screens/CallPanelViews.h"
#include "calls/screens/QBAudioCallScreenManager.h"
#include "calls/tests/CallScreensFixture.h"
#include "calls/tests/RemoteSettings.h"
#include "engine/Camera.h"
#include "engine/ui/Root.h"
#include "platform/events/GameActionManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::calls_testing {

class CallButton : public CallScreens {
 protected:
  void SetUp() override {
    CallScreens::SetUp();
    if (HasFatalFailure()) return;
    testing::UseGameSettings(R"({"audio":true})");
    engine::Handle<ui::PopupManager> popups = root_->addComponent<ui::PopupManager>();
    popups->PopupCamera = root_->getComponent<engine::ui::UICamera>();
    panel_ = callparts::MainView(*root_);
    button_ = callparts::CallButton(*root_, *panel_);
    manager_ = engine::GameObject::create("CallUIManager", *root_)->addComponent<QBAudioCallScreenManager>();
    manager_->m_AudioMainView = panel_;
    manager_->m_AudioCallButton = button_;
    selected_ = core::GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.add(
        [this](bool on) { selections.push_back(on); });
    moved_ = core::GameActionManager::UIActions::OnFloatingButtonMoved.add([this](core::ChatHeadPosition at) { moves.push_back(at); });
    core::GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();  // no manager started: nothing yet
    run_.engine.step(0.0);
    core::GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();
    ASSERT_TRUE(button_->gameObject().activeInHierarchy()) << "a registered player's screens show the button";
    Pass(0.2);
    moves.clear();
  }
  void TearDown() override {
    core::GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.remove(selected_);
    core::GameActionManager::UIActions::OnFloatingButtonMoved.remove(moved_);
    testing::UseGameSettings("");
    engine::Application::setScreenSize(1080, 1920);
    CallScreens::TearDown();
  }
  void Tap() { ui.click(button_->mChatHeadDragGO); }
  std::string PopupText() const {
    const QBAudioCallDescPopUp& popup = *button_->mAudioCallDescPopup;
    if (Shown(popup.mSingleLineDescHolder)) return popup.mSingleLineDescLabel->text();
    if (Shown(popup.mMultiLineDescHolder)) return popup.mMultiLineDescLabel->text();
    return "";
  }
  // Plays of the call sounds from here on count afresh.
  void ForgetSounds() {
    for (const auto& source : sounds_->GetAudioSources())
      if (source) source->setClip(nullptr);
  }
  engine::Vector3 HeadOnScreen() const {
    return button_->mChatHeadDragGO->transform().position();
  }
  // The screen and the popup layer's root as the app turns them for a landscape game.
  void TurnScreen(bool landscape) {
    engine::Application::setScreenSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
    root_->getComponent<engine::ui::Root>()->setManualHeight(landscape ? engine::ui::Root::kLandscapeHeight
                                                                       : engine::ui::Root::kPortraitHeight);
  }
  // Whether every corner of the head's disc is on screen, through the popup layer's camera.
  bool HeadWhollyOnScreen() const {
    const engine::Camera& camera = *root_->getComponent<engine::Camera>();
    for (const engine::Vector3& corner : button_->m_BG->worldCorners()) {
      const engine::Vector3 at = camera.worldToViewportPoint(corner);
      if (at.x < -1e-4f || at.x > 1 + 1e-4f || at.y < -1e-4f || at.y > 1 + 1e-4f) return false;
    }
    return true;
  }

  engine::Handle<QBAudioCallMainView> panel_;
  engine::Handle<QBAudioCallButton> button_;
  engine::Handle<QBAudioCallScreenManager> manager_;
  std::vector<bool> selections;
  std::vector<core::ChatHeadPosition> moves;
  engine::Event<bool>::Id selected_ = 0;
  engine::Event<core::ChatHeadPosition>::Id moved_ = 0;
};

}  // namespace quenbrook::calls_testing

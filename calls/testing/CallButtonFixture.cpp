// The call button fixture's set-up, tear-down and readings, compiled once for every test that
// uses them.
#include "calls/tests/CallButtonFixture.h"

#include "calls/tests/RemoteSettings.h"
#include "engine/Camera.h"
#include "engine/ui/Root.h"
#include "platform/events/GameActionManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::calls_testing {

CallButton::CallButton() = default;
CallButton::~CallButton() = default;

void CallButton::SetUp() {
  CallScreens::SetUp();
  // A fatal assertion in the base set-up returns only from that function, so this check stops the
  // rest from running on a half-built scene.
  if (HasFatalFailure()) return;
  testing::UseGameSettings(R"({"audio":true})");
  engine::Handle<ui::PopupManager> popups = root_->addComponent<ui::PopupManager>();
  // Without this camera the head would treat viewport points as world points, and its drags would
  // be ignored.
  popups->PopupCamera = root_->getComponent<engine::ui::UICamera>();
  panel_ = callparts::MainView(*root_);
  button_ = callparts::CallButton(*root_, *panel_);
  manager_ = engine::GameObject::create("CallUIManager", *root_)->addComponent<QBAudioCallScreenManager>();
  manager_->m_AudioMainView = panel_;
  manager_->m_AudioCallButton = button_;
  // Both listeners capture `this`, so their handles are kept for `TearDown` to remove.
  selected_ = core::GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.add(
      [this](bool on) { selections.push_back(on); });
  moved_ = core::GameActionManager::UIActions::OnFloatingButtonMoved.add([this](core::ChatHeadPosition at) { moves.push_back(at); });
  core::GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();  // no manager started: nothing yet
  run_.engine.step(0.0);
  core::GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();
  ASSERT_TRUE(button_->gameObject().activeInHierarchy()) << "a registered player's screens show the button";
  Pass(0.2);
  // Drops the moves reported during set-up, so a test sees only those it causes.
  moves.clear();
}

void CallButton::TearDown() {
  core::GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.remove(selected_);
  core::GameActionManager::UIActions::OnFloatingButtonMoved.remove(moved_);
  testing::UseGameSettings("");
  // The screen size is shared by the whole application, so a test that turned the screen must not
  // pass it on to the next.
  engine::Application::setScreenSize(1080, 1920);
  CallScreens::TearDown();
}

// The single-line text wins if both holders are shown; the empty string means neither is.
std::string CallButton::PopupText() const {
  const QBAudioCallDescPopUp& popup = *button_->mAudioCallDescPopup;
  if (Shown(popup.mSingleLineDescHolder)) return popup.mSingleLineDescLabel->text();
  if (Shown(popup.mMultiLineDescHolder)) return popup.mMultiLineDescLabel->text();
  return "";
}

// With the clips cleared, any clip found later was set after this call.
void CallButton::ForgetSounds() {
  for (const auto& source : sounds_->GetAudioSources())
    if (source) source->setClip(nullptr);
}

// Screen size and root height change together because the head's limits are worked out from both.
void CallButton::TurnScreen(bool landscape) {
  engine::Application::setScreenSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
  root_->getComponent<engine::ui::Root>()->setManualHeight(landscape ? engine::ui::Root::kLandscapeHeight
                                                                     : engine::ui::Root::kPortraitHeight);
}

bool CallButton::HeadWhollyOnScreen() const {
  const engine::Camera& camera = *root_->getComponent<engine::Camera>();
  for (const engine::Vector3& corner : button_->m_BG->worldCorners()) {
    const engine::Vector3 at = camera.worldToViewportPoint(corner);
    // The slack absorbs float rounding: -0.00005 still counts as on screen, -0.001 does not.
    if (at.x < -1e-4f || at.x > 1 + 1e-4f || at.y < -1e-4f || at.y > 1 + 1e-4f) return false;
  }
  return true;
}

}  // namespace quenbrook::calls_testing

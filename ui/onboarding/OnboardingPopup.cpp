/*
 * Shows a callout beside a target and routes the ways of closing it. ShowPopup stores the
 * callbacks, sizes and places the panel, then shows it. The close button, a touch outside and a
 * loaded game meet in OnCloseBtnTapped, which does nothing unless _showClose is set; the action
 * button goes straight to Hide. OnEnable and OnDisable pair the event subscriptions.
 */
#include "ui/onboarding/OnboardingPopup.h"

#include <cmath>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "platform/events/QBEventManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

void OnboardingPopup::OnEnable() {
  // The callbacks hold a handle instead of this and test it, so a call after the popup is gone
  // does nothing.
  const engine::Handle<OnboardingPopup> self = engine::handleOf(*this);
  if (m_CloseBtn) {
    // Remembers the listener that was subscribed to, so that OnDisable removes the id from that
    // one even if m_CloseBtn has been changed.
    closeSource_ = m_CloseBtn;
    closeId_ = m_CloseBtn->onClick.add([self](engine::GameObject&) {
      if (self) self->OnCloseBtnTapped();
    });
  }
  gameLoadedId_ = core::QBEventManager::Instance().OnGameLoaded.add([self](auto) {
    if (self) self->OnCloseBtnTapped();
  });
}

void OnboardingPopup::OnDisable() {
  if (closeSource_) closeSource_->onClick.remove(closeId_);
  closeSource_ = nullptr;
  // Setting the id to 0 makes a second OnDisable skip the removal.
  if (gameLoadedId_) core::QBEventManager::Instance().OnGameLoaded.remove(std::exchange(gameLoadedId_, 0));
}

void OnboardingPopup::Update() {
  if (IsTouchingOutsidePopup()) OnCloseBtnTapped();
}

void OnboardingPopup::OnCloseBtnTapped() {
  if (!_showClose) return;
  EventParameterMapping::ViaScreen = m_ScreenId;
  if (_onCloseBtnTap) _onCloseBtnTap();
  Hide();
}

void OnboardingPopup::Hide() {
  AbstractView::Hide();
  if (_onPopupClosed) _onPopupClosed();
}

void OnboardingPopup::ShowPopup(engine::Transform* parentToPointTo, screens::DisplayDirection displayDirection,
                                engine::Vector3 offset, const std::string& primaryText,
                                const std::string& secondaryText, const std::string& btnText, bool showClose,
                                Callback onCloseBtnTap, Callback onActionBtnTap, Callback onPopupClosed) {
  if (m_PrimaryText) m_PrimaryText->setText(primaryText);
  if (m_SecondaryText) m_SecondaryText->setText(secondaryText);
  _onCloseBtnTap = std::move(onCloseBtnTap);
  _onPopupClosed = std::move(onPopupClosed);
  _showClose = showClose;
  // The width comes before the placement: it also changes the panel's height, which
  // SetDisplayDirection uses for the distance to the target.
  AdjustBaseWidthToScreenWidth();
  SetDisplayDirection(parentToPointTo, displayDirection, offset);
  _actionBtnTap = std::move(onActionBtnTap);
  if (m_ActionBtn) {
    const engine::Handle<OnboardingPopup> self = engine::handleOf(*this);
    m_ActionBtn->SetButtonLabel(btnText);
    m_ActionBtn->SetButtonCallback([self] {
      if (!self) return;
      if (self->_actionBtnTap) self->_actionBtnTap();
      EventParameterMapping::ViaScreen = self->m_ScreenId;
      self->Hide();
    });
    m_ActionBtn->ShowButton(!btnText.empty());
  }
  if (m_CloseBtn) m_CloseBtn->gameObject().setActive(showClose);
  Show();
}

void OnboardingPopup::AdjustBaseWidthToScreenWidth() {
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) SetBaseWidth(popups->ScreenWidth());
}

void OnboardingPopup::SetBaseWidth(float width) {
  // A width of 0 would divide by zero below. A 400 × 200 panel has the aspect 0.5, so a width of
  // 600 gives a height of 300.
  if (!m_PopupBase || m_PopupBase->width() <= 0) return;
  const float aspect = float(m_PopupBase->height()) / float(m_PopupBase->width());
  m_PopupBase->setSize(int(width), int(std::round(width * aspect)));
}

// With h = 100, p = 0.5 and H = 60 the distance is 50 + 30 = 80. From a target at y 200 with an
// offset y of 10, the panel goes to 290, or to 130 for Bottom: the distance changes sign, the
// offset does not. A target without a widget leaves h and p at 0.
void OnboardingPopup::SetDisplayDirection(engine::Transform* target, screens::DisplayDirection direction,
                                          engine::Vector3 offset) {
  if (!m_PopupBase) return;
  engine::Transform& base = m_PopupBase->transform();
  float h = 0, p = 0;
  if (target) {
    if (engine::Handle<engine::ui::Widget> widget = target->gameObject().getComponent<engine::ui::Widget>()) {
      h = float(widget->height());
      p = widget->pivotOffset().y;
    }
    // Seen through different cameras (a popup camera over the screens), world to screen and
    // back; through one, the target's own place.
    const engine::Camera* targetCamera = engine::Camera::forLayer(target->gameObject().layer());
    const engine::Camera* baseCamera = engine::Camera::forLayer(base.gameObject().layer());
    if (targetCamera && baseCamera && targetCamera != baseCamera) {
      engine::ui::placeOver(base, target->position(), *targetCamera, *baseCamera);
    } else {
      // Also taken when either layer has no camera. The panel keeps its own z, so its depth does
      // not change.
      engine::Vector3 world = target->position();
      world.z = base.position().z;
      base.setPosition(world);
    }
  }
  // Read after the move, so this is the target's height in the panel's local space; the x of the
  // move is replaced by offset.x below.
  const float y = base.localPosition().y;
  const float H = float(m_PopupBase->height());
  float d = p * h + H / 2;
  if (direction == screens::DisplayDirection::Bottom) d = -d;
  base.setLocalPosition({offset.x, y + d + offset.y, base.localPosition().z});
}

}  // namespace quenbrook

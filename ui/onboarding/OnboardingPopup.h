#pragma once
// The tutorial's callout: a panel with two texts, an action button and an optional close
// button, put directly above the widget it points at (below it for Bottom), centred on the
// offset's x.
//
// Guarantees:
// - With showClose the close button, a touch outside the popup, losing the selection and a
//   hosted game being loaded close it (running onCloseBtnTap); without it only the action
//   button (or the owner) closes it.
// - The action button shows only with a button text; it runs onActionBtnTap, then hides the
//   popup. Every hide runs onPopupClosed.
// - Placement: with the target's height h and pivot y p, and the panel's height H, the panel
//   sits p × h + H / 2 above the target's origin (below for Bottom), moved by the offset's
//   x and y (its z is not used).
// Main thread only; pooled by its owner, the first-time tutorial.
//
//   popup->ShowPopup(&button->transform(), screens::DisplayDirection::Top, {}, "Tap here", "", "", false, {}, {}, {});
#include <functional>
#include <string>

#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "platform/ui/CustomButton.h"
#include "ui/screens/AbstractView.h"
#include "ui/screens/HUDTypes.h"

namespace quenbrook {

class OnboardingPopup : public AbstractView {
 public:
  using Callback = std::function<void()>;

  engine::Handle<engine::ui::Widget> m_PopupBase;
  engine::Handle<engine::ui::Sprite> m_PopupBG;
  engine::Handle<engine::ui::Label> m_PrimaryText, m_SecondaryText;
  engine::Handle<engine::ui::EventListener> m_CloseBtn;
  engine::Handle<CustomButton> m_ActionBtn;
  Callback _onCloseBtnTap, _onPopupClosed, _actionBtnTap;
  bool _showClose = false;

  void ShowPopup(engine::Transform* parentToPointTo, screens::DisplayDirection displayDirection, engine::Vector3 offset,
                 const std::string& primaryText, const std::string& secondaryText, const std::string& btnText,
                 bool showClose, Callback onCloseBtnTap, Callback onActionBtnTap, Callback onPopupClosed);
  void Hide() override;
  void OnCloseBtnTapped();
  void OnBGSelect(bool isSelected) {
    if (!isSelected) OnCloseBtnTapped();
  }
  void AdjustBaseWidthToScreenWidth();
  // The panel takes the width, keeping its aspect.
  void SetBaseWidth(float width);
  void SetDisplayDirection(engine::Transform* target, screens::DisplayDirection direction, engine::Vector3 offset);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Handle<engine::ui::EventListener> closeSource_;
  engine::Event<engine::GameObject&>::Id closeId_ = 0;
  uint64_t gameLoadedId_ = 0;
};

}  // namespace quenbrook

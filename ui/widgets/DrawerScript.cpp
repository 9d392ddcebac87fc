/*
 * Slides a panel in and out with its position tween while a backdrop fades alongside. Start hooks
 * up the base's size report, the backdrop's tap and the tween's end; the size report fixes the
 * closed place the tween runs from. Opening sets isOpen at once, whereas closing only plays the
 * tween backwards, and the state is reset when the tween ends with the panel back at its closed
 * place.
 */
#include "ui/widgets/DrawerScript.h"

#include "engine/ui/EventSystem.h"

namespace quenbrook::widgets {

// HandleAction invokes this operation by name, so the two strings must stay the same.
DrawerScript::DrawerScript() { registerOperation("RaiseDrawerHidden", &DrawerScript::RaiseDrawerHidden); }

void DrawerScript::Start() {
  // The handlers sit on other objects, which may outlive the drawer, so each checks this handle
  // before using it.
  const engine::Handle<DrawerScript> self = engine::handleOf(*this);
  if (BaseWidget) {
    // The drawer's own layout is the base's one size-change handler.
    BaseWidget->onSizeChanged.clear();
    sizeHandler_ = BaseWidget->onSizeChanged.add([self] {
      if (self) self->PanelDimensionsUpdated();
    });
    // The toolkit reports sizes only as they change: a base without anchors has its final
    // size already and would never report it.
    if (!BaseWidget->isAnchored()) PanelDimensionsUpdated();
  }
  if (BlackBG)
    engine::ui::EventListener::get(*BlackBG).onClick.add([self](engine::GameObject& tapped) {
      if (self) self->CloseButtonTapped(tapped);
    });
  if (engine::ui::PositionTween* tween = containerTween())
    tween->onFinished.add([self] {
      if (self) self->HandleFinished();
    });
}

engine::ui::PositionTween* DrawerScript::containerTween() const {
  return ContainerWidget ? ContainerWidget->getComponent<engine::ui::PositionTween>().get() : nullptr;
}

void DrawerScript::PanelDimensionsUpdated() {
  if (!BaseWidget) return;
  // With the base at x 0 and 300 wide, the closed x is 0 - 300 - 10 = -310.
  const engine::Vector3 closed{BaseWidget->transform().localPosition().x - float(BaseWidget->width()) - 10, 0, 0};
  UpdatePosition(closed);
  // The first size settles the closed place, so the handler takes itself off.
  BaseWidget->onSizeChanged.remove(sizeHandler_);
  sizeHandler_ = 0;
}

void DrawerScript::UpdatePosition(engine::Vector3 closed) {
  OrigFrom = closed;
  if (!ContainerWidget) return;
  ContainerWidget->setSize(BaseWidget->width(), BaseWidget->height());
  ContainerWidget->transform().setLocalPosition(closed);
  if (engine::ui::PositionTween* tween = containerTween()) {
    tween->from = closed;
    tween->to = {0, 0, 0};
    tween->resetToBeginning();
  }
}

void DrawerScript::ShowOrHideDrawer() {
  if (isOpen) {
    allowTouch = false;
    ShowPanel(false);
  } else {
    LoadView();
    ShowPanel(true);
  }
}

void DrawerScript::CloseDrawer() {
  if (!isOpen) return;
  allowTouch = false;
  ShowPanel(false);
}

void DrawerScript::ShowPanel(bool value) {
  engine::ui::PositionTween* tween = containerTween();
  if (tween) tween->duration = kSlideSeconds;
  if (BlackBG) {
    // ResetSideTween switched the backdrop off after the last close, so it has to be active again
    // before it can fade in.
    if (!BlackBG->activeSelf()) BlackBG->setActive(true);
    engine::ui::AlphaTween::begin(*BlackBG, kSlideSeconds, value ? kDimmedAlpha : 0.0f);
  }
  // isOpen stays true while the panel slides back; ResetSideTween clears it at the end.
  if (!value) {
    if (tween) tween->playReverse();
    return;
  }
  isOpen = true;
  if (tween) tween->playForward();
  RaiseDrawerShown();
}

void DrawerScript::LoadView() {
  allowTouch = true;
  gameObject().setActive(true);
  RaiseDrawerShown();
}

void DrawerScript::HandleAction(float delay) { invoke("RaiseDrawerHidden", delay); }

void DrawerScript::CloseButtonTapped(engine::GameObject&) {
  engine::Handle<engine::ui::Widget> backdrop = BlackBG ? BlackBG->getComponent<engine::ui::Widget>() : nullptr;
  if (backdrop && backdrop->alpha() >= kDimmedAlpha) ShowOrHideDrawer();
}

void DrawerScript::RaiseDrawerShown() {
  if (OnDrawerShown) OnDrawerShown(true);
}

void DrawerScript::RaiseDrawerHidden() {
  if (OnDrawerShown) OnDrawerShown(false);
}

// With a closed x of -310, an opening ends at 0 and changes nothing here, while a close ends at
// -310 and resets the drawer.
void DrawerScript::HandleFinished() {
  // Both ways end here; only the way back leaves the panel at its closed place.
  if (ContainerWidget && ContainerWidget->transform().localPosition().x == OrigFrom.x) ResetSideTween();
}

void DrawerScript::ResetSideTween() {
  allowTouch = true;
  isOpen = false;
  if (BlackBG) BlackBG->setActive(false);
  RaiseDrawerHidden();
}

}  // namespace quenbrook::widgets

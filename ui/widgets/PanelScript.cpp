/*
 * Applies a show or hide at once or after a tween; ShowPanel records the request in isActive
 * first, and HandleTweenDone applies that latest value, so a show made during a hide leaves the
 * panel active.
 */
#include "ui/widgets/PanelScript.h"

namespace quenbrook::widgets {

PanelScript::PanelScript() { registerOperation("HandleTweenDone", &PanelScript::HandleTweenDone); }

void PanelScript::ShowPanel(bool value, std::function<void(bool)> onTweenDone, bool shouldAnim) {
  isActive = value;
  tween = getComponent<engine::ui::Tweener>();
  if (onTweenDone) OnPanelShow = std::move(onTweenDone);
  if (!tween || !shouldAnim) {
    gameObject().setActive(value);
    return;
  }
  gameObject().setActive(true);
  tween->setEnabled(true);
  tween->play(value);
}

void PanelScript::HandleTweenDone() {
  gameObject().setActive(isActive);
  if (OnPanelShow) OnPanelShow(isActive);
}

}  // namespace quenbrook::widgets

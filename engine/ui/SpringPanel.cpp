/*
 * Turns the spring's next position into a movement from the panel's current one and passes that to
 * the scroll view's code.
 */
#include "engine/ui/SpringPanel.h"

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

Handle<SpringPanel> SpringPanel::begin(Panel& panel, Vector3 target, float strength) {
  return beginOn<SpringPanel>(panel.gameObject(), target, strength);
}

void SpringPanel::Update() {
  Handle<Panel> panel = getComponent<Panel>();
  if (!panel) return;
  bool arrived = false;
  const Vector3 before = panel->transform().localPosition();
  ScrollView::movePanel(*panel, step(before, arrived) - before);
  // Comes last, so handlers run after the final move.
  if (arrived) finish();
}

}  // namespace engine::ui

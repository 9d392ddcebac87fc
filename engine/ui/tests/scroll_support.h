#pragma once
// The scroll tests' scene: a clipping panel with a scroll view under the portrait root, rows
// that drag it, and the driver's finger.
#include <string>

#include "engine/ui/DragScrollView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/testing/Driver.h"
#include "ui_support.h"

namespace engine::ui::testing {

class ScrollScene : public UiTest {
 protected:
  // A panel clipped to `clip`, with a collider over it so a finger anywhere drags the view.
  void makeView(ScrollView::Movement movement, Vector4 clip, float softness = 0) {
    panel = UiTest::panel("List");
    panel->clipping = Panel::Clipping::SoftClip;
    panel->baseClipRegion = clip;
    panel->clipSoftness = {softness, softness};
    view = panel->gameObject().addComponent<ScrollView>();
    view->movement = movement;
  }
  // A tappable row that drags the view, under `parent`.
  Handle<GameObject> row(const std::string& name, int w, int h, float x, float y, GameObject& parent) {
    Handle<Sprite> s = tappable(name, w, h, x, y, &parent);
    s->gameObject().addComponent<DragScrollView>();
    return handleOf(s->gameObject());
  }
  // `count` full-width rows of `height` down from the top of the view.
  void stackRows(int count, int height) {
    const Vector4 r = panel->baseClipRegion;
    for (int i = 0; i < count; ++i)
      row("Row" + std::to_string(i), int(r.z), height, r.x, r.y + r.w / 2 - float(height) * (float(i) + 0.5f),
          panel->gameObject());
  }

  Handle<Panel> panel;
  Handle<ScrollView> view;
  Driver ui{engine};
};

}  // namespace engine::ui::testing

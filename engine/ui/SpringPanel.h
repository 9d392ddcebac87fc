#pragma once
// Springs a panel to a target local position (the rules of Spring.h), moving it through the
// scroll view's one move of a panel and its clip offset (ScrollView::movePanel), so lists
// recycle while it runs. Main thread only.
//
//   auto spring = engine::ui::SpringPanel::begin(*panel, {0, 400, 0}, 13);
//   spring->onFinished.add([] { /* settled */ });
#include "engine/ui/Spring.h"

namespace engine::ui {

class Panel;

class SpringPanel : public Spring {
 public:
  static Handle<SpringPanel> begin(Panel& panel, Vector3 target, float strength);

 protected:
  void Update() override;
};

}  // namespace engine::ui

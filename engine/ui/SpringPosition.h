#pragma once
// Springs an object to a target local position (the rules of Spring.h). With
// updateScrollView, the scroll view above the object re-measures its content on every step,
// so a row that springs into place counts where it is. Main thread only.
//
//   engine::ui::SpringPosition::begin(*tile, {200, -100, 0}, 10);
#include "engine/ui/Spring.h"

namespace engine::ui {

class SpringPosition : public Spring {
 public:
  bool updateScrollView = false;

  static Handle<SpringPosition> begin(GameObject& object, Vector3 target, float strength);

 protected:
  void Update() override;
};

}  // namespace engine::ui

#pragma once
// A side drawer: a panel (ContainerWidget, which carries a position tween) that slides in
// from the left over the screen, with a dark backdrop (BlackBG) that dims the screen while it
// is open and closes it when tapped.
//
// Guarantees:
// - Closed, the panel waits one base width plus 10 units left of BaseWidget, with the base's
//   size. That place is worked out once: when the drawer starts for a base that is not
//   anchored (its size is final), else the first time the base reports its size (its
//   anchors applying); later size changes do not move it.
// - Opening and closing take 0.4 s each; the backdrop fades to alpha 0.4 and back to 0.
// - A backdrop tap toggles the drawer only once the backdrop is fully dimmed (alpha 0.4 or
//   more): never early in an opening, never during a close.
// - OnDrawerShown(true) comes as the drawer opens (twice through ShowOrHideDrawer: when its
//   view loads and when it slides), OnDrawerShown(false) only once the panel is back at its
//   closed place, when the backdrop goes inactive.
// Main thread only.
//
//   drawer->OnDrawerShown = [](bool shown) { setMenuButtonLit(shown); };
//   drawer->ShowOrHideDrawer();
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"

namespace quenbrook::widgets {

class DrawerScript : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.4f;
  static constexpr float kDimmedAlpha = 0.4f;

  engine::Handle<engine::ui::Widget> BaseWidget, ContainerWidget;
  engine::Handle<engine::GameObject> BlackBG;
  bool isOpen = false;
  bool allowTouch = true;
  std::function<void(bool shown)> OnDrawerShown;
  engine::Vector3 OrigFrom;

  DrawerScript();

  void ShowOrHideDrawer();
  void CloseDrawer();
  void ShowPanel(bool value);
  void LoadView();
  void EnableTouch() { allowTouch = true; }
  // Raises hidden after `delay` seconds of game time.
  void HandleAction(float delay);
  void CloseButtonTapped(engine::GameObject& sceneObject);
  void RaiseDrawerShown();
  void RaiseDrawerHidden();
  void GoBack() {}

 protected:
  void Start() override;

 private:
  engine::ui::PositionTween* containerTween() const;
  void PanelDimensionsUpdated();
  void UpdatePosition(engine::Vector3 closed);
  void HandleFinished();
  void ResetSideTween();

  engine::Event<>::Id sizeHandler_ = 0;
};

}  // namespace quenbrook::widgets

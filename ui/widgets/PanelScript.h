#pragma once
// A panel that shows or hides at once, or by playing the toolkit tweener on its own object
// forward (show) or in reverse (hide). The scene binds the tweener's finish to
// HandleTweenDone (also an operation of that name).
//
// Guarantees:
// - Without a tweener, or without animation, the object's active flag follows the request
//   at once and no callback runs.
// - With animation the object is active while the tweener plays either way; a hidden panel
//   goes inactive only when its reverse animation ends, and then the stored callback is
//   told the state asked for.
// - The callback kept is the last one given: a call without one keeps the one before.
// Main thread only.
//
//   join->ShowPanel(false, [&](bool) { details->ShowPanel(true, {}, true); }, true);
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Tweener.h"

namespace quenbrook::widgets {

class PanelScript : public engine::Behaviour {
 public:
  bool isActive = false;
  std::function<void(bool)> OnPanelShow;
  engine::Handle<engine::ui::Tweener> tween;

  PanelScript();

  void ShowPanel(bool value, std::function<void(bool)> onTweenDone, bool shouldAnim);
  void HandleTweenDone();

 protected:
  void Start() override { tween = getComponent<engine::ui::Tweener>(); }
};

}  // namespace quenbrook::widgets

/*
 * Writes the spring's next local position to the transform and, if asked, invalidates the bounds
 * of the scroll view above.
 */
#include "engine/ui/SpringPosition.h"

#include "engine/ui/ScrollView.h"

namespace engine::ui {

Handle<SpringPosition> SpringPosition::begin(GameObject& object, Vector3 target, float strength) {
  return beginOn<SpringPosition>(object, target, strength);
}

void SpringPosition::Update() {
  bool arrived = false;
  transform().setLocalPosition(step(transform().localPosition(), arrived));
  if (updateScrollView)
    if (Handle<ScrollView> view = getComponentInParent<ScrollView>()) view->invalidateBounds();
  // Comes last, so handlers run after the final position is set.
  if (arrived) finish();
}

}  // namespace engine::ui

/*
 * Ties UI pixels to the screen through one stored height, kept at 1 or more so that neither the
 * scale nor the pixel ratio divides by zero.
 */
#include "engine/ui/Root.h"

#include <algorithm>

#include "engine/Application.h"

namespace engine::ui {

void Root::setManualHeight(int height) {
  manualHeight_ = std::max(height, 1);
  applyScale();
}

float Root::pixelSizeAdjustment() const {
  // A screen 1440 pixels tall at manual height 720 gives 0.5.
  return float(manualHeight_) / float(std::max(Application::screenHeight(), 1));
}

float Root::width() const { return float(Application::screenWidth()) * pixelSizeAdjustment(); }

Root* Root::of(const GameObject& object) { return object.getComponentInParent<Root>(true).get(); }

void Root::applyScale() {
  const float s = 2.0f / float(manualHeight_);
  transform().setLocalScale({s, s, s});
}

}  // namespace engine::ui

#pragma once
// The UI root: the top of a UI tree, which fixes how many UI pixels the screen is tall.
//
// Guarantees: the root's manual height is 720 until set (landscape screens; portrait ones
// use 1280); its object's scale is 2 / manual height, so a UI camera of orthographic size 1
// at the root shows exactly the manual height, widgets keep whole-pixel sizes on any screen,
// and pixelSizeAdjustment() (manual height / screen height) turns screen pixels into UI pixels.
// Main thread only.
//
//   auto root = GameObject::create("UI Root")->addComponent<engine::ui::Root>();
//   root->setManualHeight(1280);
//   float uiPixels = screenPixels * root->pixelSizeAdjustment();
#include "engine/Behaviour.h"

namespace engine::ui {

class Root : public Behaviour {
 public:
  static constexpr int kLandscapeHeight = 720, kPortraitHeight = 1280;

  int manualHeight() const { return manualHeight_; }
  void setManualHeight(int height);
  float pixelSizeAdjustment() const;
  // The screen's width in UI pixels.
  float width() const;

  // The root above `object` (or on it), or none.
  static Root* of(const GameObject& object);

 protected:
  void Awake() override { applyScale(); }

 private:
  void applyScale();
  int manualHeight_ = kLandscapeHeight;
};

}  // namespace engine::ui

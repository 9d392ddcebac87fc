#pragma once
// Panels: the groups widgets are drawn in. A panel fades everything under it, orders it
// (depth, then sorting order: see the draw order in EventSystem.h) and may clip it to a
// region of its own space.
//
// The clip region:
// - baseClipRegion is (centre x, centre y, width, height) in the panel's space; the clip
//   offset moves what is seen (a scroll view moves the panel one way and the offset the
//   other), so finalClipRegion() is the base region shifted by the offset, and localCorners()
//   are its corners. Without clipping the region is the whole screen in UI pixels.
// - SoftClip clips with a soft edge of clipSoftness pixels; ConstrainButDontClip keeps the
//   region for constraining content but draws everything.
// - isVisible(widget) is true when the widget is at least partly inside the region (an
//   edge shared with the region is not inside); always true without clipping. shows(point)
//   is the same for one point: a tap there reaches nothing the panel clips away.
// - setClipOffset runs the one onClipMove handler (replaceable, may be empty) after a change.
// - Anchors (Widget.h) may pin sides of the clip region to a target's rectangle; they are
//   applied in LateUpdate, or at once by updateAnchors, to the base region, so the region
//   stays where the target is on screen however the panel scrolls.
// Main thread only.
//
//   panel->clipping = engine::ui::Panel::Clipping::SoftClip;
//   panel->baseClipRegion = {0, 0, 600, 400};
//   panel->setClipOffset({0, -120});   // shows what is 120 pixels lower
#include <functional>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Panel : public Behaviour {
 public:
  enum class Clipping { None, SoftClip, ConstrainButDontClip };

  Drawn<Clipping> clipping = Clipping::None;
  Drawn<Vector4> baseClipRegion = Vector4{0, 0, 300, 200};
  Drawn<Vector2> clipSoftness = Vector2{4, 4};
  Drawn<int> depth = 0;
  Drawn<int> sortingOrder = 0;
  std::function<void(Panel&)> onClipMove;
  Anchor leftAnchor, bottomAnchor, rightAnchor, topAnchor;

  float alpha() const { return alpha_; }
  void setAlpha(float alpha) {
    if (alpha != alpha_) DrawChanges::mark();
    alpha_ = alpha;
  }
  // Own alpha times every panel and widget alpha above it.
  float finalAlpha() const;

  Vector2 clipOffset() const { return clipOffset_; }
  void setClipOffset(Vector2 offset);
  bool clips() const { return clipping == Clipping::SoftClip; }

  Vector4 finalClipRegion() const;
  Corners localCorners() const;
  Corners worldCorners() const;

  bool isVisible(const Widget& widget) const;
  bool isVisible(const Corners& worldCorners) const;
  // Whether a point in world space is where the panel shows its content: inside the clip
  // region (its edge is not), always true unless the panel clips.
  bool shows(Vector3 world) const;

  // How far content spanning [min, max] in the panel's space must move to sit inside the
  // clip region (less its softness): content that fits stays whole inside it; content larger
  // than the region leaves no gap at its left or top edge (then right or bottom). (0, 0, 0)
  // when it is already in place.
  Vector3 calculateConstrainOffset(Vector2 min, Vector2 max) const;

  bool isAnchored() const;
  void updateAnchors();

 protected:
  void LateUpdate() override { updateAnchors(); }

 private:
  float alpha_ = 1;
  Vector2 clipOffset_;
};

// The product of the alphas of the widgets and panels on `object` and above it.
float alphaAbove(const GameObject& object);

}  // namespace engine::ui

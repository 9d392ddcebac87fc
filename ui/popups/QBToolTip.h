#pragma once
// The speech bubble the first-time tutorial puts beside what it highlights: a text on a
// background with an optional arrow (the callout), placed on one side of a target by a
// direction word (QBUtility::GetPosRelativeTo), kept inside the view, faded in, and bobbing
// to draw the eye.
//
// Guarantees:
// - ShowToolTip places the bubble 0.2 s later; a second call within that time replaces the
//   first before it is placed.
// - Placement: a bubble whose right edge leaves the view on the right, or whose top edge
//   leaves it at the top, is pulled back in by the overshoot (a right edge at viewport x 1.1
//   moves 0.1 of the view left); the left and bottom edges are not tested, and an edge past
//   0 moves the bubble by the same rule (a right edge at −0.2 moves 0.2 right).
// - A word containing "top" flips the callout under the bubble, pointing down; any other word
//   puts it unflipped above. Bobbing: "left" and "right" move sideways by moveAmount towards
//   the target, other words containing "top" or "bottom" 10 up or down, the rest not at all.
// - A fade of 0 shows the bubble at full alpha at once; Hide sets the alpha to 0 and leaves
//   the object active, so the next show fades in from 0.
// Main thread only; a scene component.
//
//   tip->ShowToolTip("Tap to play", "top", {}, tileWidget, popupCamera, 0.5f, 0.2f, true, true);
#include <string>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"

namespace quenbrook {

class QBToolTip : public engine::Behaviour {
 public:
  static constexpr float kPlaceDelay = 0.2f;
  static constexpr float kBobHeight = 10;
  static constexpr float kCalloutGap = 5;

  engine::Handle<engine::ui::Widget> ParentWidget;
  engine::Handle<engine::ui::Label> ToolTipLabel;
  engine::Handle<engine::ui::Widget> bgWidget;
  engine::Handle<engine::ui::PositionTween> ToolTipTween;
  engine::Handle<engine::ui::Sprite> CallOut;
  float moveAmount = 10;

  void ShowToolTip(const std::string& text, const std::string& dir, engine::Vector3 msgOffset,
                   engine::Handle<engine::ui::Widget> parent, engine::Handle<engine::Camera> viewCamera,
                   float fadeInDur, float fadeInDelay, bool shouldMove, bool showCallout);
  void Hide();

 private:
  engine::Routine display(std::string dir, engine::Vector3 msgOffset, engine::Handle<engine::ui::Widget> parent,
                          engine::Handle<engine::Camera> viewCamera, float fadeInDur, float fadeInDelay,
                          bool shouldMove, bool showCallout);
  void place(engine::Vector3 local, const engine::Camera& camera);
  void placeCallout(const std::string& dir, bool shown);
  void fadeIn(float duration, float delay);
  void bob(const std::string& dir);
  engine::ui::Widget* faded();
};

}  // namespace quenbrook

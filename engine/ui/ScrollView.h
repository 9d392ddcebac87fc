#pragma once
// Scroll views: a clipping panel whose content the player drags, that coasts on after a
// release and springs back inside its clip region. It sits on the panel's object; the
// content is what lies under that object. Lists recycle their rows from the panel's moves, so
// the numbers below are part of the contract: settle predictions and recycling thresholds are
// computed from them.
//
// The constants and the frame-rate rule:
// - A drag starts once the finger has moved EventSystem::kDragThreshold (20) screen pixels
//   from where it went down; from then on every move reaches the content whole, the move that
//   crossed the threshold included.
// - Momentum (currentMomentum()) is the finger's velocity in its last frame, in the panel's
//   units per second. After the release the content coasts at momentumAmount percent of it
//   while it decays through springDampen with kMomentumStrength (8): a release at v travels
//   v x momentumAmount / 100 / 8 in all, and springDampen(currentMomentum x momentumAmount,
//   8, t) x 0.01 is how far the coast still goes in the next t seconds. Coasting stops
//   (momentum exactly 0) once the coasting speed is below kStopSpeed units per second.
// - Springs (SpringPanel, SpringPosition, the restriction and centre-on-child) close the gap
//   to their target by the factor e^(-strength x t) and land on it once within kSpringArrival
//   units. The restriction springs with kRestrictStrength (13), so an over-drag of up to 300
//   units is back inside within ln(600) / 13 = 0.49 s; centre-on-child uses 8.
// - Every decay is an exponential of elapsed time, so n frames of dt move exactly as far as
//   one frame of n x dt: 30, 45 and 60 frames per second land in the same place (up to float
//   rounding). Scroll views, their springs and centre-on-child run in unscaled time.
//
// Moving the content: moveRelative(d) is the only way the panel moves (drags, coasting,
// springs, setDragAmount): the panel's position goes up by d and its clip offset down by d,
// so the view shows content d further back, then the panel's clip-move handler runs once,
// seeing both changes. Recycling lists read the panel's position; the clip region stays put
// on screen.
//
// Notifications, in order for one gesture: onDragStarted (the drag threshold is crossed),
// onDragFinished (the finger lifted, after the restriction spring began), onMomentumMove
// (each coasting frame, after the move), then exactly one onStoppedMoving once nothing moves
// the content (no drag, no momentum, no spring). A press while the list moves stops it, and
// taps on children are dropped while it is dragged or moving.
// Main thread only.
//
//   auto list = panelObject->addComponent<engine::ui::ScrollView>();
//   list->movement = engine::ui::ScrollView::Movement::Vertical;
//   list->onStoppedMoving.add([] { saveScrollPosition(); });
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Panel;

inline constexpr float kMomentumStrength = 8;
inline constexpr float kRestrictStrength = 13;
inline constexpr float kStopSpeed = 1;        // units per second of coasting
inline constexpr float kSpringArrival = 0.5f; // units from the target

// Decays `velocity` for `dt` seconds at `strength` (v -> v x e^(-strength x dt)) and returns
// the displacement that covers: v x (1 - e^(-strength x dt)) / strength. Frame-rate
// independent: calling it n times with dt / n gives the same total. Strength <= 0 keeps the
// velocity (displacement v x dt).
Vector3 springDampen(Vector3& velocity, float strength, float dt);
// The share of the remaining gap a spring of `strength` closes in `dt`: 1 - e^(-strength x dt).
float springLerp(float strength, float dt);

class ScrollView : public Behaviour, public PointerHandler {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted, Custom };

  Movement movement = Movement::Horizontal;
  // With Custom: each axis of a drag is multiplied by this; an axis of 0 never moves.
  Vector2 customMovement{1, 0};
  bool restrictWithinPanel = true;
  float momentumAmount = 35;  // percent of the release velocity the content coasts with
  Pivot contentPivot = Pivot::TopLeft;

  Event<> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;

  Panel* panel() const;
  bool isDragging() const { return dragging_; }
  // Dragged, coasting or springing.
  bool isMoving() const;
  // Along the allowed axes, as the content moves.
  Vector3 currentMomentum() const { return momentum_; }
  // What the content moved in the last frame of the latest drag (kept after the lift, cleared
  // by the next press): the finger's last-frame movement, the way a swipe went.
  Vector3 lastDragDelta() const { return lastDrag_; }
  // The rest of the coast (where momentum alone would carry the content), in panel units.
  Vector3 predictedCoast() const;

  // The content's box in the panel's space, measured once per frame (or after
  // invalidateBounds, which moving or resizing rows calls for).
  Bounds bounds();
  void invalidateBounds() { boundsValid_ = false; }

  // The one move of the panel (see the top). Axes the movement does not allow are dropped.
  void moveRelative(Vector3 delta);
  // The same pair for any panel (springs on a panel without a scroll view).
  static void movePanel(Panel& panel, Vector3 delta);

  // Puts the content at a place between its ends: x 0 = left edges together, 1 = right edges
  // together; y 0 = top edges together, 1 = bottom edges; along the allowed axes. Stops the
  // coast and any spring. There is no scroll-bar widget, so updateBars changes nothing more.
  void setDragAmount(float x, float y, bool updateBars);
  // To the content pivot.
  void resetPosition();
  // Scrolls to the top pivot, without measuring. Nothing while inactive (all three).
  void resetPositionToTop();
  // To the bottom pivot when the content is taller than the view (viewExtent), else to the
  // content pivot; uses the bounds as last measured, then marks them stale.
  void resetPositionToBottom();
  // Marks the bounds stale, measures, and scrolls to `pivot` when the content is larger than
  // the view along the pivot's axis (x for left and right, y for the rest), else to the
  // content pivot.
  void resetPositionForPivot(Pivot pivot);
  // What the view counts as its length along x or y: the final clip size rounded half to
  // even, less 1 when odd, less twice the soft clip's softness.
  float viewExtent(bool horizontal) const;

  // Moves (instantly) or springs the content back inside the clip region when it is out;
  // says whether it was out.
  bool restrictWithinBounds(bool instant);
  // Adds `velocity` (panel units per second, as a release would leave) and coasts.
  void addImpulse(Vector3 velocity);
  // Drops the coast where it is (a spring that is running goes on).
  void stopMomentum() { momentum_ = {}; }

  // The finger, from the event system (here or through a DragScrollView).
  void press(bool pressed);
  void beginDrag();
  void drag(Vector2 screenDelta);

  void OnPress(bool pressed) override { press(pressed); }
  void OnDragStart() override { beginDrag(); }
  void OnDrag(Vector2 delta) override { drag(delta); }

 protected:
  void Update() override;
  void LateUpdate() override { boundsValid_ = false; }
  void OnDisable() override;

 private:
  // v without the axes the movement does not allow.
  Vector3 allowed(Vector3 v) const;
  // Moves the panel by what the content actually moves (already through allowed).
  void move(Vector3 delta);
  Vector3 constrainOffset();
  bool springRunning() const;
  void scrollToPivot(Pivot pivot);

  Bounds bounds_;
  bool boundsValid_ = false;
  Vector3 momentum_;
  Vector3 dragThisFrame_;
  Vector3 lastDrag_;
  int presses_ = 0;
  bool dragging_ = false;
  bool moving_ = false;  // owes an onStoppedMoving
};

}  // namespace engine::ui

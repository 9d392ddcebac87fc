#pragma once
// The headless driver: works a running app's UI the way a player does, for tests (and, later,
// for the control channel of other processes).
//
// Taps are real input: a pointer goes down at the target's centre on screen (seen through
// the UI camera of the highest depth that sees its layer), a frame runs, the pointer lifts,
// a frame runs. What the event system hit is then checked, so a blocker on top, a wrong depth
// or an inactive target fails with DriverError("tap on A hit B") instead of reaching A's
// handler some other way. Keys and text go the same way: each action runs the frames it needs
// (a press and a release each apply in a frame of their own).
// Targets are an object or its path from a root ("Popup/Ok"). Main thread only.
//
//   engine::ui::testing::Driver ui(engine);
//   ui.click("Popup/Ok");
//   EXPECT_EQ(ui.text("Popup/Title"), "Saved");
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui::testing {

class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Target = std::variant<std::string_view, Handle<GameObject>>;

class Driver {
 public:
  static constexpr int kPointerId = 9000;  // the driver's finger

  explicit Driver(Engine& engine) : engine_(engine) {}

  void click(const Target& target);
  // A press that stays down (and its release at the same point).
  void press(const Target& target);
  void release();
  // A tap on a toggle (it flips, or its group moves to it).
  void toggle(const Target& target) { click(target); }
  // A tap on the slider where that value (0..1) lies along it.
  void slide(const Target& slider, float value);
  // Types one character per frame: an input gets one change per character.
  void type(std::string_view text);
  // All of it in one frame, as a paste: an input's limit cuts it.
  void paste(std::string_view text);
  // Return.
  void submit();
  // Takes the focus away (the selection goes to nothing): an input set to submit on focus
  // loss submits.
  void unfocus();
  // A tap on an element of the engine's canvas UI (Canvas.h), checked like click.
  void tapCanvas(const Target& element);
  void back();
  // Makes the target the selected object (the focused input).
  void focus(const Target& target);

  // --- Scrolling (DriverScroll.cpp): a finger that drags like a player's ---
  // Deltas and velocities are in the UI units of the dragged panel (of the target's own
  // object for swipe); frames run at the default delta.
  //
  // Puts the finger down on the middle of the scroll view's clip region (what it hits there
  // must drag that scroll view: the view itself or a DragScrollView of it, else DriverError),
  // or keeps it where the last drag left it, and moves it over `frames` frames so the content
  // follows `delta` exactly: the first move carries it past the drag threshold, so no part of
  // the stroke is lost to it. The finger stays down; release() lifts it where it is, and the
  // content coasts with the velocity of the last frame.
  void drag(const Target& scrollView, Vector2 delta, int frames = 10);
  // One more frame moving at `momentum` units per second, then the lift.
  void release(Vector2 momentum);
  // A drag of `delta` over kFlickFrames frames, released at `momentum`.
  void flick(const Target& scrollView, Vector2 delta, Vector2 momentum);
  enum class Direction { Left, Right, Up, Down };
  // A stroke of kSwipeLength units over kFlickFrames frames, lifted at the stroke's speed, on
  // a scroll view (pressed as drag does) or any object that takes the press itself.
  void swipe(const Target& target, Direction direction);
  static constexpr int kFlickFrames = 5;
  static constexpr float kSwipeLength = 300;
  // Frames until `done` answers true after one, at most maxFrames; says whether it did.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 600) { return engine_.runUntil(done, maxFrames); }

  void runFrames(int frames) { engine_.runFrames(frames); }
  void runFrames(int frames, double dt) { engine_.runFrames(frames, dt); }
  void runFor(double seconds) { engine_.runFor(seconds); }

  // The text the player reads on the target's label.
  static std::string text(const Target& target);
  // Active, a final alpha above 0, no zero scale axis and (partly) inside every clipping
  // panel above it.
  static bool visible(const Target& target);
  // Where a tap on the target goes, in screen pixels.
  static Vector2 screenPoint(const GameObject& object);
  // A world point on screen, through the UI camera that sees `seenAs`.
  static Vector2 worldToScreen(const GameObject& seenAs, Vector3 world);
  // "Root/Child/Object".
  static std::string pathOf(const GameObject& object);

 private:
  static GameObject& resolve(const Target& target);
  void key(int code);
  // Puts the finger down at `at`; throws when the press did not reach `wanted`.
  void pressAt(GameObject& wanted, Vector2 at, const Target& target);
  // Puts the finger down there for a frame; what the press hit (none: nothing).
  Handle<GameObject> fingerDown(Vector2 at);
  // Down on a scroll view as drag puts it, or on any other object as press does.
  void fingerDownToDrag(GameObject& object);
  // Moves the pressed finger by `screenDelta` over `frames` frames, the first past the drag
  // threshold.
  void stroke(Vector2 screenDelta, int frames);
  // The screen move of `delta` units in `space`'s local units.
  static Vector2 screenDeltaOf(const GameObject& space, Vector2 delta);

  Engine& engine_;
  bool pressing_ = false;
  Vector2 pressedAt_;
};

}  // namespace engine::ui::testing

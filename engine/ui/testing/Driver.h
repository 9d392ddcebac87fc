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
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"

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
  // Types one character per frame: an input gets one change per character.
  void type(std::string_view text);
  void submit();
  void back();
  // Makes the target the selected object (the focused input).
  void focus(const Target& target);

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
  // "Root/Child/Object".
  static std::string pathOf(const GameObject& object);

 private:
  static GameObject& resolve(const Target& target);
  void key(int code);

  Engine& engine_;
  bool pressing_ = false;
  Vector2 pressedAt_;
};

}  // namespace engine::ui::testing

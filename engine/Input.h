#pragma once
// Input: pointers (fingers), the mouse, keys and typed text, as the frame sees them.
//
// Events come in through the inject* calls (from the platform layer, the headless driver or a
// test) and apply together in phase 2 of the next frame (Engine.h), so every callback of a
// frame reads the same input. Guarantees:
// - A pointer keeps its id from down to up. pointer(i) indexes the pointers in the order they
//   went down; an ended pointer is still listed in the frame of its lift (phase Ended) and
//   is gone the frame after, which shifts the later ones down.
// - A down (pointer Began, getKeyDown, getMouseButtonDown) and an up read true in exactly one
//   frame. A down and an up of the same pointer, key or button injected before one frame are
//   spread over two frames, so a quick tap is never lost.
// - inputString() holds the text typed since the last input phase.
// Main thread only; needs a running Engine (the state is the engine's).
//
//   Input::injectPointerDown(7, {540, 960});
//   engine.step();                     // Input::pointer(0).phase == PointerPhase::Began
//   Input::injectKeyDown(KeyCode::Back);
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

enum class KeyCode { None, Escape, Return, Backspace, Tab, Space, Back = Escape };

// One pointer in screen pixels, (0, 0) at the bottom left.
struct Pointer {
  int id = 0;
  PointerPhase phase = PointerPhase::Began;
  Vector2 position;       // now
  Vector2 pressPosition;  // where it went down
  Vector2 deltaPosition;  // moved since the last frame
  Vector2 totalDelta() const { return position - pressPosition; }
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  static int pointerCount();
  // By begin order; out of range throws std::out_of_range.
  static const Pointer& pointer(int index);
  static std::optional<Pointer> pointerById(int id);

  static Vector2 mousePosition();
  static bool getMouseButton(int button);  // held
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);

  static bool getKey(KeyCode key);
  static bool getKeyDown(KeyCode key);
  static bool getKeyUp(KeyCode key);

  static const std::string& inputString();

  // Whether more than one finger is taken: only stored (games switch it off for their scene
  // and back on as they leave); on with every new engine.
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool enabled);

  // A down of a pointer that is already down, or a move or up of one that is not, is dropped.
  static void injectPointerDown(int id, Vector2 position);
  static void injectPointerMove(int id, Vector2 position);
  static void injectPointerUp(int id, Vector2 position);
  static void injectPointerCancel(int id);
  static void injectMouseMove(Vector2 position);
  static void injectMouseButton(int button, bool down);
  static void injectKey(KeyCode key, bool down);
  static void injectKeyDown(KeyCode key) { injectKey(key, true); }
  static void injectKeyUp(KeyCode key) { injectKey(key, false); }
  static void injectText(std::string_view text);
};

}  // namespace engine

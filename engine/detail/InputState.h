#pragma once
// Inside the engine: the input of one running engine, what the frame reads and what waits for
// the next input phase.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine::detail {

struct InputState {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, MouseMove, MouseButton, Key, Text };
  struct Pending {
    Kind kind;
    int code = 0;  // pointer id, button or key
    Vector2 position;
    bool down = false;
    std::string text;
  };

  std::vector<Pointer> pointers;
  bool multiTouch = true;
  Vector2 mouse;
  struct Switch {
    bool held = false, down = false, up = false;
  };
  Switch buttons[Input::kMouseButtons];
  std::vector<std::pair<KeyCode, Switch>> keys;
  std::string typed;
  std::vector<Pending> pending;

  // Phase 2: last frame's ends and one-frame flags go, then what is pending applies.
  void apply();
  Switch& key(KeyCode code);
};

}  // namespace engine::detail

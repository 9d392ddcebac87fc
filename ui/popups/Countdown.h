#pragma once
// A countdown whose digits drop from startPos into the middle, hold 0.2 s and fall away to
// endPos, one number at a time down to 1; then OnAnimDone runs once (it is cleared) and the
// component's object hides. A count of 0 or less ends at once. Starting again restarts the
// count; stopping hides it without OnAnimDone.
//
//   countdown->OnAnimDone = [] { beginRound(); };
//   countdown->StartCountdown(3);
//
// Main thread only; a scene component.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Label;
class PositionTween;
}  // namespace engine::ui

namespace quenbrook::ui {

class Countdown : public engine::Behaviour {
 public:
  static constexpr double kHoldSeconds = 0.2;
  static constexpr const char* kRoutine = "Countdown";

  engine::Handle<engine::ui::Label> countdown;
  engine::Handle<engine::ui::PositionTween> tween;
  int i = 0;
  engine::Vector3 startPos{0, 800, 0};
  engine::Vector3 endPos{0, -800, 0};
  std::function<void()> OnAnimDone;

  void StartCountdown(int count);
  void StopCountDown();

 private:
  engine::Routine CountdownRoutine();
  // Runs the tween from `from` to `to` and waits for it.
  engine::Routine Move(engine::Vector3 from, engine::Vector3 to);
};

}  // namespace quenbrook::ui

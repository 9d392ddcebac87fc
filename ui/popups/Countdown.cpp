/*
 * Runs the count as a routine: each pass writes the number, moves the label in and out with the
 * one shared tween, and lowers i. Starting and stopping only switch the object and the routine
 * registered under kRoutine.
 */
#include "ui/popups/Countdown.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"

namespace quenbrook::ui {

void Countdown::StartCountdown(int count) {
  gameObject().setActive(true);
  i = count;
  // A count still running goes first, as two routines would lower the same i and drive the same
  // tween.
  stopRoutine(kRoutine);
  startRoutine(CountdownRoutine(), kRoutine);
}

void Countdown::StopCountDown() {
  stopRoutine(kRoutine);
  gameObject().setActive(false);
}

engine::Routine Countdown::Move(engine::Vector3 from, engine::Vector3 to) {
  engine::ui::PositionTween* mover = tween.get();
  if (!mover) co_return;
  mover->from = from;
  mover->to = to;
  mover->resetToBeginning();
  mover->playForward();
  co_await engine::waitSeconds(mover->duration);
}

engine::Routine Countdown::CountdownRoutine() {
  while (i > 0) {
    if (engine::ui::Label* label = countdown.get()) label->setText(std::to_string(i));
    auto in = Move(startPos, {0, 0, 0});
    co_await std::move(in);
    co_await engine::waitSeconds(kHoldSeconds);
    auto out = Move({0, 0, 0}, endPos);
    co_await std::move(out);
    --i;
  }
  // Cleared before it runs, so it runs once even if it starts the count again.
  if (std::function<void()> done = std::exchange(OnAnimDone, nullptr)) done();
  // The callback may have started a new count; i is then above 0 and the object has to stay
  // visible.
  if (i <= 0) gameObject().setActive(false);
}

}  // namespace quenbrook::ui

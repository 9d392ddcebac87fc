/*
 * Counts a timer down by moving its start toward its end on each shared tick, and reports through
 * the shared timer events.
 */
#include "platform/backends/QBTimer.h"

#include "platform/events/GameActionManager.h"
#include "base/util/Guid.h"

namespace quenbrook::core {

using Timers = GameActionManager::TimerActions;

std::shared_ptr<QBTimer> QBTimer::Create(int64_t start, int64_t end, TimerTypes timerType, bool canDestroy, bool isUnique) {
  std::shared_ptr<QBTimer> timer(new QBTimer());
  timer->startTime = start;
  timer->endTime = end;
  timer->type = timerType;
  timer->canDestroy = canDestroy;
  timer->isUnique = isUnique;
  if (isUnique) timer->id = NewGuidText();
  // weak_from_this needs a shared_ptr that already owns the timer, so subscribing happens here and
  // not in the constructor.
  timer->AddTickHandlerIfTimeLeft();
  return timer;
}

QBTimer::~QBTimer() { RemoveTickHandler(); }

void QBTimer::UpdateTime(int64_t start, int64_t end) {
  // Dropping the old subscription first keeps the timer from counting twice per tick.
  RemoveTickHandler();
  startTime = start;
  endTime = end;
  AddTickHandlerIfTimeLeft();
}

void QBTimer::RemoveTickHandler() {
  if (tickId_) Timers::OnTimeTick.remove(*tickId_);
  tickId_.reset();
}

void QBTimer::AddTickHandlerIfTimeLeft() {
  if (endTime - startTime <= 0) return;
  // The bus must not keep a timer alive that its owners have let go.
  tickId_ = Timers::OnTimeTick.add([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Tick();
  });
}

void QBTimer::Tick() {
  std::shared_ptr<QBTimer> self = shared_from_this();
  // From start 10 and end 12, two ticks move start to 11 and 12; the third finds 0 left and ends.
  if (IsOver()) {
    RemoveTickHandler();
    Timers::OnTimerEnded.raise(self);
  } else {
    ++startTime;
  }
  Timers::OnTimerUpdated.raise(self);
}

}  // namespace quenbrook::core

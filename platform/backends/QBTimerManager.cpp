/*
 * Runs one looping job that raises the shared tick, and keeps the list of timers that can be
 * looked up by type. Timers subscribe to the tick themselves, so the list gives ownership and
 * lookup but does not do the ticking. When a timer reports its end, the manager's handler decides
 * whether it leaves the list. Teardown has an order: the job is killed, then the handlers and
 * timers go.
 */
#include "platform/backends/QBTimerManager.h"

#include <algorithm>

#include "platform/events/GameActionManager.h"

namespace quenbrook::core {
namespace {

using Timers = GameActionManager::TimerActions;

// Returned by reference so that Instance can fill, and DestroyTimerManager empty, the same slot.
std::unique_ptr<QBTimerManager>& Current() {
  static std::unique_ptr<QBTimerManager> manager;
  return manager;
}

}  // namespace

QBTimerEventListener::QBTimerEventListener() : endedId_(Timers::OnTimerEnded.add([](std::shared_ptr<QBTimer>) {})) {}

QBTimerEventListener::~QBTimerEventListener() { Timers::OnTimerEnded.remove(endedId_); }

QBTimerManager& QBTimerManager::Instance() {
  if (!Current()) Current().reset(new QBTimerManager());
  return *Current();
}

void QBTimerManager::DestroyTimerManager() {
  // Dispose has to come before the reset, because the destructor does not kill the tick job.
  if (Current()) Current()->Dispose();
  Current().reset();
}

QBTimerManager::QBTimerManager() {
  StartTimer();
  // The handler captures the raw manager, so ClearTimers must remove it before the manager goes.
  // It takes the timer by value, which keeps the pointer valid while RemoveTimer erases the list's
  // copy.
  endedId_ = Timers::OnTimerEnded.add([this](TimerPtr timer) { HandleTimerEnded(timer); });
  eventListener = std::make_unique<QBTimerEventListener>();
}

QBTimerManager::~QBTimerManager() {
  // Finalisation leaves the job alone; only Dispose kills it.
  ClearTimers();
  RemoveEventListener();
}

engine::Routine QBTimerManager::TickRoutine() {
  // A killed job steps its routine no more, which is what ends this loop.
  for (;;) {
    co_await engine::waitSeconds(1.0);
    Timers::OnTimeTick.raise();
  }
}

QBTimerManager::TimerPtr QBTimerManager::GetTimerWithType(TimerTypes type) const {
  auto found = std::find_if(TimerList.begin(), TimerList.end(), [&](const TimerPtr& t) { return t->type == type; });
  return found == TimerList.end() ? nullptr : *found;
}

QBTimerManager::TimerPtr QBTimerManager::CreateOrUpdate(int64_t startTime, int64_t endTime, TimerTypes type, bool canDestroy,
                                                        bool isUnique) {
  // A listed timer keeps its own canDestroy and isUnique; those arguments count only when a new
  // one is made.
  if (TimerPtr listed = GetTimerWithType(type)) {
    UpdateTimer(type, listed->id, startTime, endTime);
    return listed;
  }
  return GetTimer(startTime, endTime, type, canDestroy, isUnique);
}

QBTimerManager::TimerPtr QBTimerManager::GetTimer(int64_t startTime, int64_t endTime, TimerTypes type, bool canDestroy,
                                                  bool isUnique) {
  // The start time plays no part in the match: with 100 to 160 listed, asking for 130 to 160
  // returns that timer with its current startTime.
  auto found = std::find_if(TimerList.begin(), TimerList.end(),
                            [&](const TimerPtr& t) { return t->type == type && t->endTime == endTime; });
  if (found != TimerList.end()) return *found;
  return AddTimer(startTime, endTime, type, canDestroy, isUnique);
}

QBTimerManager::TimerPtr QBTimerManager::AddTimer(int64_t start, int64_t end, TimerTypes type, bool canDestroy, bool isUnique) {
  TimerPtr timer = QBTimer::Create(start, end, type, canDestroy, isUnique);
  TimerList.push_back(timer);
  return timer;
}

void QBTimerManager::AddTimer(const TimerPtr& timer) {
  if (timer && std::find(TimerList.begin(), TimerList.end(), timer) == TimerList.end()) TimerList.push_back(timer);
}

void QBTimerManager::RemoveTimer(const TimerPtr& timer) { std::erase(TimerList, timer); }

void QBTimerManager::UpdateTimer(TimerTypes type, const std::optional<std::string>& id, int64_t startTime, int64_t endTime) {
  if (TimerList.empty()) return;
  TimerPtr timer;
  // A non-empty id that matches nothing updates nothing; there is no fallback to the type alone.
  if (id && !id->empty()) {
    auto found = std::find_if(TimerList.begin(), TimerList.end(), [&](const TimerPtr& t) { return t->type == type && t->id == id; });
    if (found != TimerList.end()) timer = *found;
  } else {
    timer = GetTimerWithType(type);
  }
  if (timer) timer->UpdateTime(startTime, endTime);
}

void QBTimerManager::HandleTimerEnded(const TimerPtr& timer) {
  // A timer that stays listed can be set going again through UpdateTimer.
  if (!timer || !timer->canDestroy) return;
  timer->RemoveTickHandler();
  RemoveTimer(timer);
}

void QBTimerManager::StartTimer() {
  // A second routine beside a running one would tick every timer twice a second.
  if (isTimerRunning()) return;
  TimerJob = vintor::Job::Create(TickRoutine());
}

void QBTimerManager::ReloadTimer() {
  // StartTimer returns early while a job runs, so the kill has to come first.
  if (TimerJob) TimerJob->Kill();
  StartTimer();
}

void QBTimerManager::StopTimer() {
  if (TimerJob) TimerJob->Kill();
}

void QBTimerManager::ClearTimers() {
  if (endedId_) Timers::OnTimerEnded.remove(*endedId_);
  endedId_.reset();
  // Other owners may still hold these timers, so emptying the list alone would not stop their
  // ticking.
  for (const TimerPtr& timer : TimerList) timer->RemoveTickHandler();
  TimerList.clear();
}

void QBTimerManager::RemoveEventListener() { eventListener.reset(); }

// DestroyTimerManager runs this and then the destructor, which repeats the last two steps; they
// find the id reset and the list empty.
void QBTimerManager::Dispose() {
  StopTimer();
  ClearTimers();
  RemoveEventListener();
}

}  // namespace quenbrook::core

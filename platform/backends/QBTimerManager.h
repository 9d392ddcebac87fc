#pragma once
// The timers of the app and the one-second tick that drives them. The tick routine runs as a
// job on the main loop: wait one second, raise TimerActions.OnTimeTick, repeat until the job
// is killed. An ended timer that may be destroyed leaves the list; any other stays listed
// (and no longer ticks).
//
//   auto timer = QBTimerManager::Instance().CreateOrUpdate(now, end, TimerTypes::BattlePassSeason, true, false);
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "framework/Job.h"
#include "platform/backends/QBTimer.h"

namespace quenbrook::core {

// Listens for ended timers and does nothing with them, for as long as it lives.
class QBTimerEventListener {
 public:
  QBTimerEventListener();
  ~QBTimerEventListener();
  QBTimerEventListener(const QBTimerEventListener&) = delete;
  QBTimerEventListener& operator=(const QBTimerEventListener&) = delete;

 private:
  engine::Event<std::shared_ptr<QBTimer>>::Id endedId_;
};

class QBTimerManager {
 public:
  using TimerPtr = std::shared_ptr<QBTimer>;

  // The one manager, built on first use.
  static QBTimerManager& Instance();
  // Disposes the current manager, if any, so the next Instance() builds a new one.
  static void DestroyTimerManager();
  ~QBTimerManager();

  std::vector<TimerPtr> TimerList;
  std::shared_ptr<vintor::Job> TimerJob;

  TimerPtr GetTimerWithType(TimerTypes type) const;
  // Updates the listed timer of that type, else as GetTimer.
  TimerPtr CreateOrUpdate(int64_t startTime, int64_t endTime, TimerTypes type, bool canDestroy, bool isUnique);
  // The listed timer with that type and end time, unchanged; else a new one.
  TimerPtr GetTimer(int64_t startTime, int64_t endTime, TimerTypes type, bool canDestroy, bool isUnique);
  TimerPtr AddTimer(int64_t start, int64_t end, TimerTypes type, bool canDestroy, bool isUnique);
  void AddTimer(const TimerPtr& timer);
  void RemoveTimer(const TimerPtr& timer);
  // The first timer of the type, or with a non-empty id the first of that type and id.
  void UpdateTimer(TimerTypes type, const std::optional<std::string>& id, int64_t startTime, int64_t endTime);
  void HandleTimerEnded(const TimerPtr& timer);

  bool isTimerRunning() const { return TimerJob && TimerJob->IsRunning(); }
  // One tick at a time: while one runs, it is kept and no other starts.
  void StartTimer();
  void ReloadTimer();
  void StopTimer();
  void ClearTimers();
  void RemoveEventListener();
  void Dispose();

 private:
  QBTimerManager();
  static engine::Routine TickRoutine();

  std::optional<engine::Event<TimerPtr>::Id> endedId_;
  std::unique_ptr<QBTimerEventListener> eventListener;
};

}  // namespace quenbrook::core

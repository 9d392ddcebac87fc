#pragma once
// A countdown driven by the timer manager's shared one-second tick (TimerActions.OnTimeTick).
// Each tick moves startTime up by one and raises OnTimerUpdated; the tick after the last
// second ends the timer: it stops ticking and raises OnTimerEnded, then one last update. So a
// timer with N seconds left is updated N times (N-1 ... 0 left) and ends on tick N+1.
//
//   auto timer = QBTimer::Create(now, stageEnd, TimerTypes::BattlePassStage, true, false);
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace quenbrook::core {

enum class TimerTypes { BattlePassStage = 0, BattlePassSeason = 1, BattlePassDailyMission = 2, BattlePassStageUpcoming = 3 };

class QBTimer : public std::enable_shared_from_this<QBTimer> {
 public:
  // Ticks from now on when end is after start; a unique timer gets a new GUID as its id.
  static std::shared_ptr<QBTimer> Create(int64_t start, int64_t end, TimerTypes timerType, bool canDestroy, bool isUnique);
  ~QBTimer();
  QBTimer(const QBTimer&) = delete;
  QBTimer& operator=(const QBTimer&) = delete;

  int64_t startTime = 0;
  int64_t endTime = 0;
  TimerTypes type = TimerTypes::BattlePassStage;
  bool canDestroy = false;
  bool isUnique = false;
  std::optional<std::string> id;

  bool IsOver() const { return endTime - startTime < 1; }
  bool IsTicking() const { return tickId_.has_value(); }
  // New times; ticking again only when there is time left.
  void UpdateTime(int64_t start, int64_t end);
  // Stops ticking for good.
  void Dispose() { RemoveTickHandler(); }
  void RemoveTickHandler();

 private:
  QBTimer() = default;
  void AddTickHandlerIfTimeLeft();
  void Tick();

  std::optional<engine::Event<>::Id> tickId_;
};

}  // namespace quenbrook::core

/*
 * Checks countdown timers, the manager that lists them and the task wrapper with its cancellation.
 * Timers advance on OnTimeTick, which a test either raises by hand through Tick or leaves to the
 * manager's own routine by running the engine. What the timers report comes back over the bus into
 * one list of strings. The manager is a singleton, so the fixture destroys it after each test and
 * the next one starts with an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/tests/foundation_support.h"
#include "platform/backends/QBTask.h"
#include "platform/backends/QBTimerManager.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook::core {
namespace {

using Timers = GameActionManager::TimerActions;

// Records what the bus says about timers, as "update <left>" and "end".
class TimerManager : public ::testing::Test {
 protected:
  // What is left is endTime minus startTime, and that difference shrinks by one with each tick.
  TimerManager() {
    updatedId = Timers::OnTimerUpdated.add([this](std::shared_ptr<QBTimer> t) {
      said.push_back("update " + std::to_string(t->endTime - t->startTime));
    });
    endedId = Timers::OnTimerEnded.add([this](std::shared_ptr<QBTimer>) { said.push_back("end"); });
  }
  // This body runs before the members are destroyed, so the manager goes while the engine still
  // exists. The handlers capture this and must leave the static bus as well.
  ~TimerManager() override {
    QBTimerManager::DestroyTimerManager();
    Timers::OnTimerUpdated.remove(updatedId);
    Timers::OnTimerEnded.remove(endedId);
  }
  // Raises the bus directly and lets no engine time pass, so the manager's own routine adds no
  // ticks in between.
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) Timers::OnTimeTick.raise();
  }

  // Declared before the engine, so it is built first and destroyed last and spans the engine's
  // whole life.
  engine::testing::LogCapture log;
  engine::Engine engine{engine::Engine::Mode::Test};
  std::vector<std::string> said;
  uint64_t updatedId = 0, endedId = 0;
};

TEST_F(TimerManager, ATimerWithNSecondsLeftUpdatesNTimesAndEndsOnTheNextTick) {
  // 103 - 100 leaves 3. Ticks one to three report 2, 1 and 0, the fourth reports the end followed
  // by one more "update 0", and the fifth reports nothing.
  auto timer = QBTimerManager::Instance().AddTimer(100, 103, TimerTypes::BattlePassStage, false, false);
  Tick(5);
  EXPECT_EQ(said, (std::vector<std::string>{"update 2", "update 1", "update 0", "end", "update 0"}));
  EXPECT_TRUE(timer->IsOver());
  EXPECT_FALSE(timer->IsTicking());
  // It may not be destroyed, so it stays listed.
  EXPECT_EQ(QBTimerManager::Instance().TimerList.size(), 1u);
}

TEST_F(TimerManager, AnEndedTimerThatMayBeDestroyedLeavesTheList) {
  // The two timers differ in type and in the fourth argument, which says whether a timer may be
  // destroyed. Both reach 0 on the first tick and end on the second, and only the one with false
  // stays listed.
  QBTimerManager& manager = QBTimerManager::Instance();
  manager.AddTimer(0, 1, TimerTypes::BattlePassSeason, true, false);
  auto kept = manager.AddTimer(0, 1, TimerTypes::BattlePassStage, false, false);
  Tick(2);
  ASSERT_EQ(manager.TimerList.size(), 1u);
  EXPECT_EQ(manager.TimerList[0], kept);
}

TEST_F(TimerManager, ATimerWithNoTimeLeftNeverTicksAndIsAlreadyOver) {
  // 50 - 50 leaves nothing, so neither an update nor an end is raised, yet IsOver already holds.
  auto timer = QBTimerManager::Instance().AddTimer(50, 50, TimerTypes::BattlePassStage, true, true);
  Tick(3);
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(timer->IsOver());
  EXPECT_EQ(timer->id->size(), 36u);
}

TEST_F(TimerManager, LookupsMatchByTypeAndEndTimeAndUpdatesByTypeOrId) {
  QBTimerManager& manager = QBTimerManager::Instance();
  // GetTimer adds a timer when none matches: the first call creates one, the second finds it
  // despite another start, and end time 11 creates a second.
  auto stage = manager.GetTimer(0, 10, TimerTypes::BattlePassStage, false, true);
  EXPECT_EQ(manager.GetTimer(7, 10, TimerTypes::BattlePassStage, false, true), stage);  // start differs
  EXPECT_NE(manager.GetTimer(0, 11, TimerTypes::BattlePassStage, false, true), stage);
  EXPECT_EQ(manager.TimerList.size(), 2u);

  // An unknown id changes nothing even though the type is listed. With a known id only that timer
  // changes, although both share the type.
  manager.UpdateTimer(TimerTypes::BattlePassStage, "no-such-id", 0, 99);
  EXPECT_EQ(stage->endTime, 10);
  manager.UpdateTimer(TimerTypes::BattlePassStage, manager.TimerList[1]->id, 0, 99);
  EXPECT_EQ(manager.TimerList[1]->endTime, 99);
  EXPECT_EQ(stage->endTime, 10);

  // A listed type is updated in place rather than listed again.
  EXPECT_EQ(manager.CreateOrUpdate(5, 20, TimerTypes::BattlePassStage, false, false), stage);
  EXPECT_EQ(stage->startTime, 5);
  EXPECT_EQ(stage->endTime, 20);
  EXPECT_EQ(manager.TimerList.size(), 2u);
  EXPECT_EQ(manager.GetTimerWithType(TimerTypes::BattlePassDailyMission), nullptr);
}

TEST_F(TimerManager, TheTickRoutineRaisesOncePerSecondUntilStopped) {
  int ticks = 0;
  auto id = Timers::OnTimeTick.add([&] { ++ticks; });
  QBTimerManager& manager = QBTimerManager::Instance();
  // Nobody called StartTimer: creating the instance already starts the tick.
  EXPECT_TRUE(manager.isTimerRunning());
  // The extra 0.05 s puts the check clearly past the third second and well before the fourth.
  engine.runFor(3.05);
  EXPECT_EQ(ticks, 3);
  manager.StopTimer();
  engine.runFor(3);
  EXPECT_EQ(ticks, 3);
  manager.ReloadTimer();
  engine.runFor(2.05);
  EXPECT_EQ(ticks, 5);
  Timers::OnTimeTick.remove(id);
}

TEST_F(TimerManager, StartingTheTickWhileItRunsKeepsOneTickAndTimersCountDownOncePerSecond) {
  QBTimerManager& manager = QBTimerManager::Instance();
  auto timer = manager.AddTimer(100, 103, TimerTypes::BattlePassStage, false, false);
  // Calls StartTimer from inside the raise that the running routine is making. A second routine
  // would double the ticks, and "update 1" would already be there after 1.05 s.
  auto id = Timers::OnTimeTick.add([&] { manager.StartTimer(); });  // during a tick
  manager.StartTimer();                                              // and between ticks
  engine.runFor(1.05);
  EXPECT_EQ(said, (std::vector<std::string>{"update 2"}));
  engine.runFor(3);
  EXPECT_EQ(said, (std::vector<std::string>{"update 2", "update 1", "update 0", "end", "update 0"}));
  engine.runFor(2);
  EXPECT_EQ(said.size(), 5u);
  EXPECT_EQ(manager.TimerList, (std::vector<QBTimerManager::TimerPtr>{timer}));  // may not be destroyed
  // A stopped tick may be started again at once.
  manager.StopTimer();
  manager.StartTimer();
  EXPECT_TRUE(manager.isTimerRunning());
  Timers::OnTimeTick.remove(id);
}

TEST_F(TimerManager, DestroyingTheManagerStopsItsTimersAndTheNextInstanceIsNew) {
  // The test's own pointer keeps the timer alive after the manager has gone, so its state can
  // still be read.
  auto timer = QBTimerManager::Instance().AddTimer(0, 5, TimerTypes::BattlePassStage, true, false);
  size_t endedHandlers = Timers::OnTimerEnded.size();
  QBTimerManager::DestroyTimerManager();
  EXPECT_FALSE(timer->IsTicking());
  EXPECT_EQ(Timers::OnTimerEnded.size(), endedHandlers - 2);  // the manager's and its listener's
  EXPECT_TRUE(QBTimerManager::Instance().TimerList.empty());
}

engine::Routine OneSecondOfWork() { co_await engine::waitSeconds(1.0); }

TEST_F(TimerManager, ATaskWaitsUntilStartedRunsUntilDoneAndIsCancelledOnlyWhenAsked) {
  auto timed = std::make_shared<CancellationSource>();
  // Created with false, the job waits for Start. The 2 is the time in seconds until the source is
  // cancelled: the work ends at 1.0, at 1.9 nothing is cancelled yet, and at 2.1 it is, even
  // though the work finished long before.
  QBTask task(vintor::Job::Create(OneSecondOfWork(), false), timed, 2);
  EXPECT_TRUE(task.Waiting());
  EXPECT_FALSE(task.IsRunning());
  task.task->Start();
  EXPECT_TRUE(task.IsRunning());
  EXPECT_FALSE(task.Waiting());
  engine.runFor(1.9);
  EXPECT_FALSE(task.IsRunning());  // its second of work is over
  EXPECT_FALSE(task.Waiting());
  EXPECT_FALSE(timed->IsCancellationRequested());
  engine.runFor(0.2);
  EXPECT_TRUE(timed->IsCancellationRequested());

  auto untimed = std::make_shared<CancellationSource>();
  // A limit of 0 means no timed cancellation, so 100 seconds change nothing and only Cancel does.
  QBTask byHand(vintor::Job::Create(OneSecondOfWork()), untimed, 0);
  engine.runFor(100);
  EXPECT_FALSE(untimed->IsCancellationRequested());
  byHand.Cancel();
  EXPECT_TRUE(untimed->IsCancellationRequested());
}

}  // namespace
}  // namespace quenbrook::core

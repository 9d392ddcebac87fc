/*
 * Drives Job, its manager and its completion event through an engine whose frames and clock are
 * advanced by hand, and compares what happened with an expected trace. Routines and completion
 * handlers write entries into the fixture's Trace, which adds the frame number; take() returns the
 * entries so far and empties it, so a later check sees just what is new. A job created between
 * frames takes its first step in the next frame, which is why most traces begin at frame 1. One
 * test puts in a real timer service for a while, and the event test at the end of the job tests
 * needs no engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "FrameworkEngineTest.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Threads.h"
#include "framework/Job.h"
#include "framework/JobManager.h"
#include "framework/QBDispatcher.h"

namespace vintor {
namespace {

using engine::Routine;
using testing::Trace;

// The name is taken by value because the body first runs in a later frame, when the caller's
// string may be gone. The trace is a reference and has to outlive the routine.
Routine endsAtOnce(Trace& trace, std::string name) {
  trace.at(name + ".step");
  co_return;
}

// Steps once a frame and writes its end in the frame after the last step: with 2 frames and a
// first step in frame 2 it gives step@2, step@3 and end@4.
Routine framesThenEnd(Trace& trace, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    trace.at(name + ".step");
    co_await engine::nextFrame();
  }
  trace.at(name + ".end");
}

Routine quietFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
}

Routine forever() {
  for (;;) co_await engine::nextFrame();
}

// Notes when its frame is destroyed, as an HTTP request held by a routine would be freed.
struct Releases {
  Trace& trace;
  ~Releases() { trace.at("released"); }
};

// A wait that runs out gives "after the wait" and then "released", as the local is destroyed when
// the body ends. A routine dropped during the wait gives "released" alone.
Routine holdsThenWaits(Trace& trace, double seconds) {
  Releases held{trace};
  co_await engine::waitSeconds(seconds);
  trace.at("after the wait");
}

// Turns the flag of the completion into a suffix: true gives ".killed", false gives ".done". The
// name is copied into the handler, which runs long after this call.
void traceCompletion(Trace& trace, Job& job, std::string name) {
  job.OnJobComplete.add([&trace, name](bool killed) { trace.at(name + (killed ? ".killed" : ".done")); });
}

class Jobs : public testing::FrameworkEngineTest {};

TEST_F(Jobs, ARoutineThatEndsAtItsFirstStepCompletesOneFrameAfterCreateWithFalse) {
  std::shared_ptr<Job> job = Job::Create(endsAtOnce(trace, "r"));
  // Adding the handler after Create is early enough, because the routine does not step and the job
  // cannot complete before the next frame.
  traceCompletion(trace, *job, "job");
  EXPECT_EQ(trace.take(), "");  // never stepped inside Create
  EXPECT_TRUE(job->IsRunning());
  EXPECT_EQ(job->ToString(), "[Job: IsRunning=True, IsPaused=False]");
  engine.step();
  EXPECT_EQ(trace.take(), "r.step@1 job.done@1");
  EXPECT_FALSE(job->IsRunning());
  EXPECT_FALSE(job->IsKilled());
  engine.runFrames(3);
  EXPECT_EQ(trace.take(), "");  // once per start
}

TEST_F(Jobs, AKillInTheFrameOfCreateMeansTheRoutineNeverStepsAndCompletionReportsTrueNextFrame) {
  std::shared_ptr<Job> job = Job::Create(endsAtOnce(trace, "r"));
  traceCompletion(trace, *job, "job");
  // IsRunning turns false at once, but the handlers are called from the job's next turn in a frame
  // and not from inside Kill.
  job->Kill();
  EXPECT_FALSE(job->IsRunning());
  engine.step();
  EXPECT_EQ(trace.take(), "job.killed@1");
}

TEST_F(Jobs, WaitsKeepTheirMeaningThroughTheJob) {
  struct Host : engine::Behaviour {};
  engine::Handle<Host> host = engine::GameObject::create("Host")->addComponent<Host>();
  // A routine started on a behaviour steps at once, here in frame 0, so its 70 waits end in frame
  // 70.
  engine::RoutineHandle other = host->startRoutine(quietFrames(70));
  // The routine reads the other handle through the lambda's captures, which works because this
  // lambda is a named local that lives until the test ends.
  auto waits = [&](Trace& t) -> Routine {
    co_await engine::waitSeconds(1);
    t.at("after 1 s");
    co_await engine::endOfFrame();
    t.at(engine::Engine::current()->phase() == engine::FramePhase::EndOfFrame ? "at the end of the frame" : "elsewhere");
    co_await other;
    t.at("right after the other");
    engine::Time::setTimeScale(0);
    // Made in frame 70 with game time standing still. The 60 frames up to 130 add nothing, then 30
    // frames of 1/60 s make up the 0.5 s, so it ends in frame 160.
    co_await engine::waitSeconds(0.5);
    t.at("after 0.5 s of game time");
  };
  std::shared_ptr<Job> job = Job::Create(waits(trace));
  engine.runFrames(61);
  EXPECT_EQ(trace.take(), "after 1 s@61 at the end of the frame@61");
  engine.runFrames(9);
  EXPECT_EQ(trace.take(), "right after the other@70");
  engine.runFrames(60);  // held by the time scale of 0
  EXPECT_EQ(trace.take(), "");
  engine::Time::setTimeScale(1);
  engine.runFrames(30);
  EXPECT_EQ(trace.take(), "after 0.5 s of game time@160");
  EXPECT_FALSE(job->IsRunning());
}

TEST_F(Jobs, AKillIsNoticedWhenTheWaitEndsAndTheRoutinesFramesGoBeforeTheCompletion) {
  std::shared_ptr<Job> job = Job::Create(holdsThenWaits(trace, 1));
  traceCompletion(trace, *job, "job");
  engine.runFrames(2);
  // A kill does not cut a wait short: 2 + 58 frames pass with nothing traced. At the end of the
  // wait the routine is dropped without being resumed, so "after the wait" is missing, and what it
  // held is freed before the handlers hear of it.
  job->Kill();
  engine.runFrames(58);
  EXPECT_EQ(trace.take(), "");
  engine.step();  // frame 61: the 1-s wait made in frame 1 is over
  EXPECT_EQ(trace.take(), "released@61 job.killed@61");
}

TEST_F(Jobs, APausedJobIsNotSteppedAndAKillClearsThePause) {
  int steps = 0;
  auto counts = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_await engine::nextFrame();
    }
  };
  std::shared_ptr<Job> job = Job::Create(counts());
  traceCompletion(trace, *job, "job");
  engine.runFrames(2);
  EXPECT_EQ(steps, 2);
  job->Pause();
  engine.runFrames(3);
  EXPECT_EQ(steps, 2);
  job->UnPause();
  engine.step();
  EXPECT_EQ(steps, 3);
  // Both calls fall between frames 6 and 7. If the kill left the pause in place, the job would not
  // get the turn in frame 7 in which it reports its completion. The step count stays at 3, as the
  // routine is not resumed.
  job->Pause();
  job->Kill();
  EXPECT_FALSE(job->IsPaused());
  engine.step();
  EXPECT_EQ(trace.take(), "job.killed@7");
  EXPECT_EQ(steps, 3);
}

TEST_F(Jobs, AKillOfAFinishedJobOnlyTurnsIsKilled) {
  std::shared_ptr<Job> job = Job::Create(endsAtOnce(trace, "r"));
  traceCompletion(trace, *job, "job");
  engine.step();
  // Drops the ordinary completion of frame 1, so that the last check would show a second one.
  trace.take();
  job->Kill();
  engine.runFrames(2);
  EXPECT_TRUE(job->IsKilled());
  EXPECT_FALSE(job->IsRunning());
  EXPECT_EQ(trace.take(), "");
}

TEST_F(Jobs, ALongDelayedKillOnAJobThatFinishedEarlyReportsFalseFirstAndTurnsIsKilledLater) {
  std::shared_ptr<Job> job = Job::Create(holdsThenWaits(trace, 2));
  traceCompletion(trace, *job, "job");
  // The timer outlives the work: the routine's 2-s wait made in frame 1 ends in frame 121, and the
  // kill falls due at 40 s. The runs below reach 39.9 s, where the flag is still off, and then
  // 40.1 s.
  job->Kill(40.0f);
  engine.runFor(2.1);
  EXPECT_EQ(trace.take(), "after the wait@121 released@121 job.done@121");
  engine.runFor(37.8);
  EXPECT_FALSE(job->IsKilled());
  engine.runFor(0.2);
  EXPECT_TRUE(job->IsKilled());
  EXPECT_EQ(trace.take(), "");  // no second completion
}

TEST_F(Jobs, ADelayedKillCountsWholeMillisecondsTruncated) {
  struct Case {
    float seconds;
    // The delay after truncation to milliseconds. Negative and NaN delays count as 0.
    int64_t firesAtMicros;
  };
  const Case cases[] = {
      {0.0015f, 1'000},  // 1.5 ms: 1 ms
      {0.0004f, 0},      // 0.4 ms: at the first chance
      {2.5f, 2'500'000},
      {-3.0f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  engine::ManualClock& clock = *engine.manualClock();
  for (const Case& c : cases) {
    std::shared_ptr<Job> job = Job::Create(forever());
    job->Kill(c.seconds);
    // Stops one microsecond short to show that the kill is not early, then goes the last step. A
    // delay of 0 has no such earlier moment to look at.
    if (c.firesAtMicros > 0) {
      clock.advanceMicros(c.firesAtMicros - 1);
      engine.manualTimers()->fireDue();
      EXPECT_FALSE(job->IsKilled()) << c.seconds;
      clock.advanceMicros(1);
    }
    engine.manualTimers()->fireDue();
    EXPECT_TRUE(job->IsKilled()) << c.seconds;
    // No frame has run in this loop, so the timer's callback itself turns the job off.
    EXPECT_FALSE(job->IsRunning()) << c.seconds;
  }
}

TEST_F(Jobs, ADelayedKillFromARealTimerThreadIsSeenAtTheNextResumption) {
  engine::RealTimerService real;
  // The timers are a global pointer, now to a local of this test. It must point back to the
  // fixture's timers before that local is destroyed, so the reset below stands ahead of the first
  // ASSERT, which could leave the test early.
  engine::setTimers(&real);
  std::shared_ptr<Job> job = Job::Create(forever());
  traceCompletion(trace, *job, "job");
  engine.step();
  job->Kill(0.0f);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!job->IsKilled() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  engine::setTimers(engine.manualTimers());
  ASSERT_TRUE(job->IsKilled());  // set by the timer thread, between frames
  // The timer thread sets the flag and no more; the completion waits for the next frame on the
  // thread that steps the engine.
  EXPECT_EQ(trace.take(), "");
  engine.step();
  EXPECT_EQ(trace.take(), "job.killed@2");
}

TEST_F(Jobs, ChildrenAddedABCRunCBAOneAfterAnotherAndTheParentCompletesAfterA) {
  std::shared_ptr<Job> parent = Job::Create(endsAtOnce(trace, "parent"));
  traceCompletion(trace, *parent, "parent");
  // Children are taken from the end of the list, one a frame: C in frame 2, B in 3, A in 4. The
  // parent completes in the same frame as the last child, after it. The parent keeps the children,
  // so the temporary pointers may go.
  for (const char* name : {"A", "B", "C"}) traceCompletion(trace, *parent->CreateAndAddChildJob(endsAtOnce(trace, name)), name);
  engine.runFrames(5);
  EXPECT_EQ(trace.take(), "parent.step@1 C.step@2 C.done@2 B.step@3 B.done@3 A.step@4 A.done@4 parent.done@4");
}

TEST_F(Jobs, AChildKilledBeforeItsTurnStillRunsAndOneAddedMeanwhileIsTakenUp) {
  std::shared_ptr<Job> parent = Job::Create(endsAtOnce(trace, "parent"));
  traceCompletion(trace, *parent, "parent");
  std::shared_ptr<Job> first = parent->CreateAndAddChildJob(endsAtOnce(trace, "first"));
  traceCompletion(trace, *first, "first");
  std::shared_ptr<Job> dropped = parent->CreateAndAddChildJob(endsAtOnce(trace, "dropped"));
  std::shared_ptr<Job> killed = parent->CreateAndAddChildJob(framesThenEnd(trace, "killed", 1));
  traceCompletion(trace, *killed, "killed");
  parent->RemoveChildJob(dropped);
  // The second argument false leaves a job unstarted: "stranger" is absent from the trace, and
  // "late" below steps only when its parent takes it up.
  parent->RemoveChildJob(Job::Create(endsAtOnce(trace, "stranger"), false));  // not a child: nothing
  // Unlike a kill of a started job, this one does not keep the routine from running: it steps in
  // frame 2, ends in frame 3, and just its completion reports true.
  killed->Kill();
  engine.runFrames(2);
  // Added after frame 2, while "killed" is under way, so it is the newest child when the parent
  // looks again and goes ahead of "first".
  parent->AddChildJob(Job::Create(endsAtOnce(trace, "late"), false));
  parent->Kill();  // does not stop the children
  engine.runFrames(4);
  EXPECT_EQ(trace.take(), "parent.step@1 killed.step@2 killed.end@3 killed.killed@3 late.step@4 first.step@5 first.done@5 parent.killed@5");
}

TEST_F(Jobs, CreateAsRoutineStartsTheJobWhenRunAndGoesOnWhenItHasCompleted) {
  struct Host : engine::Behaviour {};
  engine::Handle<Host> host = engine::GameObject::create("Host")->addComponent<Host>();
  auto outer = [](Trace& t) -> Routine {
    t.at("outer");
    // The inner job is started when this await runs, in frame 1, so it first steps in frame 2. The
    // outer routine resumes in the same frame in which the inner one ends.
    co_await Job::CreateAsRoutine(framesThenEnd(t, "inner", 2));
    t.at("outer goes on");
  };
  engine.step();
  host->startRoutine(outer(trace));
  engine.runFrames(4);
  EXPECT_EQ(trace.take(), "outer@1 inner.step@2 inner.step@3 inner.end@4 outer goes on@4");
}

TEST_F(Jobs, KillAllJobsStopsEveryJobWithoutACompletionAndFreesTheirRoutines) {
  std::shared_ptr<Job> a = Job::Create(holdsThenWaits(trace, 10));
  std::shared_ptr<Job> b = Job::Create(holdsThenWaits(trace, 10));
  traceCompletion(trace, *a, "a");
  traceCompletion(trace, *b, "b");
  engine.runFrames(2);
  JobManager::Instance()->KillAllJobs();
  // The routines are freed inside the call, with no further frame needed.
  EXPECT_EQ(trace.take(), "released@2 released@2");
  engine.runFor(11);
  EXPECT_EQ(trace.take(), "");
  // After KillAllJobs a true IsRunning therefore does not mean that the routine will step again.
  EXPECT_TRUE(a->IsRunning());  // the flags are kept
  EXPECT_FALSE(a->IsKilled());
}

TEST_F(Jobs, ARoutineThatThrowsEndsItsJobAsKilledAndTheEngineLogsIt) {
  auto fails = []() -> Routine {
    co_await engine::nextFrame();
    throw std::runtime_error("the reply was garbled");
  };
  std::shared_ptr<Job> job = Job::Create(fails());
  traceCompletion(trace, *job, "job");
  engine.runFrames(3);
  // The exception leaves the routine in its second step, in frame 2, and the handlers still hear
  // of the end, with true.
  EXPECT_EQ(trace.take(), "job.killed@2");
  EXPECT_TRUE(job->IsKilled());
  EXPECT_EQ(engine.callbackFailures(), 1);
  EXPECT_TRUE(log.contains("the reply was garbled"));
}

TEST_F(Jobs, CompletionHandlersMayBeAddedAndRemovedFromOtherThreadsWhileFramesRun) {
  std::shared_ptr<Job> job = Job::Create(quietFrames(3));
  std::atomic<int> heard{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        // Added and removed again by the same thread, so this handler is gone before the job
        // completes.
        auto spare = job->OnJobComplete.add([](bool) { ADD_FAILURE() << "a removed handler ran"; });
        job->OnJobComplete.add([&heard](bool killed) { heard += killed ? 0 : 1; });
        EXPECT_TRUE(job->OnJobComplete.remove(spare));
      }
    });
  // Runs against the threads on purpose. The job with 3 quiet frames ends in frame 4, after the
  // threads are joined, so no spare handler can still be in place when the completion is raised.
  engine.runFrames(2);
  for (auto& t : threads) t.join();
  EXPECT_EQ(job->OnJobComplete.size(), 1000u);  // no change lost to a race
  engine.runFrames(2);
  EXPECT_EQ(heard.load(), 1000);
}

TEST(ConcurrentEvents, ChangesMadeWhileRaisingCountFromTheNextRaiseAndEachRemoveTakesOneAddition) {
  ConcurrentEvent<int> event;
  std::string seen;
  auto note = [&](int v) { seen += std::to_string(v); };
  // The same function is added twice, and each addition has an id of its own; this one names the
  // first.
  ConcurrentEvent<int>::Id twice = event.add(note);
  event.add(note);
  ConcurrentEvent<int>::Id last = 0;
  // During raise(1) it removes the first note and adds a "+", yet both notes still run and the "+"
  // does not: "11". In raise(2) one note and the earlier "+" run: "112+". The "+" added during
  // that raise is the one that last now names.
  event.add([&](int) {
    event.remove(twice);
    last = event.add([&](int) { seen += "+"; });
  });
  event.raise(1);
  EXPECT_EQ(seen, "11");
  event.raise(2);
  EXPECT_EQ(seen, "112+");
  EXPECT_TRUE(event.remove(last));
  EXPECT_FALSE(event.remove(last));
}

TEST_F(Jobs, TheRunnerIsAKeptObjectThatInitialisesTheDispatcherAndOutlivesSceneLoads) {
  engine::SceneManager::registerScene("Next", [] { engine::GameObject::create("Screen"); });
  // The dispatcher has no instance until the first Job::Create brings the runner into being.
  EXPECT_THROW(QBDispatcher::Instance(), std::logic_error);
  std::shared_ptr<Job> job = Job::Create(framesThenEnd(trace, "r", 3));
  traceCompletion(trace, *job, "job");
  EXPECT_TRUE(engine::GameObject::find("JobManager"));
  QBDispatcher::ToMainThread([this] { trace.at("dispatched"); });
  // The job spans the load and still steps in frames 1 to 4, so the runner's object is not
  // destroyed with the old scene.
  engine::SceneManager::loadScene("Next");
  engine.runFrames(4);
  // The dispatcher's turn is in the update phase, before the routines.
  EXPECT_EQ(trace.take(), "dispatched@1 r.step@1 r.step@2 r.step@3 r.end@4 job.done@4");
  EXPECT_EQ(JobManager::Instance()->gameObject().name(), "JobManager");
}

}  // namespace
}  // namespace vintor

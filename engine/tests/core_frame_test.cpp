// The frame: its phase order (the one probe of it), time, the main-thread queue and timers.
#include <thread>

#include "core_support.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Handoff.h"
#include "engine/Scene.h"
#include "engine/Threads.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Probe;
using testing::trace;

// Runs an engine frame by frame and checks what runs in which phase, how time adds up, and which
// work waits for a later frame. The tests hang callbacks on probes, timers, queues and routines,
// step the engine, then compare what was recorded with the expected order or count. Frame counts
// and times build up within a test, so each expectation depends on the steps before it. Helper
// threads are joined before the code goes on, which makes their posts arrive at a known point. The
// last test builds its own engine on the real clock and so checks its paced frames against a
// range.
class FrameTest : public EngineTest {};

// Started in frame 1's Update, it leaves its first mark in frame 2 right after Update and its
// second after the last stage callback, so one routine probes two separate resume points.
Routine phaseRoutine() {
  co_await nextFrame();
  trace.add("routine");
  co_await endOfFrame();
  trace.add("endOfFrame");
}

// Frame 1 arms everything that has a phase of its own in frame 2; frame 2's Update adds what
// runs in the same frame. The trace of frame 2 is the phase order of Engine.h.
TEST_F(FrameTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  // The fixed step is made as long as a 1/60 s frame because the expected trace holds FixedUpdate
  // exactly once; with 0.02 s steps some frames would have none.
  Time::setFixedDeltaTime(1.0f / 60);
  SceneManager::registerScene("Next", [] { trace.add("build"); });
  SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { trace.add("loaded"); });
  Handle<GameObject> host = probed("Host");
  // The host has to outlive the load of "Next" in the same frame, since the trace ends with its
  // Quit after "loaded".
  host->keepAcrossLoads();
  probed("Doomed", host.get(), false);
  Handle<Probe> probe = host->getComponent<Probe>();
  probe->registerOperation("Ping", [](Behaviour&) { trace.add("invoke"); });
  for (auto stage : {FrameStage::Render, FrameStage::Contacts, FrameStage::Animation, FrameStage::Input, FrameStage::FixedStep})
    engine.addStageCallback(stage, [stage] {
      // Stage callbacks run in other frames too; this keeps their marks to the frame under test.
      if (Time::frameCount() == 2) trace.add("stage" + std::to_string(int(stage)));
    });
  probe->onUpdate = [](Probe& self) {
    if (Time::frameCount() == 1) {
      timers().schedule(0, [] { trace.add("timer"); });
      self.startRoutine(phaseRoutine());
      self.invoke("Ping", 0);
    } else if (Time::frameCount() == 2) {
      mainThreadQueue().post([] { trace.add("queue"); });
      // Destroying, loading and quitting are only asked for here. The trace shows them carried out
      // after endOfFrame, in that order, although Update asked for them in mid-frame.
      destroy(handleOf(self.transform().child(0)->gameObject()));
      SceneManager::loadScene("Next");
      Application::quit();
    }
  };
  engine.step();
  // Throws away what frame 1 recorded, so the comparison below sees frame 2 alone.
  trace.take();
  engine.step();
  // Clears the application's quit request so that it does not reach later tests; the engine still
  // reports that it has quit.
  Application::reset();
  EXPECT_EQ(trace.take(),
            "timer stage0 Host.FixedUpdate stage4 Host.Update routine invoke queue stage1 Host.LateUpdate stage2 stage3 endOfFrame "
            "Doomed.OnDisable Doomed.OnDestroy build loaded Host.Quit");
  EXPECT_TRUE(engine.hasQuit());
}

TEST_F(FrameTest, ATimeScaleAppliesFromTheNextFrameAndZeroHoldsGameTimeButNotUpdates) {
  Handle<GameObject> counter = probed("Counter", nullptr, false);
  struct Row {
    float scaleBefore;  // set before the frame
    double dt;
    float delta, unscaledDelta;
    double time, unscaledTime;
  };
  // The rows share one running clock, so the totals carry over: game time goes 0.1, stays at 0.1
  // at scale 0, gains 2 x 0.1 to reach 0.3, and stays there at -1, while unscaled time gains 0.1
  // in every row.
  const Row rows[] = {
      {1, 0.1, 0.1f, 0.1f, 0.1, 0.1},
      {0, 0.1, 0.0f, 0.1f, 0.1, 0.2},
      {2, 0.1, 0.2f, 0.1f, 0.3, 0.3},
      {-1, 0.1, 0.0f, 0.1f, 0.3, 0.4},  // not a scale: 0
  };
  for (const Row& row : rows) {
    Time::setTimeScale(row.scaleBefore);
    EXPECT_EQ(Time::timeScale(), std::max(row.scaleBefore, 0.0f)) << "answered at once";
    engine.step(row.dt);
    EXPECT_FLOAT_EQ(Time::deltaTime(), row.delta) << "scale " << row.scaleBefore;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), row.unscaledDelta);
    EXPECT_NEAR(Time::time(), row.time, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), row.unscaledTime, 1e-9);
  }
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_EQ(counter->getComponent<Probe>()->updates, 4) << "updates go on at scale 0";
  EXPECT_TRUE(log.contains("time scale -1"));
}

TEST_F(FrameTest, FixedStepsFollowScaledTimeAndAStallIsCapped) {
  struct Row {
    float scale;
    int frames;
    double dt;
    int fixedSteps;
  };
  // One second at 0.02 s a step makes 50 steps, whether it comes as 60 frames or as one; the last
  // row gets only 10 of them because it comes as one.
  const Row rows[] = {
      {1, 60, 1.0 / 60, 50},  // 0.02 s steps over one second
      {0, 60, 1.0 / 60, 0},
      {1, 1, 1.0, 10},  // a one-second stall: at most 10 in one frame
  };
  for (const Row& row : rows) {
    Handle<GameObject> o = probed("Fixed", nullptr, false);
    int steps = 0;
    struct Counter : Behaviour {
      int* steps = nullptr;
      void FixedUpdate() override {
        ++*steps;
        // Inside FixedUpdate the delta time reads as the fixed step, not as the frame's own delta.
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
      }
    };
    o->addComponent<Counter>()->steps = &steps;
    engine.step(0);  // started, and the accumulator is empty
    Time::setTimeScale(row.scale);
    engine.runFrames(row.frames, row.dt);
    EXPECT_EQ(steps, row.fixedSteps) << "scale " << row.scale << ", dt " << row.dt;
    destroy(o);
    Time::setTimeScale(1);
    // Destruction waits for the end of a frame, so this frame of no length removes the object
    // while the counter its component points to still exists.
    engine.step(0);
  }
}

TEST_F(FrameTest, RealTimeMovesByEachDeltaWithoutDriftAndJumpsWhenTheTestAdvancesTheClock) {
  const int64_t utcBefore = utcMillis();
  // A frame of 1/45 s is 22222.2 microseconds. Cutting each to whole microseconds would give 45 x
  // 22222 = 999990, so the fraction has to be carried from frame to frame.
  engine.runFrames(45, 1.0 / 45);
  EXPECT_EQ(engine.manualClock()->monotonicMicros(), 1'000'000) << "45 x 1/45 s is exactly one second";
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
  engine.manualClock()->advanceMicros(5'000'000);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 6.0) << "a jump is seen without a frame";
  EXPECT_EQ(utcMillis() - utcBefore, 6000) << "the wall clock moves with it";
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9) << "frame time does not jump";
}

TEST_F(FrameTest, TestControlsRunTheFramesTheyName) {
  engine.runFor(1.0);
  EXPECT_EQ(Time::frameCount(), 60);
  engine.runFor(0.5, 0.1);
  EXPECT_EQ(Time::frameCount(), 65);
  int frames = 0;
  // The condition is asked after each frame: its third call comes after three frames, taking the
  // count from 65 to 68. The second call below never succeeds and gives up after its limit of 4
  // frames.
  EXPECT_TRUE(engine.runUntil([&] { return ++frames == 3; }));
  EXPECT_EQ(Time::frameCount(), 68);
  EXPECT_FALSE(engine.runUntil([] { return false; }, 4));
  EXPECT_EQ(Time::frameCount(), 72);
}

TEST_F(FrameTest, TheMainThreadQueueFedFromSeveralThreadsIsDrainedInItsPhaseInArrivalOrder) {
  constexpr int kThreads = 4, kEach = 100;
  // Each posting thread has its own list because only the order within one thread is fixed; how
  // the threads interleave is not. The lists are filled by the drained posts, not by the threads
  // themselves.
  std::vector<std::vector<int>> seen(kThreads);
  int wrongPhase = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        mainThreadQueue().post([&, t, i] {
          seen[size_t(t)].push_back(i);
          if (Engine::current()->phase() != FramePhase::MainThreadQueue) ++wrongPhase;
        });
    });
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(seen[0].empty()) << "nothing runs between frames";
  bool lateRan = false;
  // The outer post runs in the next drain and adds the inner one during it. Running that at once
  // would let a post that keeps posting itself hold the frame for ever.
  mainThreadQueue().post([&] { mainThreadQueue().post([&] { lateRan = true; }); });
  engine.step();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[size_t(t)].size(), size_t(kEach));
    EXPECT_TRUE(std::is_sorted(seen[size_t(t)].begin(), seen[size_t(t)].end())) << "each thread's posts in order";
  }
  EXPECT_EQ(wrongPhase, 0);
  EXPECT_FALSE(lateRan) << "a post made while draining waits for the next frame";
  engine.step();
  EXPECT_TRUE(lateRan);
}

// A reply that another thread posts while the frame's logic runs must land in the next frame
// every time, not in this one when the thread happens to be quick; the main thread's own posts
// and those made before the frame's time phase ended still run in this frame.
TEST_F(FrameTest, TheDrainTakesOtherThreadsPostsUpToTheTimePhaseAndTheMainThreadsUpToItself) {
  std::vector<std::string> ran;
  mainThreadQueue().post([&] { ran.push_back("main, between frames"); });
  std::thread([&] { mainThreadQueue().post([&] { ran.push_back("thread, between frames"); }); }).join();
  // The timer fires in the time phase and joins its thread there, so this post arrives just before
  // the cut-off and still runs in frame 1.
  timers().schedule(0, [&] { std::thread([&] { mainThreadQueue().post([&] { ran.push_back("thread, from a timer"); }); }).join(); });
  Handle<GameObject> host = probed("Host", nullptr, false);
  host->getComponent<Probe>()->onUpdate = [&](Probe&) {
    if (Time::frameCount() != 2) return;
    // The join puts this post in the queue before the drain of the same frame, and ahead of the
    // main thread's post below, so only the rule about threads can hold it back.
    std::thread([&] { mainThreadQueue().post([&] { ran.push_back("thread, in Update"); }); }).join();
    mainThreadQueue().post([&] { ran.push_back("main, in Update"); });
  };
  engine.step();  // frame 1: the host starts next frame
  EXPECT_EQ(ran, (std::vector<std::string>{"main, between frames", "thread, between frames", "thread, from a timer"}));
  ran.clear();
  engine.step();  // frame 2
  EXPECT_EQ(ran, (std::vector<std::string>{"main, in Update"}));
  ran.clear();
  engine.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"thread, in Update"}));
}

// The network clients' hand-offs keep the drain's rule: inside a frame a take gives what
// other threads handed over before the frame's time phase ended, and what the main thread
// handed itself, even after what waits; between frames, everything.
TEST_F(FrameTest, AHandoffTakenInAFrameGivesWhatCameBeforeTheFrameAndBetweenFramesEverything) {
  Handoff<std::string> handoff;
  std::vector<std::string> taken;
  // Joining at once fixes when the item arrives, so each push falls clearly inside a frame or
  // between two.
  auto fromThread = [&](const std::string& item) { std::thread([&] { handoff.push(item); }).join(); };
  auto take = [&] {
    for (std::string& item : handoff.take()) taken.push_back(std::move(item));
  };
  Handle<GameObject> host = probed("Host", nullptr, false);
  host->getComponent<Probe>()->onUpdate = [&](Probe&) {
    if (Time::frameCount() != 2) return;
    fromThread("thread, in Update");
    handoff.push("main, in Update");
    take();
  };
  engine.step();  // frame 1: the host starts next frame
  fromThread("thread, between frames");
  engine.step();  // frame 2
  EXPECT_EQ(taken, (std::vector<std::string>{"thread, between frames", "main, in Update"})) << "what came in the frame waits";
  taken.clear();
  take();
  EXPECT_EQ(taken, (std::vector<std::string>{"thread, in Update"})) << "between frames, all of it";
  EXPECT_TRUE(handoff.empty());
}

TEST_F(FrameTest, ManualTimersFireAsVirtualRealTimePassesAtTheStartOfAFrame) {
  FramePhase firedIn = FramePhase::Idle;
  int64_t firedAt = 0;
  timers().schedule(60'000, [&] {
    firedIn = Engine::current()->phase();
    firedAt = Time::frameCount();
  });
  // 3599 frames of 1/60 s come to about 59.98 s, just short of the 60,000 ms asked for; the next
  // frame reaches it. The frame count has already moved on when timers fire, hence 3600.
  engine.runFrames(3599, 1.0 / 60);
  EXPECT_EQ(firedAt, 0);
  engine.step(1.0 / 60);
  EXPECT_EQ(firedAt, 3600) << "a 60-s time-out after 60 s of frames, in no real time";
  EXPECT_EQ(firedIn, FramePhase::Time);
}

TEST_F(FrameTest, StepInsideAFrameIsRefusedAndTheFrameGoesOn) {
  Handle<GameObject> o = probed("Nested", nullptr, false);
  // The refusal surfaces as a failed callback, one for each of the two frames, and the nested call
  // adds nothing to the frame count.
  o->getComponent<Probe>()->onUpdate = [&](Probe&) { engine.step(); };
  engine.runFrames(2);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_EQ(engine.callbackFailures(), 2);
  EXPECT_TRUE(log.contains("frames do not nest"));
}

TEST(RealTimeEngine, RunsFramesPacedToTheTargetFrameRateOnTheRealClockUntilTheAppQuits) {
  testing::LogCapture log;
  Engine engine;  // real time: the process clock, no manual one
  EXPECT_EQ(engine.manualClock(), nullptr);
  Application::setTargetFrameRate(50);
  engine.run(0.2);
  const int64_t frames = Time::frameCount();
  // The lower bound is loose because a busy machine may run far fewer than the 10 frames; the
  // upper one allows a single frame over.
  EXPECT_GE(frames, 2) << "about 10 frames in 0.2 s at 50 per second";
  EXPECT_LE(frames, 11);
  EXPECT_LE(Time::unscaledDeltaTime(), float(Engine::kMaxDeltaTime));

  engine.setApplicationPaused(true);
  engine.run(0.05);
  EXPECT_EQ(Time::frameCount(), frames) << "no frames while paused";
  // Has to come before the run below: the quit is asked for in an Update, and no frames run while
  // paused, so that run would never end.
  engine.setApplicationPaused(false);

  Handle<GameObject> quitter = GameObject::create("Quitter");
  quitter->addComponent<Probe>("", false)->onUpdate = [](Probe&) { Application::quit(); };
  engine.run();  // would run for ever without the quit
  EXPECT_TRUE(engine.hasQuit());
  Application::reset();
}

}  // namespace
}  // namespace engine

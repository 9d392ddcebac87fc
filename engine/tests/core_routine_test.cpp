// The resumption rules of Routine.h.
#include "core_support.h"
#include "engine/Clock.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::trace;

// Owns routines and writes nothing to the trace itself.
struct Host : Behaviour {
  // Per-test hook, empty unless set; it receives the host so that it can start routines on it.
  std::function<void(Host&)> onUpdate;
  void Update() override {
    // Calling an empty std::function throws, which would count as a callback failure for every
    // host without a hook.
    if (onUpdate) onUpdate(*this);
  }
};

class RoutineTest : public EngineTest {
 protected:
  // Without a parent the object becomes a root. The handle is to the behaviour; tests reach the
  // object through gameObject().
  Handle<Host> owner(const std::string& name = "Owner", GameObject* parent = nullptr) {
    Handle<GameObject> o = parent ? GameObject::create(name, *parent) : GameObject::create(name);
    return o->addComponent<Host>();
  }
};

struct Resumed {
  // -1 means not resumed yet; the stepping loop below runs until this changes.
  int64_t frame = -1;
  FramePhase phase = FramePhase::Idle;
};

// Takes the wait by value so that the coroutine's frame owns it across the suspension. The result
// is written after resuming, so what resumed points to must outlive the routine.
Routine waitOnce(Wait wait, Resumed* resumed) {
  co_await std::move(wait);
  resumed->frame = Time::frameCount();
  resumed->phase = Engine::current()->phase();
}

// Each case starts its routine in an Update of frame S and names the frame it resumes in.
TEST_F(RoutineTest, EachWaitEndsInTheDocumentedFrame) {
  struct Case {
    const char* what;
    // A function of the start frame, because the predicates compare with absolute frame numbers
    // that are known only once the case runs.
    std::function<Wait(int64_t start)> wait;
    float scale;         // from frame S+1 on
    int64_t jumpMicros;  // the test moves the clock before frame S+1
    int64_t after;       // S + after; -1: not within 120 frames
    FramePhase phase = FramePhase::Routines;
  };
  // At 60 frames a second, 0.5 s gives 30 frames and 1 s gives 60. The jump of 10,000,000
  // microseconds uses up the whole 10 s wait before the next frame, hence 1.
  const Case cases[] = {
      {"next frame", [](int64_t) { return nextFrame(); }, 1, 0, 1},
      {"0 s", [](int64_t) { return waitSeconds(0); }, 1, 0, 1},
      {"1 s: 60 frames of 1/60 s", [](int64_t) { return waitSeconds(1); }, 1, 0, 60},
      {"scaled, held by time scale 0", [](int64_t) { return waitSeconds(0.5); }, 0, 0, -1},
      {"unscaled, at time scale 0", [](int64_t) { return waitUnscaledSeconds(0.5); }, 0, 0, 30},
      {"real, at time scale 0", [](int64_t) { return waitRealSeconds(0.5); }, 0, 0, 30},
      {"real, after a clock jump", [](int64_t) { return waitRealSeconds(10); }, 1, 10'000'000, 1},
      {"until, true at once: asked from the next frame", [](int64_t) { return waitUntil([] { return true; }); }, 1, 0, 1},
      {"until", [](int64_t s) { return waitUntil([s] { return Time::frameCount() >= s + 4; }); }, 1, 0, 4},
      {"while", [](int64_t s) { return waitWhile([s] { return Time::frameCount() < s + 6; }); }, 1, 0, 6},
      {"end of frame, awaited in Update", [](int64_t) { return endOfFrame(); }, 1, 0, 0, FramePhase::EndOfFrame},
  };
  for (const Case& c : cases) {
    Resumed resumed;
    Handle<Host> o = owner();
    const int64_t start = Time::frameCount() + 1;
    o->onUpdate = [&](Host& self) {
      // Without the frame check each later Update would start another routine writing to the same
      // result.
      if (Time::frameCount() == start) self.startRoutine(waitOnce(c.wait(start), &resumed));
    };
    // This is frame S. A wait for the end of the frame finishes within it, so the loop below then
    // has nothing to do.
    engine.step(1.0 / 60);
    Time::setTimeScale(c.scale);
    engine.manualClock()->advanceMicros(c.jumpMicros);
    // Ends as soon as the routine resumes. The limit of 120 frames is 2 s, four times the 0.5 s
    // that time scale 0 has to hold back.
    for (int i = 0; i < 120 && resumed.frame < 0; ++i) engine.step(1.0 / 60);
    EXPECT_EQ(resumed.frame, c.after < 0 ? -1 : start + c.after) << c.what;
    if (c.after >= 0) {
      EXPECT_EQ(resumed.phase, c.phase) << c.what;
    }
    Time::setTimeScale(1);
    // Also ends the routine that is still waiting at time scale 0, before the result it points to
    // goes out of scope.
    destroy(o->gameObject());
  }
}

Routine child() {
  trace.add("child starts");
  co_await nextFrame();
  trace.add("child ends");
}

Routine parent() {
  trace.add("parent starts");
  // The child runs its first step inside this await, and its end resumes the parent in the same
  // frame, not the next.
  co_await child();
  trace.add("parent goes on");
}

Routine noWait() {
  trace.add("ran");
  // Makes the function a coroutine although it never waits.
  co_return;
}

TEST_F(RoutineTest, TheFirstStepIsSynchronousAndANestedRoutineRunsAtOnceWithItsAwaiterRightAfterIt) {
  Handle<Host> o = owner();
  RoutineHandle done = o->startRoutine(noWait());
  EXPECT_EQ(trace.take(), "ran");
  // The routine ended inside startRoutine, and its handle still answers: done, but not stopped,
  // since it reached its own end.
  EXPECT_TRUE(done.done());
  EXPECT_FALSE(done.stopped());

  RoutineHandle h = o->startRoutine(parent());
  EXPECT_EQ(trace.take(), "parent starts child starts") << "both run inside startRoutine";
  EXPECT_FALSE(h.done());
  engine.step();
  EXPECT_EQ(trace.take(), "child ends parent goes on");
  EXPECT_TRUE(h.done());
}

// The pointer is read after two suspensions, so the text must outlive the routine; callers pass
// literals.
Routine endsInTwoFrames(const char* name) {
  co_await nextFrame();
  co_await nextFrame();
  trace.add(std::string(name) + " ends");
}

// The waiter starts the awaited routine, so it comes first in the walk: resuming it in the
// same frame needs the end itself to wake it.
Routine waitsForOneItStarts(Host* self) {
  RoutineHandle first = self->startRoutine(endsInTwoFrames("first"));
  co_await first;
  trace.add("waiter on at frame " + std::to_string(Time::frameCount()));
  co_await first;  // ended: no suspension
  trace.add("no wait for an ended one");
}

TEST_F(RoutineTest, AWaiterResumesInTheFrameTheAwaitedRoutineEndsRightAfterIt) {
  Handle<Host> o = owner();
  // Moves to frame 1, so the two waits of the awaited routine end in frames 2 and 3.
  engine.step();
  o->startRoutine(waitsForOneItStarts(o.get()));
  engine.runFrames(2);
  EXPECT_EQ(trace.take(), "first ends waiter on at frame 3 no wait for an ended one");
}

// Lives in a coroutine's frame as a local; its destructor shows the moment that frame is
// destroyed.
struct Alive {
  bool* alive;
  ~Alive() { *alive = false; }
};

// Never ends by itself, so it is gone only when stopped. Each step is counted, including the first
// one inside startRoutine. Both pointers must outlive the routine.
Routine loop(bool* alive, int* steps) {
  Alive guard{alive};
  for (;;) {
    ++*steps;
    co_await nextFrame();
  }
}

TEST_F(RoutineTest, ARoutineStopsWithItsObjectOrWhenToldButNotWhenItsBehaviourIsDisabled) {
  struct Case {
    const char* what;
    // Receives everything a case might act on; each case names just the arguments it uses.
    std::function<void(Handle<GameObject> parent, Handle<Host> owner, Handle<Host> other, RoutineHandle h)> act;
    bool stops;
  };
  const Case cases[] = {
      {"owner disabled", [](auto, auto owner, auto, auto) { owner->setEnabled(false); }, false},
      {"another behaviour stops all of its own", [](auto, auto, auto other, auto) { other->stopAllRoutines(); }, false},
      {"owner's object deactivated", [](auto, auto owner, auto, auto) { owner->gameObject().setActive(false); }, true},
      {"parent deactivated", [](auto parent, auto, auto, auto) { parent->setActive(false); }, true},
      {"owner destroyed", [](auto, auto owner, auto, auto) { destroy(owner); }, true},
      {"parent destroyed", [](auto parent, auto, auto, auto) { destroy(parent); }, true},
      {"stopRoutine(handle)", [](auto, auto owner, auto, auto h) { owner->stopRoutine(h); }, true},
      {"stopRoutine(name)", [](auto, auto owner, auto, auto) { owner->stopRoutine("loop"); }, true},
      {"stopAllRoutines", [](auto, auto owner, auto, auto) { owner->stopAllRoutines(); }, true},
  };
  for (const Case& c : cases) {
    Handle<GameObject> parent = GameObject::create("Parent");
    Handle<Host> o = owner("Owner", parent.get());
    Handle<Host> other = owner("Other", parent.get());
    bool alive = true;
    int steps = 0;
    // The call makes the first step and the frame after it the second, so steps is 2 when the case
    // acts.
    RoutineHandle h = o->startRoutine(loop(&alive, &steps), "loop");
    engine.step();
    c.act(parent, o, other, h);
    EXPECT_EQ(alive, !c.stops) << c.what << ": a stopped routine's frame goes at once";
    EXPECT_EQ(h.done(), c.stops) << c.what;
    EXPECT_EQ(h.stopped(), c.stops) << c.what;
    // The handle is none after the two destroying cases, and going through it would throw.
    if (o) {
      // Undoes whatever the case switched off, so a routine that was merely paused would run again
      // in the frames below.
      o->setEnabled(true);
      o->gameObject().setActive(true);
      parent->setActive(true);
    }
    engine.runFrames(2);
    // A stopped routine stays at 2; one that lives on takes two more steps and reaches 4.
    EXPECT_EQ(steps, c.stops ? 2 : 4) << c.what << ": not restarted on reactivation";
    // Does nothing where the case has already destroyed the parent; otherwise it ends the routine
    // before alive and steps go out of scope.
    destroy(parent);
    engine.step();
  }
}

TEST_F(RoutineTest, ARoutineStartedOnAnotherBehaviourBelongsToThatOne) {
  Handle<Host> starter = owner("Starter");
  Handle<Host> runner = owner("Runner");
  bool alive = true;
  int steps = 0;
  // The behaviour startRoutine is called on becomes the owner, so only what happens to Runner can
  // stop this loop.
  runner->startRoutine(loop(&alive, &steps));
  starter->gameObject().setActive(false);
  destroy(starter->gameObject());
  engine.step();
  EXPECT_TRUE(alive) << "the caller going away does not stop it";
  runner->gameObject().setActive(false);
  EXPECT_FALSE(alive);
}

Routine waitsFor(RoutineHandle other) {
  co_await other;
  trace.add("waiter on");
}

TEST_F(RoutineTest, TheWaiterOfAStoppedRoutineResumesInTheNextRoutinesPhase) {
  Handle<Host> o = owner();
  bool alive = true;
  int steps = 0;
  RoutineHandle target = o->startRoutine(loop(&alive, &steps));
  // Suspends on the target inside this call, so the waiter is already registered when the target
  // is stopped.
  o->startRoutine(waitsFor(target));
  o->stopRoutine(target);
  EXPECT_EQ(trace.take(), "") << "not inside the call that stopped it";
  engine.step();
  EXPECT_EQ(trace.take(), "waiter on");
}

// The first wait moves the exception out of startRoutine and into a frame the engine runs.
Routine throwsOnSecondStep() {
  co_await nextFrame();
  throw std::runtime_error("bad data");
}

Routine stopsItself(Host* self) {
  // The routine is still executing here, so it is marked as stopped but runs on to its next wait,
  // where it ends.
  self->stopAllRoutines();
  trace.add("goes on to its wait");
  co_await nextFrame();
  trace.add("never");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndsAndARoutineThatStopsItselfEndsAtItsWait) {
  Handle<Host> o = owner();
  bool alive = true;
  int steps = 0;
  RoutineHandle bad = o->startRoutine(throwsOnSecondStep(), "parse");
  o->startRoutine(loop(&alive, &steps));
  engine.runFrames(2);
  EXPECT_TRUE(bad.done());
  // A routine that failed reports stopped as well as done, unlike one that reached its end.
  EXPECT_TRUE(bad.stopped());
  // One step at the start and one in each of the two frames.
  EXPECT_EQ(steps, 3) << "the others go on";
  EXPECT_TRUE(log.contains("routine \"parse\" of engine::(anonymous namespace)::Host on \"Owner\" failed and ended: bad data"));
  EXPECT_EQ(engine.callbackFailures(), 1);

  RoutineHandle self = o->startRoutine(stopsItself(o.get()));
  EXPECT_EQ(trace.take(), "goes on to its wait");
  EXPECT_TRUE(self.stopped());
  EXPECT_FALSE(alive) << "stopAllRoutines stopped the loop too";
  engine.step();
  EXPECT_EQ(trace.take(), "");
}

// The frame holds a copy of the pointer, so the use count tells whether the frame still exists.
Routine holds(std::shared_ptr<int> /*token: kept by the frame*/) {
  co_await nextFrame();
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithALoggedError) {
  Handle<Host> o = owner("Sleeper");
  o->gameObject().setActive(false);
  auto token = std::make_shared<int>();
  RoutineHandle h = o->startRoutine(holds(token), "nap");
  EXPECT_TRUE(h.done());
  // Only the test's own pointer is left; a frame that was kept would make it 2.
  EXPECT_EQ(token.use_count(), 1) << "the refused routine is destroyed unstarted";
  EXPECT_TRUE(log.contains("routine \"nap\" not started"));
}

// Awaits another routine first and a span of time second, so both kinds of wait pass through the
// runner.
Routine inner(RoutineHandle other) {
  co_await other;
  trace.add("inner after the other at frame " + std::to_string(Time::frameCount()));
  co_await waitSeconds(1);
  trace.add("inner after 1 s at frame " + std::to_string(Time::frameCount()));
}

// What a runner that adds its own state around a routine does: step it and await its waits.
Routine forward(Routine routine) {
  while (routine.step() == Routine::Step::Waiting) co_await routine.wait();
  trace.add("forwarded to the end");
}

TEST_F(RoutineTest, ARoutineDrivenByAnotherKeepsTheMeaningOfItsWaits) {
  Handle<Host> o = owner();
  RoutineHandle other = o->startRoutine(endsInTwoFrames("other"));
  // The engine knows only the outer routine; inner advances when forward steps it, and forward
  // owns it through its parameter. Awaiting inner's wait unchanged is what wakes it in the very
  // frame the other routine ends.
  o->startRoutine(forward(inner(other)));
  engine.runFrames(2);
  EXPECT_EQ(trace.take(), "other ends inner after the other at frame 2");
  // The 1 s wait begins in frame 2 and takes 60 frames. These 59 reach frame 61, still too early,
  // and the step after them is frame 62.
  engine.runFrames(59);
  EXPECT_EQ(trace.take(), "");
  engine.step();
  EXPECT_EQ(trace.take(), "inner after 1 s at frame 62 forwarded to the end");
}

}  // namespace
}  // namespace engine

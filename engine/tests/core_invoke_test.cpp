// Invocations: named operations called later in scaled game time.
#include <cmath>

#include "core_support.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::trace;

// Checks when operations registered under a name run, by scheduling them on a Caller, stepping the
// engine by hand and reading back what was called. Caller registers a member that stores the time
// of each call and traces it, and a lambda that only traces. The trace is shared, and take()
// empties it, so an expectation covers just what ran since the one before.
struct Caller : Behaviour {
  std::vector<double> calls;
  Caller() {
    registerOperation("Tick", &Caller::tick);
    registerOperation("Other", [](Behaviour&) { trace.add("other"); });
  }
  void tick() {
    calls.push_back(Time::time());
    trace.add("tick");
  }
};

class InvokeTest : public EngineTest {
 protected:
  Handle<Caller> caller() { return GameObject::create("Caller")->addComponent<Caller>(); }
};

TEST_F(InvokeTest, AnInvocationRunsOnceInTheFrameItComesDueAndAZeroDelayOneNextFrame) {
  Handle<Caller> c = caller();
  c->invoke("Tick", 1);
  c->invoke("Other", 0);
  EXPECT_TRUE(c->isInvoking("Tick"));
  engine.step(1.0 / 60);
  EXPECT_EQ(trace.take(), "other");
  // With the step above this makes 59 frames, about 0.983 s, so the 1 s delay is still open; the
  // next step is the 60th.
  engine.runFrames(58, 1.0 / 60);
  EXPECT_TRUE(c->calls.empty());
  engine.step(1.0 / 60);
  EXPECT_EQ(c->calls.size(), 1u) << "60 frames of 1/60 s end a 1-s delay";
  EXPECT_FALSE(c->isInvoking());
  engine.runFor(2);
  EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(InvokeTest, RepeatsCountFromEachDueTimeSoTheyDoNotDrift) {
  Handle<Caller> c = caller();
  const double dt = 0.03;  // not a divisor of the period: a drifting repeat would slip each time
  c->invokeRepeating("Tick", 0.1f, 50);
  // Due times are 0.1, 50.1, 100.1 and 150.1 s, so four calls fit.
  engine.runFor(150.2, dt);
  ASSERT_EQ(c->calls.size(), 4u);
  for (size_t k = 0; k < c->calls.size(); ++k) {
    const double due = 0.1 + 50.0 * double(k);
    EXPECT_GE(c->calls[k] + 1e-6, due) << "call " << k;
    // The bound does not widen with k. Counted from the actual calls, the repeats would come at
    // 0.12, 50.13 and 100.14 s, and the third would miss its limit of 100.13.
    EXPECT_LT(c->calls[k], due + dt) << "call " << k << " in the first frame at or after its due time";
  }
}

TEST_F(InvokeTest, ABacklogIsCaughtUpOneCallPerFrameAndTimeScaleZeroHoldsThem) {
  Handle<Caller> c = caller();
  c->invokeRepeating("Tick", 0, 0.1f);
  engine.step(1.0);  // ten periods in one frame
  EXPECT_EQ(c->calls.size(), 1u);
  // Frames of zero length bring no new due time, yet each makes one overdue call: 1 + 3 = 4.
  engine.runFrames(3, 0);
  EXPECT_EQ(c->calls.size(), 4u);
  Time::setTimeScale(0);
  engine.runFrames(20, 0.1);
  EXPECT_EQ(c->calls.size(), 11u) << "at scale 0 the calls already due (up to 1.0) catch up, no new one comes due";
}

TEST_F(InvokeTest, CancelByNameTakesEveryOneOfThatNameAndARepeatMayCancelItself) {
  Handle<Caller> c = caller();
  c->invoke("Tick", 0.5f);
  c->invoke("Tick", 0.7f);
  c->invoke("Other", 0.5f);
  c->cancelInvoke("Tick");
  EXPECT_FALSE(c->isInvoking("Tick"));
  EXPECT_TRUE(c->isInvoking("Other"));
  engine.runFor(1);
  EXPECT_EQ(trace.take(), "other");

  c->registerOperation("Once", [](Behaviour& self) {
    trace.add("once");
    // Cancelling from inside the running call must also keep the repeat from being scheduled
    // again.
    self.cancelInvoke("Once");
  });
  c->invokeRepeating("Once", 0, 0.1f);
  engine.runFor(1);
  EXPECT_EQ(trace.take(), "once");
  c->invokeRepeating("Tick", 0, 0.1f);
  c->cancelInvoke();
  EXPECT_FALSE(c->isInvoking());
}

TEST_F(InvokeTest, InvocationsGoOnWhileDisabledOrInactiveAndAreGoneWhenTheBehaviourIsDestroyed) {
  Handle<Caller> c = caller();
  c->invokeRepeating("Tick", 0, 0.1f);
  c->setEnabled(false);
  c->gameObject().setActive(false);
  engine.runFrames(3, 0.1);
  EXPECT_EQ(c->calls.size(), 3u);
  // Fetched before destroy, because the handle reads none from then on; the behaviour itself is
  // freed only at the end of the next frame.
  Caller* raw = c.get();
  destroy(c);
  EXPECT_FALSE(raw->isInvoking()) << "gone when destroy returns";
  engine.runFrames(3, 0.1);
  EXPECT_EQ(trace.take(), "tick tick tick");
}

TEST_F(InvokeTest, AnUnknownNameIsALoggedNoOp) {
  Handle<Caller> c = caller();
  c->invoke("Missing", 0);
  engine.step();
  EXPECT_TRUE(log.contains("no operation \"Missing\""));
  EXPECT_EQ(engine.callbackFailures(), 0);
}

TEST_F(InvokeTest, ACopyCallsItsOperationsOnItself) {
  Handle<Caller> c = caller();
  Handle<GameObject> copy = instantiate(c->gameObject());
  Handle<Caller> copied = copy->getComponent<Caller>();
  copied->invoke("Tick", 0);
  engine.step();
  EXPECT_EQ(copied->calls.size(), 1u);
  EXPECT_TRUE(c->calls.empty());
}

}  // namespace
}  // namespace engine

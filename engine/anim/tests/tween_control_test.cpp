// Ending and steering tweens: kills by id, target or all, death with the target's object,
// pause, restart, rewind and complete, failing callbacks, and the place in the frame.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "anim_support.h"

namespace engine::anim::testing {
namespace {

TEST_F(TweenTest, AKillByIdLeavesTheValueMidwayAndRunsKillNotComplete) {
  moveLocalX(t(), 100, 1)
      .setEase(ease::Curve::Linear)
      .setId("timer_anim")
      .onComplete(note("complete"))
      .onKill(note("kill"));
  engine.step(0.5);
  EXPECT_TRUE(isTweening("timer_anim"));
  EXPECT_EQ(killById("timer_anim"), 1);
  // The kill callback has run by the time killById returns, with no step in between.
  EXPECT_EQ(trace, "kill");
  // Long enough to pass the tween's end at 1 s, so a tween still running would leave 100 and not
  // 50, and would add "complete" to the trace.
  engine.step(1);
  EXPECT_FLOAT_EQ(x(), 50);
  EXPECT_EQ(trace, "kill");
  EXPECT_FALSE(isTweening("timer_anim"));
  EXPECT_EQ(killById("timer_anim"), 0);
}

TEST_F(TweenTest, KillAllReachesEveryOwnersTweensAndKillByTargetOnlyItsObjects) {
  Handle<GameObject> shell = GameObject::create("Shell");
  Handle<GameObject> ring = GameObject::create("Ring");
  moveLocalX(shell->transform(), 2000, 0.2f).setUnscaled().onKill(note("shell"));
  moveLocalX(t(), 10, 1).onKill(note("game"));
  Tween pulse = scale(ring->transform(), 2, 2).onKill(note("ring"));
  int value = 0;
  // A getter and setter pair names no object by itself; setTarget ties the counter to the ring,
  // which is why the kill by target counts 2.
  Tween counter = to<int>([&] { return value; }, [&](int v) { value = v; }, 5, 1).setTarget(*ring).onKill(note("count"));
  EXPECT_TRUE(isTweening(ring->transform()));  // a component stands for its object
  EXPECT_EQ(killByTarget(*ring), 2);
  EXPECT_EQ(trace, "ring count");
  EXPECT_EQ(killAll(), 2);
  // Callbacks run in the order the tweens were made, in both kills: ring before count, then shell
  // before game.
  EXPECT_EQ(trace, "ring count shell game");
  EXPECT_FALSE(pulse.alive());
  EXPECT_FALSE(counter.alive());
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTargetsObject) {
  moveLocalX(t(), 100, 1).setId("walk").onUpdate(note("update")).onComplete(note("complete")).onKill(note("kill"));
  Handle<GameObject> item = GameObject::create("Item");
  int writes = 0;
  to<float>([] { return 0.0f; }, [&](float) { ++writes; }, 1, 1).setTarget(*item).onKill(note("kill"));
  engine.step(0.1);
  EXPECT_EQ(trace, "update");
  EXPECT_EQ(writes, 1);
  destroy(box);
  destroy(item);
  // These 2.5 s outlast both one-second tweens, so a survivor would show up as another update,
  // write or complete.
  engine.runFrames(5, 0.5);
  EXPECT_EQ(trace, "update");
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(isTweening("walk"));
  // Zero shows that the tweens are gone, not waiting. Unlike a kill by call, the death of the
  // object runs no kill callback.
  EXPECT_EQ(killAll(), 0);
}

TEST_F(TweenTest, PauseRestartRewindAndCompleteSteerATween) {
  Tween move = moveLocalX(t(), 100, 1).setEase(ease::Curve::Linear).onStart(note("start")).onComplete(note("done"));
  engine.step(0.25);
  move.pause();
  engine.step(0.25);
  // Paused time is not made up later: 25 holds here, and the next quarter second after play gives
  // 50, not 75.
  EXPECT_FLOAT_EQ(x(), 25);
  EXPECT_FALSE(move.playing());
  move.play();
  engine.step(0.25);
  EXPECT_FLOAT_EQ(x(), 50);

  move.rewind();  // back at the start, paused
  // Rewind writes the start value at once, without waiting for a step.
  EXPECT_EQ(x(), 0);
  engine.step(0.25);
  EXPECT_EQ(x(), 0);
  move.restart();  // playing from the start, which runs the start callback again
  engine.step(0.25);
  EXPECT_FLOAT_EQ(x(), 25);
  EXPECT_EQ(trace, "start start");

  move.complete();
  // Only 0.25 s had played since the restart; complete jumps to the end value and runs its
  // callback inside the call.
  EXPECT_EQ(x(), 100);
  EXPECT_EQ(trace, "start start done");
  EXPECT_FALSE(move.alive());
  move.restart();  // a tween that has ended is gone: nothing happens
  move.kill();
  engine.step(0.25);
  EXPECT_EQ(x(), 100);
  EXPECT_EQ(trace, "start start done");
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndCountedAndTheOtherTweensGoOn) {
  Handle<GameObject> other = GameObject::create("Other");
  moveLocalX(t(), 10, 0.1f).onComplete([] { throw std::runtime_error("broken"); });
  moveLocalX(other->transform(), 10, 0.2f);
  engine.step(0.1);
  engine.step(0.1);
  // The exception does not leave engine.step, and one failure after two steps means the broken
  // callback was not run a second time.
  EXPECT_EQ(engine.callbackFailures(), 1);
  EXPECT_TRUE(log.contains("broken"));
  EXPECT_EQ(other->transform().localPosition().x, 10);
}

TEST_F(TweenTest, TweensMoveBeforeLaterAnimationAndATweenMadeByACallbackMovesNextFrame) {
  // Starts at -1 to tell a stage callback that never ran from one that ran before the tween moved,
  // which would read 0.
  float seenByAnimator = -1;
  engine.addStageCallback(FrameStage::Animation, [&] { seenByAnimator = x(); });
  Handle<GameObject> next = GameObject::create("Next");
  moveLocalX(t(), 10, 0.5f).setEase(ease::Curve::Linear).onComplete([&] {
    moveLocalX(next->transform(), 10, 0.5f).setEase(ease::Curve::Linear);
  });
  engine.step(0.25);
  EXPECT_FLOAT_EQ(seenByAnimator, 5);
  engine.step(0.25);
  // The first tween ends in this step and its callback makes the second, which gets none of this
  // frame's time. The next 0.25 s of its 0.5 s brings it to 5.
  EXPECT_EQ(next->transform().localPosition().x, 0);
  engine.step(0.25);
  EXPECT_FLOAT_EQ(next->transform().localPosition().x, 5);
}

}  // namespace
}  // namespace engine::anim::testing

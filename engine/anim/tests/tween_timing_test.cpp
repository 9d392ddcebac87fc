// How a tween's value follows its clock: the default easing, the first advance, loops, the
// shapes of punch, shake and jump, time scale and inactive objects.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Sprite.h"
#include "anim_support.h"

namespace engine::anim::testing {
namespace {

// The three numbers are the x expected after each quarter second of a one-second move from 0 to
// 100. Those of the default follow 1 - (1 - t)^2: at t = 0.25 that is 1 - 0.5625, or 43.75.
struct EasedCase {
  const char* name;
  std::optional<ease::Curve> curve;  // none: the default
  float at25, at50, at75;
};

TEST_F(TweenTest, AOneSecondMoveFollowsItsEasingAndEndsExactlyOnItsTarget) {
  for (const EasedCase& c : {EasedCase{"default", std::nullopt, 43.75f, 75, 93.75f},
                             EasedCase{"linear", ease::Curve::Linear, 25, 50, 75}}) {
    SCOPED_TRACE(c.name);
    // The cases share one object, and the first leaves it at 100; without the reset the second
    // move would have no distance to cover.
    t().setLocalPosition({0, 0, 0});
    int completes = 0;
    Tween move = moveLocalX(t(), 100, 1).onComplete([&] { ++completes; });
    // The default case makes no setEase call at all, so it tests what a fresh tween comes with.
    if (c.curve) move.setEase(*c.curve);
    engine.step(0.25);
    EXPECT_FLOAT_EQ(x(), c.at25);
    engine.step(0.25);
    EXPECT_FLOAT_EQ(x(), c.at50);
    engine.step(0.25);
    EXPECT_FLOAT_EQ(x(), c.at75);
    EXPECT_EQ(completes, 0);
    engine.step(0.25);
    // Compared exactly, unlike the points on the way: the last write has to be the target itself,
    // with no rounding left from the steps.
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(move.alive());
  }
}

TEST_F(TweenTest, ATweenMadeInUpdateMovesInItsFrameAndOneMadeInLateUpdateInTheNext) {
  Handle<Hook> hook = box->addComponent<Hook>();
  int completedInFrame = 0;
  hook->update = [&] { moveLocalX(t(), 100, 1).onComplete([&] { completedInFrame = int(Time::frameCount()); }); };
  // One frame short of the full second. The tween takes its first advance in the frame that makes
  // it, so the 60th frame finishes it; a first advance one frame later would move the end to frame
  // 61.
  engine.runFrames(59, 1.0 / 60);
  EXPECT_LT(x(), 100);
  EXPECT_EQ(completedInFrame, 0);
  engine.step(1.0 / 60);
  EXPECT_EQ(x(), 100);
  EXPECT_EQ(completedInFrame, 60);

  Handle<GameObject> late = GameObject::create("Late");
  Handle<Hook> lateHook = late->addComponent<Hook>();
  bool started = false;
  lateHook->lateUpdate = [&] {
    moveLocalX(late->transform(), 60, 1).setEase(ease::Curve::Linear).onStart([&] { started = true; });
  };
  engine.step(1.0 / 60);  // made in this frame's LateUpdate
  // The start callback waits for the first advance, not for the making of the tween. The next
  // frame then covers 60 * 1/60 = 1 unit.
  EXPECT_FALSE(started);
  EXPECT_EQ(late->transform().localPosition().x, 0);
  engine.step(1.0 / 60);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(late->transform().localPosition().x, 1);
}

TEST_F(TweenTest, RestartLoopsEndOnTheEndValueAndCarryLeftoverTimeIntoTheNextLoop) {
  int steps = 0, completes = 0;
  moveLocalX(t(), 10, 0.1f)
      .setEase(ease::Curve::Linear)
      .setLoops(3)
      .onStepComplete([&] { ++steps; })
      .onComplete([&] { ++completes; });
  engine.step(0.25);  // two loops done, 0.05 s into the third
  // One long step can finish several loops and reports each: 0.25 s holds two loops of 0.1 s, and
  // the 0.05 s left over puts the third at 5.
  EXPECT_EQ(steps, 2);
  EXPECT_FLOAT_EQ(x(), 5);
  engine.step(0.05);
  EXPECT_EQ(x(), 10);
  // The last loop counts as a step as well as the completion, and the value stays at 10 instead of
  // jumping back to 0.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PingPongReturnsExactlyAndIncrementalLoopsGoOnFromTheirEnd) {
  Handle<GameObject> other = GameObject::create("Other");
  moveLocalX(t(), 10, 0.1f).setEase(ease::Curve::Linear).setLoops(2, LoopType::PingPong);
  moveLocalX(other->transform(), 10, 0.1f).setEase(ease::Curve::Linear).setLoops(2, LoopType::Incremental);
  // Both are halfway through their second loop: the ping-pong is on its way back from 10 to 0, at
  // 5, and the incremental one is going from 10 to 20, at 15. Out and back count as two loops.
  engine.step(0.15);
  EXPECT_FLOAT_EQ(x(), 5);
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 15);
  engine.step(0.05);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(other->transform().localPosition().x, 20);
}

TEST_F(TweenTest, ThreeRestartedShakesOfTheWrongTapReturnToTheirStart) {
  t().setLocalPosition({5, 7, 0});
  bool done = false;
  // With no randomness and no fading the swings keep their full width around the start at x = 5,
  // giving 45, -35 and 45 before the return to 5.
  shakePosition(t(), {40, 0, 0}, 0.1f, 3, 0, false)
      .setLoops(3)
      .setEase(ease::Curve::Linear)
      .onComplete([&] { done = true; });
  // Four equal parts per loop: out to +40, across to -40, out to +40, and back.
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    engine.step(0.025);
    seen.push_back(x());
  }
  EXPECT_FLOAT_EQ(seen[0], 45);
  EXPECT_FLOAT_EQ(seen[1], -35);
  EXPECT_FLOAT_EQ(seen[2], 45);
  EXPECT_EQ(seen[3], 5);
  // Covers the two remaining loops in one step. Each starts from the same place, so the end
  // matches the start exactly, y included.
  engine.step(0.2);
  EXPECT_TRUE(done);
  EXPECT_EQ(t().localPosition(), (Vector3{5, 7, 0}));
}

TEST_F(TweenTest, AShakeWithRandomnessReplaysFromTheSeedAndOneWithoutDrawsNothing) {
  auto shakeRun = [&](uint64_t seed) {
    Random::seed(seed);
    t().setLocalPosition({0, 0, 0});
    shakePosition(t(), {10, 10, 0}, 1, 5, 90, true).setEase(ease::Curve::Linear);
    std::vector<Vector3> path;
    // Six steps of a sixth play the whole second, so the shake is over before the next run seeds
    // and resets again.
    for (int i = 0; i < 6; ++i) {
      engine.step(1.0 / 6);
      path.push_back(t().localPosition());
    }
    return path;
  };
  const std::vector<Vector3> first = shakeRun(7);
  EXPECT_EQ(shakeRun(7), first);
  EXPECT_NE(shakeRun(8), first);
  EXPECT_EQ(first.back(), Vector3::zero());

  // Notes the first number after seed 3, then seeds again and runs a shake with zero randomness to
  // its halfway point. A single draw by the shake would move the sequence on, and the next number
  // would differ.
  Random::seed(3);
  const float expected = Random::value();
  Random::seed(3);
  shakePosition(t(), {10, 0, 0}, 0.1f, 3, 0, true);
  engine.step(0.05);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(TweenTest, PunchAndJumpReachTheirPeaksAndEndOnTheirMarks) {
  t().setLocalScale({1, 1, 1});
  punchScale(t(), {0.3f, 0.3f, 0.3f}, 1, 1, 0.2f).setEase(ease::Curve::Linear);
  Handle<GameObject> hopper = GameObject::create("Hopper");
  // While x runs evenly to 10, y climbs to 2 at the halfway point and is back at 0 on landing.
  jumpLocal(hopper->transform(), {10, 0, 0}, 2, 1, 1).setEase(ease::Curve::Linear);
  engine.step(0.25);  // the punch's first swing peaks here
  EXPECT_FLOAT_EQ(t().localScale().x, 1.3f);
  engine.step(0.25);  // the top of the one jump
  EXPECT_FLOAT_EQ(hopper->transform().localPosition().x, 5);
  EXPECT_FLOAT_EQ(hopper->transform().localPosition().y, 2);
  engine.step(0.25);  // the swing back is half as wide, scaled by the elasticity
  // Works out at 0.97, a dip of 0.03 below the resting scale against the first swing's rise of
  // 0.3.
  EXPECT_FLOAT_EQ(t().localScale().x, 1 - 0.3f * 0.5f * 0.2f);
  engine.step(0.25);
  EXPECT_EQ(t().localScale(), Vector3::one());
  EXPECT_EQ(hopper->transform().localPosition(), (Vector3{10, 0, 0}));
}

TEST_F(TweenTest, AGivenFromAndRelativeModeSetWhereTheMoveRunsFromAndTo) {
  t().setLocalPosition({100, 0, 0});
  moveLocalX(t(), 50, 1).setEase(ease::Curve::Linear).from(0.0f);
  Handle<GameObject> slide = GameObject::create("Slide");
  slide->transform().setLocalPosition({0, 20, 0});
  moveLocalY(slide->transform(), 300, 1).setEase(ease::Curve::Linear).setRelative();
  engine.step(0.5);
  // Halfway from the given 0 to 50; starting from the object's own 100 would give 75. The relative
  // move adds 300 to its start of 20, so it passes 170 and ends at 320.
  EXPECT_FLOAT_EQ(x(), 25);
  EXPECT_FLOAT_EQ(slide->transform().localPosition().y, 170);
  engine.step(0.5);
  EXPECT_EQ(slide->transform().localPosition().y, 320);
  // The start value has to be of the tween's own type: a Vector3 is refused for a move along x
  // alone.
  EXPECT_THROW(moveLocalX(t(), 1, 1).from(Vector3{}), std::invalid_argument);
}

TEST_F(TweenTest, TimeScaleZeroHoldsAScaledMoveButNotAnUnscaledOne) {
  Handle<GameObject> overlay = GameObject::create("Overlay");
  moveLocalX(t(), 100, 1).setEase(ease::Curve::Linear);
  moveLocalX(overlay->transform(), 100, 1).setEase(ease::Curve::Linear).setUnscaled();
  Time::setTimeScale(0);
  engine.step(0.5);
  EXPECT_EQ(x(), 0);
  EXPECT_FLOAT_EQ(overlay->transform().localPosition().x, 50);
  // Time spent at scale zero is lost to the scaled move, so the next half second brings it to 50,
  // not 100.
  Time::setTimeScale(1);
  engine.step(0.5);
  EXPECT_FLOAT_EQ(x(), 50);
}

TEST_F(TweenTest, ATweenOfAnInactiveObjectWaitsAndResumesWhereItWas) {
  moveLocalX(t(), 100, 1).setEase(ease::Curve::Linear);
  engine.step(0.25);
  box->setActive(false);
  engine.step(0.5);
  // An inactive object holds its tween without ending it, and the 0.5 s missed is not caught up:
  // 0.25 s more gives 50.
  EXPECT_FLOAT_EQ(x(), 25);
  box->setActive(true);
  engine.step(0.25);
  EXPECT_FLOAT_EQ(x(), 50);
}

TEST_F(TweenTest, WidgetsSpritesAndGetterSetterPairsAreTargetsToo) {
  Handle<ui::Sprite> sprite = box->addComponent<ui::Sprite>();
  sprite->setSize(100, 40);
  Handle<ui::Sprite> glass = GameObject::create("Glass")->addComponent<ui::Sprite>();
  fade(*glass, 0, 1).setEase(ease::Curve::Linear);
  color(*sprite, Color{1, 0, 0, 1}, 1).setEase(ease::Curve::Linear);
  size(*sprite, {200, 41}, 1).setEase(ease::Curve::Linear);
  fill(*sprite, 0.5f, 1).setEase(ease::Curve::Linear);
  int count = 0;
  to<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).setEase(ease::Curve::Linear);
  engine.step(0.5);
  // Halfway values show where each tween began: alpha, green and fill all started at 1, read from
  // the sprites and not passed in.
  EXPECT_FLOAT_EQ(glass->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(sprite->color().g, 0.5f);
  EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.75f);
  EXPECT_EQ(sprite->width(), 150);
  EXPECT_EQ(sprite->height(), 41);  // 40.5 rounds away from zero
  // The getter supplies the start of 0, and the setter receives whole numbers on the way to 10.
  EXPECT_EQ(count, 5);
  engine.step(0.5);
  EXPECT_EQ(glass->alpha(), 0);
  EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(sprite->width(), 200);
  EXPECT_EQ(count, 10);
}

}  // namespace
}  // namespace engine::anim::testing

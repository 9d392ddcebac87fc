// The tweener base: styles, shaping, the sample step kinds override, and what ends a run.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/tests/core_support.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

namespace engine::ui {
namespace {

using engine::testing::EngineTest;

// Steps tweeners through frames of fixed length and checks the values, events and enabled state
// they leave. A tween is started with begin on an object, then given its style, shaping or
// handlers before the first frame runs. Frame lengths are fractions such as 0.5, 0.25 and 0.125,
// so the passes end on whole frames.
class Tweeners : public EngineTest {};

// Records what the base hands a kind.
class Probe : public Tweener {
 public:
  // One entry for each call of the sample step, in order: the factor handed over and whether it
  // was the final one.
  std::vector<std::pair<float, bool>> samples;
  int starts = 0;

 protected:
  void onStart() override { ++starts; }
  void onSample(float factor, bool finished) override { samples.emplace_back(factor, finished); }
};

TEST_F(Tweeners, AKindsSampleStepGetsTheShapedFactorAndTheFinalFlagOnce) {
  Handle<GameObject> object = GameObject::create("Probe");
  Handle<Probe> probe = Tweener::begin<Probe>(*object, 1.0f);
  probe->method = ease::Method::BounceIn;
  // Four frames for a run that needs two. Half way, BounceIn gives 1 - 0.765625 = 0.234375; the
  // second sample is the final one, and the other two frames must add nothing.
  engine.runFrames(4, 0.5);
  ASSERT_EQ(probe->samples.size(), 2u);
  EXPECT_FLOAT_EQ(probe->samples[0].first, 0.234375f);
  EXPECT_FALSE(probe->samples[0].second);
  EXPECT_EQ(probe->samples[1], (std::pair<float, bool>{1.0f, true}));
  EXPECT_EQ(probe->starts, 1);
  EXPECT_FALSE(probe->enabled());

  // A group-1 tweener of the class is not the one begin takes.
  probe->tweenGroup = 1;
  // The finished probe now belongs to another group, so begin adds a second component instead of
  // starting that one again.
  Handle<Probe> fresh = Tweener::begin<Probe>(*object, 1.0f);
  EXPECT_NE(fresh, probe);
  EXPECT_EQ(object->getComponents<Probe>().size(), 2u);
}

TEST_F(Tweeners, OnceFinishesOnceLoopAndPingPongNeverAndPingPongReturnsEverySecondPass) {
  struct Case {
    Tweener::Style style;
    int finished;
  };
  for (const Case& c : {Case{Tweener::Style::Once, 1}, Case{Tweener::Style::Loop, 0}, Case{Tweener::Style::PingPong, 0}}) {
    Handle<GameObject> object = GameObject::create("Moving");
    Handle<PositionTween> move = PositionTween::begin(*object, 0.5f, {100, 0, 0});
    move->style = c.style;
    int finished = 0;
    move->onFinished.add([&] { ++finished; });
    // Four passes of 0.5 s each. A Once tween ends in the first, and the other three would show a
    // repeated finish. PingPong goes out in odd passes and is back at 0 after the even ones.
    for (int pass = 1; pass <= 4; ++pass) {
      engine.runFrames(4, 0.125);  // one duration
      if (c.style == Tweener::Style::PingPong && pass % 2 == 0) {
        EXPECT_NEAR(object->transform().localPosition().x, 0, 1e-3) << pass;
      }
    }
    EXPECT_EQ(finished, c.finished) << int(c.style);
    EXPECT_EQ(move->enabled(), c.style != Tweener::Style::Once);
    destroy(object);
    engine.step(0);
  }
}

TEST_F(Tweeners, ADisabledTweenerStandsStillAndGoesOnWhenEnabled) {
  Handle<Sprite> glow = GameObject::create("Glow")->addComponent<Sprite>();
  Handle<ColorTween> tint = ColorTween::begin(glow->gameObject(), 1.0f, {0, 0, 0, 0});
  engine.runFrames(2, 0.25);
  EXPECT_FLOAT_EQ(glow->color().r, 0.5f);
  tint->setEnabled(false);
  // Two seconds, longer than the whole tween. If the pause counted, the colour would jump to the
  // end once enabled; instead the remaining half takes its own 0.5 s.
  engine.runFrames(8, 0.25);
  EXPECT_FLOAT_EQ(glow->color().r, 0.5f);
  tint->setEnabled(true);
  engine.runFrames(2, 0.25);
  EXPECT_EQ(glow->color(), Color::clear());
}

TEST_F(Tweeners, AWorldSpacePositionTweenLandsOnItsWorldPointUnderAMovedParent) {
  Handle<GameObject> board = GameObject::create("Board");
  board->transform().setLocalPosition({100, 0, 0});
  Handle<GameObject> card = GameObject::create("Card", *board);
  // With a duration of 0 the tween lands inside begin, so no frame is run before the checks. Under
  // a parent at x = 100 the world point 40 is 40 - 100 = -60 locally.
  PositionTween::begin(*card, 0, {40, 40, 0}, true);
  EXPECT_EQ(card->transform().position(), (Vector3{40, 40, 0}));
  EXPECT_EQ(card->transform().localPosition(), (Vector3{-60, 40, 0}));
}

TEST_F(Tweeners, NoHandlerRunsOnceAHandlerHasDestroyedTheObject) {
  Handle<GameObject> toast = GameObject::create("Toast");
  Handle<AlphaTween> fade = AlphaTween::begin(*toast, 0.25f, 0);
  std::vector<int> ran;
  // This handler destroys the object that carries the tween while its finish event is still being
  // raised, so the handler added after it must not run.
  fade->onFinished.add([&] {
    ran.push_back(1);
    destroy(toast);
  });
  fade->onFinished.add([&] { ran.push_back(2); });
  engine.runFor(0.5);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_FALSE(toast);
}

}  // namespace
}  // namespace engine::ui

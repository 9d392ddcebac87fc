/*
 * Drives tweens and picture widgets through the fixture's engine and checks the values they leave
 * on their objects. The tween tests start a tween with begin, advance engine time, then read the
 * transform, alpha or handler count. Where an exact end value is expected the run lasts a little
 * longer than the tween, and halfway checks allow a tolerance instead.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/tests/core_support.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"

namespace engine::ui {
namespace {

using engine::testing::EngineTest;

class Widgets : public EngineTest {};

TEST_F(Widgets, AScaleTweenWaitsItsDelayReachesItsEndOnceAndThenRestsDisabled) {
  Handle<GameObject> badge = GameObject::create("Badge");
  Handle<ScaleTween> tween = ScaleTween::begin(*badge, 1.0f, {2, 2, 1});
  tween->delay = 0.5f;
  int finished = 0;
  tween->onFinished.add([&] { ++finished; });

  engine.runFor(0.5);  // the first update starts the delay
  EXPECT_EQ(badge->transform().localScale(), Vector3::one());
  engine.runFor(0.5);
  // About 0.5 s of the 1 s tween has run since the delay, so x is near 1 + 0.5 * (2 - 1) = 1.5;
  // the tolerance leaves room for whole-frame steps.
  EXPECT_NEAR(badge->transform().localScale().x, 1.5f, 0.04f);
  engine.runFor(0.6);
  EXPECT_EQ(badge->transform().localScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween->enabled());

  // Played back it returns to where it began, and finishes again.
  tween->delay = 0;
  tween->playReverse();
  // With the delay cleared, 1.1 s covers the 1 s way back; a delay of 0.5 s would leave it
  // unfinished here.
  engine.runFor(1.1);
  EXPECT_EQ(badge->transform().localScale(), Vector3::one());
  EXPECT_EQ(finished, 2);
}

TEST_F(Widgets, ASecondBeginReplacesTheFirstAndAZeroDurationLandsAtOnceWithoutFinishing) {
  Handle<GameObject> panel = GameObject::create("Panel");
  bool firstRan = false;
  PositionTween::begin(*panel, 1.0f, {100, 0, 0})->onFinished.add([&] { firstRan = true; });
  engine.runFor(0.5);
  Handle<PositionTween> second = PositionTween::begin(*panel, 0.5f, {0, 50, 0});
  EXPECT_EQ(panel->getComponents<PositionTween>().size(), 1u);
  EXPECT_NEAR(second->from.x, 50, 2);  // from where the first had got to
  engine.runFor(0.6);
  // The first tween's handler must stay silent both when it is replaced and when the second tween
  // ends.
  EXPECT_FALSE(firstRan);
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{0, 50, 0}));

  bool ran = false;
  Handle<PositionTween> instant = PositionTween::begin(*panel, 0, {7, 7, 7});
  // begin has already moved the panel when this handler is attached, so the frames run below check
  // that no late finish is raised.
  instant->onFinished.add([&] { ran = true; });
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{7, 7, 7}));
  EXPECT_FALSE(instant->enabled());
  engine.runFrames(3);
  EXPECT_FALSE(ran);
}

TEST_F(Widgets, AFinishedHandlerThatPlaysAgainKeepsTheTweenRunning) {
  Handle<GameObject> glow = GameObject::create("Glow");
  Handle<TextureWidget> picture = glow->addComponent<TextureWidget>();
  Handle<AlphaTween> fade = AlphaTween::begin(*glow, 0.25f, 0);
  int ends = 0;
  fade->onFinished.add([&] {
    // Only the first end restarts the tween, so the second can leave it disabled.
    if (++ends == 1) fade->playReverse();
  });
  ASSERT_TRUE(engine.runUntil([&] { return ends == 1; }));
  EXPECT_EQ(picture->alpha(), 0);
  // Finishing must not switch the tween off after its handler has restarted it.
  EXPECT_TRUE(fade->enabled());
  engine.runFor(0.3);
  EXPECT_EQ(picture->alpha(), 1);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(fade->enabled());
}

TEST_F(Widgets, TweensFollowGameTimeOnlyWhenAskedTo) {
  Handle<GameObject> a = GameObject::create("Scaled");
  Handle<GameObject> b = GameObject::create("Unscaled");
  Handle<ScaleTween> scaled = ScaleTween::begin(*a, 1.0f, {3, 3, 3});
  scaled->ignoreTimeScale = false;
  ScaleTween::begin(*b, 1.0f, {3, 3, 3});
  // Game time stands still at scale 0, so only the tween left at its default setting can move.
  Time::setTimeScale(0);
  engine.runFor(1.1);
  EXPECT_EQ(a->transform().localScale(), Vector3::one());
  EXPECT_EQ(b->transform().localScale(), (Vector3{3, 3, 3}));
  // The scale is static state that outlives this test; EXPECT, unlike ASSERT, lets a failed check
  // above still reach this line.
  Time::setTimeScale(1);
}

TEST_F(Widgets, PixelPerfectTakesTheSizeOfTheSourcePictureAndWholePixelPositions) {
  auto atlas = std::make_shared<Atlas>();
  atlas->sprites["coin"] = {64, 32};
  Handle<Sprite> sprite = GameObject::create("Coin")->addComponent<Sprite>();
  sprite->setAtlas(atlas);
  sprite->setSpriteName("coin");
  sprite->transform().setLocalPosition({10.4f, -3.6f, 2});
  sprite->makePixelPerfect();
  EXPECT_EQ(sprite->width(), 64);
  EXPECT_EQ(sprite->height(), 32);
  // Rounded to the nearest pixel, not truncated: -3.6 gives -4 rather than -3.
  EXPECT_EQ(sprite->transform().localPosition(), (Vector3{10, -4, 2}));
  sprite->setSpriteName("missing");
  sprite->setSize(10, 10);
  sprite->makePixelPerfect();
  EXPECT_EQ(sprite->width(), 10);

  Handle<TextureWidget> picture = GameObject::create("Avatar")->addComponent<TextureWidget>();
  picture->makePixelPerfect();  // no picture: keeps its size
  EXPECT_EQ(picture->width(), 100);
  picture->setTexture(std::make_shared<Texture>(48, 40));
  picture->makePixelPerfect();
  EXPECT_EQ(picture->width(), 48);
  EXPECT_EQ(picture->height(), 40);
}

}  // namespace
}  // namespace engine::ui

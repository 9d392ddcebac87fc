// The HUD's counters and the hosted games' home button in a headless UI scene on virtual time.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"
#include "platform/facade/HostedGames.h"
#include "ui/screens/HUDScript.h"

namespace quenbrook::screens {
namespace {

using engine::GameObject;
using engine::Handle;

// At this step 0.25 s is 15 frames, half of the animation tested below.
constexpr double kFrame = 1.0 / 60;

class Hud : public engine::ui::testing::UiTest {};

TEST_F(Hud, ACounterCountsFromTheOldValueToTheNewInHalfASecondThenSwitchesItsTweenOff) {
  Handle<GameObject> object = GameObject::create("Coins", *rootObject);
  // The object stays asleep until the label and tween are set. ShowHUD then activates it, which
  // the first check confirms.
  object->setActive(false);
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  Handle<widgets::TweenLabelCounter> tween = object->addComponent<widgets::TweenLabelCounter>();
  tween->setEnabled(false);
  Handle<HUDScript> coins = object->addComponent<HUDScript>();
  coins->HUDLabel = label;
  coins->tweenCounter = tween;
  coins->ShowHUD(1000);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(label->text(), "1000");
  EXPECT_EQ(tween->duration, 1) << "a woken counter's tween lasts a second until an animation sets it";

  coins->ShowCounterAnimation(1000, 2000);
  engine.runFor(0.25, kFrame);
  // Halfway through, the value need only lie strictly between the ends, so the test does not
  // depend on the tween's curve.
  const int midway = std::stoi(label->text());
  EXPECT_GT(midway, 1000);
  EXPECT_LT(midway, 2000);
  // The two runs add up to 0.55 s, just past the half second, so the end value must be reached
  // exactly.
  engine.runFor(0.3, kFrame);
  EXPECT_EQ(label->text(), "2000");
  // A tween left on could write over the plain text that UpdateHUD sets next.
  EXPECT_FALSE(tween->enabled());
  coins->UpdateHUD("10");
  EXPECT_EQ(label->text(), "10");
}

struct RecordingGames : HostedGames {
  void UnloadGame() override { ++unloads; }
  int unloads = 0;
};

TEST_F(Hud, TheHomeButtonOfAHostedGameLeavesTheGame) {
  RecordingGames games;
  HostedGames::SetInstance(&games);
  Handle<GameObject> button = GameObject::create("Home", *rootObject);
  button->addComponent<HomeButton>();
  // The button needs one frame to start and wire its click.
  engine.runFrames(1, kFrame);
  engine::ui::EventListener::get(*button).OnClick();
  // The recorder is a local object, so the static instance is reset before it goes out of scope.
  HostedGames::SetInstance(nullptr);
  EXPECT_EQ(games.unloads, 1);
}

}  // namespace
}  // namespace quenbrook::screens

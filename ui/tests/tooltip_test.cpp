// The tutorial's speech bubble: where each direction word puts it, its callout and bobbing,
// how it is kept inside the view and how it fades in.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/tests/ui_support.h"
#include "platform/util/QBUtility.h"
#include "ui/popups/QBToolTip.h"

namespace quenbrook {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

// Hangs a 60 x 40 bubble under a 200 x 100 target. Tests either ask QBUtility for a position
// directly or go through show(), which waits until the bubble has been placed.
class ToolTip : public engine::ui::testing::UiTest {
 protected:
  ToolTip() {
    target = sprite("Target", 200, 100);
    Handle<GameObject> object = GameObject::create("ToolTip", target->gameObject());
    tip = object->addComponent<QBToolTip>();
    tip->ParentWidget = object->addComponent<engine::ui::Sprite>();
    tip->ParentWidget->setSize(60, 40);
    // One widget serves as both parent and background, so both have the same 60 x 40 size.
    tip->bgWidget = tip->ParentWidget;
    tip->CallOut = sprite("CallOut", 20, 10, 0, 0, object.get());
    tip->ToolTipTween = object->addComponent<engine::ui::PositionTween>();
    // Starts disabled, so a tween found enabled later was switched on by ShowToolTip.
    tip->ToolTipTween->setEnabled(false);
  }
  void show(const std::string& dir, Vector3 offset = {}, float fade = 0) {
    tip->ShowToolTip("Tap", dir, offset, target, camera, fade, 0, true, true);
    // Placement happens after kPlaceDelay; the extra 0.02 s is a little more than one frame at 60
    // a second.
    engine.runFor(QBToolTip::kPlaceDelay + 0.02);
  }
  Vector3 at() const { return tip->transform().localPosition(); }

  Handle<engine::ui::Sprite> target;
  Handle<QBToolTip> tip;
};

TEST_F(ToolTip, EachDirectionWordPutsTheBubbleOnItsSideOfTheTarget) {
  // Target 200 x 100, bubble 60 wide, offset (10, 4): the edges align at ±(100 − 30).
  struct Case {
    const char* dir;
    float x, y;
  };
  // Plain sides add the offset: left is -70 + 10 = -60 and right is 70 + 10 = 80, with y ignored.
  // Corners mirror it: x moves inwards (70 - 10 = 60 on the right) and y moves away from the
  // target, giving 69 above and -69 below. "middle" ignores the offset altogether.
  const Case cases[] = {
      {"left", -60, 0},         {"right", 80, 0},          {"top", 10, 54},          {"bottom", 10, -61},
      {"top_left", -60, 69},    {"left_top", -60, 69},     {"top_right", 60, 69},    {"right_top", 60, 69},
      {"bottom_left", -60, -69}, {"left_bottom", -60, -69}, {"bottom_right", 60, -69}, {"right_bottom", 60, -69},
      {"middle", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    EXPECT_TRUE(engine::ui::testing::near(QBUtility::GetPosRelativeTo(*tip->ParentWidget, *target, c.dir, {10, 4}),
                                          {c.x, c.y, 0}));
  }
}

TEST_F(ToolTip, TheCalloutFlipsUnderATopBubbleAndTheBubbleBobsByItsWord) {
  struct Case {
    const char* dir;
    bool flipped;
    Vector3 bob;
  };
  // The flipped case comes first and the tip is reused, so the later cases also show that the flip
  // is undone.
  for (const Case& c : {Case{"left_top", true, {0, 10, 0}}, Case{"bottom_left", false, {0, -10, 0}},
                        Case{"left", false, {10, 0, 0}}, Case{"right", false, {-10, 0, 0}},
                        Case{"middle", false, {0, 0, 0}}}) {
    SCOPED_TRACE(c.dir);
    show(c.dir);
    EXPECT_EQ(tip->CallOut->flip == engine::ui::Sprite::Flip::Vertically, c.flipped);
    // -20 lies on the bottom edge of the 40-high bubble, and 25 lies 5 above its top edge.
    EXPECT_EQ(tip->CallOut->transform().localPosition().y, c.flipped ? -20 : 25);
    EXPECT_TRUE(tip->ToolTipTween->enabled());
    // From where it was placed.
    EXPECT_TRUE(engine::ui::testing::near(tip->ToolTipTween->from,
                                          QBUtility::GetPosRelativeTo(*tip->ParentWidget, *target, c.dir, {}), 0.01f));
    EXPECT_TRUE(engine::ui::testing::near(tip->ToolTipTween->to - tip->ToolTipTween->from, c.bob));
  }
}

TEST_F(ToolTip, ABubblePastTheRightEdgeOfTheViewIsPulledBackByTheOvershoot) {
  // The view is 720 UI units wide: viewport x = 0.5 + x / 720; the bubble's right edge is 30
  // right of its middle.
  struct Case {
    float rightEdge, moved;
  };
  for (const Case& c : {Case{1.1f, -0.1f}, Case{-0.2f, 0.2f}, Case{0.9f, 0}}) {
    SCOPED_TRACE(c.rightEdge);
    // For a right edge at 1.1 this gives 0.6 * 720 - 30 = 402. Pulled back by 72 the bubble ends
    // at 330, so its right edge is at 360, viewport 1.0. An edge at 0.9 gives 258, which stays.
    const float x = (c.rightEdge - 0.5f) * 720 - 30;
    show("top", {x, 0, 0});
    EXPECT_NEAR(at().x, x + c.moved * 720, 0.01);
  }
}

TEST_F(ToolTip, WithoutAFadeItShowsAtOnceAndAfterHideItFadesInFromZero) {
  show("top", {}, 0);
  EXPECT_EQ(tip->ParentWidget->alpha(), 1);
  tip->Hide();
  EXPECT_EQ(tip->ParentWidget->alpha(), 0);
  // Hiding works through alpha and leaves the object active.
  EXPECT_TRUE(tip->gameObject().activeSelf());
  EXPECT_FALSE(tip->ToolTipTween->enabled());
  show("top", {}, 0.5f);
  // Checked early in the 0.5 s fade; the 0.6 s run that follows takes it past the end.
  EXPECT_LT(tip->ParentWidget->alpha(), 0.2f);
  engine.runFor(0.6);
  EXPECT_EQ(tip->ParentWidget->alpha(), 1);
}

}  // namespace
}  // namespace quenbrook

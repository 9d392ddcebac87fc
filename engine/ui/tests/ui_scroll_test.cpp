// Scroll views: the panel move, drags, coasting, the restriction spring, resets to a pivot,
// centre-on-child, and the spring-dampen rule they all share.
#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/testing/Driver.h"
#include "scroll_support.h"

namespace engine::ui {
namespace {

using testing::ScrollScene;

// Drives a scroll view one frame at a time and holds where its panel ends up against worked-out
// distances. Each scroll test builds its view first, fills it with rows or pages, then moves it by
// a call, a drag or a spring and reads back the panel's local position, the view's bounds and the
// events counted on the way. The paging tests add a centring component on top, so a release there
// ends on a page instead of wherever the coast runs out. Expected values come from exponential
// decay, which is why frame rate must not change them.
TEST(SpringDampen, TheDisplacementIsTheSameAtThirtyFortyFiveAndSixtyFramesASecond) {
  // Runs exactly one second whatever the rate: `fps` steps of 1/fps. The velocity lives outside
  // the loop because each call has to leave it decayed for the next one.
  auto travel = [](int fps) {
    Vector3 velocity{0, 3000, 0};
    Vector3 total;
    for (int i = 0; i < fps; ++i) total += springDampen(velocity, 8, 1.0f / float(fps));
    return total.y;
  };
  const float at60 = travel(60);
  // The integral of 3000 e^(-8t) over one second, about 374.87. The other two rates may differ
  // from the 60 fps result by 1 %, here about 3.7 units.
  EXPECT_NEAR(at60, 3000 * (1 - std::exp(-8.0f)) / 8, 0.01f);
  EXPECT_NEAR(travel(30), at60, at60 * 0.01f);
  EXPECT_NEAR(travel(45), at60, at60 * 0.01f);
}

TEST_F(ScrollScene, MoveRelativeMovesThePanelAndTheClipOffsetInOneCallThatTheHandlerSees) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  int calls = 0;
  Vector3 seenPosition;
  Vector2 seenOffset;
  // Both values are copied inside the handler, not after the move. If the panel moved first and
  // the clip offset followed after the callback, `seenOffset` would still be zero here.
  panel->onClipMove = [&](Panel& p) {
    ++calls;
    seenPosition = p.transform().localPosition();
    seenOffset = p.clipOffset();
  };
  view->moveRelative({0, 50, 0});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenPosition, (Vector3{0, 50, 0}));
  // The offset is the opposite of the move, so the clip window stays where it was on screen while
  // the content slides 50 up beneath it.
  EXPECT_EQ(seenOffset, (Vector2{0, -50}));
  // A vertical view drops the sideways part.
  view->moveRelative({30, 0, 0});
  // The count stays at 1: a move with nothing left after the sideways part is dropped does not
  // reach the handler.
  EXPECT_EQ(calls, 1);
}

TEST_F(ScrollScene, AReleasedDragCoastsAsFarAsPredictedMovingEachFrameThenStopsOnce) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  stackRows(40, 100);  // 4,000 units: room to coast
  std::vector<int64_t> momentumFrames;
  int stops = 0;
  Vector3 predicted, releasedAt;
  view->onMomentumMove.add([&] { momentumFrames.push_back(Time::frameCount()); });
  view->onStoppedMoving.add([&] { ++stops; });
  // Prediction and position are taken at the same moment, the end of the drag, so the distance
  // covered from there on is coast alone and can be compared with the prediction.
  view->onDragFinished.add([&] {
    predicted = view->predictedCoast();
    releasedAt = panel->transform().localPosition();
  });
  ui.drag(handleOf(panel->gameObject()), {0, 300}, 10);
  EXPECT_NEAR(panel->transform().localPosition().y, 300, 0.01f);
  EXPECT_TRUE(view->isDragging());
  ui.release();
  ASSERT_TRUE(ui.runUntil([&] { return stops > 0; }));
  // Half a second more after the stop, so that a second stop event or a late move would show in
  // the checks below.
  ui.runFrames(30);

  EXPECT_EQ(stops, 1);
  EXPECT_EQ(view->currentMomentum(), Vector3{});
  // An ASSERT, since with fewer than two recorded frames the loop below would compare nothing and
  // pass. The loop itself wants consecutive frame numbers: no frame of the coast is skipped.
  ASSERT_GT(momentumFrames.size(), 20u);
  for (size_t i = 1; i < momentumFrames.size(); ++i) EXPECT_EQ(momentumFrames[i], momentumFrames[i - 1] + 1);
  // The last drag frame moved 30 units: 1,800 units/s, 35 % of it decaying at strength 8.
  EXPECT_NEAR(predicted.y, 1800 * 0.35f / 8, 0.5f);
  EXPECT_NEAR(panel->transform().localPosition().y - releasedAt.y, predicted.y, 0.2f);
}

TEST_F(ScrollScene, AnImpulseCoastsTheSameDistanceAtThirtyFortyFiveAndSixtyFramesASecond) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  stackRows(40, 100);
  // Moves the panel back to the origin before the impulse, so the position returned is the
  // distance coasted and the three runs do not add up. It steps the engine directly to choose the
  // frame time.
  auto coastAt = [&](double dt) {
    view->moveRelative(-panel->transform().localPosition());
    view->addImpulse({0, 4000, 0});
    while (view->isMoving()) engine.step(dt);
    return panel->transform().localPosition().y;
  };
  const float at60 = coastAt(1.0 / 60);
  // 4000 x 0.35 / 8 = 175 units, the same rule as for a released drag.
  EXPECT_NEAR(at60, 4000 * 0.35f / 8, 0.2f);
  EXPECT_NEAR(coastAt(1.0 / 30), at60, at60 * 0.01f);
  EXPECT_NEAR(coastAt(1.0 / 45), at60, at60 * 0.01f);
}

TEST_F(ScrollScene, AnOverDraggedListFollowsAtHalfSpeedAndSpringsBackWithinHalfASecond) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  stackRows(20, 100);
  int stops = 0;
  view->onStoppedMoving.add([&] { ++stops; });
  ui.drag(handleOf(panel->gameObject()), {0, -300}, 10);  // pulls the top edge down
  // The panel went down, so its y is negative and the sign is turned. Half of the 300 dragged is
  // 150, and the limits leave room around that.
  const float over = -panel->transform().localPosition().y;
  EXPECT_GT(over, 140);
  EXPECT_LT(over, 170);
  ui.release({0, 0});
  ui.runFrames(3);
  EXPECT_LT(panel->transform().localPosition().y, -10) << "it springs, it does not jump";
  ui.runFor(0.5);
  // Compared exactly: the spring has to land on the edge, not merely come close. Drag and spring
  // together count as one movement, with one stop at its end.
  EXPECT_EQ(panel->transform().localPosition().y, 0);
  EXPECT_EQ(stops, 1);
}

TEST_F(ScrollScene, ResetsToBottomOrAPivotCompareTheContentWithTheViewTheyCount) {
  // `toPivot` says which edge the content must meet: true for the pivot asked for, false when the
  // content fits and falls back to its own pivot, top left. For example, softness 20 leaves 1000 -
  // 2 x 20 = 960 of the view, so 970 no longer fits and goes to the bottom.
  struct Case {
    const char* what;
    int clipHeight;
    float softness;
    int contentWidth, contentHeight;
    int pivot;  // -1: reset to bottom
    bool toPivot;
  };
  const Case cases[] = {
      {"900 in 1000 stays at the content pivot", 1000, 0, 720, 900, -1, false},
      {"1100 in 1000 goes to the bottom", 1000, 0, 720, 1100, -1, true},
      {"a soft clip of 20 counts 1000 as 960", 1000, 20, 720, 970, -1, true},
      {"without it 970 fits", 1000, 0, 720, 970, -1, false},
      {"a clip of 801 counts as 800", 801, 0, 720, 801, -1, true},
      {"right compares widths", 1000, 0, 1100, 300, int(Pivot::Right), true},
      {"bottom compares heights", 1000, 0, 1100, 300, int(Pivot::Bottom), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unrestricted, because the cases need resets along both axes.
    makeView(ScrollView::Movement::Unrestricted, {0, 0, 720, float(c.clipHeight)}, c.softness);
    Handle<Sprite> content = sprite("Content", c.contentWidth, c.contentHeight, 0, 0, &panel->gameObject());
    content->setPivot(Pivot::TopLeft);
    content->transform().setLocalPosition({-100, 200, 0});  // anywhere: the reset places it
    const Pivot pivot = c.pivot < 0 ? Pivot::Bottom : Pivot(c.pivot);
    if (c.pivot < 0)
      view->resetPositionToBottom();
    else
      view->resetPositionForPivot(pivot);
    // Where the content's edges ended up against the view (the clip less its softness).
    const Vector4 r = panel->finalClipRegion();
    const Bounds b = view->bounds();
    // The region holds its centre in x and y and its size in z and w. A 1000-high clip centred on
    // 0 with softness 20 has its top at 500 - 20 = 480.
    const float viewTop = r.y + r.w / 2 - c.softness, viewBottom = r.y - r.w / 2 + c.softness;
    const float viewLeft = r.x - r.z / 2 - c.softness, viewRight = r.x + r.z / 2 + c.softness;
    if (c.toPivot && pivot == Pivot::Bottom) {
      EXPECT_NEAR(b.min().y, viewBottom, 1e-3f);
    } else if (c.toPivot && pivot == Pivot::Right) {
      EXPECT_NEAR(b.max().x, viewRight, 1e-3f);
    } else {  // the content pivot, top left
      EXPECT_NEAR(b.max().y, viewTop, 1e-3f);
      EXPECT_NEAR(b.min().x, viewLeft, 1e-3f);
    }
    // Each case builds a view of its own, so the old one goes before the next is made.
    destroy(panel->gameObject());
  }
}

TEST_F(ScrollScene, ResetsLeaveAnInactiveViewWhereItIs) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  stackRows(20, 100);
  // The 20 rows are 2,000 tall in a view of 1,000, so a reset that did run would have somewhere
  // other than 400 to put the panel.
  view->moveRelative({0, 400, 0});
  panel->gameObject().setActive(false);
  view->resetPositionToTop();
  view->resetPositionToBottom();
  view->resetPositionForPivot(Pivot::Top);
  EXPECT_EQ(panel->transform().localPosition().y, 400);
}

TEST_F(ScrollScene, ASpringPositionLandsOnceOnItsTargetInUnscaledTimeUnlessToldOtherwise) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  Handle<GameObject> tile = row("Tile", 100, 100, 0, 0, panel->gameObject());
  ui.runFrames(1);
  EXPECT_EQ(view->bounds().max().y, 50);
  // The scale is static state, not part of the scene, so the test sets it back to 1 on its last
  // line.
  Time::setTimeScale(0);
  int finished = 0;
  Handle<SpringPosition> spring = SpringPosition::begin(*tile, {0, 300, 0}, 10);
  // Without this flag the bounds checked below need not follow the tile, as the spring moves the
  // tile and not the panel.
  spring->updateScrollView = true;
  spring->onFinished.add([&] { ++finished; });
  ui.runFrames(6);  // 0.1 s: 1 - e^-1 of the way
  // Strength 10 over 0.1 s leaves e^-1 of the way, so the tile stands near 189.6 of 300.
  EXPECT_NEAR(tile->transform().localPosition().y, 300 * (1 - std::exp(-1.0f)), 0.5f);
  EXPECT_NEAR(view->bounds().max().y, tile->transform().localPosition().y + 50, 1e-3f) << "the view re-measured";
  ui.runFor(1);  // 300 e^(-10 t) < 0.5 after 0.64 s
  EXPECT_EQ(tile->transform().localPosition().y, 300);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(spring->enabled());

  // The second run aims back at 0 but follows the scaled time, which is still stopped, so ten
  // frames must leave the tile at 300.
  spring = SpringPosition::begin(*tile, {0, 0, 0}, 10);
  spring->ignoreTimeScale = false;
  ui.runFrames(10);
  EXPECT_EQ(tile->transform().localPosition().y, 300) << "held by the time scale";
  Time::setTimeScale(1);
}

// Page i sits at x = 720 i, so the view is centred on it when the panel's x is -720 i.
class PagesTest : public ScrollScene {
 protected:
  // Five 720-wide pages side by side, the view showing one.
  void SetUp() override {
    makeView(ScrollView::Movement::Horizontal, {0, 0, 720, 1000});
    content = GameObject::create("Pages", panel->gameObject());
    for (int i = 0; i < 5; ++i) pages.push_back(row("Page" + std::to_string(i), 720, 1000, 720.0f * float(i), 0, *content));
    center = content->addComponent<CenterOnChild>();
    center->onFinished.add([this] { ++finished; });
    ui.runFrames(1);  // starts: centres the nearest page, the first
  }
  // Centres a page and waits for the view to come to rest. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  void settleOn(int page) {
    center->centerOn(*pages[size_t(page)]);
    ASSERT_TRUE(ui.runUntil([&] { return !view->isMoving(); }));
  }
  // Index of the page the component holds as centred, or -1 when it is none of them.
  int centredIndex() const {
    for (size_t i = 0; i < pages.size(); ++i)
      if (center->centeredObject() == pages[i].get()) return int(i);
    return -1;
  }

  Handle<GameObject> content;
  std::vector<Handle<GameObject>> pages;
  Handle<CenterOnChild> center;
  int finished = 0;
};

TEST_F(PagesTest, AFlickSettlesOnThePageItsMomentumCarriesItToNotTheOneUnderTheCentre) {
  EXPECT_EQ(centredIndex(), 0);
  struct Case {
    float momentum;
    int page;
  };
  // A 300-unit drag to the right leaves page 2 nearest the centre; a release at 12,000 units
  // a second would coast 12,000 x 0.35 / 8 = 525 further, nearest page 1.
  for (Case c : {Case{0, 2}, Case{12000, 1}}) {
    // Both cases start from page 2, the panel at -1440. The drag takes it to -1140, which is 300
    // from page 2 and 420 from page 1; a coast of 525 more would reach -615, only 105 from page 1.
    settleOn(2);
    ui.flick(handleOf(panel->gameObject()), {300, 0}, {c.momentum, 0});
    // Read before the view has settled: the page is chosen at the release, and the spring only
    // carries the panel there.
    EXPECT_EQ(centredIndex(), c.page) << "released at " << c.momentum;
    ASSERT_TRUE(ui.runUntil([&] { return !view->isMoving(); }));
    EXPECT_EQ(panel->transform().localPosition().x, -720.0f * float(c.page));
    EXPECT_EQ(panel->transform().localPosition().y, 0);
  }
}

TEST_F(PagesTest, ASwipeTurnsOnePageEitherWay) {
  ui.swipe(handleOf(panel->gameObject()), testing::Driver::Direction::Left);
  ASSERT_TRUE(ui.runUntil([&] { return !view->isMoving(); }));
  EXPECT_EQ(centredIndex(), 1);
  ui.swipe(handleOf(panel->gameObject()), testing::Driver::Direction::Right);
  ASSERT_TRUE(ui.runUntil([&] { return !view->isMoving(); }));
  EXPECT_EQ(centredIndex(), 0);
  EXPECT_EQ(panel->transform().localPosition().x, 0);
}

TEST_F(PagesTest, AnAssignedFinishedHandlerReplacesTheOthersAndAnAddedOneJoins) {
  settleOn(1);
  // 1 and not 2: the centring on the first page during set-up raised no event.
  EXPECT_EQ(finished, 1);
  int assigned = 0, added = 0;
  center->setOnFinished([&] { ++assigned; });
  settleOn(2);
  // The fixture's own counter stays at 1, which shows that assigning removed the handler added in
  // set-up.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(assigned, 1);
  center->onFinished.add([&] { ++added; });
  settleOn(3);
  EXPECT_EQ(assigned, 2);
  EXPECT_EQ(added, 1);
}

TEST_F(PagesTest, ATapOnAPageOfAMovingListStopsItInsteadOfClicking) {
  int clicks = 0;
  for (int i : {0, 1}) EventListener::get(*pages[size_t(i)]).onClick.add([&](GameObject&) { ++clicks; });
  center->centerOn(*pages[1]);
  // Two frames put the list in motion while page 0 is still under the pointer's reach.
  ui.runFrames(2);
  ASSERT_TRUE(view->isMoving());
  ui.click(pages[0]);  // still half on screen
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(view->isMoving()) << "the touch stopped it";
  // The second half lets the list come to rest and taps again, which proves that the handlers work
  // and that the zero above came from the movement.
  center->centerOn(*pages[1]);
  ui.runUntil([&] { return !view->isMoving(); });
  ui.click(pages[1]);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollScene, TheDriverRefusesADragThatLandsOnWhatDoesNotScrollTheView) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  stackRows(20, 100);
  // The cover hangs under the root, spans the whole view and lies above it at depth 10, so a press
  // meant for the panel would land on it.
  tappable("Cover", 720, 1000, 0, 0)->setDepth(10);
  EXPECT_THROW(ui.drag(handleOf(panel->gameObject()), {0, 300}), testing::DriverError);
}

}  // namespace
}  // namespace engine::ui

// A populated recycling list scrolled like a player scrolls (drags, releases, coasting)
// allocates nothing frame after frame: the engine's stages, queues and event raising, the
// scroll view, the movement check and the recycling included. A draw list takes its storage
// once, in its first build.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"
#include "ui/tests/lists_support.h"

namespace quenbrook::lists::testing {
namespace {

class ScrollAllocations : public ListScene {
 protected:
  static constexpr int kRows = 10'000, kFinger = 7;
  static constexpr int kGestureFrames = 101;

  // A gesture of 101 frames as a player's finger makes it: down on the list, 30 frames of
  // dragging up at 30 pixels a frame, up, and 69 frames of the coast after it. Only the
  // engine's input calls and its frames: nothing of a test driver.
  void gesture(engine::Vector2 at) {
    engine::Input::injectPointerDown(kFinger, at);
    engine.step();
    for (int frame = 0; frame < 30; ++frame) {
      at.y += 30;
      engine::Input::injectPointerMove(kFinger, at);
      engine.step();
    }
    engine::Input::injectPointerUp(kFinger, at);
    engine.step();
    engine.runFrames(69);
  }
};

TEST_F(ScrollAllocations, ThreeHundredFramesOfScrollingAPopulatedListAllocateNothing) {
  makeList(1000, 100);
  grid->Populate(kRows, 0, true, -1, -1);
  int rebound = 0;
  grid->OnRowUpdate.add([&](int, QBPoolableGridItem&) { ++rebound; });
  ui.runFor(0.25);
  const engine::Vector2 middle = engine::ui::testing::Driver::worldToScreen(
      panel->gameObject(), (panel->worldCorners()[0] + panel->worldCorners()[2]) * 0.5f);
  gesture(middle);  // the first scroll grows what is kept for the next ones
  const int firstRow = grid->GetRow(0)->DataIndex;
  const int reboundBefore = rebound;

  engine::ui::testing::AllocationCount count;
  for (int i = 0; i < 3; ++i) gesture(middle);
  const long made = count.made();

  EXPECT_EQ(made, 0) << "allocations over 300 frames of scrolling";
  EXPECT_GT(grid->GetRow(0)->DataIndex, firstRow + 30) << "the rows were recycled as the list scrolled";
  EXPECT_GT(rebound - reboundBefore, 30);
}

// A window redraws each frame a list moves: its draw list, built again into its own storage
// as a window's display builds it, allocates nothing either once it has held the rows.
TEST_F(ScrollAllocations, AScrollingListsDrawListBuiltEveryFrameAllocatesNothing) {
  makeList(1000, 100);
  grid->Populate(kRows, 0, true, -1, -1);
  engine::ui::DrawList list;
  int builds = 0;
  const engine::Engine::StageId stage = engine.addStageCallback(engine::FrameStage::Render, [&] {
    engine::ui::buildDrawList(list);
    ++builds;
  });
  ui.runFor(0.25);
  const engine::Vector2 middle = engine::ui::testing::Driver::worldToScreen(
      panel->gameObject(), (panel->worldCorners()[0] + panel->worldCorners()[2]) * 0.5f);
  gesture(middle);
  const int buildsBefore = builds;
  const size_t items = list.items.size();

  engine::ui::testing::AllocationCount count;
  for (int i = 0; i < 3; ++i) gesture(middle);
  const long made = count.made();
  engine.removeStageCallback(stage);

  EXPECT_EQ(made, 0) << "allocations over three gestures of scrolling, the draw list built each frame";
  EXPECT_EQ(builds - buildsBefore, 3 * kGestureFrames);
  EXPECT_GT(items, 5u) << "the list's rows are drawn";
}

class DrawListAllocations : public engine::ui::testing::UiTest {};

// A screen of sprites and labels, n of each, built into a fresh list and then into the same one
// again: the first build takes a fixed few lists an item (its vertices, UVs and colours), the
// builds after it nothing, whatever n is. (A build of the screen into another list comes first,
// so the walk's own working storage has grown to the screen before anything is counted.)
TEST_F(DrawListAllocations, AFirstBuildTakesThreeListsAnItemAndTheBuildsAfterItNothing) {
  for (int n : {10, 100}) {
    SCOPED_TRACE(n);
    Handle<GameObject> screen = GameObject::create("Screen", *rootObject);
    for (int i = 0; i < n; ++i) {
      sprite("Sprite", 40, 40, float(i % 10) * 50 - 250, float(i / 10) * 50 - 250, screen.get());
      Handle<engine::ui::Label> label = GameObject::create("Label", *screen)->addComponent<engine::ui::Label>();
      label->setText("Label " + std::to_string(i));
      label->setSize(100, 30);
    }
    engine.step();
    engine::ui::DrawList warm, list;
    engine::ui::buildDrawList(warm);
    long first = 0, again = 0;
    {
      engine::ui::testing::AllocationCount count;
      engine::ui::buildDrawList(list);
      first = count.made();
    }
    ASSERT_EQ(list.items.size(), size_t(2 * n));
    {
      engine::ui::testing::AllocationCount count;
      for (int build = 0; build < 3; ++build) engine::ui::buildDrawList(list);
      again = count.made();
    }
    const long items = long(list.items.size());
    EXPECT_LE(first, 3 * items + 16) << "the first build, " << items << " items";
    EXPECT_EQ(again, 0) << "three builds after it";
    destroyImmediate(*screen);
  }
}

}  // namespace
}  // namespace quenbrook::lists::testing

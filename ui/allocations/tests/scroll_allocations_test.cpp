// A populated recycling list scrolled like a player scrolls (drags, releases, coasting)
// allocates nothing frame after frame: the engine's stages, queues and event raising, the
// scroll view, the movement check and the recycling included.
#include <gtest/gtest.h>

#include "engine/Input.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"
#include "ui/tests/lists_support.h"

namespace quenbrook::lists::testing {
namespace {

class ScrollAllocations : public ListScene {
 protected:
  static constexpr int kRows = 10'000, kFinger = 7;

  // A gesture of 100 frames as a player's finger makes it: down on the list, 30 frames of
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

}  // namespace
}  // namespace quenbrook::lists::testing

// The pooled grid: its pool, binding, recycling while dragged, reloading, removing and sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists_support.h"

namespace quenbrook::lists::testing {
namespace {

// Takes the first list by value so it can append to it and return it. The tests use it to put -1
// entries, the index of an unbound row, after the bound ones.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using PooledGrid = ListScene;

TEST_F(PooledGrid, PoolsTheSmallestRowsThatFitTheViewPlusFourAndNeverDividesByZero) {
  struct Case {
    float view;
    int row;
    int pooled;
  };
  // The quotient is cut to a whole number before four is added: 400 / 50 gives 8 + 4 = 12, and 410
  // / 50 = 8.2 gives 12 as well. A row size of 0 counts as no visible rows, leaving the four
  // extra.
  for (const Case c : {Case{400, 50, 12}, Case{410, 50, 12}, Case{400, 0, 4}}) {
    SCOPED_TRACE(std::to_string(c.view) + " / " + std::to_string(c.row));
    makeList(c.view, c.row);
    grid->Populate(100, 0, true, -1, -1);
    EXPECT_EQ(grid->numPoolableItems, c.pooled);
    EXPECT_EQ(grid->GridItemList.size(), size_t(c.pooled));
  }
}

TEST_F(PooledGrid, PopulateBindsFromTheStartIndexAndKeepsThePoolItMadeFirst) {
  makeList(400, 50);
  std::vector<std::string> seen;
  // The handler runs before the row enters the list and before it gets its place. A handler
  // therefore can't look its own row up through the grid, and has to use the reference it is
  // handed.
  grid->OnRowUpdate.add([&](int index, QBPoolableGridItem& row) {
    if (grid->GetRowForDataIndex(index) || grid->GetIndexOfCell(&row) != -1) seen.push_back("already listed");
    if (row.transform().localPosition() != Vector3{}) seen.push_back("already placed");
  });
  grid->Populate(100, 0, true, -1, -1);
  EXPECT_TRUE(grid->gameObject().activeInHierarchy());
  EXPECT_EQ(bound(), range(0, 12));
  EXPECT_EQ(grid->GetRow(0)->gameObject().name(), "Item_0");
  // The streamed front() is evaluated only when the check fails, so it is never called on an empty
  // vector.
  EXPECT_TRUE(seen.empty()) << seen.front();

  struct Case {
    int count, start;
    std::vector<int> bound;
  };
  // The pool stays at twelve whatever the count. Ten items from index 8 bind 8 and 9 and leave ten
  // spares, and a start of -5 is treated as 0.
  const Case cases[] = {
      {3, 0, concat(range(0, 3), std::vector<int>(9, -1))},
      {10, 8, concat({8, 9}, std::vector<int>(10, -1))},
      {100, -5, range(0, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.start));
    grid->Populate(c.count, c.start, true, -1, -1);
    EXPECT_EQ(bound(), c.bound);
    // An unbound row has index -1 and must be inactive, or a stale row would show below a short
    // list.
    for (const auto& row : grid->GridItemList) EXPECT_EQ(row->gameObject().activeSelf(), row->DataIndex >= 0);
    // The same twelve objects every time: recycled and spawned again, never made anew.
    EXPECT_EQ(vintor::ScenePool::CountSpawned(rowTemplate), 12);
    EXPECT_EQ(vintor::ScenePool::CountPooled(rowTemplate), 0);
  }
}

TEST_F(PooledGrid, TheSmallestRowSizeOnlyGoesDownAndThePoolStaysAsFirstSized) {
  makeList(400, 50);
  grid->Populate(100, 0, false, 30, -1);
  EXPECT_EQ(grid->minRowHeight, 30);
  EXPECT_EQ(grid->numPoolableItems, 17);  // 400 / 30 + 4
  grid->Populate(100, 0, false, 80, -1);
  EXPECT_EQ(grid->minRowHeight, 30);
  // A pool sized for rows of 20 would need 400 / 20 + 4 = 24, but the seventeen made at the first
  // fill are kept.
  grid->Populate(100, 0, false, 20, -1);
  EXPECT_EQ(grid->minRowHeight, 20);
  EXPECT_EQ(grid->numPoolableItems, 17);
  EXPECT_EQ(grid->GridItemList.size(), 17u);

  // Only laying the rows out again raises it; the rows then stack down from the origin.
  grid->RepositionChildren(80, -1);
  EXPECT_EQ(grid->minRowHeight, 80);
  EXPECT_EQ(at(0), Vector3{});
  EXPECT_EQ(at(3).y, -3 * 20) << "each row goes down by its own height (20, from the last Populate)";
}

TEST_F(PooledGrid, ADragRecyclesTheRowThatLeftTheTopOneRowPerCheckCatchingUpAFastDrag) {
  makeList(400, 50);
  grid->Populate(100, 0, true, -1, -1);
  ui.runFor(0.25);  // past the second reset
  // Rows sit 50 apart from y 150 down; the reset put the first row's top at the view's.
  const float rested = panel->transform().localPosition().y;
  // The first row's centre is at 150 and its top at 175, so the panel moves up 25 to meet the
  // view's top at 200. The distances below count from here.
  ASSERT_EQ(rested, 25);
  const float last = at(11).y;

  // Row 0 (at 150) leaves once it is more than its height above the top corner (200 - moved).
  ui.drag(engine::handleOf(panel->gameObject()), {0, 74}, 10);
  EXPECT_EQ(bound(), range(0, 12));
  ui.drag(engine::handleOf(panel->gameObject()), {0, 2}, 1);
  EXPECT_EQ(bound(), range(1, 13));
  EXPECT_EQ(at(11).y, last - 50) << "below the row bound to 11";
  EXPECT_EQ(grid->GetRow(11)->gameObject().name(), "Item_0") << "a recycled row keeps its name";

  // 300 in one frame takes rows 1 to 6 out of view; one goes per check.
  ui.drag(engine::handleOf(panel->gameObject()), {0, 300}, 1);
  EXPECT_EQ(grid->GetRow(0)->DataIndex, 2);
  // Five frames give five checks, which take rows 2 to 6 and leave row 7 first.
  ui.drag(engine::handleOf(panel->gameObject()), {0, 10}, 5);
  EXPECT_EQ(grid->GetRow(0)->DataIndex, 7);
  ui.drag(engine::handleOf(panel->gameObject()), {0, 4}, 2);
  EXPECT_EQ(bound(), range(7, 19)) << "caught up: nothing more moves";
  for (int p = 1; p < 12; ++p) EXPECT_EQ(at(p).y, at(p - 1).y - 50) << p;
  ui.release();
}

TEST_F(PooledGrid, NothingMovesPastEitherEndOfTheData) {
  struct Case {
    const char* what;
    int count, start;
    float step;  // panel move per check: + shows later rows, - earlier ones
  };
  // Starting at 88, the twelve pooled rows hold 88 to 99, the last of the data. The short lists
  // have nine spares, which must not be recycled into indexes outside the data.
  const Case cases[] = {
      {"towards the start from row 0", 100, 0, -30},
      {"towards the end from the last row", 100, 88, 30},
      {"a short list towards its end", 3, 0, 30},
      {"a short list towards its start", 3, 0, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeList(400, 50);
    grid->Populate(c.count, c.start, false, -1, -1);
    const std::vector<int> before = bound();
    int updates = 0;
    // Subscribed after the fill, so the count covers scrolling alone.
    grid->OnRowUpdate.add([&](int, QBPoolableGridItem&) { ++updates; });
    scrollBy({0, c.step, 0}, 20);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(bound(), before);
  }
}

TEST_F(PooledGrid, AHorizontalListRecyclesAtMinRowWidthBothWays) {
  makeList(400, 50, Movement::Horizontal);
  grid->Populate(100, 0, false, -1, -1);
  EXPECT_EQ(at(0).x, -150);  // the left corner plus one row
  EXPECT_EQ(at(1).x, -100);
  // At 99 the limit is -200 + 99 - 50 = -151 and the first row at -150 stays. Two more make it
  // -149, and the row moves to the far end at -150 + 12 * 50 = 450.
  scrollBy({-99, 0, 0});
  EXPECT_EQ(grid->GetRow(0)->DataIndex, 0);
  scrollBy({-2, 0, 0});
  EXPECT_EQ(bound(), range(1, 13));
  EXPECT_EQ(at(11).x, 450);
  scrollBy({101, 0, 0});  // back: the row bound to 12 is past the right corner
  EXPECT_EQ(bound(), range(0, 12));
  EXPECT_EQ(at(0).x, -150);
}

TEST_F(PooledGrid, ReloadResumesAtTheFirstRowAtTheBottomEdgeElseTheLastElseTheTop) {
  struct Case {
    const char* what;
    int count;
    float scrolled;
    int first;
  };
  // Positions are compared in the panel's space. With no scroll, row 7 at 150 - 350 = -200 is the
  // first to reach the bottom corner. Scrolled by 300, that corner is at -500, below the last row
  // at -400, so row 11 is taken.
  const Case cases[] = {
      {"the row at the bottom edge", 100, 0, 7},  // rows from 150 down, the bottom corner at -200
      {"no row at or below it: the last row", 100, 300, 11},
      {"the last row unbound: the top", 6, 0, 0},
  };
  makeList(400, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same list serves every case, so the panel goes back to its origin first; otherwise one
    // case's scroll would shift the next one's bottom edge.
    scrollView->moveRelative(-panel->transform().localPosition());
    grid->Populate(c.count, 0, false, -1, -1);
    scrollView->moveRelative({0, c.scrolled, 0});
    grid->ReloadData(c.count, -1, false);
    EXPECT_EQ(grid->GetRow(0)->DataIndex, c.first);
  }
  grid->ReloadData(100, 40, false);
  EXPECT_EQ(grid->GetRow(0)->DataIndex, 40) << "an index given is kept";
}

TEST_F(PooledGrid, RefreshRebindsEveryBoundRowFromZeroAndTapsReportTheRowsIndex) {
  makeList(400, 50);
  grid->Populate(3, 0, true, -1, -1);
  std::vector<int> refreshed;
  grid->OnRowUpdate.add([&](int index, QBPoolableGridItem&) { refreshed.push_back(index); });
  grid->RefreshData();
  // The nine spares raise nothing, so a handler never gets index -1 here.
  EXPECT_EQ(refreshed, (std::vector<int>{0, 1, 2}));

  std::vector<int> tapped;
  grid->OnRowClicked.add([&](int index, QBPoolableGridItem& row) {
    tapped.push_back(index);
    EXPECT_EQ(&row, grid->GetRow(1).get());
  });
  ui.runFrames(1);  // the rows start: their taps are wired
  ui.click(engine::handleOf(grid->GetRow(1)->gameObject()));
  EXPECT_EQ(tapped, (std::vector<int>{1}));
}

TEST_F(PooledGrid, RemovingARowRebindsTheRowsFromItOnByTheirOwnIndex) {
  struct Case {
    const char* what;
    int count, start, removed;
    std::vector<int> updated, bound;
  };
  // Rows keep their index and take over the next item's data, so the updates begin at the removed
  // index and the last bound row may become a spare. Removing 5 while 20 to 31 are shown changes
  // the data behind all twelve, so all are updated though no index changes.
  const Case cases[] = {
      {"5 rows, the third", 5, 0, 2, {2, 3}, concat(range(0, 4), std::vector<int>(8, -1))},
      {"a scrolled list, inside it", 30, 20, 22, range(22, 29), concat(range(20, 29), {-1, -1, -1})},
      {"a scrolled list, above its rows", 100, 20, 5, range(20, 32), range(20, 32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeList(400, 50);
    grid->Populate(c.count, c.start, false, -1, -1);
    std::vector<std::string> log;
    grid->OnRowRemoved.add([&](int index) { log.push_back("removed " + std::to_string(index)); });
    grid->OnRowUpdate.add([&](int index, QBPoolableGridItem&) { log.push_back(std::to_string(index)); });
    grid->RemoveRow(c.removed);
    // The removal is announced before the updates, so an owner can drop the item from its own data
    // before the rows ask for it again.
    std::vector<std::string> expected{"removed " + std::to_string(c.removed)};
    for (int i : c.updated) expected.push_back(std::to_string(i));
    EXPECT_EQ(log, expected);
    EXPECT_EQ(bound(), c.bound);
    EXPECT_EQ(grid->maxNumItems, c.count - 1);
    for (const auto& row : grid->GridItemList) EXPECT_EQ(row->gameObject().activeSelf(), row->DataIndex >= 0);
    log.clear();
    // The count has already dropped by one, so this index is now one too high. Neither event may
    // fire for it or for -1.
    grid->RemoveRow(c.count - 1);  // past the new end
    grid->RemoveRow(-1);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(PooledGrid, ScrollHeightsAndContentHeightsFollowTheRowsWithinTheirBounds) {
  makeList(400, 50);
  grid->mMaxScrollViewHeight = -600;
  grid->mMinScrollViewHeight = -100;
  struct Case {
    int rows;
    int bottom;
  };
  // The anchor goes down as rows are added, so the limits are negative here. Four rows of 50 give
  // -225, which is 25 more than their own height; no rows stop at -100 and forty at -600.
  for (const Case c : {Case{0, -100}, Case{4, -225}, Case{40, -600}}) {
    grid->SetScrollHeights(c.rows, 0);
    EXPECT_EQ(panel->bottomAnchor.absolute, c.bottom) << c.rows << " rows";
  }
  grid->mMaxScrollViewHeight = 600;
  grid->mMinScrollViewHeight = 100;
  // One row of 50 is raised to the minimum of 100, five give 250, and twenty would be 1000 but are
  // cut to 600. A second argument of 700 is returned as it is, even above the maximum.
  EXPECT_EQ(grid->GetActualContentHeight(1, 0), 100);
  EXPECT_EQ(grid->GetActualContentHeight(5, 0), 250);
  EXPECT_EQ(grid->GetActualContentHeight(20, 0), 600);
  EXPECT_EQ(grid->GetActualContentHeight(20, 700), 700);
}

}  // namespace
}  // namespace quenbrook::lists::testing

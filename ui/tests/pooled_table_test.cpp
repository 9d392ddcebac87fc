// The pooled sectioned table: its fill, recycling across sections and kinds, reloading,
// removing and refreshing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lists_support.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::lists::testing {
namespace {

using Pos = std::pair<int, int>;
using Sections = QBTableView::Sections;

// Wraps the row counts in a shared list, since the table holds on to the list it is given and
// edits it when rows are removed.
Sections counts(std::vector<int> rows) { return std::make_shared<std::vector<int>>(std::move(rows)); }
// Both ends are included. Row 0 is a section's header, 1 to n its data rows and n + 1 its footer,
// so rows(0, 0, 3) spells out a whole section of two data rows.
std::vector<Pos> rows(int section, int from, int to) {  // [from, to]
  std::vector<Pos> v;
  for (int r = from; r <= to; ++r) v.emplace_back(section, r);
  return v;
}
std::vector<Pos> operator+(std::vector<Pos> a, const std::vector<Pos>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Adds shorthands to the list scene: filling the table, reading back which position each cell
// shows, and scrolling by hand. Positions are written as section and row throughout.
class PooledTable : public ListScene {
 protected:
  void populate(std::vector<int> sections, int section = -1, int r = -1) {
    table->Populate(counts(std::move(sections)), section, r, false, -1, engine::ui::Pivot::Top);
  }
  // The positions of the live cells, in list order; spares are (−1, −1).
  std::vector<Pos> bound() const {
    std::vector<Pos> v;
    for (const auto& cell : table->GridItemList) v.emplace_back(cell->SectionIndex, cell->RowIndex);
    return v;
  }
  // Asks the pool which template a cell was spawned from. This tells a cell swapped for another
  // kind from one that was merely bound again.
  Handle<GameObject> templateOf(int position) const {
    return vintor::ScenePool::GetTemplateForSpawnedObject(engine::handleOf(table->GridItemList[size_t(position)]->gameObject()));
  }
  // Moves the panel and then runs the movement check directly, so a test decides how far the panel
  // travels between checks without running frames.
  void scroll(float step) {
    scrollView->moveRelative({0, step, 0});
    table->UpdateMovement();
  }
  // Cells sit edge to edge, 50 apart, and each is of its position's kind.
  void expectLaidOut() const {
    const auto& cells = table->GridItemList;
    for (size_t i = 0; i < cells.size(); ++i) {
      // Spacing is checked for spares too, while the kind check below skips them because they have
      // no section to look up. The fixed 50 makes this helper unfit for cells that were resized.
      if (i > 0) {
        EXPECT_EQ(cells[i]->transform().localPosition().y, cells[i - 1]->transform().localPosition().y - 50) << i;
      }
      const QBTableCell& c = *cells[i];
      if (c.SectionIndex < 0) continue;
      const int n = (*table->sections)[size_t(c.SectionIndex)];
      const QBTableCellType kind = c.RowIndex == 0 ? QBTableCellType::Header
                                   : c.RowIndex == n + 1 ? QBTableCellType::Footer
                                                          : QBTableCellType::Row;
      EXPECT_EQ(c.CellType(), kind) << c.SectionIndex << ", " << c.RowIndex;
    }
  }
};

TEST_F(PooledTable, FillsSectionByPositionSpendingAPassAtEachBoundaryAndAtAnEmptySectionsFooter) {
  makeTable(400);
  std::vector<Pos> updated;
  table->OnRowUpdate.add([&](int s, int r, QBTableCell& cell) {
    updated.emplace_back(s, r);
    EXPECT_EQ(table->GetTableCellFor(s, r), Handle<QBTableCell>{}) << "not listed while its handler runs";
    EXPECT_TRUE(cell.PoolableTable);
  });
  populate({2, 0, 3});
  // 400 / 50 = 8 visible, 18 passes: 10 cells, 3 passes without one, 5 spares.
  const std::vector<Pos> cells = rows(0, 0, 3) + rows(1, 0, 0) + rows(2, 0, 4);
  EXPECT_EQ(bound(), cells + std::vector<Pos>(5, {-1, -1}));
  EXPECT_EQ(updated, cells) << "spares raise nothing";
  // Counts 2 + 0 + 3 data rows plus a header and a footer for each of the three sections. The
  // empty section's footer is included although it is not shown, so this is one more than the ten
  // bound cells.
  EXPECT_EQ(table->maxRows, 11);
  for (const auto& cell : table->GridItemList) EXPECT_EQ(cell->gameObject().activeSelf(), cell->SectionIndex >= 0);
  EXPECT_EQ(templateOf(0), header);
  EXPECT_EQ(templateOf(3), footer);
  EXPECT_EQ(templateOf(4), header) << "the empty section has no footer";
  EXPECT_EQ(table->GridItemList[0]->transform().localPosition().y, 150) << "minRowHeight below the top corner";
  EXPECT_EQ(table->GridItemList[0]->Width(), 660) << "the panel's width less WidthReduction";
  expectLaidOut();
}

TEST_F(PooledTable, PoolsTheVisibleRowsPlusTenAndARowOfNoHeightShowsNone) {
  struct Case {
    int size, visible, pooled;
  };
  // 400 / 50 gives 8 visible rows and 18 passes. A height of 0 gives none visible instead of a
  // division by zero, and the ten extra cells remain.
  for (const Case c : {Case{50, 8, 18}, Case{0, 0, 10}}) {
    SCOPED_TRACE(c.size);
    makeTable(400, c.size);
    populate({100});
    EXPECT_EQ(table->NumVisibleRows(), c.visible);
    EXPECT_EQ(table->GridItemList.size(), size_t(c.pooled));
  }
}

TEST_F(PooledTable, StartsAtAHeaderOrADataRowAndLoadsNothingWithoutSections) {
  struct Case {
    const char* what;
    std::vector<int> sections;
    int section, row;
    Pos first;
  };
  // In {3, 4} the second section has data rows 1 to 4, so row 5 is its footer and the start falls
  // back to that section's header. An unknown section becomes 0 but keeps the row asked for.
  const Case cases[] = {
      {"(-1, -1)", {3, 4}, -1, -1, {0, 0}},
      {"a data row", {3, 4}, 1, 4, {1, 4}},
      {"past the last data row: its header", {3, 4}, 1, 5, {1, 0}},
      {"a section past the list: section 0", {3, 4}, 7, 2, {0, 2}},
  };
  makeTable(400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    populate(c.sections, c.section, c.row);
    EXPECT_EQ(bound().front(), c.first);
  }
  // No first section to start from: nothing is shown, whatever is asked for.
  populate({}, 0, 0);
  EXPECT_TRUE(table->GridItemList.empty());
  // Fills the table first, so the reload has to clear existing cells and not just leave an empty
  // table empty.
  populate({3});
  table->ReloadData(counts({}), -1, 2, false, engine::ui::Pivot::Top);
  EXPECT_TRUE(table->GridItemList.empty());
  table->Populate(nullptr, 1, 1, false, -1, engine::ui::Pivot::Top);
  EXPECT_TRUE(table->GridItemList.empty());
}

TEST_F(PooledTable, RecyclingChangesKindAtSectionEdgesAndFollowsTheOwnersTemplate) {
  makeTable(400);
  Handle<GameObject> wideRow = engine::handleOf(makeTemplate<QBTableCell>("Wide row", 50)->gameObject());
  // The owner's template carries the Row kind, because the table is still expected to show a cell
  // of that kind at a data position.
  wideRow->getComponent<QBTableCell>()->cellType = QBTableCellType::Row;
  // An empty handle leaves the choice to the table, which then picks its own template by kind.
  table->GetTemplateForCell = [&](int s, int r) { return s == 0 && r == 19 ? wideRow : Handle<GameObject>{}; };
  populate({20, 5});
  ASSERT_EQ(bound(), rows(0, 0, 17));
  const int spawned = vintor::ScenePool::CountSpawned(row);

  std::vector<Pos> updated;
  table->OnRowUpdate.add([&](int s, int r, QBTableCell&) { updated.emplace_back(s, r); });
  // A cell leaves the top once it is more than its height above it: 150 + 50 past 200.
  for (int i = 0; i < 6 * 5 + 5; ++i) scroll(10);
  // Header to row, row to the owner's row, row, row to footer, row to the next header: each
  // change of kind or template answers twice for its position, the others once.
  EXPECT_EQ(updated, (std::vector<Pos>{{0, 18}, {0, 18}, {0, 19}, {0, 19}, {0, 20}, {0, 21}, {0, 21}, {1, 0}, {1, 0}}));
  EXPECT_EQ(bound(), rows(0, 5, 21) + rows(1, 0, 0));
  EXPECT_EQ(templateOf(int(table->GridItemList.size()) - 1), header);
  // The list now starts at row 5, so position 14 holds row 19, the one with the owner's template.
  EXPECT_EQ(templateOf(14), wideRow);
  // The header became a row; three rows became the owner's row, a footer and a header.
  EXPECT_EQ(vintor::ScenePool::CountSpawned(row), spawned + 1 - 3);
  expectLaidOut();
}

TEST_F(PooledTable, AnEmptySectionHasNoFooterScrollingEitherWay) {
  makeTable(400);
  populate({12, 0, 12});
  // Fourteen cells, a boundary, a header, a skipped footer and another boundary use up all
  // eighteen passes, so there are fifteen cells and no spares.
  const std::vector<Pos> filled = rows(0, 0, 13) + rows(1, 0, 0);
  ASSERT_EQ(bound(), filled);
  std::vector<Pos> updated;
  table->OnRowUpdate.add([&](int s, int r, QBTableCell&) { updated.emplace_back(s, r); });
  // 150 steps of 10 travel 1500, more than the 29 cells' 1450, so the data runs out before the
  // scrolling does.
  for (int i = 0; i < 150; ++i) scroll(10);  // down until the data ends
  EXPECT_EQ(bound(), rows(1, 0, 0) + rows(2, 0, 13)) << "after the empty section's header, the next one's";
  for (int i = 0; i < 150; ++i) scroll(-10);  // and back up to the top
  EXPECT_EQ(bound(), filled);
  // Position (1, 1) would be the empty section's footer; it must not even pass through a handler
  // on the way.
  for (const Pos& p : updated) EXPECT_NE(p, Pos(1, 1));
  expectLaidOut();
}

TEST_F(PooledTable, AHorizontalTableRecyclesByWidthBothWays) {
  makeTable(400, 50, Movement::Horizontal);
  populate({30});
  auto x = [&](size_t position) { return table->GridItemList[position]->transform().localPosition().x; };
  EXPECT_EQ(x(0), -150);  // the left corner plus minRowWidth
  EXPECT_EQ(x(1), -100);
  EXPECT_EQ(table->GridItemList[0]->Height(), 720) << "the panel's height less HeightReduction";
  // The first cell at -150 stays while the limit is -200 + 99 - 50 = -151, and leaves when two
  // more units bring it to -149.
  scrollView->moveRelative({-99, 0, 0});
  table->UpdateMovement();
  EXPECT_EQ(bound().front(), Pos(0, 0));
  scrollView->moveRelative({-2, 0, 0});
  table->UpdateMovement();
  EXPECT_EQ(bound(), rows(0, 1, 18));
  EXPECT_EQ(x(17), x(16) + 50);
  scrollView->moveRelative({101, 0, 0});  // back: the cell bound to 18 is past the right corner
  table->UpdateMovement();
  EXPECT_EQ(bound(), rows(0, 0, 17));
  EXPECT_EQ(x(0), -150);
}

TEST_F(PooledTable, ReloadKeepsTheLastVisibleDataRowElseItsSectionsHeader) {
  // The fill puts cells from y 150 down; the eighth (list position 7) is the first at the
  // bottom corner (-200).
  struct Case {
    const char* what;
    std::vector<int> sections;
    Pos first;
  };
  // List position 7 decides the result. In {3, 30} the first section takes positions 0 to 4, so
  // position 7 is row 2 of the second section. In {7, 30} it is row 7, the last data row, and in
  // {6, 30} it is the footer; both fall back to the section's header.
  const Case cases[] = {
      {"a data row", {30}, {0, 7}},
      {"a section's last data row", {7, 30}, {0, 0}},
      {"a footer", {6, 30}, {0, 0}},
      {"a later section's row", {3, 30}, {1, 2}},
  };
  makeTable(400);
  table->ReloadData(counts({30}), -1, -1, false, engine::ui::Pivot::Top);
  EXPECT_EQ(bound().front(), Pos(0, 0)) << "no cells: from the top";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    populate(c.sections);
    table->ReloadData(table->sections, -1, -1, false, engine::ui::Pivot::Top);
    EXPECT_EQ(bound().front(), c.first);
  }
}

TEST_F(PooledTable, RemovingARowChangesTheOwnersListAndRebuildsFromThatPosition) {
  makeTable(400);
  Sections sections = counts({3, 1, 4});
  table->Populate(sections, -1, -1, false, -1, engine::ui::Pivot::Top);
  std::vector<std::string> log;
  table->OnRowRemoved.add([&](int s, int r) { log.push_back("removed " + std::to_string(s) + "," + std::to_string(r)); });
  table->OnRowUpdate.add([&](int s, int r, QBTableCell&) { log.push_back(std::to_string(s) + "," + std::to_string(r)); });
  // Row 1 is the only data row of section 1, so the whole section goes and {3, 1, 4} becomes {3,
  // 4}. The event then names (0, 1), where the rebuild starts, instead of the position asked for.
  table->RemoveRow(1, 1);
  EXPECT_EQ(*sections, (std::vector<int>{3, 4})) << "the very list passed in";
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "removed 0,1");
  EXPECT_EQ(log[1], "0,1") << "then the cells from that position, rebuilt";
  const std::vector<Pos> rebuilt = bound();
  // Guards the range below, which reads twelve entries: five cells of the first section, six of
  // the second and one spare.
  ASSERT_GE(rebuilt.size(), 12u);
  EXPECT_EQ(std::vector<Pos>(rebuilt.begin(), rebuilt.begin() + 12), rows(0, 0, 4) + rows(1, 0, 5) + std::vector<Pos>(1, {-1, -1}));
  expectLaidOut();

  log.clear();
  // Two sections are left, 0 and 1, so 2 is just past the end. Neither call may raise an event.
  table->RemoveRow(2, 1);
  table->RemoveRow(-1, 1);
  EXPECT_TRUE(log.empty()) << "a section outside the list";

  Sections one = counts({1});
  table->Populate(one, -1, -1, false, -1, engine::ui::Pivot::Top);
  table->RemoveRow(0, 1);
  // Removing the last row of the last section empties the caller's list, and the table moves to a
  // list of its own. From here on the two are no longer the same object.
  EXPECT_TRUE(one->empty());
  EXPECT_EQ(*table->sections, std::vector<int>{0}) << "a new list of one empty section";
  std::vector<Pos> live;
  for (const Pos& p : bound())
    if (p.first >= 0) live.push_back(p);
  EXPECT_EQ(live, (std::vector<Pos>{{0, 0}})) << "a header only";
}

TEST_F(PooledTable, RefreshAddAndReplaceRaiseUpdatesForTheBoundCells) {
  makeTable(400);
  populate({3});
  std::vector<Pos> updated;
  table->OnRowUpdate.add([&](int s, int r, QBTableCell&) { updated.emplace_back(s, r); });
  table->RefreshData();
  EXPECT_EQ(updated, rows(0, 0, 4)) << "header, rows and footer; not the spares";

  updated.clear();
  std::vector<std::string> order;
  table->OnReplaceContent.add([&](int, int) { order.push_back("replace " + std::to_string(updated.size())); });
  table->ReplaceContentInRowsFrom(0, 2);
  // The number is how many updates had arrived when the event fired: 0 shows that it comes before
  // the cells are updated.
  EXPECT_EQ(order, std::vector<std::string>{"replace 0"});
  EXPECT_EQ(updated, rows(0, 2, 4));

  updated.clear();
  table->OnRowAdded.add([&](int s, int r) { order.push_back("added " + std::to_string(s) + "," + std::to_string(r) + " after " + std::to_string(updated.size())); });
  // Section 3 is past the end of a one-section list, so a new section with one row is appended at
  // index 1. The event still carries the 3 and 0 passed in, and comes after the updates, the
  // reverse of the replace event.
  table->AddRow(3, 0);
  EXPECT_EQ(*table->sections, (std::vector<int>{3, 1}));
  EXPECT_EQ(order.back(), "added 3,0 after " + std::to_string(updated.size()));
  EXPECT_EQ(bound(), rows(0, 0, 4) + rows(1, 0, 2) + std::vector<Pos>(9, {-1, -1}));
}

// A row takes its picture's height once the picture arrives, after it was placed: the cells
// after it move to meet it, the first stays put, and recycling goes on from the new places.
TEST_F(PooledTable, CellsResizedAfterPlacingMeetAgainWhereverTheListIsScrolled) {
  makeTable(400);
  populate({40});
  // After 300 of travel the first four cells have been recycled, so the resizing below works on a
  // list whose first cell is no longer the header.
  for (int i = 0; i < 30; ++i) scroll(10);  // cells have gone from the top to the end
  ASSERT_NE(bound().front(), Pos(0, 0));
  auto y = [&](size_t i) { return table->GridItemList[i]->transform().localPosition().y; };
  auto expectMeeting = [&] {
    const auto& cells = table->GridItemList;
    for (size_t i = 1; i < cells.size(); ++i)
      EXPECT_EQ(y(i), y(i - 1) - 0.5f * float(cells[i - 1]->Height() + cells[i]->Height())) << i;
  };
  const float firstAt = y(0);
  struct Resize {
    size_t cell;
    int height;
  };
  for (const Resize& r : {Resize{0, 80}, Resize{3, 120}, Resize{6, 20}}) {
    table->GridItemList[r.cell]->SetHeight(r.height);
    table->RepositionAfterFirst();
  }
  EXPECT_EQ(y(0), firstAt);
  expectMeeting();

  // A row resized while it is being bound (its picture was at hand) during recycling.
  table->OnRowUpdate.add([&](int, int r, QBTableCell& cell) {
    if (r % 4 == 0) {
      cell.SetHeight(90);
      table->RepositionAfterFirst();
    }
  });
  for (int i = 0; i < 60; ++i) scroll(10);
  expectMeeting();
  for (int i = 0; i < 60; ++i) scroll(-10);
  expectMeeting();
}

TEST_F(PooledTable, TapsReportTheCellsPositionButNotDuringADrag) {
  makeTable(400);
  populate({30});
  std::vector<Pos> tapped;
  table->OnRowClicked.add([&](int s, int r, QBTableCell&) { tapped.emplace_back(s, r); });
  ui.runFrames(1);  // the cells start: their taps are wired
  ui.click(engine::handleOf(table->GridItemList[2]->gameObject()));
  EXPECT_EQ(tapped, (std::vector<Pos>{{0, 2}}));

  ui.drag(engine::handleOf(panel->gameObject()), {0, 30}, 3);
  // Without a drag in progress, the ignored click below would prove nothing.
  ASSERT_TRUE(table->IsDragging());
  // Calls the click handler directly, so it is the table's drag state that has to hold the tap
  // back.
  table->GridItemList[3]->HandleItemClick(table->GridItemList[3]->gameObject());
  ui.release();
  EXPECT_EQ(tapped.size(), 1u);
}

}  // namespace
}  // namespace quenbrook::lists::testing

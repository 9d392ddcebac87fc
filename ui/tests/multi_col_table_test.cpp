// The multi-column table: rows of square columns over the pooled grid, a short last row kept
// centred, columns reused when a row is re-bound, and the widget overlap test.
#include <gtest/gtest.h>

#include <string>

#include "lists_support.h"
#include "ui/lists/MultiColTableUI.h"
#include "ui/lists/WidgetMathExtensions.h"

namespace quenbrook::lists::testing {
namespace {

// Checks how items are cut into rows of a fixed number of columns over the pooled grid, where the
// grid binds rows and each row binds its own columns. The constructor wires three layers, the
// list's grid, the row template and the column template, and then hands the grid to the table. The
// tests call Populate and read the live rows back through rowAt. Both callbacks given to Populate
// receive row indices, not item indices.
class MultiColTable : public ListScene {
 protected:
  MultiColTable() {
    Handle<MultiColRowUI> row = makeList<MultiColRowUI>(400, 100);
    // The column grid sits on a child of the row template, so it can be shifted to centre a short
    // row without moving the row's own widget.
    row->Table = GameObject::create("Columns", row->gameObject())->addComponent<engine::ui::Grid>();
    // Kept under the root and not inside the row, so that a row's column grid has only column
    // copies as children; the childCount check below counts on that.
    Handle<GameObject> col = GameObject::create("Col", *rootObject);
    col->setActive(false);
    Handle<ColItemUI> item = col->addComponent<ColItemUI>();
    item->ItemWidget = col->addComponent<engine::ui::Sprite>();
    row->ColItemTemplate = col;
    table = GameObject::create("MultiCol", *rootObject)->addComponent<MultiColTableUI>();
    table->Table = grid;
  }
  MultiColRowUI& rowAt(int position) { return static_cast<MultiColRowUI&>(*grid->GetRow(position)); }
  int activeColumns(MultiColRowUI& row) {
    int active = 0;
    for (const auto& col : row.Columns) active += col->gameObject().activeSelf() ? 1 : 0;
    return active;
  }

  // Hides the QBTableView handle of the same name in ListScene, which stays unset in these tests.
  Handle<MultiColTableUI> table;
};

TEST_F(MultiColTable, RowsHoldSquareColumnsAndAShortLastRowShiftsToStayCentred) {
  struct Case {
    int items, cols, rows, lastActive;
    float lastShift;
  };
  // Columns of 60 (300 / 4 = 75 and 300 / 3 = 100 are cut to the height) in cells of 65.
  const Case cases[] = {
      {7, 3, 3, 1, -65},            // odd count: −c ÷ 1
      {8, 4, 2, 4, 0},              // full rows
      {6, 4, 2, 2, -0.5f * 65 * 2}  // even count: −c/2 per missing column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " in " + std::to_string(c.cols));
    std::vector<int> updated;
    table->Populate(c.items, c.cols, 300, 400, 60, 0, [&](int index, QBPoolableGridItem&) { updated.push_back(index); },
                    {});
    EXPECT_EQ(table->NumRows, c.rows);
    EXPECT_EQ(table->ColWidth, 60);
    std::vector<int> rows;
    for (int r = 0; r < c.rows; ++r) rows.push_back(r);
    EXPECT_EQ(updated, rows);
    for (int r = 0; r < c.rows; ++r) {
      MultiColRowUI& row = rowAt(r);
      const bool last = r == c.rows - 1;
      EXPECT_EQ(row.ParentWidget->width(), 300);
      EXPECT_EQ(row.ParentWidget->height(), 60);
      EXPECT_EQ(row.Table->cellWidth, 65);
      EXPECT_EQ(row.Table->cellHeight, 65);
      EXPECT_EQ(activeColumns(row), last ? c.lastActive : c.cols) << r;
      // Two missing columns of 65 leave 130 free, and half of that gives -65, both for 1 of 3 and
      // for 2 of 4. Full rows must read exactly 0.
      EXPECT_EQ(row.Table->transform().localPosition().x, last ? c.lastShift : 0) << r;
      for (int col = 0; col < c.cols; ++col) {
        // Hidden columns are numbered too: with 7 items in 3 columns the last row carries 6, 7 and
        // 8, though only 6 is an item.
        EXPECT_EQ(row.Columns[size_t(col)]->dataIndex, r * c.cols + col);
        EXPECT_EQ(row.Columns[size_t(col)]->ItemWidget->width(), 60);
        EXPECT_EQ(row.Columns[size_t(col)]->ItemWidget->height(), 60);
      }
    }
  }
}

TEST_F(MultiColTable, ARowReboundToFewerItemsHidesItsSurplusColumnsAndTapsReachTheOwner) {
  std::vector<int> tapped;
  table->Populate(6, 4, 300, 400, 60, 0, {}, [&](int index, QBPoolableGridItem&) { tapped.push_back(index); });
  MultiColRowUI& row = rowAt(0);
  ASSERT_EQ(activeColumns(row), 4);
  const Handle<ColItemUI> first = row.Columns[0];
  // Binds the object that showed items 0 to 3 to data row 1, which has only items 4 and 5, so two
  // of its four columns must go inactive.
  table->HandleRowUpdate(1, row);
  EXPECT_EQ(row.Columns.size(), 4u);
  EXPECT_EQ(activeColumns(row), 2);
  EXPECT_EQ(row.Columns[0], first) << "the same column objects, re-bound";
  EXPECT_EQ(row.Columns[0]->dataIndex, 4);
  EXPECT_EQ(row.Table->transform().childCount(), 4);

  ui.runFrames(1);
  ui.click(engine::handleOf(rowAt(1).gameObject()));
  EXPECT_EQ(tapped, std::vector<int>{1});
}

TEST_F(MultiColTable, NoColumnsOrNoColumnHeightPopulatesNothing) {
  // Each zero is paired with a usable other value, so each is tested on its own.
  for (const auto& [cols, height] : {std::pair{0, 60}, std::pair{3, 0}}) {
    table->Populate(7, cols, 300, 400, height, 0, {}, {});
    EXPECT_TRUE(grid->GridItemList.empty()) << cols << " columns of " << height;
  }
}

TEST_F(MultiColTable, WidgetRectanglesOverlapOnlyWhenTheyShareArea) {
  auto widgetAt = [&](Vector3 at) {
    Handle<engine::ui::Sprite> w = GameObject::create("W", *rootObject)->addComponent<engine::ui::Sprite>();
    w->setSize(10, 10);
    w->transform().setLocalPosition(at);
    return w;
  };
  Handle<engine::ui::Sprite> a = widgetAt({0, 0, 0});
  struct Case {
    Vector3 at;
    bool overlaps;
  };
  // Both widgets are 10 by 10, so an offset of 9, 9 shares a 1 by 1 corner, while an offset of
  // exactly 10 only touches edges and does not count. The last case lines up across but is clear
  // of the other widget vertically.
  for (const Case& c : {Case{{9, 9, 0}, true}, Case{{10, 0, 0}, false}, Case{{0, -10, 0}, false},
                       Case{{-9.5f, 0, 0}, true}, Case{{5, 20, 0}, false}}) {
    Handle<engine::ui::Sprite> b = widgetAt(c.at);
    EXPECT_EQ(WidgetMathExtensions::RectOverlaps(*a, *b), c.overlaps) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(WidgetMathExtensions::RectOverlaps(*b, *a), c.overlaps);
  }
}

}  // namespace
}  // namespace quenbrook::lists::testing

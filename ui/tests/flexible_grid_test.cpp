// The flexible grid layout (cells flowing into lines and columns) and its controller's
// recycling of cells while the list is dragged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists_support.h"
#include "ui/lists/QBFlexibleGridController.h"
#include "ui/lists/QBFlexibleGridLayout.h"

namespace quenbrook::lists::testing {
namespace {

struct Size {
  int w, h;
};

class FlexibleGrid : public ListScene {
 protected:
  // A layout 720 wide (the portrait screen in UI pixels) under a 400-high view, its top edge
  // at the view's top.
  FlexibleGrid() {
    makeView(400);
    Handle<GameObject> object = GameObject::create("Layout", panel->gameObject());
    object->transform().setLocalPosition({0, 200, 0});
    layout = object->addComponent<QBFlexibleGridLayout>();
  }
  void addCells(const std::vector<Size>& sizes) {
    for (const Size s : sizes) {
      Handle<GameObject> object = GameObject::create("cell", layout->gameObject());
      Handle<engine::ui::Sprite> widget = object->addComponent<engine::ui::Sprite>();
      widget->setPivot(engine::ui::Pivot::Top);
      widget->setSize(s.w, s.h);
      Handle<QBLayoutCell> cell = object->addComponent<QBLayoutCell>();
      cell->Widget = widget;
      cell->RowIndex = int(cells.size());
      cells.push_back(cell);
    }
    ui.runFrames(1);  // the layout measures the screen
  }
  std::vector<Vector3> laidOut(float firstY = 0) {
    layout->RePositionChildren(firstY);
    std::vector<Vector3> at;
    for (const auto& cell : cells) at.push_back(cell->transform().localPosition());
    return at;
  }
  std::vector<int> order() const {
    std::vector<int> rows;
    for (engine::Transform* child : layout->transform().children())
      rows.push_back(child->gameObject().getComponent<QBLayoutCell>()->RowIndex);
    return rows;
  }

  Handle<QBFlexibleGridLayout> layout;
  std::vector<Handle<QBLayoutCell>> cells;
};

TEST_F(FlexibleGrid, CellsFlowIntoLinesAndPackUnderTheCellsAboveThem) {
  struct Case {
    std::string what;
    float gap;
    std::vector<Size> cells;
    std::vector<Vector3> at;
  };
  const Case cases[] = {
      {"with no gap, a left edge on the right edge of the cell above-left does not go under it",
       0,
       {{360, 100}, {360, 50}, {360, 80}, {360, 40}},
       {{-180, 0, 0}, {180, 0, 0}, {-180, -100, 0}, {180, -50, 0}}},
      {"a cell wider than the rest of the line starts a new one", 0, {{300, 50}, {300, 50}, {121, 50}},
       {{-210, 0, 0}, {90, 0, 0}, {-360 + 60.5f, -50, 0}}},
      {"a cell exactly as wide stays", 0, {{300, 50}, {300, 50}, {120, 50}}, {{-210, 0, 0}, {90, 0, 0}, {300, 0, 0}}},
      {"a left edge in a gap finds no cell above and takes the first line's y",
       20,
       {{340, 60}, {340, 60}, {335, 60}, {10, 60}},
       {{-190, 0, 0}, {170, 0, 0}, {-192.5f, -60, 0}, {0, 0, 0}}},
      {"a top-right point inside a taller cell of the line above goes under that one",
       0,
       {{360, 50}, {360, 200}, {400, 50}},
       {{-180, 0, 0}, {180, 0, 0}, {-160, -200, 0}}},
      {"and inside the cell it went under, it stays there", 0, {{360, 50}, {360, 200}, {300, 50}},
       {{-180, 0, 0}, {180, 0, 0}, {-210, -50, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& cell : cells) engine::destroyImmediate(cell->gameObject());
    cells.clear();
    layout->m_Padding = {c.gap, 0, 0, 0};
    addCells(c.cells);
    EXPECT_EQ(layout->MaxWidth, 720);
    EXPECT_EQ(laidOut(), c.at);
  }
}

TEST_F(FlexibleGrid, TheFirstLineTakesItsYWhateverTheHeightsAndRepositionNowLaysOutOnce) {
  addCells({{200, 100}, {200, 30}, {200, 70}, {200, 10}});
  const std::vector<Vector3> at = laidOut(-30);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at[size_t(i)].y, -30) << i;
  EXPECT_EQ(at[3], (Vector3{-260, -130, 0})) << "under the first cell";

  for (const auto& cell : cells) cell->transform().setLocalPosition({5, 5, 0});
  layout->repositionNow = true;
  ui.runFrames(1);
  EXPECT_FALSE(layout->repositionNow);
  EXPECT_EQ(cells[3]->transform().localPosition(), (Vector3{-260, -100, 0})) << "from y 0";
  cells[0]->transform().setLocalPosition({5, 5, 0});
  ui.runFrames(1);
  EXPECT_EQ(cells[0]->transform().localPosition(), (Vector3{5, 5, 0})) << "once";
}

TEST_F(FlexibleGrid, TheControllerMovesAnOutOfViewCellToTheOtherEndOnePerCheck) {
  std::vector<Size> sizes(10, Size{360, 100});
  addCells(sizes);  // five lines of two, tops 200 to -200 in the view: the last line is out
  laidOut();
  Handle<QBFlexibleGridController> controller =
      GameObject::create("Controller", *rootObject)->addComponent<QBFlexibleGridController>();
  controller->ScrollView = scrollView;
  controller->m_gridLayout = layout;
  controller->maxRows = 20;
  std::vector<int> updated;
  controller->OnRowUpdate.add([&](int row, QBLayoutCell&) { updated.push_back(row); });
  const auto scroll = [&](float dy) {
    scrollView->moveRelative({0, dy, 0});
    controller->UpdateMovement();
  };
  const std::vector<int> start{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

  scroll(-5);  // down, with row 0 first: nothing before it
  EXPECT_EQ(order(), start);
  scroll(5);
  scroll(99);  // row 0's bottom 1 inside the view's top edge
  EXPECT_EQ(order(), start);
  scroll(2);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(updated, std::vector<int>{10});
  EXPECT_EQ(cells[0]->gameObject().name(), "cell10");
  EXPECT_EQ(cells[0]->transform().localPosition(), (Vector3{-180, -500, 0})) << "alone, under row 8";

  // Back down: row 10 is out of view at the bottom and returns to the top as row 0, the layout
  // redone from a line above the row that was first.
  const float firstY = cells[1]->transform().localPosition().y;
  scroll(-101);
  EXPECT_EQ(order(), start);
  EXPECT_EQ(updated.back(), 0);
  EXPECT_EQ(cells[0]->transform().localPosition().y, firstY + 100);

  // Horizontal is not recycled.
  controller->movement = Movement::Horizontal;
  controller->HandleMovement(false);
  EXPECT_EQ(order(), start);
}

}  // namespace
}  // namespace quenbrook::lists::testing

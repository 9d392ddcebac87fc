// Layouts for lists: grids, tables and the wrap content that shows a long list through a few
// pooled rows.
#include <map>
#include <set>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Table.h"
#include "engine/ui/WrapContent.h"
#include "scroll_support.h"

namespace engine::ui {
namespace {

using testing::ScrollScene;

class LayoutListTest : public ScrollScene {
 protected:
  // Bare children of `parent`, named as given.
  std::vector<Handle<GameObject>> children(GameObject& parent, std::vector<std::string> names) {
    std::vector<Handle<GameObject>> made;
    for (const std::string& name : names) made.push_back(GameObject::create(name, parent));
    return made;
  }
  static Vector2 at(const Handle<GameObject>& o) { return {o->transform().localPosition().x, o->transform().localPosition().y}; }
};

TEST_F(LayoutListTest, AGridFillsLinesOfMaxPerLineInSiblingOrderAndHiddenChildrenLeaveNoGap) {
  Handle<GameObject> object = GameObject::create("Grid", *rootObject);
  const auto cells = children(*object, {"a", "b", "c", "d", "e", "f", "g"});
  Handle<Grid> grid = object->addComponent<Grid>();
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  grid->maxPerLine = 3;
  grid->reposition();
  const Vector2 rows[] = {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}, {200, -50}, {0, -100}};
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(at(cells[i]), rows[i]) << cells[i]->name();

  grid->arrangement = Grid::Arrangement::Vertical;  // columns of three
  grid->reposition();
  EXPECT_EQ(at(cells[3]), (Vector2{100, 0}));
  EXPECT_EQ(at(cells[6]), (Vector2{200, 0}));

  grid->arrangement = Grid::Arrangement::Horizontal;
  grid->hideInactive = true;
  cells[1]->setActive(false);
  grid->pivot = Pivot::Center;  // the 3 x 2 block centred on the origin
  grid->reposition();
  EXPECT_EQ(at(cells[2]), (Vector2{0, 25}));
  EXPECT_EQ(at(cells[3]), (Vector2{100, 25}));
  EXPECT_EQ(at(cells[6]), (Vector2{100, -25}));
}

TEST_F(LayoutListTest, SortsByNameAreStableAndZeroSizesLayOutNothing) {
  Handle<GameObject> object = GameObject::create("Grid", *rootObject);
  const auto cells = children(*object, {"b", "a", "b", "a"});
  Handle<Grid> grid = object->addComponent<Grid>();
  grid->cellWidth = 10;
  grid->sorting = Grid::Sorting::Alphabetic;
  grid->reposition();
  EXPECT_EQ(at(cells[1]).x, 0);
  EXPECT_EQ(at(cells[3]).x, 10);
  EXPECT_EQ(at(cells[0]).x, 20);
  EXPECT_EQ(at(cells[2]).x, 30);
  EXPECT_EQ(cells[0]->transform().siblingIndex(), 0) << "sibling order is left alone";

  for (Handle<GameObject> cell : cells) cell->transform().setLocalPosition({7, 7, 0});
  grid->cellWidth = 0;
  grid->reposition();
  EXPECT_EQ(at(cells[3]), (Vector2{7, 7}));

  // The same for a wrap content with rows of size 0: nothing placed, nothing filled.
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  Handle<GameObject> content = GameObject::create("Rows", panel->gameObject());
  const auto rows = children(*content, {"r0", "r1"});
  for (Handle<GameObject> r : rows) r->transform().setLocalPosition({7, 7, 0});
  Handle<WrapContent> wrap = content->addComponent<WrapContent>();
  wrap->itemSize = 0;
  int fills = 0;
  wrap->onInitializeItem = [&](GameObject&, int, int) { ++fills; };
  wrap->sortBasedOnScrollMovement();
  view->moveRelative({0, 500, 0});
  EXPECT_EQ(at(rows[1]), (Vector2{7, 7}));
  EXPECT_EQ(fills, 0);
}

TEST_F(LayoutListTest, TableRowsOfDifferentHeightsStackByTheirBoundsWithPadding) {
  Handle<GameObject> object = GameObject::create("Table", *rootObject);
  Handle<Table> table = object->addComponent<Table>();
  table->columns = 2;
  table->padding = {2, 5};
  // Centre-pivoted rows: a box's edges are half its size from its position.
  std::vector<Handle<Sprite>> cells = {sprite("a", 100, 40, 0, 0, object.get()), sprite("b", 60, 100, 0, 0, object.get()),
                                       sprite("c", 80, 60, 0, 0, object.get())};
  table->reposition();
  // Column widths 100 and 60, row heights 100 and 60, plus 2 x padding each.
  EXPECT_EQ(at(handleOf(cells[0]->gameObject())), (Vector2{2 + 50, -5 - 20}));
  EXPECT_EQ(at(handleOf(cells[1]->gameObject())), (Vector2{104 + 2 + 30, -5 - 50}));
  EXPECT_EQ(at(handleOf(cells[2]->gameObject())), (Vector2{2 + 40, -110 - 5 - 30}));

  table->direction = Table::Direction::Up;
  table->reposition();
  EXPECT_EQ(at(handleOf(cells[2]->gameObject())).y, 110 + 5 + 30);
}

TEST_F(LayoutListTest, TenThousandRowsScrollThroughTwelvePooledRowsThatShowTheirOffset) {
  makeView(ScrollView::Movement::Vertical, {0, 0, 720, 1000});
  Handle<GameObject> content = GameObject::create("Rows", panel->gameObject());
  content->transform().setLocalPosition({0, 450, 0});  // row 0 at the top of the view
  std::vector<Handle<GameObject>> rows;
  for (int i = 0; i < 12; ++i) rows.push_back(row("Row" + std::to_string(i), 720, 100, 0, -100.0f * float(i), *content));
  Handle<WrapContent> wrap = content->addComponent<WrapContent>();
  wrap->maxIndex = 9999;
  std::map<const GameObject*, std::vector<int>> fills;
  wrap->onInitializeItem = [&](GameObject& item, int, int realIndex) { fills[&item].push_back(realIndex); };
  ui.runFrames(1);
  EXPECT_TRUE(view->restrictWithinPanel) << "held at the top of the data";

  ui.drag(handleOf(panel->gameObject()), {0, 5000}, 100);
  const float offset = panel->transform().localPosition().y;
  EXPECT_NEAR(offset, 5000, 0.5f);
  EXPECT_FALSE(view->restrictWithinPanel) << "rows wrap both ways in the middle";

  // Row k spans 500 - 100 k down to 400 - 100 k in the panel; the view 500 - offset down to
  // -500 - offset.
  std::set<int> expected, shown;
  for (int k = 0; k < 10000; ++k)
    if (500 - 100.0f * float(k) > -500 - offset && 400 - 100.0f * float(k) < 500 - offset) expected.insert(k);
  for (const Handle<GameObject>& r : rows) {
    if (!testing::Driver::visible(r)) continue;
    const int index = wrap->realIndexOf(r->transform());
    shown.insert(index);
    EXPECT_EQ(fills[r.get()].back(), index) << r->name() << " shows what it was filled with";
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(*shown.begin(), 50);
  // Each reuse is one fill, a pool's span further on.
  int reuses = 0;
  for (auto& [item, indexes] : fills)
    for (size_t i = 1; i < indexes.size(); ++i, ++reuses) EXPECT_EQ(indexes[i], indexes[i - 1] + 12);
  EXPECT_GE(reuses, 48);

  // At the end of the data nothing wraps past the last row and the list springs back.
  ui.drag(handleOf(panel->gameObject()), {0, 990'000}, 1000);
  ui.drag(handleOf(panel->gameObject()), {0, 20'000}, 50);
  ui.release({0, 0});
  ASSERT_TRUE(ui.runUntil([&] { return !view->isMoving(); }));
  int last = 0;
  for (auto& [item, indexes] : fills) last = std::max(last, indexes.back());
  EXPECT_EQ(last, 9999);
  EXPECT_NEAR(view->bounds().min().y, panel->finalClipRegion().y - 500, 0.01f) << "the last row ends the view";
}

TEST_F(LayoutListTest, AHorizontalWrapContentCountsRealIndexesRightwards) {
  makeView(ScrollView::Movement::Horizontal, {0, 0, 300, 200});
  Handle<GameObject> content = GameObject::create("Tiles", panel->gameObject());
  content->transform().setLocalPosition({-100, 0, 0});  // tile 0 at the left of the view
  std::vector<Handle<GameObject>> tiles;
  for (int i = 0; i < 6; ++i) tiles.push_back(row("Tile" + std::to_string(i), 100, 200, 100.0f * float(i), 0, *content));
  Handle<WrapContent> wrap = content->addComponent<WrapContent>();
  wrap->maxIndex = 99;
  ui.runFrames(1);
  ui.drag(handleOf(panel->gameObject()), {-1000, 0}, 20);  // content to the left: later tiles
  std::set<int> shown;
  for (const Handle<GameObject>& t : tiles)
    if (testing::Driver::visible(t)) shown.insert(wrap->realIndexOf(t->transform()));
  EXPECT_EQ(shown, (std::set<int>{10, 11, 12}));
}

}  // namespace
}  // namespace engine::ui

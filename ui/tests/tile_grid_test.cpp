// The tile grid: lines of tiles of their own sizes, wrapping, pivots, inactive and dragged
// tiles, one layout per request, springs, and keeping the block inside its panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/DragDropItem.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/lists/CustomTileGrid.h"

namespace quenbrook::lists {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using engine::ui::testing::near;
using Arrangement = CustomTileGrid::Arrangement;

// Three centred tiles, 120 x 90, 60 x 40 and 50 x 30, in a grid at the root's origin.
class TileGrid : public engine::ui::testing::UiTest {
 protected:
  TileGrid() {
    gridObject = GameObject::create("Tiles", *rootObject);
    gridObject->setActive(false);
    grid = gridObject->addComponent<CustomTileGrid>();
    grid->onReposition = [this] { ++layouts; };
    for (auto [w, h] : {std::pair{120, 90}, std::pair{60, 40}, std::pair{50, 30}})
      tiles.push_back(&tappable("Tile" + std::to_string(tiles.size()), w, h, 0, 0, gridObject.get())->gameObject());
  }
  void start() {
    gridObject->setActive(true);
    engine.step(1.0 / 60);
  }
  // Where each tile's box starts: its top-left corner in the grid's space.
  Vector3 topLeft(int tile) const {
    return tiles[size_t(tile)]->getComponent<engine::ui::Widget>()->localCorners()[1] +
           tiles[size_t(tile)]->transform().localPosition();
  }

  Handle<GameObject> gridObject;
  Handle<CustomTileGrid> grid;
  std::vector<GameObject*> tiles;
  int layouts = 0;
};

TEST_F(TileGrid, FlowsTilesIntoLinesAndWrapsBeforeATileThatWouldPassTheMaximum) {
  struct Case {
    std::string name;
    Arrangement arrangement;
    float maxWidth, maxHeight;
    engine::ui::Pivot pivot;
    std::vector<Vector3> corners;
  };
  const Case cases[] = {
      // The second tile leaves 20 of 200: the third starts a row at the first row's tallest.
      {"rows", Arrangement::Vertical, 200, 200, engine::ui::Pivot::TopLeft, {{0, 0, 0}, {120, 0, 0}, {0, -90, 0}}},
      {"one column", Arrangement::Horizontal, 200, 0, engine::ui::Pivot::TopLeft, {{0, 0, 0}, {0, -90, 0}, {0, -130, 0}}},
      {"columns", Arrangement::Horizontal, 200, 150, engine::ui::Pivot::TopLeft, {{0, 0, 0}, {0, -90, 0}, {120, 0, 0}}},
      // The block is 180 x 120: its centre goes to the origin.
      {"centre pivot", Arrangement::Vertical, 200, 200, engine::ui::Pivot::Center, {{-90, 60, 0}, {30, 60, 0}, {-90, -30, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->arrangement = c.arrangement;
    grid->cellMaxWidth = c.maxWidth;
    grid->cellMaxHeight = c.maxHeight;
    grid->pivot = c.pivot;
    grid->Reposition();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(topLeft(i), c.corners[size_t(i)])) << i;
  }
}

TEST_F(TileGrid, InactiveTilesKeepTheirPlaceUnlessHiddenAndADraggedTileIsLeftOut) {
  grid->arrangement = Arrangement::Vertical;
  tiles[0]->addComponent<engine::ui::DragDropItem>();
  start();
  tiles[1]->setActive(false);
  grid->Reposition();
  EXPECT_TRUE(near(topLeft(2), {0, -90, 0}));
  grid->hideInactive = true;
  grid->Reposition();
  EXPECT_TRUE(near(topLeft(2), {120, 0, 0}));
  EXPECT_EQ(grid->GetIndex(&tiles[2]->transform()), 1);
  EXPECT_EQ(grid->GetChild(2), nullptr);

  // A finger drags the first tile away: the layout goes on without it while it is dragged.
  grid->hideInactive = false;
  tiles[1]->setActive(true);
  grid->Reposition();
  const engine::Vector2 at = engine::ui::testing::Driver::screenPoint(*tiles[0]);
  engine::Input::injectPointerDown(1, at);
  engine.step(1.0 / 60);
  engine::Input::injectPointerMove(1, at + engine::Vector2{0, -200});
  engine.step(1.0 / 60);
  ASSERT_TRUE(engine::ui::DragDropItem::isDragged(*tiles[0]));
  EXPECT_LT(tiles[0]->transform().localPosition().y, -100);  // it follows the finger
  grid->Reposition();
  EXPECT_EQ(grid->GetChildList().size(), 2u);
  EXPECT_TRUE(near(topLeft(1), {0, 0, 0}));
  engine::Input::injectPointerUp(1, at + engine::Vector2{0, -200});
  engine.step(1.0 / 60);
  EXPECT_FALSE(engine::ui::DragDropItem::isDragged(*tiles[0]));
  EXPECT_EQ(grid->GetChildList().size(), 3u);
}

TEST_F(TileGrid, LaysOutOnceWhenItStartsAndOnceOnTheFrameAfterAnyNumberOfRequests) {
  start();
  EXPECT_EQ(layouts, 1);
  EXPECT_FALSE(grid->enabled());
  grid->setRepositionNow(true);
  grid->setRepositionNow(true);
  grid->setRepositionNow(false);
  EXPECT_EQ(layouts, 1);
  engine.runFrames(3);
  EXPECT_EQ(layouts, 2);
  EXPECT_FALSE(grid->mReposition);
}

TEST_F(TileGrid, SpringsOnlyTilesThatAreNotInPlaceAndNotWhenItStarts) {
  grid->animateSmoothly = true;
  start();
  for (GameObject* tile : tiles) EXPECT_FALSE(tile->getComponent<engine::ui::SpringPosition>()) << tile->name();
  EXPECT_TRUE(near(topLeft(0), {0, 0, 0}));

  tiles[0]->transform().setLocalPosition({0, 0, 0});  // out of place
  grid->Reposition();
  EXPECT_TRUE(tiles[0]->getComponent<engine::ui::SpringPosition>());
  EXPECT_FALSE(tiles[1]->getComponent<engine::ui::SpringPosition>());
  EXPECT_FALSE(tiles[2]->getComponent<engine::ui::SpringPosition>());
  EXPECT_TRUE(near(topLeft(0), {-60, 45, 0}));
  engine.runFor(1.0);
  EXPECT_TRUE(near(topLeft(0), {0, 0, 0}));
}

TEST_F(TileGrid, KeepsTheBlockInsideItsClippingPanel) {
  Handle<engine::ui::Panel> panel = this->panel("View");
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  panel->baseClipRegion = {0, 0, 400, 400};
  panel->clipSoftness = {0, 0};
  gridObject->transform().setParent(&panel->transform(), false);
  gridObject->transform().setLocalPosition({100, 0, 0});  // the block would end 80 past the right
  grid->arrangement = Arrangement::Vertical;
  grid->keepWithinPanel = true;
  start();
  EXPECT_TRUE(near(gridObject->transform().localPosition(), {20, 0, 0}));
}

}  // namespace
}  // namespace quenbrook::lists

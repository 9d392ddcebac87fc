// The recycling wrap grid: its pool, the wrap while scrolling, inserts and removals, reloads,
// and the sample screen that moves tiles between the grid and its lower list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WrapContent.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/lists/ReusableGridExample.h"
#include "ui/lists/UIGridWrapContent.h"
#include "lists_support.h"

namespace quenbrook::lists::testing {
namespace {

using engine::ui::testing::near;

// A 400 x 300 view of 100 x 100 cells (4 across, 3 down: a pool of 5 rows), the grid's origin
// at the centre of the view's top-left cell.
class WrapGrid : public engine::ui::testing::UiTest {
 protected:
  WrapGrid() {
    scrollView = clippedScrollView(*rootObject, "View", 400, 300, true);
    panel = scrollView->getComponent<engine::ui::Panel>();
    scrollView->restrictWithinPanel = false;
    Handle<GameObject> gridObject = GameObject::create("Grid", panel->gameObject());
    gridObject->transform().setLocalPosition({-150, 100, 0});
    grid = gridObject->addComponent<UIGridWrapContent>();

    tileTemplate = GameObject::create("Tile");
    tileTemplate->setActive(false);
    tileTemplate->addComponent<engine::ui::Sprite>()->setSize(100, 100);
    tileTemplate->addComponent<engine::BoxCollider>()->size = {100, 100, 0};
    tileTemplate->addComponent<UIGridWrapItem>();
  }

  // The owner's side: items copied from the template, fills and pool returns recorded.
  void own(int count) {
    grid->minIndex = 0;
    grid->maxIndex = count - 1;
    grid->onCreateGridItem = [this] {
      Handle<GameObject> object = engine::instantiate(*tileTemplate, &grid->transform());
      object->setActive(true);
      ++made;
      return object->getComponent<UIGridWrapItem>();
    };
    grid->onInitializeItem = [this](GameObject& item, int index) {
      item.setName(std::to_string(index));
      filled.push_back(index);
    };
    grid->onPoolGridItem = [this](GameObject& item) {
      pooled.push_back(engine::handleOf(item));
      engine::destroy(item);
    };
  }
  std::vector<int> indices() const {
    std::vector<int> v;
    for (const auto& item : grid->mItems) v.push_back(item->index);
    std::sort(v.begin(), v.end());
    return v;
  }
  UIGridWrapItem& item(int index) {
    UIGridWrapItem* found = grid->GetItemAtIndex(index);
    EXPECT_NE(found, nullptr) << index;
    return *found;
  }
  void scroll(float along, int steps) {
    const bool horizontal = scrollView->movement == engine::ui::ScrollView::Movement::Horizontal;
    for (int i = 0; i < steps; ++i) scrollView->moveRelative(horizontal ? Vector3{along, 0, 0} : Vector3{0, along, 0});
  }

  Handle<engine::ui::Panel> panel;
  Handle<engine::ui::ScrollView> scrollView;
  Handle<UIGridWrapContent> grid;
  Handle<GameObject> tileTemplate;
  int made = 0;
  std::vector<int> filled;
  std::vector<Handle<GameObject>> pooled;
};

TEST_F(WrapGrid, PoolsTheViewPlusTwoRowsOrTheWholeDataWhenThatIsLess) {
  struct Case {
    int count, columns, rows, pooled;
  };
  for (const Case c : {Case{100, 4, 5, 20}, Case{20, 4, 5, 20}, Case{9, 4, 3, 9}, Case{3, 3, 1, 3}}) {
    SCOPED_TRACE(c.count);
    own(c.count);
    grid->ReloadGrid();
    EXPECT_EQ(grid->gridColumns, 4);
    EXPECT_EQ(grid->gridRows, 5);
    EXPECT_EQ(grid->columns, c.columns);
    EXPECT_EQ(grid->rows, c.rows);
    EXPECT_EQ(indices(), range(0, c.pooled));
    for (int i = 0; i < c.pooled; ++i)
      EXPECT_TRUE(near(item(i).transform().localPosition(), {float(i % c.columns) * 100, -float(i / c.columns) * 100, 0}));
  }
  // Shrinking the data gives the spare items back to the owner.
  EXPECT_EQ(made, 20);
  EXPECT_EQ(pooled.size(), 17u);

  // Cells that fit are rounded half to even: 4.5 across gives 4, 2.5 down gives 2 (+ 2).
  panel->baseClipRegion = {0, 0, 450, 250};
  own(100);
  grid->ReloadGrid();
  EXPECT_EQ(grid->gridColumns, 4);
  EXPECT_EQ(grid->gridRows, 4);
}

TEST_F(WrapGrid, ADataCountThatFitsThePoolNeverWraps) {
  own(20);
  grid->ReloadGrid();
  filled.clear();
  scroll(10, 60);
  EXPECT_EQ(indices(), range(0, 20));
  EXPECT_TRUE(filled.empty());
  EXPECT_TRUE(near(item(0).transform().localPosition(), {0, 0, 0}));
}

TEST_F(WrapGrid, TheTopRowMovesBelowTheBottomRowOnceItIsHalfASpanAboveTheCentreAndStopsAtTheEnd) {
  own(100);
  grid->ReloadGrid();
  filled.clear();
  // The view's centre is 100 below the first row: at 150 down the first row is 250 (half the
  // pool's span of five rows) above it, and only past that does it go.
  scroll(10, 15);
  EXPECT_EQ(indices(), range(0, 20));
  scroll(1, 1);
  EXPECT_EQ(indices(), range(4, 24));
  EXPECT_EQ(filled, (std::vector<int>{20, 21, 22, 23}));
  for (int i = 20; i < 24; ++i) EXPECT_TRUE(near(item(i).transform().localPosition(), {float(i - 20) * 100, -500, 0}));
  EXPECT_FALSE(scrollView->restrictWithinPanel);

  // Far past the end (25 rows, the last at −2400): the last 20 stay and the view restricts.
  scroll(10, 300);
  EXPECT_EQ(indices(), range(80, 100));
  EXPECT_TRUE(scrollView->restrictWithinPanel);
  EXPECT_TRUE(near(item(99).transform().localPosition(), {300, -2400, 0}));
  // And back past the top, which holds the first rows.
  scroll(-10, 330);
  EXPECT_EQ(indices(), range(0, 20));
  EXPECT_TRUE(near(item(0).transform().localPosition(), {0, 0, 0}));
}

TEST_F(WrapGrid, CullingHidesItemsACellOutOfTheViewButNotThePressedOne) {
  own(100);
  grid->ReloadGrid();
  engine.step(1.0 / 60);
  // At the top the last row, held back from wrapping above the first, is culled where it
  // would have gone: in view.
  for (const auto& i : grid->mItems) EXPECT_TRUE(i->gameObject().activeSelf()) << i->index;
  const engine::Vector2 at = engine::ui::testing::Driver::screenPoint(item(0).gameObject());
  engine::Input::injectPointerDown(1, at);
  engine.step(1.0 / 60);
  ASSERT_EQ(engine::ui::EventSystem::current()->pressedObject().get(), &item(0).gameObject());
  // 150 down the first row's centre is a cell above the view's top edge.
  scroll(10, 15);
  EXPECT_TRUE(item(16).gameObject().activeSelf());
  EXPECT_FALSE(item(1).gameObject().activeSelf());
  EXPECT_TRUE(item(0).gameObject().activeSelf());  // under the finger
  engine::Input::injectPointerUp(1, at);
  engine.step(1.0 / 60);
}

TEST_F(WrapGrid, AnInsertPastThePooledWindowOnlyGrowsTheDataAndReturnsTheObject) {
  own(100);
  grid->ReloadGrid();
  Handle<GameObject> extra = engine::instantiate(*tileTemplate, &grid->transform());
  extra->setActive(true);
  grid->AddItemNew(extra.get(), 21, false);
  EXPECT_EQ(grid->maxIndex, 100);
  ASSERT_EQ(pooled.size(), 1u);
  EXPECT_EQ(pooled[0], extra);
  EXPECT_EQ(indices(), range(0, 20));

  // One inside the window takes its place, pushes the rest one cell on, and the pool gives up
  // the item that no longer fits (the bottom-right one, the top row being in view).
  Handle<GameObject> inside = engine::instantiate(*tileTemplate, &grid->transform());
  inside->setActive(true);
  UIGridWrapItem* shifted = grid->GetItemAtIndex(5);
  grid->AddItemNew(inside.get(), 5, false);
  EXPECT_EQ(grid->maxIndex, 101);
  EXPECT_EQ(inside->getComponent<UIGridWrapItem>()->index, 5);
  EXPECT_EQ(shifted->index, 6);
  EXPECT_TRUE(near(shifted->transform().localPosition(), {200, -100, 0}));
  EXPECT_EQ(indices(), range(0, 20));
  ASSERT_EQ(pooled.size(), 2u);
  EXPECT_EQ(grid->mChildren.size(), 20u);
}

TEST_F(WrapGrid, ARemovalMakesAReplacementAfterTheLastItemOrAtTheEndBeforeTheFirst) {
  own(100);
  grid->ReloadGrid();
  GameObject& removed = item(5).gameObject();
  filled.clear();
  grid->RemoveItemNew(&removed, false);
  EXPECT_EQ(grid->maxIndex, 98);
  EXPECT_EQ(indices(), range(0, 20));
  EXPECT_EQ(filled, std::vector<int>{19});  // the replacement only: the others keep their content
  EXPECT_EQ(made, 21);
  EXPECT_FALSE(removed.getComponent<UIGridWrapItem>()->grid);
  EXPECT_TRUE(near(item(5).transform().localPosition(), {100, -100, 0}));
  for (const auto& i : grid->mItems) EXPECT_TRUE(i->getComponent<engine::BoxCollider>()->enabled());

  // What is not pooled by this grid changes nothing.
  grid->RemoveItemNew(&removed, false);
  grid->RemoveItemNew(nullptr, false);
  EXPECT_EQ(grid->maxIndex, 98);

  scroll(10, 300);
  ASSERT_EQ(indices(), range(79, 99));
  filled.clear();
  grid->RemoveItemNew(&item(90).gameObject(), false);
  EXPECT_EQ(grid->maxIndex, 97);
  EXPECT_EQ(indices(), range(78, 98));
  EXPECT_EQ(filled, std::vector<int>{78});
}

TEST_F(WrapGrid, AReloadAfterScrollingReturnsToWhereTheFirstClipMoveFoundTheView) {
  own(100);
  grid->ReloadGrid();
  const Vector3 start = panel->transform().localPosition();
  scroll(7, 1);
  const Vector3 first = panel->transform().localPosition();
  scroll(10, 40);
  grid->ReloadGrid();
  EXPECT_TRUE(near(panel->transform().localPosition(), first));
  EXPECT_TRUE(near(start + Vector3{0, 7, 0}, first));
  // The clip offset moved with it, so the view shows what the position says.
  EXPECT_NEAR(panel->clipOffset().y, -7, 1e-3);
  EXPECT_EQ(indices(), range(0, 20));
}

TEST_F(WrapGrid, AReloadWithoutACreateCallbackLogsAndMakesNothing) {
  engine::testing::LogCapture log;
  own(100);
  grid->onCreateGridItem = nullptr;
  grid->ReloadGrid();
  EXPECT_TRUE(log.contains("Please implement onCreateGridItem of UIGridWrapContent."));
  EXPECT_TRUE(grid->mItems.empty());
  EXPECT_EQ(grid->transform().childCount(), 0);
}

TEST_F(WrapGrid, AHorizontalGridFillsColumnsTopToBottomAndWrapsByColumn) {
  scrollView->movement = engine::ui::ScrollView::Movement::Horizontal;
  own(100);
  grid->ReloadGrid();
  EXPECT_EQ(grid->rows, 3);
  EXPECT_EQ(grid->columns, 6);
  EXPECT_TRUE(near(item(4).transform().localPosition(), {100, -100, 0}));
  filled.clear();
  // The view's centre is 150 right of the first column; half the span is 300.
  scroll(-10, 16);
  EXPECT_EQ(indices(), range(3, 21));
  EXPECT_EQ(filled, (std::vector<int>{18, 19, 20}));
  EXPECT_TRUE(near(item(19).transform().localPosition(), {600, -100, 0}));
}

TEST_F(WrapGrid, AnAnimatedRemovalSpringsTheItemsBehindToTheirNewCells) {
  own(100);
  grid->ReloadGrid();
  engine.step(0.016);  // the items start
  UIGridWrapItem& behind = item(6);
  grid->RemoveItemNew(&item(5).gameObject(), true);
  EXPECT_TRUE(near(behind.transform().localPosition(), {200, -100, 0}));
  EXPECT_TRUE(near(behind.place(), {100, -100, 0}));
  // A paused game does not hold the list's items up.
  engine::Time::setTimeScale(0);
  engine.runFor(1.0);
  engine::Time::setTimeScale(1);
  EXPECT_TRUE(near(behind.transform().localPosition(), {100, -100, 0}));
}

// The sample: 30 numbered tiles; tapping one moves it to the lower list, its close button
// brings it back in number order.
class GridSample : public WrapGrid {
 protected:
  GridSample() {
    Handle<engine::ui::Label> number = GameObject::create("Number", *tileTemplate)->addComponent<engine::ui::Label>();
    Handle<GameObject> close = GameObject::create("Close", *tileTemplate);
    close->transform().setLocalPosition({40, 40, 0});
    close->addComponent<engine::ui::Sprite>()->setSize(20, 20);
    close->addComponent<engine::BoxCollider>()->size = {20, 20, 0};
    Handle<engine::ui::Button> button = close->addComponent<engine::ui::Button>();
    tileTemplate->addComponent<engine::ui::DragScrollView>();
    Handle<widgets::NumberGridItemScript> tile = tileTemplate->addComponent<widgets::NumberGridItemScript>();
    tile->numberLabel = number;
    tile->closeButton = button;

    bottomView = clippedScrollView(*rootObject, "Lower", 600, 100, false);
    bottomView->transform().setLocalPosition({0, -400, 0});
    bottomList = GameObject::create("LowerList", bottomView->gameObject())->addComponent<engine::ui::WrapContent>();

    Handle<GameObject> host = GameObject::create("Sample");
    host->setActive(false);
    sample = host->addComponent<ReusableGridExample>();
    sample->itemTemplate = tileTemplate;
    sample->scrollView = scrollView;
    sample->wrapContent = grid;
    sample->bottomWrapContent = bottomList;
    sample->bottomScrollView = bottomView;
    sample->itemsCount = 30;
    host->setActive(true);
    engine.runFrames(2);
  }
  std::vector<int> numbersInGrid() const {
    std::vector<std::pair<int, int>> byIndex;
    for (const auto& i : grid->mItems)
      byIndex.emplace_back(i->index, i->getComponent<widgets::NumberGridItemScript>()->CurrNum());
    std::sort(byIndex.begin(), byIndex.end());
    std::vector<int> v;
    for (auto& [index, number] : byIndex) v.push_back(number);
    return v;
  }

  Handle<engine::ui::ScrollView> bottomView;
  Handle<engine::ui::WrapContent> bottomList;
  Handle<ReusableGridExample> sample;
  engine::ui::testing::Driver ui{engine};
};

TEST_F(GridSample, ATappedTileGoesToTheLowerListAndItsCloseButtonBringsItBackInOrder) {
  EXPECT_EQ(numbersInGrid(), range(1, 21));
  GameObject& seven = grid->GetItemAtIndex(6)->gameObject();
  EXPECT_EQ(seven.name(), "7");
  Handle<widgets::NumberGridItemScript> tile = seven.getComponent<widgets::NumberGridItemScript>();
  EXPECT_EQ(tile->m_wrapItem, seven.getComponent<UIGridWrapItem>());

  ui.click(engine::handleOf(seven));
  EXPECT_TRUE(seven.transform().parent() == &bottomList->transform());
  EXPECT_EQ(seven.getComponent<engine::ui::DragScrollView>()->scrollView, bottomView);
  EXPECT_TRUE(tile->closeButton->gameObject().activeSelf());
  std::vector<int> without = range(1, 22);
  without.erase(without.begin() + 6);
  EXPECT_EQ(numbersInGrid(), without);
  EXPECT_EQ(sample->dataSource.size(), 29u);

  engine.runFrames(1);
  ui.click(engine::handleOf(tile->closeButton->gameObject()));
  EXPECT_TRUE(seven.transform().parent() == &grid->transform());
  EXPECT_FALSE(tile->closeButton->gameObject().activeSelf());
  EXPECT_EQ(sample->dataSource, range(1, 31));
  // Back at its place; the item the pool no longer holds went back to the sample, destroyed.
  EXPECT_EQ(tile->m_wrapItem->index, 6);
  EXPECT_EQ(numbersInGrid(), range(1, 21));
  EXPECT_EQ(grid->mChildren.size(), 20u);
}

TEST_F(GridSample, TheReloadButtonStartsAgainFromOne) {
  sample->itemsCount = 12;
  sample->ReloadGrid();
  EXPECT_EQ(numbersInGrid(), range(1, 13));
  engine.runFrames(1);
  EXPECT_EQ(grid->transform().childCount(), 12);
}

}  // namespace
}  // namespace quenbrook::lists::testing

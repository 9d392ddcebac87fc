// The double-ended recycling table: its rows, recycling at both ends while scrolled, the spring
// back after a drag, infinite scrolling with the sample, and the queue rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/lists/DoubleEndTransformQueue.h"
#include "ui/lists/TableViewTester.h"
#include "lists_support.h"

namespace quenbrook::lists::testing {
namespace {

using engine::ui::testing::near;

// A 720 x 400 view; the rows hang from its top edge in a one-column table, 100 high unless a
// test says otherwise.
class DoubleEndTable : public engine::ui::testing::UiTest {
 protected:
  DoubleEndTable() {
    scrollView = clippedScrollView(*rootObject, "View", 720, 400, true);
    view = scrollView->getComponent<engine::ui::Panel>();
    scrollView->restrictWithinPanel = false;  // the queue springs the content back itself

    Handle<GameObject> row = GameObject::create("Row");
    row->setActive(false);
    Handle<engine::ui::Sprite> widget = row->addComponent<engine::ui::Sprite>();
    widget->setSize(720, 100);
    row->addComponent<engine::BoxCollider>();
    widget->autoResizeBoxCollider = true;
    widget->setSize(720, 100);
    row->addComponent<engine::ui::DragScrollView>();
    Handle<TableRow> tableRow = row->addComponent<TableRow>();
    tableRow->widget = widget;
    tableRow->label = GameObject::create("Label", *row)->addComponent<engine::ui::Label>();
    rowTemplate = row;

    gridObject = GameObject::create("Rows", view->gameObject());
    gridObject->setActive(false);
    gridObject->transform().setLocalPosition({-360, 200, 0});
    gridObject->addComponent<engine::ui::Table>()->columns = 1;
    queue = gridObject->addComponent<DoubleEndTransformQueue>();
    queue->m_ParentGrid = gridObject;
    queue->m_ScrollPanel = view;
    queue->rowTemplate = rowTemplate;
  }
  // Wakes the queue and has it fill rows `heights` (index -> height) would give.
  void wake(std::function<int(int)> heights = [](int) { return 100; }) {
    gridObject->setActive(true);
    queue->OnTableRowUpdate.add([this, heights](int index, GameObject& row) {
      Handle<TableRow> r = row.getComponent<TableRow>();
      r->itemDataIndex = index;
      r->label->setText(std::to_string(index));
      r->widget->setHeight(heights(index));
    });
  }
  // The data indices the queue's rows show, head first.
  std::vector<int> shown() const {
    std::vector<int> v;
    for (const auto& row : queue->m_TransformList) v.push_back(row->getComponent<TableRow>()->itemDataIndex);
    return v;
  }
  // The content moves `along` per frame (up for positive) for `frames` frames.
  void scroll(float along, int frames) {
    for (int i = 0; i < frames; ++i) {
      scrollView->moveRelative({0, along, 0});
      engine.step(1.0 / 60);
    }
  }
  float bottomOfTail() const {
    return queue->GetTailTransform()->getComponent<TableRow>()->widget->worldCorners()[0].y;
  }

  Handle<engine::ui::Panel> view;
  Handle<engine::ui::ScrollView> scrollView;
  Handle<GameObject> rowTemplate, gridObject;
  Handle<DoubleEndTransformQueue> queue;
  engine::ui::testing::Driver ui{engine};
};

TEST_F(DoubleEndTable, MakesOneRowPerItemUpToTenOrTheForcedCount) {
  wake();
  struct Case {
    int items, forced, rows;
  };
  for (const Case c : {Case{5, 0, 5}, Case{100, 0, 10}, Case{100, 3, 3}}) {
    SCOPED_TRACE(c.items);
    int done = 0;
    const auto id = queue->OnTableUpdateDone.add([&] { ++done; });
    queue->PopulateParentGrid(c.items, c.forced, false);
    queue->OnTableUpdateDone.remove(id);
    engine.step(1.0 / 60);  // the rows a smaller count dropped are gone at the frame's end
    EXPECT_EQ(gridObject->transform().childCount(), c.rows);
    EXPECT_EQ(queue->m_HeadIndex, 0);
    EXPECT_EQ(queue->m_TailIndex, c.rows - 1);
    EXPECT_EQ(shown(), range(0, c.rows));
    EXPECT_EQ(done, 1);
  }
  // The forced count dropped the first rows made; the rest keep their numbers.
  EXPECT_EQ(gridObject->transform().child(0)->gameObject().name(), "8 Cell");
}

TEST_F(DoubleEndTable, ScrollingDownRecyclesUpToTheLastItemAndTheDragEndSpringsTheContentBack) {
  wake();
  queue->PopulateParentGrid(100, 0, false);
  engine.step(1.0 / 60);
  scroll(5, 1940);  // 9700 down: 100 past the end of 100 rows of 100 in a view of 400
  EXPECT_EQ(queue->m_HeadIndex, 90);
  EXPECT_EQ(queue->m_TailIndex, 99);
  EXPECT_EQ(shown(), range(90, 100));
  EXPECT_GT(bottomOfTail(), view->worldCorners()[0].y);  // pulled past the end

  // A drag that ends there: the content comes back to the list's end and stays there.
  ui.drag(engine::handleOf(scrollView->gameObject()), {0, 30}, 3);
  ui.release();
  ui.runFor(2);
  EXPECT_NEAR(bottomOfTail(), view->worldCorners()[0].y, 0.01);
  EXPECT_EQ(shown(), range(90, 100));

  // And back up to the top, where the first row shows index 0 again.
  scroll(-5, 2000);
  EXPECT_EQ(shown(), range(0, 10));
}

TEST_F(DoubleEndTable, PullingPastTheTopMovesNoRowAndRecordsNothingAndAFrontPushAtTheTopKeepsTheIndices) {
  wake();
  queue->PopulateParentGrid(100, 0, false);
  engine.step(1.0 / 60);
  const Vector3 head = queue->GetHeadTransform()->transform().localPosition();
  const Vector3 last = queue->m_LastPanelPosition;
  scroll(-20, 3);
  EXPECT_EQ(shown(), range(0, 10));
  EXPECT_TRUE(near(queue->GetHeadTransform()->transform().localPosition(), head));
  EXPECT_TRUE(near(queue->m_LastPanelPosition, last));

  queue->PushToFront();
  EXPECT_EQ(queue->m_HeadIndex, 0);
  EXPECT_EQ(queue->m_TailIndex, 9);
  EXPECT_EQ(shown(), range(0, 10));
}

TEST_F(DoubleEndTable, ARowGoesNextToTheEndRowByBothHeights) {
  wake([](int index) { return index == 9 ? 200 : 100; });
  queue->PopulateParentGrid(100, 0, false);
  const Vector3 tail = queue->GetTailTransform()->transform().localPosition();
  queue->PushToEnd();
  EXPECT_EQ(shown(), range(1, 11));
  EXPECT_TRUE(near(queue->GetTailTransform()->transform().localPosition(), tail - Vector3{0, 150, 0}));
  queue->PushToFront();
  EXPECT_EQ(shown(), range(0, 10));
  EXPECT_TRUE(near(queue->GetHeadTransform()->transform().localPosition(), {360, -50, 0}));
}

TEST_F(DoubleEndTable, APopulateAskedBeforeTheQueueWokeRunsWhenItStarts) {
  queue->OnTableRowUpdate.add([](int, GameObject&) {});
  queue->PopulateParentGrid(5, 0, false);
  EXPECT_EQ(gridObject->transform().childCount(), 0);
  gridObject->setActive(true);
  engine.step(1.0 / 60);
  EXPECT_EQ(gridObject->transform().childCount(), 5);
  EXPECT_EQ(queue->m_TailIndex, 4);
}

TEST_F(DoubleEndTable, RowsAtOnePlaceAllJoinTheQueueInSiblingOrder) {
  wake([](int) { return 0; });
  queue->PopulateParentGrid(3, 0, false);
  ASSERT_EQ(queue->m_TransformList.size(), 3u);
  EXPECT_EQ(queue->m_SortedTransfromList.size(), 3u);
  EXPECT_EQ(shown(), range(0, 3));
}

TEST_F(DoubleEndTable, ARefreshKeepsTheTopRowAndSpacesTheRowsAHundredApart) {
  wake([](int) { return 60; });
  queue->PopulateParentGrid(100, 0, false);
  queue->GetHeadTransform()->transform().setLocalPosition({360, -400, 0});
  queue->RefreshGrid(100, 0, false);
  EXPECT_TRUE(near(queue->GetHeadTransform()->transform().localPosition(), {360, -400, 0}));
  EXPECT_TRUE(near(queue->GetTailTransform()->transform().localPosition(), {360, -1300, 0}));
}

TEST_F(DoubleEndTable, ATappedRowReportsItsDataIndex) {
  wake();
  queue->PopulateParentGrid(100, 0, false);
  engine.step(1.0 / 60);
  std::vector<int> clicked;
  queue->OnTableRowClicked.add([&](int index) { clicked.push_back(index); });
  ui.click(engine::handleOf(gridObject->transform().child(2)->gameObject()));
  EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(DoubleEndTable, TheSampleShowsSeededRowsAndOverPastBothEndsOfAnInfiniteQueue) {
  engine::Random::seed(53);
  queue->m_InfiniteScroll = true;
  gridObject->setActive(true);
  Handle<GameObject> host = GameObject::create("Tester");
  host->setActive(false);
  Handle<TableViewTester> tester = host->addComponent<TableViewTester>();
  tester->dQueue = queue;
  host->setActive(true);
  engine.step(1.0 / 60);
  ASSERT_EQ(tester->dataSource.size(), 100u);
  std::vector<int> heights;
  for (const auto& row : queue->m_TransformList) {
    Handle<TableRow> r = row->getComponent<TableRow>();
    heights.push_back(r->widget->height());
    EXPECT_EQ(r->label->text(), "Row " + std::to_string(r->itemDataIndex));
  }
  EXPECT_EQ(heights.size(), 10u);
  for (int h : heights) EXPECT_TRUE(h == 100 || h == 200) << h;
  EXPECT_NE(std::count(heights.begin(), heights.end(), 100), 10);  // both heights drawn

  queue->PushToFront();
  EXPECT_EQ(queue->m_HeadIndex, -1);
  EXPECT_EQ(queue->m_TailIndex, 8);
  EXPECT_EQ(queue->GetHeadTransform()->getComponent<TableRow>()->label->text(), "OVER");
  for (int i = 0; i < 101; ++i) queue->PushToEnd();
  EXPECT_EQ(queue->m_TailIndex, 109);
  EXPECT_EQ(queue->GetTailTransform()->getComponent<TableRow>()->label->text(), "OVER");
}

}  // namespace
}  // namespace quenbrook::lists::testing

// The flex pooled table: loading rows 0 .. maxRows, recycling rows of their own sizes one per
// check, the ends of the rows and the movement threshold, and taps on pooled rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists_support.h"
#include "ui/lists/UIFlexPooledTable.h"

namespace quenbrook::lists::testing {
namespace {

class FlexTable : public ListScene {
 protected:
  // A vertical table over a view `view` long whose template rows are `size` high.
  void make(float view, int size = 50) {
    makeView(view);
    Handle<UIGridItem> row = makeTemplate<UIGridItem>("Row", size);
    row->cellType = QBTableCellType::Row;
    rowTemplate = engine::handleOf(row->gameObject());
    flex = GameObject::create("Flex", panel->gameObject())->addComponent<UIFlexPooledTable>();
    flex->ScrollView = scrollView;
    flex->GridItemsParent = engine::handleOf(flex->gameObject());
    flex->RowTemplate = rowTemplate;
  }
  std::vector<Handle<UIGridItem>> rows() const {
    std::vector<Handle<UIGridItem>> list;
    for (engine::Transform* child : flex->transform().children())
      list.push_back(child->gameObject().getComponent<UIGridItem>());
    return list;
  }
  std::vector<int> indices() const {
    std::vector<int> list;
    for (const auto& row : rows()) list.push_back(row->RowIndex);
    return list;
  }
  static std::vector<int> range(int from, int to) {  // [from, to)
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
  }
  // Moves the panel as a drag would and runs the table's check, `steps` times.
  void scroll(Vector3 step, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      scrollView->moveRelative(step);
      flex->UpdateMovement();
    }
  }

  Handle<UIFlexPooledTable> flex;
};

TEST_F(FlexTable, LoadsRowsFromTheStartUpToMaxRowsInclusiveStackedDownFromTheTop) {
  make(500);  // 10 visible rows of 50: a pool of 20
  std::vector<int> updated;
  flex->OnRowUpdate.add([&](int index, UIGridItem&) { updated.push_back(index); });
  for (const int start : {0, -4}) {
    SCOPED_TRACE(start);
    updated.clear();
    flex->Recycle();
    flex->Populate(5, 0, start, false, 0, engine::ui::Pivot::TopLeft);
    EXPECT_EQ(flex->NumPoolableRows(), 20);
    EXPECT_EQ(indices(), range(0, 6));
    EXPECT_EQ(updated, range(0, 6));
    const auto list = rows();
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]->gameObject().name(), "Row: " + std::to_string(i));
      EXPECT_EQ(list[i]->SectionIndex, 0);
      EXPECT_EQ(list[i]->Width(), 720 - 60) << "the panel's width less the reduction";
      EXPECT_EQ(list[i]->transform().localPosition().y, 250 - 50 - 50 * float(i)) << i;
    }
  }
  EXPECT_EQ(vintor::ScenePool::CountSpawned(rowTemplate), 6) << "the same six objects, back from the pool";
  flex->Recycle();
  flex->Populate(3, 0, 0, false, 300, engine::ui::Pivot::TopLeft);
  EXPECT_EQ(rows()[0]->Width(), 300);
}

TEST_F(FlexTable, ARowTemplateOfNoHeightShowsNoRowsAndPoolsTen) {
  make(500, 0);
  EXPECT_EQ(flex->NumVisibleRows(), 0);
  EXPECT_EQ(flex->NumPoolableRows(), 10);
}

TEST_F(FlexTable, RowsOfTheirOwnSizesRecycleOnePerCheckAndNothingMovesPastTheStart) {
  make(400);
  Handle<UIGridItem> tall = makeTemplate<UIGridItem>("Tall", 100);
  tall->cellType = QBTableCellType::Row;
  flex->GetTemplateForCell = [&](int index) { return index % 2 ? engine::handleOf(tall->gameObject()) : Handle<GameObject>{}; };
  flex->Populate(100, 0, 0, false, 0, engine::ui::Pivot::TopLeft);
  ASSERT_EQ(indices(), range(0, 18));
  EXPECT_EQ(rows()[1]->Height(), 100);
  EXPECT_EQ(rows()[1]->transform().localPosition().y, 150 - (25 + 50)) << "one gap (0) past the row above's edge";

  // Towards the start from row 0: nothing moves, however far.
  scroll({0, -30}, 5);
  EXPECT_EQ(indices(), range(0, 18));

  // Back to rest; row 0 (at 150, 50 high) leaves the top once the panel moved more than 100 up
  // (the top corner is then below 250 - 50).
  scroll({0, 150}, 1);
  scroll({0, 100}, 1);
  EXPECT_EQ(indices(), range(0, 18));
  scroll({0, 1}, 1);
  EXPECT_EQ(indices(), range(1, 19));
  const auto list = rows();
  const Vector3 last = list[16]->transform().localPosition(), moved = list[17]->transform().localPosition();
  EXPECT_EQ(list[17]->Height(), 50) << "the re-bound row keeps its own object";
  EXPECT_EQ(moved.y, last.y - (50 + 25)) << "under the tall row 17";

  // Back down: the row bound to 18 returns to the top as row 0, one per check.
  scroll({0, -400}, 1);
  EXPECT_EQ(indices().front(), 0);
  scroll({0, -10}, 3);
  EXPECT_EQ(indices(), range(0, 18)) << "and no further";
}

TEST_F(FlexTable, ARowOfAnotherKindIsGivenBackAndAFreshRowTakesItsPlace) {
  make(400);
  Handle<UIGridItem> header = makeTemplate<UIGridItem>("Header", 50);  // the kind a template has unless set
  flex->GetTemplateForCell = [&](int index) { return index == 0 ? engine::handleOf(header->gameObject()) : Handle<GameObject>{}; };
  flex->Populate(100, 0, 0, false, 0, engine::ui::Pivot::TopLeft);
  ASSERT_EQ(rows()[0]->CellType(), QBTableCellType::Header);
  scroll({0, 101});
  EXPECT_EQ(indices(), range(1, 19));
  EXPECT_EQ(rows().back()->CellType(), QBTableCellType::Row);
  EXPECT_EQ(rows().back()->transform().localPosition().y, rows()[16]->transform().localPosition().y - 50);
  EXPECT_EQ(vintor::ScenePool::CountPooled(engine::handleOf(header->gameObject())), 1);
  EXPECT_EQ(vintor::ScenePool::CountSpawned(rowTemplate), 18);
}

TEST_F(FlexTable, AMoveOfExactlyATenthIsNoMovement) {
  make(400);
  flex->Populate(100, 0, 0, false, 0, engine::ui::Pivot::TopLeft);
  // The first row far above the view, the panel at rest at the origin.
  Handle<UIGridItem> first = rows()[0];
  first->transform().setLocalPosition({0, 1000, 0});
  flex->lastPanelPosition = panel->transform().localPosition();
  ASSERT_EQ(flex->lastPanelPosition, Vector3{});
  scroll({0, 0.1f, 0});
  EXPECT_EQ(indices(), range(0, 18));
  scroll({0, 0.2f, 0});
  EXPECT_EQ(indices(), range(1, 19));
}

TEST_F(FlexTable, PooledRowsSpawnedAgainAnswerTapsButNotDuringADrag) {
  make(400);
  std::vector<int> tapped;
  flex->OnRowClicked.add([&](int index, UIGridItem&) { tapped.push_back(index); });
  flex->Populate(30, 0, 0, false, 0, engine::ui::Pivot::TopLeft);
  ui.runFrames(1);
  flex->Recycle();
  EXPECT_EQ(rows().size(), 0u);
  flex->Populate(30, 0, 4, false, 0, engine::ui::Pivot::TopLeft);
  ui.runFrames(1);
  ui.click(engine::handleOf(rows()[2]->gameObject()));
  EXPECT_EQ(tapped, std::vector<int>{6});

  ui.drag(engine::handleOf(panel->gameObject()), {0, 30}, 3);
  ASSERT_TRUE(flex->IsDragging());
  rows()[3]->HandleItemClick(rows()[3]->gameObject());
  ui.release();
  EXPECT_EQ(tapped.size(), 1u);
}

}  // namespace
}  // namespace quenbrook::lists::testing

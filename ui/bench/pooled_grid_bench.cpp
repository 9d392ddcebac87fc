// The pooled grid over 10,000 rows, and the pooled sectioned table over 10,000 rows in 100
// sections: 1,000 frames of dragging and coasting, the panel moved as the scroll view moves
// it, with the list's movement check and recycling after each move, against the same scroll
// view moved by the same script with no list. Reports microseconds per frame of both, their
// ratio, the allocations per frame of the list's runs (none), and the objects made after the
// fill: none for the grid; for the table, spawns only where a cell changes kind (a row
// becoming a header or footer and back), at most one per such change, beside the number of
// changes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"
#include "framework/ScenePool.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::lists {
namespace {

constexpr int kRows = 10'000, kFrames = 1'000, kRowHeight = 100;

// Counts the row objects made: each new copy wakes once, a reused one never again.
class CountedRow : public QBPoolableGridItem {
 public:
  static inline int made = 0;

 protected:
  void Awake() override { ++made; }
};

// Ten gestures of a 30-frame drag at 40 units a frame and a 70-frame coast after the release,
// decaying as the scroll view decays it (35 % of the release velocity, its momentum strength,
// 60 frames a second).
std::vector<float> dragAndCoast() {
  std::vector<float> moves;
  for (int gesture = 0; gesture < 10; ++gesture) {
    for (int f = 0; f < 30; ++f) moves.push_back(40);
    engine::Vector3 coast{0, 40 * 60 * 0.35f, 0};
    for (int f = 0; f < 70; ++f) moves.push_back(engine::ui::springDampen(coast, engine::ui::kMomentumStrength, 1.0f / 60).y);
  }
  return moves;
}

// Counts the cell objects made, as CountedRow does.
class CountedCell : public QBTableCell {
 public:
  static inline int made = 0;

 protected:
  void Awake() override { ++made; }
};

// The scroll script once, downwards or back up; after each move, what `check` does.
template <class Check>
std::chrono::nanoseconds runScript(engine::ui::ScrollView& view, const std::vector<float>& moves, float direction, Check check) {
  const auto begin = std::chrono::steady_clock::now();
  for (float move : moves) {
    view.moveRelative({0, direction * move, 0});
    check();
  }
  return std::chrono::steady_clock::now() - begin;
}

struct View {
  engine::Handle<engine::ui::Panel> panel;
  engine::Handle<engine::ui::ScrollView> view;

  View() {
    panel = engine::GameObject::create("List")->addComponent<engine::ui::Panel>();
    panel->clipping = engine::ui::Panel::Clipping::SoftClip;
    panel->baseClipRegion = {0, 0, 720, 1000};
    view = panel->gameObject().addComponent<engine::ui::ScrollView>();
    view->movement = engine::ui::ScrollView::Movement::Vertical;
  }
};

struct List : View {
  engine::Handle<QBPoolableGrid> grid;

  explicit List(bool withGrid) {
    if (!withGrid) return;
    engine::Handle<engine::GameObject> row = engine::GameObject::create("Row");
    row->setActive(false);
    engine::Handle<CountedRow> item = row->addComponent<CountedRow>();
    item->ParentWidget = row->addComponent<engine::ui::Sprite>();
    item->ParentWidget->setSize(720, kRowHeight);
    engine::Handle<engine::GameObject> gridObject = engine::GameObject::create("Grid");
    gridObject->setActive(false);
    grid = gridObject->addComponent<QBPoolableGrid>();
    grid->ScrollView = view;
    grid->GridItemsParent = engine::handleOf(panel->gameObject());
    grid->GridItemTemplate = row;
    grid->OnRowUpdate.add([](int index, QBPoolableGridItem&) { benchmark::DoNotOptimize(index); });
    grid->Populate(kRows, 0, false, -1, -1);
  }

  std::chrono::nanoseconds run(const std::vector<float>& moves, float direction) {
    return runScript(*view, moves, direction, [this] {
      if (grid) grid->UpdateMovement();
    });
  }
};

constexpr int kSections = 100, kRowsPerSection = kRows / kSections;

struct Table : View {
  engine::Handle<QBTableView> table;
  int kindChanges = 0;  // recycling steps whose new position is of another kind than the cell moved
  int spawns = 0;       // recycling steps that gave the position another cell

  Table() {
    engine::Handle<engine::GameObject> templates[3];
    const QBTableCellType kinds[3] = {QBTableCellType::Header, QBTableCellType::Row, QBTableCellType::Footer};
    for (int k = 0; k < 3; ++k) {
      templates[k] = engine::GameObject::create("Cell");
      templates[k]->setActive(false);
      engine::Handle<CountedCell> cell = templates[k]->addComponent<CountedCell>();
      cell->cellType = kinds[k];
      cell->ParentWidget = templates[k]->addComponent<engine::ui::Sprite>();
      cell->ParentWidget->setSize(720, kRowHeight);
    }
    table = engine::GameObject::create("Table")->addComponent<QBTableView>();
    table->ScrollView = view;
    table->GridItemsParent = engine::handleOf(panel->gameObject());
    table->HeaderTemplate = templates[0];
    table->RowTemplate = templates[1];
    table->FooterTemplate = templates[2];
    table->OnRowUpdate.add([](int section, int row, QBTableCell&) { benchmark::DoNotOptimize(section + row); });
    table->Populate(std::make_shared<std::vector<int>>(kSections, kRowsPerSection), -1, -1, false, -1,
                    engine::ui::Pivot::Top);
  }

  std::chrono::nanoseconds run(const std::vector<float>& moves, float direction) {
    return runScript(*view, moves, direction, [this] {
      const std::vector<engine::Handle<QBTableCell>>& cells = table->GridItemList;
      const engine::Handle<QBTableCell> first = cells.front(), last = cells.back();
      const QBTableCellType firstKind = first->CellType(), lastKind = last->CellType();
      table->UpdateMovement();
      // A step moves the last cell to the front (the old first follows it) or the first to the
      // back (after the old last), or nothing.
      const size_t n = cells.size();
      if (n > 1 && cells.front() != first && cells[1] == first)
        count(cells.front(), last, lastKind);
      else if (n > 1 && cells.back() != last && cells[n - 2] == last)
        count(cells.back(), first, firstKind);
    });
  }

  void count(const engine::Handle<QBTableCell>& moved, const engine::Handle<QBTableCell>& from, QBTableCellType fromKind) {
    if (moved->CellType() != fromKind) ++kindChanges;
    if (moved != from) ++spawns;
  }
};

// Runs the script on the bare view and on the list, turn about, downwards and back up so the
// rows never run out, and reports both per frame and their ratio as `<list>_...`.
template <class Pooled>
void race(benchmark::State& state, List& bare, Pooled& pooled, const std::string& list) {
  const std::vector<float> moves = dragAndCoast();
  std::chrono::nanoseconds bareTime{0}, listTime{0};
  long allocations = 0;
  float direction = 1;
  for (auto _ : state) {
    bareTime += bare.run(moves, direction);
    engine::ui::testing::AllocationCount count;
    listTime += pooled.run(moves, direction);
    allocations += count.made();
    direction = -direction;
  }
  const double frames = double(kFrames) * double(state.iterations());
  state.counters["bare_us_per_frame"] = double(bareTime.count()) / 1000.0 / frames;
  state.counters[list + "_us_per_frame"] = double(listTime.count()) / 1000.0 / frames;
  state.counters[list + "_over_bare"] = double(listTime.count()) / double(bareTime.count());
  state.counters[list + "_allocations_per_frame"] = double(allocations) / frames;
}

void DragAndCoastOverTenThousandPooledRows(benchmark::State& state) {
  engine::Engine engine{engine::Engine::Mode::Test};
  List bare(false), pooled(true);
  const int madeByPopulate = CountedRow::made;
  race(state, bare, pooled, "grid");
  state.counters["rows_made_after_populate"] = CountedRow::made - madeByPopulate;
  state.counters["first_row_bound"] = pooled.grid->GetRow(0)->DataIndex;
  vintor::ScenePool::ResetPool();
}
BENCHMARK(DragAndCoastOverTenThousandPooledRows)->Unit(benchmark::kMillisecond);

void DragAndCoastOverTenThousandRowsInAHundredSections(benchmark::State& state) {
  engine::Engine engine{engine::Engine::Mode::Test};
  List bare(false);
  Table pooled;
  const int madeByPopulate = CountedCell::made;
  race(state, bare, pooled, "table");
  state.counters["cells_made_after_populate"] = CountedCell::made - madeByPopulate;
  state.counters["kind_changes"] = pooled.kindChanges;
  state.counters["spawns_while_scrolling"] = pooled.spawns;
  state.counters["first_section_bound"] = pooled.table->GridItemList.front()->SectionIndex;
  vintor::ScenePool::ResetPool();
}
BENCHMARK(DragAndCoastOverTenThousandRowsInAHundredSections)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenbrook::lists

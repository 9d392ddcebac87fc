// The pooled grid over 10,000 rows: 1,000 frames of dragging and coasting, the panel moved as
// the scroll view moves it, with the grid's movement check and recycling after each move,
// against the same scroll view moved by the same script with no grid. Reports microseconds
// per frame of both, their ratio, and how many row objects were made after Populate (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "framework/ScenePool.h"
#include "ui/lists/QBPoolableGrid.h"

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

struct List {
  engine::Handle<engine::ui::Panel> panel;
  engine::Handle<engine::ui::ScrollView> view;
  engine::Handle<QBPoolableGrid> grid;

  explicit List(bool withGrid) {
    panel = engine::GameObject::create("List")->addComponent<engine::ui::Panel>();
    panel->clipping = engine::ui::Panel::Clipping::SoftClip;
    panel->baseClipRegion = {0, 0, 720, 1000};
    view = panel->gameObject().addComponent<engine::ui::ScrollView>();
    view->movement = engine::ui::ScrollView::Movement::Vertical;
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

  // The script once, downwards or back up; the check after each move, as the grid runs it.
  std::chrono::nanoseconds run(const std::vector<float>& moves, float direction) {
    const auto begin = std::chrono::steady_clock::now();
    for (float move : moves) {
      view->moveRelative({0, direction * move, 0});
      if (grid) grid->UpdateMovement();
    }
    return std::chrono::steady_clock::now() - begin;
  }
};

void DragAndCoastOverTenThousandPooledRows(benchmark::State& state) {
  engine::Engine engine{engine::Engine::Mode::Test};
  const std::vector<float> moves = dragAndCoast();
  List bare(false), pooled(true);
  const int madeByPopulate = CountedRow::made;
  std::chrono::nanoseconds bareTime{0}, gridTime{0};
  float direction = 1;
  for (auto _ : state) {
    bareTime += bare.run(moves, direction);
    gridTime += pooled.run(moves, direction);
    direction = -direction;  // back up again, so the rows never run out
  }
  const double frames = double(kFrames) * double(state.iterations());
  state.counters["bare_us_per_frame"] = double(bareTime.count()) / 1000.0 / frames;
  state.counters["grid_us_per_frame"] = double(gridTime.count()) / 1000.0 / frames;
  state.counters["grid_over_bare"] = double(gridTime.count()) / double(bareTime.count());
  state.counters["rows_made_after_populate"] = CountedRow::made - madeByPopulate;
  state.counters["first_row_bound"] = pooled.grid->GetRow(0)->DataIndex;
  vintor::ScenePool::ResetPool();
}
BENCHMARK(DragAndCoastOverTenThousandPooledRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenbrook::lists

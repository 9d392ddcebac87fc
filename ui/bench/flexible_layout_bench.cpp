// The flexible grid layout over 500 cells of mixed sizes: one full layout (each cell searched
// against the cells before it) against placing the same 500 cells one by one at the end, as
// the controller places a cell it appends. Reports microseconds of both, their ratio, and what
// one appended cell costs. The one-by-one pass does the full pass's work, step for step, so
// the ratio stays near 1: the saving is that the controller places one cell per append.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"
#include "ui/lists/QBFlexibleGridLayout.h"

namespace quenbrook::lists {
namespace {

constexpr int kCells = 500;

void FullLayoutAgainstPlacingEachCellAtTheEnd(benchmark::State& state) {
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<QBFlexibleGridLayout> layout = engine::GameObject::create("Layout")->addComponent<QBFlexibleGridLayout>();
  layout->MaxWidth = 720;
  layout->startXPos = -360;
  layout->m_Padding = {8, 8, 0, 0};
  for (int i = 0; i < kCells; ++i) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("cell", layout->gameObject());
    engine::Handle<engine::ui::Sprite> widget = object->addComponent<engine::ui::Sprite>();
    widget->setPivot(engine::ui::Pivot::Top);
    widget->setSize(120 + 60 * (i % 4), 80 + 40 * (i % 3));  // a repeating mix of widths and heights
    object->addComponent<QBLayoutCell>()->Widget = widget;
  }

  std::chrono::nanoseconds full{}, oneByOne{};
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    layout->RePositionChildren(0);
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCells; ++i) layout->ReloadLayout(i, false);
    const auto t2 = std::chrono::steady_clock::now();
    full += t1 - t0;
    oneByOne += t2 - t1;
  }
  const double runs = double(state.iterations());
  state.counters["full_layout_us"] = double(full.count()) / 1000.0 / runs;
  state.counters["one_by_one_us"] = double(oneByOne.count()) / 1000.0 / runs;
  state.counters["one_append_us"] = double(oneByOne.count()) / 1000.0 / runs / kCells;
  state.counters["full_over_one_by_one"] = double(full.count()) / double(oneByOne.count());
}
BENCHMARK(FullLayoutAgainstPlacingEachCellAtTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenbrook::lists

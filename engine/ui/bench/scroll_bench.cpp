// A coasting frame at 60 fps of a list of 10,000 players: shown through a wrap content of 12
// pooled rows, against a bare moveRelative of the same panel with nothing recycling, and
// against the same view holding all 10,000 rows as objects. Microseconds and allocations per
// frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WrapContent.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"

namespace engine::ui {
namespace {

// The twelve pooled rows span 12 x 100 = 1,200 units against a clip of 1,000. A row is wholly out
// of sight once its centre is 550 from the view's centre, and it jumps only past 600, so the jump
// is not seen.
constexpr int kData = 10'000, kPooled = 12, kRowHeight = 100;

// The scene all three benchmarks share. The engine is the first member because members are built
// in declaration order and destroyed in reverse: it is there before root is created and outlives
// every handle.
struct List {
  Engine engine{Engine::Mode::Test};
  Handle<GameObject> root = GameObject::create("UI Root");
  Handle<Panel> panel;
  Handle<ScrollView> view;
  Handle<GameObject> content;

  explicit List(int rows) {
    Application::setScreenSize(1080, 1920);
    root->addComponent<Root>()->setManualHeight(Root::kPortraitHeight);
    root->addComponent<Camera>()->orthographicSize = 1;
    root->addComponent<UICamera>();
    panel = GameObject::create("List", *root)->addComponent<Panel>();
    panel->clipping = Panel::Clipping::SoftClip;
    panel->baseClipRegion = {0, 0, 720, 1000};
    panel->clipSoftness = {0, 0};
    view = panel->gameObject().addComponent<ScrollView>();
    view->movement = ScrollView::Movement::Vertical;
    content = GameObject::create("Rows", panel->gameObject());
    // The clip runs from y = -500 to 500, so the first 100-unit row, centred at 450, has its top
    // flush with the upper edge.
    content->transform().setLocalPosition({0, 450, 0});
    for (int i = 0; i < rows; ++i) {
      Handle<GameObject> row = GameObject::create("Row" + std::to_string(i), *content);
      row->transform().setLocalPosition({0, -float(kRowHeight) * float(i), 0});
      row->addComponent<Sprite>()->setSize(720, kRowHeight);
    }
    // One frame outside the measurement, which takes the start-up work of the new objects.
    engine.step();
  }

  // Frames of coasting, kicked again whenever it stops, turning back before either end.
  void coastFrames(benchmark::State& state) {
    float direction = 1;
    std::chrono::nanoseconds spent{0};
    // Lives across the whole loop, so allocations made by the kicks count too, while the clock
    // below covers engine.step alone.
    testing::AllocationCount count;
    for (auto _ : state) {
      if (!view->isMoving()) {
        // Checked only once the view has stopped, so the marks leave slack: 10,000 rows are
        // 1,000,000 units long, and a coast that starts just under 900,000 still has about 99,000
        // before the end.
        const float y = panel->transform().localPosition().y;
        if (y > 900'000) direction = -1;
        if (y < 10'000) direction = 1;
        view->addImpulse({0, direction * 20'000, 0});
      }
      auto begin = std::chrono::steady_clock::now();
      engine.step(1.0 / 60);
      spent += std::chrono::steady_clock::now() - begin;
    }
    state.counters["us_per_frame"] = double(spent.count()) / 1000.0 / double(state.iterations());
    state.counters["allocations_per_frame"] = double(count.made()) / double(state.iterations());
  }
};

void CoastingFrameOfTwelvePooledRowsOver10000(benchmark::State& state) {
  List list(kPooled);
  Handle<WrapContent> wrap = list.content->addComponent<WrapContent>();
  wrap->itemSize = kRowHeight;
  // Set before the component starts and lays out its rows. Left at 0 it would equal minIndex,
  // which counts as no limit at all.
  wrap->maxIndex = kData - 1;
  int filled = 0;
  // Only sums the indexes, so the figure is the cost of wrapping without that of binding real row
  // contents.
  wrap->onInitializeItem = [&](GameObject&, int, int index) { filled += index; };
  list.engine.step();
  // Begins 200 rows down, clear of the end where the list springs back.
  list.view->moveRelative({0, 20'000, 0});
  list.coastFrames(state);
  benchmark::DoNotOptimize(filled);
}
BENCHMARK(CoastingFrameOfTwelvePooledRowsOver10000)->Unit(benchmark::kMicrosecond);

void BareMoveRelativeOfTheSamePanel(benchmark::State& state) {
  List list(kPooled);
  std::chrono::nanoseconds spent{0};
  float step = 29;
  for (auto _ : state) {
    // Alternates -29 and +29, so the panel never drifts and no end is reached however many
    // iterations run. No frame is stepped here.
    step = -step;
    auto begin = std::chrono::steady_clock::now();
    list.view->moveRelative({0, step, 0});
    spent += std::chrono::steady_clock::now() - begin;
  }
  state.counters["us_per_frame"] = double(spent.count()) / 1000.0 / double(state.iterations());
}
BENCHMARK(BareMoveRelativeOfTheSamePanel)->Unit(benchmark::kMicrosecond);

void CoastingFrameOf10000InstantiatedRows(benchmark::State& state) {
  List list(kData);
  list.view->moveRelative({0, 20'000, 0});
  list.coastFrames(state);
}
BENCHMARK(CoastingFrameOf10000InstantiatedRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui

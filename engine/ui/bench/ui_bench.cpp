// The event system's raycast on a screen of 500 tappable widgets, per pointer event, against a
// bare loop over the same rectangles; and the anchors of 1,000 widgets per frame, per
// widget, against a bare loop computing the same anchor rectangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
namespace {

// The constructor makes the root and its UI camera on a 1080 x 1920 screen; with the 720 x 1280 UI
// this gives 1.5 screen pixels per UI pixel.
struct Screen {
  Engine engine{Engine::Mode::Test};
  Handle<GameObject> root = GameObject::create("UI Root");
  Screen() {
    Application::setScreenSize(1080, 1920);
    root->addComponent<Root>()->setManualHeight(Root::kPortraitHeight);
    root->addComponent<Camera>()->orthographicSize = 1;
    root->addComponent<UICamera>();
  }
  Handle<Sprite> add(int i, int w, int h, float x, float y) {
    Handle<GameObject> object = GameObject::create("W" + std::to_string(i), *root);
    object->transform().setLocalPosition({x, y, 0});
    Handle<Sprite> s = object->addComponent<Sprite>();
    // Depths cycle through 0 to 6, so neighbours differ. An index of -1 gives -1 % 7 = -1, below
    // all the others.
    s->setDepth(i % 7);
    s->setSize(w, h);
    return s;
  }
};

// A 20 x 25 grid of 36 x 51 pixel widgets over the 720 x 1280 screen.
constexpr int kColumns = 20, kRows = 25;

void RaycastOn500Widgets(benchmark::State& state) {
  Screen screen;
  for (int i = 0; i < kColumns * kRows; ++i) {
    // Cell centres in integer arithmetic: half of 51 is taken as 25. Column 19 is centred at 342
    // and ends at 360, the right edge of the screen.
    Handle<Sprite> s = screen.add(i, 36, 51, -360 + 18 + 36 * (i % kColumns), -640 + 25 + 51 * (i / kColumns));
    s->gameObject().addComponent<BoxCollider>();
    s->autoResizeBoxCollider = true;
    s->setSize(36, 51);
  }
  EventSystem& events = EventSystem::get();
  float x = 0;
  for (auto _ : state) {
    // Sweeps 37, 74, ... up to 1036 and then restarts at 0. A step of 37 screen pixels is under 25
    // UI pixels, less than a 36-pixel column, so no column is skipped.
    x = x > 1000 ? 0 : x + 37;
    benchmark::DoNotOptimize(events.raycast({x, 900}));
  }
}
BENCHMARK(RaycastOn500Widgets);

void BareLoopOver500Rectangles(benchmark::State& state) {
  struct R {
    float x0, y0, x1, y1;
    int depth;
  };
  std::vector<R> rects;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const float x = -360 + 36.0f * float(i % kColumns), y = -640 + 51.0f * float(i / kColumns);
    // Same depth rule as Screen::add, so both benchmarks choose among the same depths.
    rects.push_back({x, y, x + 36, y + 51, i % 7});
  }
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 37;
    // y is fixed: 900 / 1.5 - 640 = -40, which lies in row 11 (-79 to -28). At x = 0 the hit is
    // index 220, with depth 220 % 7 = 3.
    const float ux = x / 1.5f - 360, uy = 900 / 1.5f - 640;  // screen to UI pixels
    int best = -1;
    for (size_t i = 0; i < rects.size(); ++i) {
      const R& r = rects[i];
      // Edges are inclusive, so a point on a shared edge matches two cells; the greater depth wins
      // and the later cell takes a tie. The best < 0 test must come first, as it keeps -1 from
      // being used as an index.
      if (ux >= r.x0 && ux <= r.x1 && uy >= r.y0 && uy <= r.y1 && (best < 0 || r.depth >= rects[size_t(best)].depth))
        best = int(i);
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BareLoopOver500Rectangles);

constexpr int kAnchored = 1000;

void AnchorsOf1000Widgets(benchmark::State& state) {
  Screen screen;
  Handle<Sprite> target = screen.add(-1, 600, 1000, 0, 0);
  for (int i = 0; i < kAnchored; ++i) screen.add(i, 10, 10, 0, 0)->setAnchor(handleOf(target->gameObject()), i % 50, 10, -10, -(i % 90));
  // Lays out all the anchors once before the clock is used.
  screen.engine.step();
  std::chrono::nanoseconds spent{0};
  int w = 600;
  for (auto _ : state) {
    // The width flips between 601 and 600, so every timed frame has a changed target to follow.
    // The change itself is made before the clock starts.
    target->setWidth(w = w == 600 ? 601 : 600);
    auto begin = std::chrono::steady_clock::now();
    screen.engine.step(1.0 / 60);
    spent += std::chrono::steady_clock::now() - begin;
  }
  // Whole frame time shared among the widgets: 5,000,000 ns over 100 iterations is 50 ns per
  // widget.
  state.counters["ns_per_widget"] = double(spent.count()) / double(state.iterations()) / kAnchored;
}
BENCHMARK(AnchorsOf1000Widgets)->Unit(benchmark::kMicrosecond);

void BareAnchorRectanglesOf1000(benchmark::State& state) {
  // One anchored edge: relative is the fraction along the target (0 left or bottom, 1 right or
  // top) and absolute the pixels added to it.
  struct Side {
    float relative;
    int absolute;
  };
  struct Anchored {
    Side left, bottom, right, top;
    float x, y;
    int w, h;
  };
  std::vector<Anchored> widgets(kAnchored);
  for (int i = 0; i < kAnchored; ++i) widgets[size_t(i)] = {{0, i % 50}, {0, 10}, {1, -10}, {1, -(i % 90)}, 0, 0, 10, 10};
  float targetW = 600;
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    targetW = targetW == 600 ? 601 : 600;
    auto begin = std::chrono::steady_clock::now();
    const float tl = -targetW / 2, tr = targetW / 2, tb = -500, tt = 500;
    for (Anchored& a : widgets) {
      const float l = tl + (tr - tl) * a.left.relative + float(a.left.absolute);
      const float r = tl + (tr - tl) * a.right.relative + float(a.right.absolute);
      const float b = tb + (tt - tb) * a.bottom.relative + float(a.bottom.absolute);
      const float t = tb + (tt - tb) * a.top.relative + float(a.top.absolute);
      // Adding 0.5 before truncation rounds to nearest, which holds for positive sizes only; here
      // the width is at least 600 - 49 - 10 = 541. For i = 7 and a target of 601, l = -293.5 and r
      // = 290.5, so w = 584 and x = -1.5.
      a.w = int(r - l + 0.5f);
      a.h = int(t - b + 0.5f);
      a.x = l + float(a.w) / 2;
      a.y = b + float(a.h) / 2;
    }
    // Makes the results count as used, so the compiler cannot drop the loop that writes them.
    benchmark::DoNotOptimize(widgets.data());
    spent += std::chrono::steady_clock::now() - begin;
  }
  state.counters["ns_per_widget"] = double(spent.count()) / double(state.iterations()) / kAnchored;
}
BENCHMARK(BareAnchorRectanglesOf1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui

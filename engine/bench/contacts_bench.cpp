// One contact phase over trigger boxes of one unit of which 50 move each frame, in two
// crowds: 1,000 in an open field (about one neighbour each), and 16,000 strung along a lane two
// units wide (a few neighbours each, the whole lane along one axis). The field is set beside a
// bare loop that tests every pair of the same boxes' bounds; the lane beside a bare uniform grid
// of the same boxes' bounds, timed in turn in each frame, with their ratio. Times are of the
// phase (or the loop) alone, not of the moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BareGrid.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/physics/Contacts.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoving = 50;

struct Crowd {
  Engine engine{Engine::Mode::Test};
  std::vector<Handle<BoxCollider2D>> boxes;
  float width, length;

  Crowd(int count, float width, float length) : width(width), length(length) {
    Random::seed(1);
    for (int i = 0; i < count; ++i) {
      Handle<GameObject> object = GameObject::create("Box");
      object->transform().setPosition(spot());
      Handle<BoxCollider2D> box = object->addComponent<BoxCollider2D>();
      box->isTrigger = true;
      boxes.push_back(box);
    }
    engine.step(1.0 / 60);  // a frame with game time, whose delta the timed phases read
  }
  Vector3 spot() const { return {Random::range(0.0f, width), Random::range(0.0f, length), 0}; }
  void moveSome() {
    for (int i = 0; i < kMoving; ++i) boxes[size_t(Random::range(0, int(boxes.size())))]->transform().setPosition(spot());
  }
  std::vector<Bounds> bounds() const {
    std::vector<Bounds> all(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) all[i] = boxes[i]->bounds();
    return all;
  }
};

// The open field: 1,000 boxes over 60 by 60 units.
Crowd field() { return Crowd(1000, 60, 60); }

template <class Run>
void timed(benchmark::State& state, Crowd& crowd, Run run) {
  for (auto _ : state) {
    crowd.moveSome();
    const auto begin = Clock::now();
    run();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
}

void ContactPhase(benchmark::State& state) {
  Crowd crowd = field();
  physics::Contacts& contacts = physics::Contacts::get();
  timed(state, crowd, [&] { contacts.step(); });
}
BENCHMARK(ContactPhase)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BareAllPairsOverlap(benchmark::State& state) {
  Crowd crowd = field();
  timed(state, crowd, [&] {
    const std::vector<Bounds> bounds = crowd.bounds();
    int touching = 0;
    for (size_t i = 0; i < bounds.size(); ++i)
      for (size_t j = i + 1; j < bounds.size(); ++j) touching += bounds[i].intersects(bounds[j]);
    benchmark::DoNotOptimize(touching);
  });
}
BENCHMARK(BareAllPairsOverlap)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Per frame: the contact phase, then the bare grid over the same boxes; "ratio" is the first
// over the second.
void LaneContactsAgainstBareGrid(benchmark::State& state) {
  Crowd crowd(16'000, 2, 16'000);
  physics::Contacts& contacts = physics::Contacts::get();
  std::vector<int> cellStart, inCell;
  Clock::duration ours{}, bare{};
  for (auto _ : state) {
    crowd.moveSome();
    const auto begin = Clock::now();
    contacts.step();
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(bareGridOverlaps(crowd.bounds(), 1, crowd.width, crowd.length, cellStart, inCell));
    const auto end = Clock::now();
    ours += middle - begin;
    bare += end - middle;
  }
  const double frames = double(state.iterations());
  state.counters["phase_us"] = std::chrono::duration<double, std::micro>(ours).count() / frames;
  state.counters["bare_grid_us"] = std::chrono::duration<double, std::micro>(bare).count() / frames;
  state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(bare);
}
BENCHMARK(LaneContactsAgainstBareGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

// One contact phase over 1,000 trigger boxes of which 50 move each frame, beside a bare loop
// that tests every pair of the same boxes' bounds for overlap. Times are of the phase (or the
// loop) alone, not of the moves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/physics/Contacts.h"

namespace engine {
namespace {

constexpr int kColliders = 1000;
constexpr int kMoving = 50;
constexpr float kArea = 60;  // boxes of one unit: about one neighbour each

struct Field {
  Engine engine{Engine::Mode::Test};
  std::vector<Handle<BoxCollider2D>> boxes;

  Field() {
    Random::seed(1);
    for (int i = 0; i < kColliders; ++i) {
      Handle<GameObject> object = GameObject::create("Box");
      object->transform().setPosition({Random::range(0.0f, kArea), Random::range(0.0f, kArea), 0});
      Handle<BoxCollider2D> box = object->addComponent<BoxCollider2D>();
      box->isTrigger = true;
      boxes.push_back(box);
    }
    engine.step(1.0 / 60);  // a frame with game time, whose delta the timed phases read
  }
  void moveSome() {
    for (int i = 0; i < kMoving; ++i)
      boxes[size_t(Random::range(0, kColliders))]->transform().setPosition(
          {Random::range(0.0f, kArea), Random::range(0.0f, kArea), 0});
  }
};

template <class Run>
void timed(benchmark::State& state, Field& scene, Run run) {
  for (auto _ : state) {
    scene.moveSome();
    const auto begin = std::chrono::steady_clock::now();
    run();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
}

void ContactPhase(benchmark::State& state) {
  Field scene;
  physics::Contacts& contacts = physics::Contacts::get();
  timed(state, scene, [&] { contacts.step(); });
}
BENCHMARK(ContactPhase)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BareAllPairsOverlap(benchmark::State& state) {
  Field scene;
  std::vector<Bounds> bounds(kColliders);
  timed(state, scene, [&] {
    for (int i = 0; i < kColliders; ++i) bounds[size_t(i)] = scene.boxes[size_t(i)]->bounds();
    int touching = 0;
    for (int i = 0; i < kColliders; ++i)
      for (int j = i + 1; j < kColliders; ++j) touching += bounds[size_t(i)].intersects(bounds[size_t(j)]);
    benchmark::DoNotOptimize(touching);
  });
}
BENCHMARK(BareAllPairsOverlap)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

// One body step of a full 5-lane match: 8 bodies a lane, 40 in all, half of them touching (two
// blue and two red face to face in each lane, pushing with equal force, so they hold), set beside
// a bare integration loop over the same 40 bodies without contacts, timed in turn in each step.
// "budget_share" is the step over the 1 ms that the heaviest game scene's logic has per frame.
// Times are of the step (or the loop) alone, not of the forces set before them. A crowded match,
// 32 bodies a lane and 160 in all (the same eight, then 24 more standing a little apart along
// the lane), is set beside the bare grid of the same boxes' bounds (BareGrid.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BareGrid.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Bodies.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Match {
  Engine engine{Engine::Mode::Test};
  std::vector<Handle<Rigidbody>> bodies;
  std::vector<Handle<BoxCollider>> boxes;
  std::vector<float> forces;

  static constexpr float kLaneWidth = 100;

  explicit Match(int perLane = 8) {
    for (int lane = 0; lane < 5; ++lane)
      for (int i = 0; i < perLane; ++i) {
        // 0-3 touch in a row at the lane's middle; 4-7 stand apart at its ends; the rest 20
        // apart beyond them.
        const float y = i < 4   ? 400 + 80.0f * float(i)
                        : i < 6 ? 80.0f * float(i - 4)
                        : i < 8 ? 1200 + 80.0f * float(i - 6) * 2
                                : 1500 + 90.0f * float(i - 8);
        Handle<GameObject> object = GameObject::create("Bull");
        object->transform().setPosition({kLaneWidth * float(lane), y, 0});
        Handle<BoxCollider> box = object->addComponent<BoxCollider>();
        box->size = {80, 70, 50};
        boxes.push_back(box);
        Handle<Rigidbody> body = object->addComponent<Rigidbody>();
        body->setMass(60);
        bodies.push_back(body);
        forces.push_back(i < 4 ? (i < 2 ? 5000.0f : -5000.0f) : 0.0f);
      }
    engine.step(Time::fixedDeltaTime());
  }
  std::vector<Bounds> bounds() const {
    std::vector<Bounds> all(bodies.size());
    for (size_t i = 0; i < boxes.size(); ++i) all[i] = boxes[i]->bounds();
    return all;
  }
  void push() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->setVelocity({});
      bodies[i]->addForce({0, forces[i], 0});
    }
  }
};

// What the step's integration does, bare: the velocity it would reach is not kept (the pushers
// zero it anyway), the force is left for the step that follows.
void bareIntegration(Match& match, float dt) {
  for (const Handle<Rigidbody>& body : match.bodies) {
    Rigidbody& b = *body;
    const Vector3 v = b.velocity() + b.pendingForce() / b.mass() * dt;
    b.transform().setPosition(b.transform().position() + v * dt);
  }
}

void MatchStepAgainstBareIntegration(benchmark::State& state) {
  Match match;
  physics::Bodies& bodies = physics::Bodies::get();
  const float dt = Time::fixedDeltaTime();
  Clock::duration ours{}, bare{};
  for (auto _ : state) {
    match.push();
    const auto begin = Clock::now();
    bareIntegration(match, dt);
    const auto middle = Clock::now();
    bodies.step();
    const auto end = Clock::now();
    bare += middle - begin;
    ours += end - middle;
  }
  const double steps = double(state.iterations());
  const double stepMicros = std::chrono::duration<double, std::micro>(ours).count() / steps;
  state.counters["step_us"] = stepMicros;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / steps;
  state.counters["budget_share"] = stepMicros / 1000.0;
}
BENCHMARK(MatchStepAgainstBareIntegration)->Unit(benchmark::kMicrosecond);

// Per step: the body step of the crowded match, then the bare grid over its boxes, in cells of
// a lane's width; "ratio" is the first over the second.
void CrowdedStepAgainstBareGrid(benchmark::State& state) {
  Match match(32);
  physics::Bodies& bodies = physics::Bodies::get();
  std::vector<int> cellStart, inCell;
  Clock::duration ours{}, bare{};
  for (auto _ : state) {
    match.push();
    const auto begin = Clock::now();
    bodies.step();
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(bareGridOverlaps(match.bounds(), Match::kLaneWidth, 5 * Match::kLaneWidth, 4000, cellStart, inCell));
    const auto end = Clock::now();
    ours += middle - begin;
    bare += end - middle;
  }
  const double steps = double(state.iterations());
  state.counters["step_us"] = std::chrono::duration<double, std::micro>(ours).count() / steps;
  state.counters["bare_grid_us"] = std::chrono::duration<double, std::micro>(bare).count() / steps;
  state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(bare);
}
BENCHMARK(CrowdedStepAgainstBareGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

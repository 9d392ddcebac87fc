// One frame of 200 figures of 20 bones, every bone keyed by a looping animation: microseconds
// per figure, beside a bare loop that samples the same keys and composes the same bone
// transforms over plain arrays in the same run; "ratio" is the first over the second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine::anim {
namespace {

constexpr int kFigures = 200;
constexpr int kBones = 20;

// A chain of bones, each keyed at three times.
std::string chainJson() {
  std::string bones, keys;
  for (int i = 0; i < kBones; ++i) {
    const std::string name = "b" + std::to_string(i);
    bones += std::string(i ? "," : "") + R"({"name": ")" + name + "\"" +
             (i ? R"(, "parent": "b)" + std::to_string(i - 1) + "\"" : "") + R"(, "y": 5, "rotation": 3})";
    keys += std::string(i ? "," : "") + "\"" + name +
            R"(": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 2, "y": 1}, {"time": 1, "x": 0, "y": 0}])";
  }
  return R"({"bones": [)" + bones + R"(], "animations": {"wave": {"duration": 1, "bones": {)" + keys + "}}}}";
}

// The same work without the runtime: sample each key list, compose each bone on its parent.
struct Bare {
  struct World {
    float a, b, c, d, x, y;
  };
  std::vector<float> times = std::vector<float>(kFigures, 0);
  std::vector<World> world = std::vector<World>(size_t(kFigures) * kBones);

  void frame(const SkeletonData& data, float dt) {
    const AnimationData& animation = data.animations().front();
    for (int f = 0; f < kFigures; ++f) {
      float& t = times[size_t(f)];
      t = std::fmod(t + dt, animation.duration);
      World* w = &world[size_t(f) * kBones];
      for (int i = 0; i < kBones; ++i) {
        const BoneData& bone = data.bones()[size_t(i)];
        const auto& k = animation.bones[size_t(i)].keys;
        size_t s = 1;
        while (s + 1 < k.size() && t > k[s].time) ++s;
        const float u = (t - k[s - 1].time) / (k[s].time - k[s - 1].time);
        const float x = bone.x + k[s - 1].x + (k[s].x - k[s - 1].x) * u;
        const float y = bone.y + k[s - 1].y + (k[s].y - k[s - 1].y) * u;
        const float r = bone.rotation * 3.14159265f / 180;
        const float la = std::cos(r) * bone.scaleX, lb = -std::sin(r) * bone.scaleY;
        const float lc = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
        if (bone.parent < 0) {
          w[i] = {la, lb, lc, ld, x, y};
          continue;
        }
        const World& p = w[bone.parent];
        w[i] = {p.a * la + p.b * lc, p.a * lb + p.b * ld, p.c * la + p.d * lc, p.c * lb + p.d * ld,
                p.a * x + p.b * y + p.x, p.c * x + p.d * y + p.y};
      }
    }
    benchmark::DoNotOptimize(world.data());
  }
};

void SkeletonFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Engine engine(Engine::Mode::Test);
  SkeletonData::Loaded loaded = SkeletonData::parse(chainJson(), "chain");
  if (!loaded) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  for (int i = 0; i < kFigures; ++i) {
    Handle<SkeletonAnimation> s = GameObject::create("Figure")->addComponent<SkeletonAnimation>();
    s->setSkeletonData(loaded.data);
    s->setAnimation(0, "wave", true);
  }
  engine.step(1.0 / 60);
  Bare bare;
  Clock::duration ours{}, baseline{};
  for (auto _ : state) {
    auto begin = Clock::now();
    engine.step(1.0 / 60);
    auto middle = Clock::now();
    bare.frame(*loaded.data, 1.0f / 60);
    auto end = Clock::now();
    ours += middle - begin;
    baseline += end - middle;
  }
  auto perFigure = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations()) / kFigures;
  };
  state.counters["us_per_skeleton"] = perFigure(ours);
  state.counters["bare_us_per_skeleton"] = perFigure(baseline);
  state.counters["ratio"] = perFigure(ours) / perFigure(baseline);
}
BENCHMARK(SkeletonFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::anim

#pragma once
// The animation tests' worlds: a test-mode engine with one object to move and a behaviour
// that runs a step in its Update or LateUpdate (tweens), and one with the fixtures folder as
// the resources, the example figure and a log that the tests read (skeletons).
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DrawChanges.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tests/foundation_support.h"

namespace engine::anim::testing {

class Hook : public Behaviour {
 public:
  std::function<void()> update, lateUpdate;  // each runs once

 protected:
  void Update() override {
    if (update) std::exchange(update, nullptr)();
  }
  void LateUpdate() override {
    if (lateUpdate) std::exchange(lateUpdate, nullptr)();
  }
};

class TweenTest : public ::testing::Test {
 protected:
  engine::testing::LogCapture log;  // first in, last out: it sees the engine's teardown
  Engine engine{Engine::Mode::Test};
  Handle<GameObject> box = GameObject::create("Box");
  std::string trace;

  Transform& t() { return box->transform(); }
  float x() { return box->transform().localPosition().x; }
  // A callback that writes `word` to the trace.
  Tween::Callback note(std::string word) {
    return [this, word = std::move(word)] { trace += (trace.empty() ? "" : " ") + word; };
  }
};

inline ::testing::AssertionResult near(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() {
    Resources::setRoot(engine::sourceRoot() / "engine/anim/tests/fixtures");
    setLogSink([this](LogLevel level, std::string_view message) {
      if (level != LogLevel::Info) warnings.emplace_back(message);
    });
  }
  ~AnimTest() override {
    setLogSink(nullptr);
    Resources::setRoot({});
  }

  static std::shared_ptr<const SkeletonData> figureData() {
    static std::shared_ptr<const SkeletonData> data = [] {
      SkeletonData::Loaded loaded = SkeletonData::load("Figure");
      if (!loaded) throw std::runtime_error(loaded.error);
      return loaded.data;
    }();
    return data;
  }
  Handle<SkeletonAnimation> figure(const std::string& name = "Figure") {
    Handle<GameObject> object = GameObject::create(name);
    Handle<SkeletonAnimation> s = object->addComponent<SkeletonAnimation>();
    s->setSkeletonData(figureData());
    return s;
  }
  // Frames of 1/60 s until `seconds` of game time have passed.
  void runSeconds(double seconds) { engine.runFor(seconds, 1.0 / 60); }
  // How many of the next `frames` frames of 1/60 s moved the draw clock.
  int framesThatMoveTheDrawClock(int frames) {
    int moved = 0;
    for (int i = 0; i < frames; ++i) {
      const uint64_t before = DrawChanges::now();
      engine.runFrames(1, 1.0 / 60);
      moved += DrawChanges::now() != before ? 1 : 0;
    }
    return moved;
  }

  std::vector<std::string> warnings;
  Engine engine{Engine::Mode::Test};
};

}  // namespace engine::anim::testing

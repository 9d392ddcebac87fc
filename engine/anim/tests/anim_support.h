#pragma once
// The tween tests' world: a test-mode engine, one object to move, a behaviour that runs a
// step in its Update or LateUpdate, and a trace the callbacks write to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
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

}  // namespace engine::anim::testing

#pragma once
// Test helpers of the engine core tests: a trace that behaviours write to, a behaviour that
// records every callback, and a fixture with a test-mode engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation_support.h"

namespace engine::testing {

struct Trace {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  // The lines since the last take, joined by spaces.
  std::string take() {
    std::string joined;
    for (auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
    lines.clear();
    return joined;
  }
};
inline Trace trace;

// Records "<label>.<Callback>"; the label is the object's name unless set. Hooks let a test
// act from inside a callback.
class Probe : public Behaviour {
 public:
  explicit Probe(std::string label = {}, bool recordFrames = true) : label_(std::move(label)), recordFrames_(recordFrames) {}
  std::function<void(Probe&)> onEnable, onStart, onUpdate;
  int updates = 0;

 protected:
  void Awake() override { note("Awake"); }
  void OnEnable() override {
    note("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Start() override {
    note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { noteFrame("FixedUpdate"); }
  void Update() override {
    ++updates;
    noteFrame("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { noteFrame("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void OnApplicationFocus(bool focused) override { note(focused ? "Focus" : "FocusLost"); }
  void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { note("Quit"); }

 private:
  void note(const char* what) { trace.add((label_.empty() ? gameObject().name() : label_) + "." + what); }
  void noteFrame(const char* what) {
    if (recordFrames_) note(what);
  }
  std::string label_;
  bool recordFrames_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { trace.take(); }
  ~EngineTest() override { trace.take(); }

  // An object with a Probe, under `parent` when given.
  Handle<GameObject> probed(const std::string& name, GameObject* parent = nullptr, bool recordFrames = true) {
    Handle<GameObject> object = parent ? GameObject::create(name, *parent) : GameObject::create(name);
    object->addComponent<Probe>("", recordFrames);
    return object;
  }

  LogCapture log;  // first in, last out: it sees the engine's teardown too
  Engine engine{Engine::Mode::Test};
};

}  // namespace engine::testing

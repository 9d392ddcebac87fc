#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Handoff.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/detail/World.h"

namespace engine {

using detail::World;

namespace {

Engine* running = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;

double nominalDelta() {
  return 1.0 / std::max(1, Application::targetFrameRate());
}

int64_t nowMicros() {
  return clock().monotonicMicros();
}

}  // namespace

Engine::Engine(Mode mode) : mode_(mode) {
  world_ = std::make_unique<World>();  // throws while another engine runs, before anything is installed
  markMainThread();
  logWasEnabled_ = logEnabled();
  if (mode_ == Mode::Test) {
    manualClock_ = std::make_unique<ManualClock>();
    manualTimers_ = std::make_unique<ManualTimerService>();
    previousClock_ = &clock();
    previousTimers_ = &timers();
    setClock(manualClock_.get());
    setTimers(manualTimers_.get());
  }
  world_->time.startMicros = nowMicros();
  AudioMixer::reset();
  AudioSource::clearPlayLog();
  running = this;
}

Engine::~Engine() {
  World& world = *world_;
  world.phase = FramePhase::Teardown;
  ++world.callbackDepth;
  mainThreadQueue().drain();  // what was posted for this engine runs before its objects go
  --world.callbackDepth;
  world.scenes.teardown();
  world.routines.clear();
  world.invocations.clear();
  world_.reset();
  if (mode_ == Mode::Test) {
    setTimers(previousTimers_);
    setClock(previousClock_);
  }
  running = nullptr;
  setLogEnabled(logWasEnabled_);
}

Engine* Engine::current() {
  return running;
}

FramePhase Engine::phase() const {
  return world_->phase;
}

int64_t Engine::callbackFailures() const {
  return world_->failures;
}

void Engine::step(double dt) {
  assertMainThread("Engine::step");
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  World& world = *world_;
  if (world.phase != FramePhase::Idle)
    throw std::logic_error("Engine::step inside a frame: frames do not nest; ask for work next frame instead");
  struct BackToIdle {
    World& world;
    ~BackToIdle() {
      world.phase = FramePhase::Idle;
      detail::frameEnded();
    }
  } idle{world};
  frame(dt);
}

void Engine::step() {
  step(defaultDelta());
}

// The phases, in the order Engine.h lists them; here each says why it sits where it does.
void Engine::frame(double dt) {
  World& world = *world_;
  lastFrameMicros_ = nowMicros();

  // 1. First, so that every callback of the frame reads the same new time, and timers due by
  //    the new real time have posted their work before the queue drains.
  world.phase = FramePhase::Time;
  advanceTime(dt);
  // Audio in the same step: it runs on unscaled time, and a clip started in this frame's
  // callbacks plays from its beginning until the next frame.
  AudioSource::advanceAll(dt);
  // What other threads post from here on waits for the next frame's drain, in test mode and
  // real time alike: whether a loopback reply lands in this frame or the next is then fixed
  // by when it was posted, not by how fast the frame's logic ran.
  drainMark_ = mainThreadQueue().mark();
  detail::frameTimePhaseEnded();  // and so do the network clients' hand-offs (Handoff.h)

  // 2. Before any game code, so every callback of the frame reads the same input; the event
  //    system right after it, so Update sees this frame's clicks.
  world.phase = FramePhase::Input;
  world.input.apply();
  runStage(FrameStage::Input);

  // 3. Before Update, so that Update sees the state the fixed steps made this frame.
  world.phase = FramePhase::FixedUpdate;
  fixedSteps();

  // 4. Start of all waiting behaviours before any Update, so every Update can rely on every
  //    Start of its scene having run.
  world.phase = FramePhase::Update;
  world.runStarts();
  world.runUpdates();

  // 5. After Update: a routine started in an Update has run its first step there, and its
  //    next-frame wait must not end in this same frame.
  world.phase = FramePhase::Routines;
  world.routines.runFrame();

  // 6. Invocations after routines, both on scaled game time.
  world.phase = FramePhase::Invocations;
  world.invocations.runFrame();

  // 7. After the game's own code of the frame and on its own, so a continuation never runs
  //    inside another callback or inside the call that caused it.
  world.phase = FramePhase::MainThreadQueue;
  ++world.callbackDepth;
  mainThreadQueue().drain(drainMark_);
  --world.callbackDepth;

  // 8. After the game's code of the frame, so a tween started there makes its first move in
  //    this frame, and before late update, so anchors follow what tweens moved.
  world.phase = FramePhase::Animation;
  runStage(FrameStage::Animation);

  // 9. After everything that moves things during the frame, so it sees their final places.
  world.phase = FramePhase::LateUpdate;
  world.runLateUpdates();

  // 10. After late update, so contacts see every move of the frame; what their callbacks move
  //     counts next frame.
  world.phase = FramePhase::Contacts;
  runStage(FrameStage::Contacts);

  // 11. Once all of the frame's logic has run; end-of-frame waits after drawing, so a capture
  //     reads what was drawn.
  world.phase = FramePhase::Render;
  runStage(FrameStage::Render);
  world.phase = FramePhase::EndOfFrame;
  world.routines.runEndOfFrame();

  // 12. Destroys last of the frame's work, so nothing freed is still on a walk's list; scene
  //     loads after them, so the old scene's objects are gone before the new one is built;
  //     what the new scene's Awake destroys goes at once too. Quit hooks see the final state.
  world.phase = FramePhase::Destroy;
  world.runDelayedDestroys();
  world.flushDestroyed();
  world.phase = FramePhase::SceneLoad;
  world.scenes.applyPending();
  world.flushDestroyed();
  if (Application::isQuitting() && !quitDone_) {
    world.phase = FramePhase::Quit;
    world.send(World::ApplicationEvent::Quit);
    quitDone_ = true;
  }
}

void Engine::advanceTime(double dt) {
  detail::TimeState& t = world_->time;
  ++t.frameCount;
  t.timeScale = t.requestedTimeScale;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.deltaTime;
  if (mode_ == Mode::Test) {
    // Owed time is kept exactly and handed over in whole microseconds, so rounding never adds
    // up: 45 frames of 1/45 s move the clock by exactly one second.
    manualSeconds_ += dt;
    const int64_t owed = std::llround(manualSeconds_ * 1e6);
    manualClock_->advanceMicros(owed - manualMicrosGiven_);
    manualMicrosGiven_ = owed;
  }
  t.realtime = double(nowMicros() - t.startMicros) / 1e6;
  if (mode_ == Mode::Test) {
    ++world_->callbackDepth;
    manualTimers_->fireDue();
    --world_->callbackDepth;
  }
}

void Engine::fixedSteps() {
  detail::TimeState& t = world_->time;
  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  while (t.fixedAccumulator + kWaitEpsilon >= t.fixedDeltaTime) {
    if (steps == kMaxFixedStepsPerFrame) {
      t.fixedAccumulator = 0;  // a stall: drop the backlog rather than spiral
      break;
    }
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
    t.inFixedStep = true;
    world_->runFixedUpdates();
    runStage(FrameStage::FixedStep);
    t.inFixedStep = false;
  }
}

Engine::StageId Engine::addStageCallback(FrameStage stage, std::function<void()> callback, int order) {
  World& world = *world_;
  auto at = std::upper_bound(world.stages.begin(), world.stages.end(), order,
                             [](int o, const World::StageCallback& c) { return o < c.order; });
  const StageId id = ++world.lastStageId;
  world.stages.insert(at, {id, stage, order, std::make_shared<const std::function<void()>>(std::move(callback))});
  return id;
}

bool Engine::removeStageCallback(StageId id) {
  return std::erase_if(world_->stages, [id](const World::StageCallback& c) { return c.id == id; }) > 0;
}

void Engine::runStage(FrameStage stage) {
  World& world = *world_;
  // The list is taken before any callback runs, so one that adds another changes the next
  // frame's stage only. A stage run from inside a callback takes a list of its own.
  std::vector<World::StageCallback> nested;
  std::vector<World::StageCallback>& due = world.runningStage ? nested : world.dueStages;
  const bool outer = !world.runningStage;
  world.runningStage = true;
  due.clear();
  for (const auto& c : world.stages)
    if (c.stage == stage) due.push_back(c);
  for (const World::StageCallback& callback : due) {
    // A callback removed by an earlier one of this stage does not run.
    const StageId id = callback.id;
    const bool live = std::any_of(world.stages.begin(), world.stages.end(), [id](auto& c) { return c.id == id; });
    if (live) world.guarded(nullptr, "a frame stage callback", *callback.run);
  }
  due.clear();  // what the callbacks hold goes with them once removed
  if (outer) world.runningStage = false;
}

double Engine::defaultDelta() {
  if (mode_ == Mode::Test || lastFrameMicros_ < 0) return nominalDelta();
  return std::min(double(nowMicros() - lastFrameMicros_) / 1e6, kMaxDeltaTime);
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

void Engine::runFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

void Engine::runFor(double seconds) {
  runFor(seconds, nominalDelta());
}

void Engine::runFor(double seconds, double dt) {
  if (!(dt > 0)) throw std::invalid_argument("Engine::runFor needs a delta above 0");
  for (double passed = 0; passed + kWaitEpsilon < seconds; passed += dt) step(dt);
}

bool Engine::runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    step();
    if (done()) return true;
  }
  return false;
}

void Engine::run(double seconds) {
  if (mode_ == Mode::Test) {
    if (std::isfinite(seconds))
      runFor(seconds);
    else
      while (!quitDone_) step();
    return;
  }
  const int64_t start = nowMicros();
  int64_t nextFrame = start;
  while (!quitDone_ && double(nowMicros() - start) / 1e6 < seconds) {
    const int64_t now = nowMicros();
    if (now < nextFrame) {
      std::this_thread::sleep_for(std::chrono::microseconds(nextFrame - now));
      continue;
    }
    // Paced from the planned time, so the rate holds on average; after a stall, from now.
    const auto frameMicros = int64_t(1e6 / std::max(1, Application::targetFrameRate()));
    nextFrame = std::max(nextFrame, now - frameMicros) + frameMicros;
    if (!paused_) step();
  }
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    setApplicationFocus(false);
    world_->send(World::ApplicationEvent::Pause, true);
  } else {
    world_->send(World::ApplicationEvent::Pause, false);
    setApplicationFocus(true);
  }
}

void Engine::sendLowMemory() { world_->send(World::ApplicationEvent::LowMemory); }

void Engine::setApplicationFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  world_->send(World::ApplicationEvent::Focus, focused);
}

}  // namespace engine

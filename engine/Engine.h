#pragma once
// The engine: owns the objects, scenes, routines, invocations and frame time of one running
// app, and runs its frames. Tests drive it frame by frame; the app paces it in real time.
//
// Guarantees: one Engine at a time (making a second throws std::logic_error); the thread that
// makes it is the main thread. Test mode installs a ManualClock and a ManualTimerService for
// the engine's lifetime and moves real time by each frame's delta, so a 60-s time-out runs in
// no time; a test may still advance the clock itself (a jump). The destructor runs what the
// main-thread queue still holds, destroys every object (OnDisable, OnDestroy) and puts the
// previous clock and timers, and the engine's log switch, back.
//
//   Engine engine(Engine::Mode::Test);
//   SceneManager::registerScene("Boot", [] { GameObject::create("Boot")->addComponent<Boot>(); });
//   SceneManager::loadScene("Boot");
//   engine.runFrames(2);   // built at the end of frame 1, started in frame 2
//   engine.runFor(1.0);    // 60 frames of 1/60 s
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace engine {

class ManualClock;
class ManualTimerService;
class TimerService;
class Clock;

namespace detail {
class World;
}

enum class FramePhase : uint8_t {
  Idle,  // between frames
  Time,
  Input,
  FixedUpdate,
  Update,  // Start, then Update
  Routines,
  Invocations,
  MainThreadQueue,
  Animation,
  LateUpdate,
  Contacts,
  Render,
  EndOfFrame,
  Destroy,
  SceneLoad,
  Quit,
  Teardown,
};

// The frame stages that layers outside the core (UI events, tweens, physics contacts, the
// renderer, the body step) join through Engine::addStageCallback; each runs in its phase of
// step(), FixedStep once per fixed step.
enum class FrameStage : uint8_t { Input, Animation, Contacts, Render, FixedStep };

class Engine {
 public:
  enum class Mode { Realtime, Test };
  // The delta of a paced frame is capped here, so a frame after a stall (or after the app was
  // in the background) does not leap.
  static constexpr double kMaxDeltaTime = 1.0 / 3;

  explicit Engine(Mode mode = Mode::Realtime);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  // One frame of `dt` seconds of unscaled time (negative or NaN counts as 0). The phases, in
  // this order (the one place it is written; one test records it):
  //  1. Time: frame count + 1; the time scale set since the last frame takes effect; deltas
  //     and clocks advance (test mode: the manual clock moves by dt, then due timers fire);
  //     playing audio sources advance by the unscaled dt, and those past their clip's end
  //     stop (Audio.h).
  //  2. Input: the pointer, mouse, key and text events injected since the last frame's
  //     input phase apply (Input.h); then the Input stage callbacks (the UI event system:
  //     presses, drags and clicks), so every later phase reads this frame's input.
  //  3. Fixed steps: FixedUpdate of started behaviours once per fixed delta of scaled time
  //     that came due (at most 10 per frame; the rest is dropped), each step's FixedUpdates
  //     followed by its FixedStep stage callbacks (the body step, physics/Bodies.h), so the
  //     bodies move by what that step's handlers set.
  //  4. Start of every behaviour waiting to start, then Update of every started one, both in
  //     the order behaviours were added. Behaviours that become active during this phase
  //     start in the next frame.
  //  5. Routines whose waits are over resume once each, in the order they were started.
  //  6. Invocations that came due run, by due time (ties: the order they were made).
  //  7. The main-thread queue, in arrival order: what the main thread posted before the
  //     drain began, and what other threads posted up to the end of phase 1 (due timers
  //     included); what another thread posts while the frame's logic runs waits for the
  //     next frame.
  //  8. Animation stage callbacks: tweens, then animation.
  //  9. LateUpdate of every started behaviour (widget anchors among them).
  // 10. Contacts stage callbacks: trigger contacts, which see every move of the frame. Skipped
  //     in frames with no game time (time scale 0), as the fixed steps are; what changed
  //     meanwhile is told in the first frame with game time again (physics/Contacts.h).
  // 11. Render stage callbacks, then end of frame: routines waiting for the end of the frame
  //     (awaited before this phase), so a capture reads what was drawn.
  // 12. Deferred destroys (those asked for, and delayed ones now due): OnDisable, OnDestroy,
  //     freeing; then the pending scene loads and unloads (Scene.h); then, when the app asked
  //     to quit during the frame, OnApplicationQuit of every behaviour and the loop stops.
  void step(double dt);
  // A frame of the default delta: 1 / Application::targetFrameRate() in test mode; in real
  // time, the time since the last frame, at most kMaxDeltaTime.
  void step();
  void runFrames(int frames);
  void runFrames(int frames, double dt);
  // Frames of the default delta (or dt) until `seconds` of unscaled time have passed.
  void runFor(double seconds);
  void runFor(double seconds, double dt);
  // Frames until `done` answers true after one, at most maxFrames; says whether it did.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 10'000);
  // Frames paced to the target frame rate until the app quits or `seconds` of real time pass;
  // no frames while the app is paused. In test mode: frames of the default delta, no sleeping.
  void run(double seconds = std::numeric_limits<double>::infinity());

  // From the platform: going to the background sends focus lost, then pause; coming back,
  // unpause, then focus. A call that changes nothing sends nothing.
  void setApplicationPaused(bool paused);
  void setApplicationFocus(bool focused);
  // From the platform: the device runs short of memory; every behaviour hears OnLowMemory.
  void sendLowMemory();
  bool applicationPaused() const { return paused_; }
  bool applicationFocused() const { return focused_; }
  // True once the quit hooks have run.
  bool hasQuit() const { return quitDone_; }

  // Stage callbacks run in their stage in the order of `order`, then of adding; an exception
  // out of one is logged and counted and the next runs. One added during its stage first
  // runs the next time; one removed runs no more, from that moment. They live as long as
  // this engine.
  using StageId = uint64_t;  // 0 is never an id
  StageId addStageCallback(FrameStage stage, std::function<void()> callback, int order = 0);
  bool removeStageCallback(StageId id);

  Mode mode() const { return mode_; }
  FramePhase phase() const;
  // Exceptions caught out of callbacks, routines, invocations and event handlers.
  int64_t callbackFailures() const;
  ManualClock* manualClock() { return manualClock_.get(); }  // test mode only, else nullptr
  ManualTimerService* manualTimers() { return manualTimers_.get(); }

 private:
  void frame(double dt);
  void advanceTime(double dt);
  void fixedSteps();
  void runStage(FrameStage stage);
  void endOfFrameAndQuit();
  double defaultDelta();

  Mode mode_;
  std::unique_ptr<ManualClock> manualClock_;
  std::unique_ptr<ManualTimerService> manualTimers_;
  Clock* previousClock_ = nullptr;
  TimerService* previousTimers_ = nullptr;
  std::unique_ptr<detail::World> world_;
  double manualSeconds_ = 0;      // test mode: real time owed to the manual clock, exactly
  int64_t manualMicrosGiven_ = 0;  // and what it has been given, rounded
  int64_t lastFrameMicros_ = -1;   // real time: when the last frame started
  uint64_t drainMark_ = 0;         // the queue at the end of phase 1 (MainThreadQueue::Mark)
  bool paused_ = false;
  bool focused_ = true;
  bool quitDone_ = false;
  bool logWasEnabled_ = true;
};

}  // namespace engine

#pragma once
// The main-thread dispatcher: code on any thread hands actions to the main thread, where the
// dispatcher's Update runs at most one of them per frame.
//
// Guarantees:
// - Actions run in the order they were queued, at most one per frame: ten queued at once take
//   ten frames, and an empty action queued among them uses up its frame. An action is taken
//   out before it runs, so one that throws is not run again: the engine logs and counts the
//   failure, that frame's turn ends, and the next frame takes the next action.
// - The queue is the dispatcher's own, never merged with the engine's main-thread queue: its
//   actions run in the update phase, in the dispatcher's place in the update order, so an
//   action queued from a routine or a main-thread continuation runs in a later frame.
// - ToMainThreadAfterDelay counts whole seconds of scaled game time from the frame its action
//   is taken (later than the call when the queue is backed up); a time scale of 0 holds it.
// - Initialize() makes the kept object "QBDispatcher" with the component, once per run (and
//   again when that object has been destroyed meanwhile: the queue is kept, nothing queued is
//   lost). Until then Instance() and every queueing operation log and throw std::logic_error
//   "You need to call Initialize on the Main thread before using the Dispatcher".
// Thread: Initialize and the per-frame run on the main thread; Instance and the four queueing
// operations from any thread. The queue's lock is held only to put, and to test and take.
//
//   QBDispatcher::ToMainThread([reply] { chat.onMessage(reply); });   // from the chat thread
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Behaviour.h"

namespace vintor {

class QBDispatcher final : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  static void Initialize();
  // The dispatcher component. Its object lives for the run; the reference is for the main
  // thread (other threads only need the static operations).
  static QBDispatcher& Instance();

  static void ToMainThread(Action action);
  // Starts the routine on the dispatcher's object, on the main thread, when its turn comes.
  static void LaunchRoutine(engine::Routine routine);
  static void ToMainThreadAfterDelay(int seconds, Action action);
  // Runs the action on a thread of the engine's worker pool; an empty action does nothing.
  static void ToBackgroundThread(Action action);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static void CheckInitialized();
  static engine::Routine ExecuteDelayedEnumerator(int seconds, Action action);

  static inline std::atomic<bool> _initialized{false};
  static inline std::atomic<QBDispatcher*> _instance{nullptr};
  static inline engine::Handle<QBDispatcher> _self;  // main thread: whether the object lives
  static inline std::mutex _lock;
  static inline std::deque<Action> _q;
};

}  // namespace vintor

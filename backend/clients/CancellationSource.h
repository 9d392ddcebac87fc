#pragma once
// Cancellation of backend calls: a source that is cancelled once, by hand or by a timer,
// and the tokens that calls watch.
//
// Guarantees: a source is cancelled at most once; every action registered on its token
// runs exactly once when it is cancelled (at once, on the registering thread, when it
// already is), unless its registration is dropped before; the time-out runs on
// engine::timers(), so under a ManualTimerService it fires only when the test fires it.
//
//   CancellationSource source;
//   source.CancelAfter(60'000);                        // the call's time-out
//   auto hook = source.Token().Register([ctx] { ctx->TryCancel(); });
//
// Any thread: Cancel may come from a timer thread while the main thread registers.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Threads.h"

namespace quenbrook {

namespace detail {
struct CancellationState;
}

// Drops its action when destroyed, so an action never runs after its call has finished.
class [[nodiscard]] CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id);
  ~CancellationRegistration();
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;

 private:
  void reset();
  std::weak_ptr<detail::CancellationState> state_;
  uint64_t id_ = 0;
};

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;

  bool IsCancellationRequested() const;
  // Cancelled by its source's time-out rather than by a Cancel() someone asked for.
  bool IsTimedOut() const;
  CancellationRegistration Register(std::function<void()> action) const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

class CancellationSource {
 public:
  CancellationSource();
  // Drops a pending time-out; a cancellation already made stays.
  ~CancellationSource();
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;

  void Cancel();
  // Cancels after `delayMs` milliseconds on engine::timers(); a later call replaces the
  // earlier time-out.
  void CancelAfter(int64_t delayMs);
  bool IsCancellationRequested() const;
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<detail::CancellationState> state_;
  engine::TimerId timer_ = 0;
};

}  // namespace quenbrook

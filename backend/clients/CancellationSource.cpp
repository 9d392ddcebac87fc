#include "backend/clients/CancellationSource.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace quenbrook {

namespace detail {
struct CancellationState {
  std::mutex mutex;
  bool cancelled = false;
  bool timedOut = false;
  uint64_t nextId = 1;
  std::map<uint64_t, std::function<void()>> actions;

  void cancel(bool byTimer) {
    std::map<uint64_t, std::function<void()>> due;
    {
      std::lock_guard lock(mutex);
      if (cancelled) return;
      cancelled = true;
      timedOut = byTimer;
      due.swap(actions);
    }
    // Outside the lock: an action may register or drop registrations of its own.
    for (auto& [id, action] : due) action();
  }
};
}  // namespace detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::~CancellationRegistration() { reset(); }

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    reset();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void CancellationRegistration::reset() {
  if (id_ == 0) return;
  if (auto state = state_.lock()) {
    std::function<void()> dropped;
    {
      std::lock_guard lock(state->mutex);
      auto it = state->actions.find(id_);
      if (it != state->actions.end()) {
        dropped = std::move(it->second);
        state->actions.erase(it);
      }
    }
  }
  id_ = 0;
  state_.reset();
}

bool CancellationToken::IsCancellationRequested() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->cancelled;
}

bool CancellationToken::IsTimedOut() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->timedOut;
}

CancellationRegistration CancellationToken::Register(std::function<void()> action) const {
  if (!state_ || !action) return {};
  uint64_t id = 0;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->cancelled) {
      id = state_->nextId++;
      state_->actions.emplace(id, std::move(action));
    }
  }
  if (id == 0) {
    action();
    return {};
  }
  return CancellationRegistration(state_, id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationSource::~CancellationSource() {
  if (timer_ != 0) engine::timers().cancel(timer_);
}

void CancellationSource::Cancel() { state_->cancel(false); }

void CancellationSource::CancelAfter(int64_t delayMs) {
  if (timer_ != 0) engine::timers().cancel(timer_);
  std::weak_ptr<detail::CancellationState> weak = state_;
  timer_ = engine::timers().schedule(delayMs, [weak] {
    if (auto state = weak.lock()) state->cancel(true);
  });
}

bool CancellationSource::IsCancellationRequested() const { return CancellationToken(state_).IsCancellationRequested(); }

}  // namespace quenbrook

/*
 * Switches between the system's clock and a manual one, both read through a single process-wide
 * State. setManual stores the new time first and then calls the listeners with the frame; a
 * FrameHolds listens this way, removes the waits that are due and wakes their threads. Under the
 * system's clock nothing is announced, so waiting threads poll.
 */
#include "devserver/ServerClock.h"

#include <chrono>
#include <vector>

namespace devserver {
namespace {

struct State {
  std::mutex mutex;
  bool manual = false;
  int64_t frame = 0, unixMillis = 0;
  // Frame 0 of the system's clock is the first use of state(). Being const, this is read without
  // the lock.
  const std::chrono::steady_clock::time_point systemStart = std::chrono::steady_clock::now();

  std::mutex listenersMutex;  // held while listeners run, so one is never called once gone
  std::map<uint64_t, std::function<void(int64_t)>> listeners;
  uint64_t nextListener = 1;
};

State& state() {
  static State* s = new State;  // never destroyed: stand-in threads may read it while the process ends
  return *s;
}

}  // namespace

int64_t ServerClock::unixMillis() {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.manual) return s.unixMillis;
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t ServerClock::frame() {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.manual) return s.frame;
  }
  auto elapsed = std::chrono::steady_clock::now() - s.systemStart;
  // Multiplying first keeps the fraction: 500 ms gives 30000 / 1000 = 30 frames, where 500 / 1000
  // would give 0.
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * kSystemFramesPerSecond / 1000;
}

bool ServerClock::isManual() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.manual;
}

void ServerClock::setManual(int64_t frame, int64_t unixMillis) {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.manual = true;
    s.frame = frame;
    s.unixMillis = unixMillis;
  }
  // The time's mutex is free by now: holdUntil reads frame() while holding its own mutex_, which
  // release also takes, so keeping both here could deadlock.
  std::lock_guard lock(s.listenersMutex);
  for (const auto& [id, onFrame] : s.listeners) onFrame(frame);
}

void ServerClock::useSystem() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.manual = false;
}

ServerClock::Listener::Listener(std::function<void(int64_t)> onFrame) {
  State& s = state();
  std::lock_guard lock(s.listenersMutex);
  id_ = s.nextListener++;
  s.listeners.emplace(id_, std::move(onFrame));
}

ServerClock::Listener::~Listener() {
  State& s = state();
  std::lock_guard lock(s.listenersMutex);
  s.listeners.erase(id_);
}

// listener_ is declared last, so the mutex and map exist before a release can arrive and outlive
// the subscription.
FrameHolds::FrameHolds() : listener_([this](int64_t frame) { release(frame); }) {}

void FrameHolds::holdUntil(int64_t frame) {
  std::unique_lock lock(mutex_);
  // Check and entry share one hold of mutex_, so a release for a clock move in between waits and
  // then finds the entry.
  if (!open_ || ServerClock::frame() >= frame) return;
  const uint64_t id = nextId_++;
  waiting_.emplace(id, frame);
  // A manual clock releases through its listener; the system's is looked at now and then.
  while (waiting_.contains(id)) {
    released_.wait_for(lock, std::chrono::milliseconds(5));
    if (waiting_.contains(id) && !ServerClock::isManual() && ServerClock::frame() >= frame) waiting_.erase(id);
  }
}

int64_t FrameHolds::held() const {
  std::lock_guard lock(mutex_);
  return static_cast<int64_t>(waiting_.size());
}

void FrameHolds::release(int64_t frame) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [&](const auto& entry) { return entry.second <= frame; });
  }
  released_.notify_all();
}

void FrameHolds::releaseAll() {
  {
    std::lock_guard lock(mutex_);
    open_ = false;
    waiting_.clear();
  }
  released_.notify_all();
}

}  // namespace devserver

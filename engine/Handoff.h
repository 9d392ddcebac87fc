#pragma once
// What a network thread hands the main thread to apply in a frame: a queue that, taken inside
// a frame, gives only what came before that frame's time phase ended, as the main thread
// queue's drain does (Engine::frame). A reply that comes while the frame's own code runs then
// waits for the next frame every time, not only when the thread happens to be slow, so a
// frame sees the same replies on every run. What the main thread hands itself is given at the
// next take, ahead of what waits, as the main thread queue's own posts are; between frames (a
// test pumping by hand) a take gives everything.
//
// The queue has no lock of its own: its owner keeps it under the lock it already holds for
// the rest of what its threads share.
//
//   engine::Handoff<Event> arrivals_;                      // under mutex_
//   arrivals_.push(std::move(event));                      // the network thread
//   std::vector<Event> due = arrivals_.take();             // main thread, under mutex_
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Any thread: the stamp of something handed over now, for frameTakes(). The main thread's
// own are 0; another thread's name the frame they came in, or the gap after it.
uint64_t handoffStamp();
// Main thread: whether what was handed over with that stamp is for now: inside a frame, it
// came before the frame's time phase ended; between frames, always.
bool frameTakes(uint64_t stamp);

namespace detail {
// The engine's frame: its time phase has ended (the main thread queue's mark is taken), and
// the frame has ended.
void frameTimePhaseEnded();
void frameEnded();
}  // namespace detail

template <class T>
class Handoff {
 public:
  void push(T item) {
    stamps_.push_back(handoffStamp());
    try {
      items_.push_back(std::move(item));
    } catch (...) {
      stamps_.pop_back();  // the two lists stay the same length
      throw;
    }
  }

  // Main thread: what is for now (frameTakes), in the order it came; what is not stays, in
  // its order.
  std::vector<T> take() {
    std::vector<T> taken;
    if (std::all_of(stamps_.begin(), stamps_.end(), frameTakes)) {
      taken.swap(items_);  // the usual case: no copy, and nothing held when nothing came
      stamps_.clear();
      return taken;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (frameTakes(stamps_[i])) {
        taken.push_back(std::move(items_[i]));
        continue;
      }
      if (kept != i) {
        items_[kept] = std::move(items_[i]);
        stamps_[kept] = stamps_[i];
      }
      ++kept;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end());
    stamps_.resize(kept);
    return taken;
  }

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<uint64_t> stamps_;
  std::vector<T> items_;
};

}  // namespace engine

#pragma once
// The draw clock: one count of the changes that can alter what a frame draws: objects made,
// destroyed, activated, moved in the tree or given another layer; behaviours enabled or
// disabled; transforms moved; pictures changed; the screen's size; and each widget, panel and
// camera value a renderer reads (through its setter, or a Drawn field). A screen drawn when
// the clock read `now()` is still what the tree shows while it reads the same. Setting a
// value it already has is no change. Any thread may move it (a picture decoded on a worker);
// it is read on the main thread.
//
//   if (DrawChanges::now() != drawnAt) redraw();
//   Drawn<float> orthographicSize = 5;   // a public field whose assignment moves the clock
#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

class DrawChanges {
 public:
  static uint64_t now() { return clock_.load(std::memory_order_relaxed); }
  static void mark() { clock_.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<uint64_t> clock_{1};
};

// A field read by the renderer and written as a plain field: an assignment of another value
// moves the draw clock. Reads convert to the value; get() and -> reach its members.
template <class T>
class Drawn {
 public:
  Drawn() = default;
  Drawn(T value) : value_(std::move(value)) {}  // NOLINT: initialised like the plain field it stands for
  Drawn(const Drawn&) = default;
  Drawn& operator=(const Drawn& other) { return *this = other.value_; }
  Drawn& operator=(T value) {
    if (!(value_ == value)) {
      value_ = std::move(value);
      DrawChanges::mark();
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace engine

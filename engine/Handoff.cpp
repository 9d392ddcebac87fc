#include "engine/Handoff.h"

#include <atomic>

#include "engine/Threads.h"

namespace engine {
namespace {

// Moves on twice a frame: odd from the end of a frame's time phase to the frame's end, even
// between frames.
std::atomic<uint64_t> frameCount{2};

}  // namespace

uint64_t handoffStamp() { return isMainThread() ? 0 : frameCount.load(std::memory_order_acquire); }

bool frameTakes(uint64_t stamp) {
  const uint64_t now = frameCount.load(std::memory_order_acquire);
  return stamp < now || now % 2 == 0;
}

namespace detail {

void frameTimePhaseEnded() {
  uint64_t now = frameCount.load(std::memory_order_relaxed);
  if (now % 2 == 0) frameCount.store(now + 1, std::memory_order_release);
}

void frameEnded() {
  uint64_t now = frameCount.load(std::memory_order_relaxed);
  if (now % 2 == 1) frameCount.store(now + 1, std::memory_order_release);
}

}  // namespace detail
}  // namespace engine

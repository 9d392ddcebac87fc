#pragma once
// Where the chat client leaves every completion and event for the main thread: its owner pumps
// it once per frame (the chat core's listener routine), and each pump runs, in arrival order,
// what was posted before it began (inside a frame, before the frame: engine/Handoff.h); what
// is posted meanwhile waits for the next pump. So no completion runs inside the call that
// caused it, and each frame sees the same of what arrives on every run.
//
//   auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
//   client.init(appId, queue);
//   queue->pump();   // each frame
//
// post: any thread. pump: the main thread.
#include <cstddef>
#include <functional>
#include <mutex>

#include "engine/Handoff.h"

namespace sdk::chat {

class DeliveryQueue {
 public:
  void post(std::function<void()> item);
  // Runs what was queued before the pump began; an item that throws is logged and the pump
  // goes on. Returns how many ran.
  size_t pump();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  engine::Handoff<std::function<void()>> items_;
};

}  // namespace sdk::chat

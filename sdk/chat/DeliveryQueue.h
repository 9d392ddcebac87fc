#pragma once
// Where the chat client leaves every completion and event for the main thread: its owner pumps
// it once per frame (the chat core's listener routine), and each pump runs, in arrival order,
// what was posted before it began; what is posted meanwhile waits for the next pump. So no
// completion runs inside the call that caused it, and each frame sees what arrived by then.
//
//   auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
//   client.init(appId, queue);
//   queue->pump();   // each frame
//
// post: any thread. pump: the main thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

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
  std::deque<std::function<void()>> items_;
};

}  // namespace sdk::chat

#pragma once
// An event whose handlers are known by a key naming their owner and purpose, so a handler
// is never added twice: adding under a key that is there already does nothing, and removing
// takes the key's handler off. Raised like ConcurrentEvent (handlers in the order added; a
// change made while raising counts from the next raise); add and remove may come from any
// thread.
//
//   API::OnSessionExpired().add("hud/expired", [] { showLogin(); });
//   API::OnSessionExpired().remove("hud/expired");
#include <map>
#include <mutex>
#include <string>

#include "framework/ConcurrentEvent.h"

namespace vintor::api {

template <class... Args>
class KeyedEvent {
 public:
  using Handler = typename ConcurrentEvent<Args...>::Handler;

  // False when a handler is already there under the key.
  bool add(const std::string& key, Handler handler) {
    std::lock_guard lock(mutex_);
    if (ids_.contains(key)) return false;
    ids_.emplace(key, handlers_.add(std::move(handler)));
    return true;
  }
  bool remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto found = ids_.find(key);
    if (found == ids_.end()) return false;
    handlers_.remove(found->second);
    ids_.erase(found);
    return true;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
    ids_.clear();
  }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  void raise(Args... args) const { handlers_.raise(args...); }

 private:
  mutable std::mutex mutex_;  // pairs each key with its handler's id
  std::map<std::string, typename ConcurrentEvent<Args...>::Id> ids_;
  ConcurrentEvent<Args...> handlers_;
};

}  // namespace vintor::api

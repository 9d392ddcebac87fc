#pragma once
// The handlers a screen part adds to the app's events, removed together: on disable for a
// screen, at destruction for a part that hears for its whole life. Each event must outlive
// the subscription (the buses and the static lobby events do).
//
//   subscriptions_.Add(QBEventManager::Instance().OnPrivateMessage, [this](bool, auto& id, auto m) { ... });
//   subscriptions_.Clear();
//
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

namespace quenbrook {

class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  // A copy (of a component, by instantiate) hears nothing: it adds handlers of its own.
  EventSubscriptions(const EventSubscriptions&) {}
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  ~EventSubscriptions() { Clear(); }

  template <class Event, class Handler>
  void Add(Event& event, Handler handler) {
    const auto id = event.add(std::move(handler));
    removers_.push_back([&event, id] { event.remove(id); });
  }
  void Clear() {
    for (const std::function<void()>& remove : removers_) remove();
    removers_.clear();
  }
  bool Empty() const { return removers_.empty(); }
  int Count() const { return static_cast<int>(removers_.size()); }

 private:
  std::vector<std::function<void()>> removers_;
};

}  // namespace quenbrook

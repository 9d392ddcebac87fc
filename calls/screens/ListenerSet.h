#pragma once
// The handlers a view adds while it is enabled, each given back to the very event it was added
// to, last first, in one go.
//
//   listeners_.Listen(calls.OnCallStateChanged, [self](const std::string&, QBAudioCallStatus) { ... });
//   listeners_.RemoveAll();   // when the view is disabled
//
// The events must outlive the set's handlers (the table's, the view's buttons'), or be heard
// with their owner's probe: the call manager may go before a view on the popup layer does,
// and a handler of an owner gone is forgotten, not removed.
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/WeakReceiver.h"

namespace quenbrook {

class ListenerSet {
 public:
  template <class... Args, class F>
  void Listen(engine::Event<Args...>& event, F handler) {
    const typename engine::Event<Args...>::Id id = event.add(std::move(handler));
    removals_.push_back([&event, id] { event.remove(id); });
  }
  template <class... Args, class F>
  void Listen(const engine::WeakReceiver::Probe& owner, engine::Event<Args...>& event, F handler) {
    const typename engine::Event<Args...>::Id id = event.add(std::move(handler));
    removals_.push_back([&event, id, owner] {
      if (!owner.Gone()) event.remove(id);
    });
  }
  void RemoveAll() {
    for (auto it = removals_.rbegin(); it != removals_.rend(); ++it) (*it)();
    removals_.clear();
  }

 private:
  std::vector<std::function<void()>> removals_;
};

}  // namespace quenbrook

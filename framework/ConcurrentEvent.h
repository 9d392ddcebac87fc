#pragma once
// A multicast event whose handler list may be changed from any thread while it is raised.
//
// Guarantees: the same surface and rules as the engine's Event (engine/Event.h): handlers
// run in the order they were added; a handler added or removed while raising takes effect
// from the next raise; the same function added twice runs twice and each remove takes away
// one addition (by the id add gave); an exception out of a handler goes to the caller of
// raise and the later handlers of that raise do not run. What differs: the list is an
// immutable vector replaced by compare-and-swap, so add and remove are safe from any thread
// and a raise never copies it.
//
//   vintor::ConcurrentEvent<bool>::Id id = job->OnJobComplete.add([](bool killed) { ... });
//   job->OnJobComplete.remove(id);   // from the chat service's thread, say
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vintor {

template <class... Args>
class ConcurrentEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;  // 0 is never an id

  ConcurrentEvent() = default;
  ConcurrentEvent(const ConcurrentEvent&) = delete;
  ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

  Id add(Handler handler) {
    const Id id = lastId_.fetch_add(1, std::memory_order_relaxed) + 1;
    auto entry = std::make_shared<const Entry>(id, std::move(handler));
    update([&](List& list) {
      list.push_back(entry);
      return true;
    });
    return id;
  }

  bool remove(Id id) {
    return update([&](List& list) {
      for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->first == id) {
          list.erase(it);
          return true;
        }
      return false;
    });
  }

  void clear() {
    update([](List& list) {
      list.clear();
      return true;
    });
  }

  size_t size() const {
    std::shared_ptr<const List> list = list_.load();
    return list ? list->size() : 0;
  }
  bool empty() const { return size() == 0; }

  void raise(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    if (!list) return;
    for (const auto& entry : *list) entry->second(args...);
  }

 private:
  // Entries are shared between successive lists, so an add or remove copies pointers only.
  using Entry = std::pair<Id, Handler>;
  using List = std::vector<std::shared_ptr<const Entry>>;

  // Applies `change` to a copy of the current list and swaps the copy in, again from the
  // latest list when another thread got there first. Says what `change` said.
  template <class Change>
  bool update(Change change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
      if (!change(*next)) return false;
      if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return true;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<Id> lastId_{0};
};

}  // namespace vintor

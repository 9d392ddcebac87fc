#pragma once
// The one multicast event of the engine.
//
// Guarantees: handlers run in the order they were added; raise() works on the list as it was
// when it began, so a handler added or removed while raising takes effect from the next
// raise; the same function added twice runs twice, and each remove takes away one addition
// (by the id add gave). Main thread unless its owner says otherwise.
//
//   Event<Scene, LoadSceneMode>::Id id = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode) { ... });
//   SceneManager::sceneLoaded().remove(id);
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;  // 0 is never an id

  Id add(Handler handler) {
    own().emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  bool remove(Id id) {
    if (!handlers_) return false;
    auto has = [id](const Entry& entry) { return entry.first == id; };
    if (std::none_of(handlers_->begin(), handlers_->end(), has)) return false;
    List& list = own();
    list.erase(std::find_if(list.begin(), list.end(), has));
    return true;
  }
  void clear() { handlers_.reset(); }
  size_t size() const { return handlers_ ? handlers_->size() : 0; }

  // Exceptions from handlers go to the caller; the engine raises its own events through
  // handlers() so it can log a failing handler and go on with the next.
  void raise(Args... args) const {
    // The list as it stands: a change made while raising copies it first (see own()), so
    // raising copies nothing and allocates nothing.
    const std::shared_ptr<const List> raising = handlers_;
    if (!raising) return;
    for (const Entry& entry : *raising) entry.second(args...);
  }
  std::vector<Handler> handlers() const {
    std::vector<Handler> copy;
    if (!handlers_) return copy;
    copy.reserve(handlers_->size());
    for (auto& entry : *handlers_) copy.push_back(entry.second);
    return copy;
  }

 private:
  using Entry = std::pair<Id, Handler>;
  using List = std::vector<Entry>;

  // The list to change: its own while nothing else holds it, else a copy of it, so that a
  // raise going on (or an event copied from this one) keeps the list it had.
  List& own() {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
  }

  std::shared_ptr<List> handlers_;
  Id lastId_ = 0;
};

}  // namespace engine

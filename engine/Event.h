#pragma once
// The one multicast event of the engine.
//
// Guarantees: handlers run in the order they were added; raise() works on a copy of the list,
// so a handler added or removed while raising takes effect from the next raise; the same
// function added twice runs twice, and each remove takes away one addition (by the id add
// gave). Main thread unless its owner says otherwise.
//
//   Event<Scene, LoadSceneMode>::Id id = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode) { ... });
//   SceneManager::sceneLoaded().remove(id);
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;  // 0 is never an id

  Id add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  bool remove(Id id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return true;
      }
    return false;
  }
  void clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  // Exceptions from handlers go to the caller; the engine raises its own events through
  // handlers() so it can log a failing handler and go on with the next.
  void raise(Args... args) const {
    for (auto& handler : handlers()) handler(args...);
  }
  std::vector<Handler> handlers() const {
    std::vector<Handler> copy;
    copy.reserve(handlers_.size());
    for (auto& entry : handlers_) copy.push_back(entry.second);
    return copy;
  }

 private:
  std::vector<std::pair<Id, Handler>> handlers_;
  Id lastId_ = 0;
};

}  // namespace engine

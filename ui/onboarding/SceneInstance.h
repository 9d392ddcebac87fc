#pragma once
// The one instance of a main-scene component that services outside the scene call into:
// none until the component registers itself when it wakes, none again once it is gone.
// An action asked for while there is none runs when one registers; a later action replaces
// one still waiting, since only the latest set-up matters. Main thread.
#include <functional>
#include <utility>

namespace quenbrook {

template <class T>
class SceneInstance {
 public:
  static T* Instance() { return _instance; }

  // Runs the action on the instance now, or as soon as one registers.
  static void WhenUp(std::function<void(T&)> action) {
    if (_instance) {
      action(*_instance);
    } else {
      _pending = std::move(action);
    }
  }

 protected:
  // The component's wake passes itself, its destruction none.
  static void SetInstance(T* instance) {
    _instance = instance;
    if (_instance && _pending) std::exchange(_pending, nullptr)(*_instance);
  }

 private:
  static inline T* _instance = nullptr;
  static inline std::function<void(T&)> _pending;
};

}  // namespace quenbrook

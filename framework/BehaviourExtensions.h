#pragma once
// Guards for callbacks that arrive after their screen may be gone: the wrapped callback runs
// only while the component still exists (not destroyed, itself or with its object; an
// inactive or disabled one still exists). Main thread, where the engine's objects live.
//
//   button->onShared = BehaviourExtensions::VerifyCallback(*this, [this](bool ok) { showResult(ok); });
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace vintor {

struct BehaviourExtensions {
  // Args name the callback's parameters when it is a lambda: VerifyCallback<bool>(*this, f).
  template <class... Args, class Callback>
    requires std::is_invocable_v<Callback&, Args...>
  static std::function<void(Args...)> VerifyCallback(engine::Component& component, Callback callback) {
    return Wrap<Args...>(engine::handleOf(component), std::move(callback));
  }
  template <class... Args>
  static std::function<void(Args...)> VerifyCallback(engine::Component& component,
                                                     std::function<void(Args...)> callback) {
    return Wrap<Args...>(engine::handleOf(component), std::move(callback));
  }

  // Shows or hides a scene reference that may be absent (then nothing happens).
  static void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
  }

 private:
  template <class... Args, class Callback>
  static std::function<void(Args...)> Wrap(engine::Handle<engine::Component> alive, Callback callback) {
    return [alive, callback = std::move(callback)](Args... args) mutable {
      if (alive) callback(std::forward<Args>(args)...);
    };
  }
};

}  // namespace vintor

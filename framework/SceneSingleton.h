#pragma once
// The scene components reached app-wide, and the narrow faces of them that lower layers call.
// A component (or a face, itself a Behaviour that higher components derive from) deriving from
// SceneSingleton<Self> gets Instance(), a Handle<Self> that goes null once it is destroyed:
// - with Self::kObjectName: the one of the loaded scenes (kept objects included), else a new
//   one on a root object of that name kept across scene loads. What else the component needs on
//   its object it adds in its Awake, so a component put in a scene by hand has it too.
// - without: never made here, only registered: the first component that called
//   RegisterInstance() in its Awake while none was up, until it is destroyed or calls
//   UnregisterInstance() (a component whose turn ends while it lives); none while none
//   is (a face whose implementer lives in a scene that is not loaded, or a test that put no
//   double up). One that woke while another was up never takes over: it is not the instance.
// An action a caller left with WhenUp runs on the next one to register, inside its Awake.
//
// Instance() is called often, so it answers the handle it keeps: while that one lives, one
// table look-up. A registered instance is never looked for; one with an object name is looked
// for in the loaded scenes only when the kept one has gone (first use, once destroyed), and any
// other of the loaded scenes then takes over before a new one is made.
// Plain managers are Replaceable (framework/Replaceable.h) and answer T&.
//
//   class QBGameManager : public engine::Behaviour, public vintor::SceneSingleton<QBGameManager> {
//    public:
//     static constexpr const char* kObjectName = "QBGameManager";
//   };
//   QBGameManager::Instance()->Init();
//
//   class TutorialService : public engine::Behaviour, public vintor::SceneSingleton<TutorialService> {...};
//   void TutorialManager::Awake() { RegisterInstance(); }           // TutorialManager : TutorialService
//   if (auto tutorial = TutorialService::Instance()) tutorial->LoadTutorial();
//   TutorialService::WhenUp([](TutorialService& tutorial) { tutorial.LoadTutorial(); });
//
// Main thread only.
#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Threads.h"

namespace vintor {

// The first T of the loaded scenes (kept objects included), else a new root object of the
// active scene named `name`, carrying a new T.
template <class T>
engine::Handle<T> findOrCreateComponent(std::string name) {
  if (engine::Handle<T> found = engine::GameObject::findObjectOfType<T>()) return found;
  return engine::GameObject::create(std::move(name))->template addComponent<T>();
}

template <class Self>
class SceneSingleton {
 public:
  static engine::Handle<Self> Instance() {
    engine::assertMainThread(__PRETTY_FUNCTION__);
    if constexpr (requires { Self::kObjectName; }) {
      if (current_) return current_;
      current_ = engine::GameObject::findObjectOfType<Self>();
      if (!current_) {
        auto object = engine::GameObject::create(Self::kObjectName);
        object->keepAcrossLoads();
        current_ = object->template addComponent<Self>();
      }
    }
    return current_;
  }

  // Runs the action on Instance() now, or on the next one to register while there is none; a
  // later action replaces one still waiting, since only the latest one matters.
  static void WhenUp(std::function<void(Self&)> action) {
    if (engine::Handle<Self> up = Instance()) return action(*up);
    waiting_ = std::move(action);
  }

 protected:
  SceneSingleton() = default;

  // From the component's Awake. True when it is the instance now: no other one was.
  bool RegisterInstance() {
    engine::assertMainThread(__PRETTY_FUNCTION__);
    Self& self = static_cast<Self&>(*this);
    if (current_ && current_.get() != &self) return false;
    current_ = engine::handleOf(self);
    if (waiting_) std::exchange(waiting_, nullptr)(self);
    return true;
  }
  // Ends this component's turn as the instance while it lives; none until another registers.
  void UnregisterInstance() {
    if (current_.get() == static_cast<Self*>(this)) current_ = nullptr;
  }

 private:
  static inline engine::Handle<Self> current_;
  static inline std::function<void(Self&)> waiting_;
};

}  // namespace vintor

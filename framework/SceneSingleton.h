#pragma once
// The scene components reached app-wide. A component deriving from SceneSingleton<Self> gets
// Instance(): the one of the loaded scenes (kept objects included), else a new one on a root
// object named Self::kObjectName and kept across scene loads. What else the component needs on
// its object it adds in its Awake, so a component put in a scene by hand has it too. Plain
// managers are Replaceable (framework/Replaceable.h) and answer T&; scene components answer
// Handle<T>, which goes null once the component is destroyed.
//
//   class QBGameManager : public engine::Behaviour, public vintor::SceneSingleton<QBGameManager> {
//    public:
//     static constexpr const char* kObjectName = "QBGameManager";
//   };
//   QBGameManager::Instance()->Init();
//
// Main thread only.
#include <string>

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
    if (engine::Handle<Self> found = engine::GameObject::findObjectOfType<Self>()) return found;
    auto object = engine::GameObject::create(Self::kObjectName);
    object->keepAcrossLoads();
    return object->template addComponent<Self>();
  }

 protected:
  SceneSingleton() = default;
};

}  // namespace vintor

#pragma once
// The find-or-create step of the framework's scene-component singletons (the job runner, the
// object pool). Main thread only.
#include <string>

#include "engine/GameObject.h"

namespace vintor {

// The first T of the loaded scenes (kept objects included), else a new root object of the
// active scene named `name`, carrying a new T.
template <class T>
engine::Handle<T> findOrCreateComponent(std::string name) {
  if (engine::Handle<T> found = engine::GameObject::findObjectOfType<T>()) return found;
  return engine::GameObject::create(std::move(name))->template addComponent<T>();
}

}  // namespace vintor

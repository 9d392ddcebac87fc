#pragma once
// Named scene objects: a transform, components, an active flag, a layer and a tag.
//
// Guarantees: an object belongs to one scene (its root's); active in the hierarchy means
// active itself and under active parents, in a scene that is loaded (templates never are, so
// they get no callbacks). addComponent, setActive and instantiate run the callbacks they cause
// before they return, in the order listed in Component.h. Searches skip destroyed objects and,
// unless asked, inactive ones. Main thread only; needs a running Engine.
//
//   Handle<GameObject> player = GameObject::create("Player");
//   player->addComponent<Mover>()->speed = 3;
//   Handle<GameObject> copy = instantiate(*loadTemplate("Prefabs/Coin"), &board->transform());
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class Behaviour;

namespace detail {
struct SceneData;
template <class T>
std::unique_ptr<Component> cloneAs(const Component& original) {
  return std::make_unique<T>(static_cast<const T&>(original));
}
}  // namespace detail

class GameObject final : public Object {
 public:
  // A root of the active scene (of the scene being built, inside a scene's builder).
  static Handle<GameObject> create(std::string name = "GameObject");
  static Handle<GameObject> create(std::string name, GameObject& parent);

  // The first active object of the loaded scenes with this name, or at this path from a root
  // ("Canvas/Popup"); scenes in load order, then the objects kept across loads.
  static Handle<GameObject> find(std::string_view nameOrPath);
  // The first behaviour of type T in the loaded scenes (same order).
  template <class T>
  static Handle<T> findObjectOfType(bool includeInactive = false);
  // Visits objects of the loaded scenes in that order, depth first, until `visit` says true.
  static bool visitLoaded(bool includeInactive, const std::function<bool(const GameObject&)>& visit);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) {
    if (layer != layer_) DrawChanges::mark();
    layer_ = layer;
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && sceneLive(); }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene scene() const;
  bool isTemplate() const;
  // Moves this root to the scene of kept objects, which single loads leave alone. Only roots
  // can be kept; for a child it logs a warning and changes nothing.
  void keepAcrossLoads();

  template <class T, class... Args>
  Handle<T> addComponent(Args&&... args);
  template <class T>
  Handle<T> getComponent() const {
    return Handle<T>(componentOf<T>(*this));
  }
  template <class T>
  std::vector<Handle<T>> getComponents() const;
  // This object first, then its children depth first in sibling order.
  template <class T>
  Handle<T> getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Handle<T>> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its parents upwards.
  template <class T>
  Handle<T> getComponentInParent(bool includeInactive = false) const;

  // Components in the order they were added, the transform first.
  std::vector<Component*> components() const;
  // The same without making a list: how many, and the one at that place (0: the transform).
  size_t componentCount() const { return components_.size() + 1; }
  Component* component(size_t index) const {
    return index == 0 ? const_cast<Transform*>(&transform_) : components_[index - 1].get();
  }

 private:
  friend class detail::World;
  friend class Transform;
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  bool sceneLive() const;
  bool attach(std::unique_ptr<Component> component, Component::Cloner cloner);
  template <class T>
  static T* componentOf(const GameObject& object);
  template <class F>
  bool visitDown(bool includeInactive, F& visit) const;
  bool searchable(bool includeInactive) const { return includeInactive || activeInHierarchy_; }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // active itself and under active parents; loaded or not
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  detail::SceneData* scene_ = nullptr;
  size_t objectIndex_ = 0;
};

// A deep copy of the original's tree with every component, named "<name>(Clone)", keeping
// the original's active flag; handles inside the copy that pointed into the original's tree
// point to the matching objects of the copy. Under `parent` when given (keepWorld: the
// original's world position, rotation and scale; else its local ones), else a root of the
// active scene. Awake and OnEnable of the copy run inside the call when it is active.
Handle<GameObject> instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);

// --- templates of the object searches ---

template <class T>
T* GameObject::componentOf(const GameObject& object) {
  if constexpr (std::is_base_of_v<T, Transform>) {
    return const_cast<Transform*>(&object.transform_);
  } else {
    for (const auto& c : object.components_)
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
  }
}

template <class F>
bool GameObject::visitDown(bool includeInactive, F& visit) const {
  if (!searchable(includeInactive)) return false;
  if (visit(*this)) return true;
  for (Transform* child : transform_.children_)
    if (child->gameObject().visitDown(includeInactive, visit)) return true;
  return false;
}

template <class T, class... Args>
Handle<T> GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>, "T must be a component");
  static_assert(std::is_copy_constructible_v<T>, "instantiate copies every component: give T a copy constructor");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* made = component.get();
  if (!attach(std::move(component), &detail::cloneAs<T>)) return {};
  return Handle<T>(made);
}

template <class T>
std::vector<Handle<T>> GameObject::getComponents() const {
  std::vector<Handle<T>> found;
  if (T* t = dynamic_cast<T*>(const_cast<Transform*>(&transform_))) found.emplace_back(t);
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) found.emplace_back(t);
  return found;
}

template <class T>
Handle<T> GameObject::getComponentInChildren(bool includeInactive) const {
  T* result = nullptr;
  auto visit = [&](const GameObject& o) { return (result = componentOf<T>(o)) != nullptr; };
  visitDown(includeInactive, visit);
  return Handle<T>(result);
}

template <class T>
std::vector<Handle<T>> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<Handle<T>> found;
  auto visit = [&](const GameObject& o) {
    for (Handle<T>& h : o.getComponents<T>()) found.push_back(h);
    return false;
  };
  visitDown(includeInactive, visit);
  return found;
}

template <class T>
Handle<T> GameObject::getComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.searchable(includeInactive)) continue;
    if (T* found = componentOf<T>(o)) return Handle<T>(found);
  }
  return {};
}

template <class T>
Handle<T> GameObject::findObjectOfType(bool includeInactive) {
  T* result = nullptr;
  visitLoaded(includeInactive, [&](const GameObject& o) { return (result = componentOf<T>(o)) != nullptr; });
  return Handle<T>(result);
}

template <class T>
Handle<T> Component::getComponent() const {
  return gameObject().getComponent<T>();
}
template <class T>
std::vector<Handle<T>> Component::getComponents() const {
  return gameObject().getComponents<T>();
}
template <class T>
Handle<T> Component::getComponentInChildren(bool includeInactive) const {
  return gameObject().getComponentInChildren<T>(includeInactive);
}
template <class T>
Handle<T> Component::getComponentInParent(bool includeInactive) const {
  return gameObject().getComponentInParent<T>(includeInactive);
}

}  // namespace engine

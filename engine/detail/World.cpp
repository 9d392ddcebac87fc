/*
 * Owns every object of the running engine and moves it through its life: creation, callbacks,
 * destruction and freeing. State changes go through refresh or setEnabled to sync, which compares
 * what a behaviour should be with what it was last told and calls the difference. Destruction has
 * two steps: destroy marks and detaches at once, while flushDestroyed runs the last callbacks and
 * frees the memory, so raw pointers held during a callback stay valid. Behaviours sit in one list
 * in the order they were added, and the frame walks go through it by index. Game code is called
 * through guarded, so an exception ends that call and not the frame.
 */
#include "engine/detail/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/TypeName.h"

namespace engine::detail {

namespace {

// As an insert position it is clamped to the end of the list, so it means append; as a listIndex_
// it means not in behaviours_.
constexpr size_t kNone = size_t(-1);

// Returns a snapshot, so callers can run callbacks that add or remove components while they loop
// over it.
std::vector<Behaviour*> behavioursOf(const GameObject& object) {
  std::vector<Behaviour*> found;
  for (Component* c : object.components())
    if (auto* b = dynamic_cast<Behaviour*>(c)) found.push_back(b);
  return found;
}

void preOrder(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) preOrder(child->gameObject(), out);
}

// Children come before their parent, the order that OnDestroy and freeing use.
void postOrder(GameObject& object, std::vector<GameObject*>& out) {
  for (Transform* child : object.transform().children()) postOrder(child->gameObject(), out);
  out.push_back(&object);
}

}  // namespace

World::World() {
  // Throws before current_ is written, so the world already running stays reachable.
  if (current_) throw std::logic_error("an Engine is already running; make one at a time");
  current_ = this;
}

World::~World() {
  // What is left here never reached a scene teardown (made during it): freed without callbacks.
  routines.clear();
  invocations.clear();
  for (auto& object : objects_) {
    // Handles must stop finding the objects before their memory goes.
    ObjectTable::remove(object->id_);
    ObjectTable::remove(object->transform_.id_);
    for (auto& c : object->components_) ObjectTable::remove(c->id_);
  }
  for (auto& c : doomedComponents_) ObjectTable::remove(c->id_);
  doomedComponents_.clear();
  objects_.clear();
  // Cleared after the objects are freed, so get() still works in their destructors.
  current_ = nullptr;
}

World& World::get() {
  if (!current_) throw std::logic_error("no engine is running: make an engine::Engine first");
  if (!isMainThread()) assertMainThread("the engine's objects, scenes and routines");
  return *current_;
}

std::string World::describe(const Object& who) {
  if (auto* object = dynamic_cast<const GameObject*>(&who)) return "\"" + object->name() + "\"";
  std::string text = typeName(typeid(who));
  if (auto* c = dynamic_cast<const Component*>(&who); c && c->gameObject_) text += " on \"" + c->gameObject_->name() + "\"";
  return text;
}

// A null `who` leaves out the owner. With one, the text reads like: Awake of Mover on "Box" threw:
// bad index.
void World::reportFailure(const Object* who, const char* what, const char* message) {
  ++failures;
  // A fault of the game's code, not the engine's chatter: said even with the engine's log off.
  logApp(LogLevel::Error, std::string(what) + (who ? " of " + describe(*who) : std::string()) + " threw: " + message);
}

// --- objects ---

GameObject* World::createObject(std::string name, GameObject* parent, SceneData* scene) {
  if (parent && parent->destroyed_) {
    logError("no object \"" + name + "\" made under the destroyed " + describe(*parent));
    return nullptr;
  }
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  object->id_ = ObjectTable::add(object);
  object->transform_.id_ = ObjectTable::add(&object->transform_);
  object->transform_.gameObject_ = object;
  // The object's own slot in objects_, which lets free() remove it without a search.
  object->objectIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  // With a parent, link takes the parent's scene and the `scene` argument has no effect.
  link(*object, parent ? &parent->transform_ : nullptr, scene ? scene : &scenes.target(), kNone);
  object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return object;
}

// Expects an object that is in no list yet. The index is clamped: 5 among 3 siblings inserts at 3,
// the end. Active state is left alone, so callers that may change it call refresh afterwards.
void World::link(GameObject& object, Transform* parent, SceneData* scene, size_t index) {
  object.transform_.parent_ = parent;
  object.transform_.changed();
  if (parent) {
    auto& siblings = parent->children_;
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), &object.transform_);
    scene = parent->gameObject_->scene_;
  } else {
    auto& roots = scene->roots;
    roots.insert(roots.begin() + std::min(index, roots.size()), &object);
  }
  // Every object carries its scene, so a move between scenes must restamp the whole subtree;
  // within one scene that walk is skipped.
  if (object.scene_ != scene) {
    std::vector<GameObject*> subtree;
    preOrder(object, subtree);
    for (GameObject* o : subtree) o->scene_ = scene;
  }
}

// Leaves scene_ as it was, so linking again in the same scene skips the subtree walk. The object
// must be in the list it is dropped from, as the search result is erased unchecked.
void World::unlink(GameObject& object) {
  auto drop = [](auto& list, auto* item) { list.erase(std::find(list.begin(), list.end(), item)); };
  if (Transform* parent = object.transform_.parent_)
    drop(parent->children_, &object.transform_);
  else if (object.scene_)
    drop(object.scene_->roots, &object);
  object.transform_.parent_ = nullptr;
  object.transform_.changed();
}

void World::registerBehaviour(Behaviour& behaviour) {
  if (behaviour.gameObject_->isTemplate()) return;  // templates never update
  behaviour.listIndex_ = behaviours_.size();
  behaviours_.push_back(&behaviour);
}

bool World::attach(GameObject& object, std::unique_ptr<Component> component, Component::Cloner cloner) {
  if (object.destroyed_) {
    logError("addComponent on the destroyed " + describe(object) + " does nothing");
    return false;
  }
  Component* c = component.get();
  // Owner, cloner and id are set before sync, because Awake may run inside this call and use them.
  c->gameObject_ = &object;
  c->cloner_ = cloner;
  c->id_ = ObjectTable::add(c);
  object.components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    registerBehaviour(*b);
    sync(*b);
  }
  return true;
}

// The one place callbacks follow state: whatever changed, bring this behaviour's Awake,
// OnEnable and OnDisable in line with it. Idempotent, so walks may call it on a snapshot after
// callbacks have changed things again.
void World::sync(Behaviour& b) {
  if (b.destroyed()) return;  // its OnDisable and OnDestroy wait for the end of the frame
  GameObject& object = *b.gameObject_;
  if (object.activeInHierarchy() && !b.awake_) {
    // Set before the call, so a nested sync from inside Awake does not call it again.
    b.awake_ = true;
    guarded(&b, "Awake", [&] { b.Awake(); });
    if (b.destroyed()) return;
  }
  // Worked out after Awake, which may have changed it: a behaviour that disables itself there gets
  // no OnEnable.
  const bool wanted = object.activeInHierarchy() && b.enabled_;
  if (wanted != b.activeEnabled_) DrawChanges::mark();
  if (wanted && !b.activeEnabled_) {
    b.activeEnabled_ = true;
    b.retick();
    // The flag keeps a behaviour in the queue once, however often it is switched off and on before
    // its Start.
    if (!b.started_ && !b.waitingStart_) {
      b.waitingStart_ = true;
      waitingStart_.push_back(&b);
    }
    guarded(&b, "OnEnable", [&] { b.OnEnable(); });
  } else if (!wanted && b.activeEnabled_) {
    b.activeEnabled_ = false;
    b.retick();
    guarded(&b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void World::setActive(GameObject& object, bool active) {
  if (object.destroyed_ || object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  DrawChanges::mark();
  // activeSelf_ is only the object's own wish; refresh combines it with the parent's state and
  // passes the result down.
  refresh(object);
}

void World::setEnabled(Behaviour& behaviour, bool enabled) {
  if (behaviour.destroyed() || behaviour.enabled_ == enabled) return;
  behaviour.enabled_ = enabled;
  sync(behaviour);
}

// Sets the active state below `object` and lists, in callback order, the objects whose state
// changed (all of them when `all`): parents first when activating, children first otherwise.
void World::collectChanges(GameObject& object, bool state, bool all, std::vector<GameObject*>& order) {
  // Runs no callbacks, so the tree cannot change under the recursion. A child whose state stays
  // the same is skipped with everything below it: when a parent turns on, a child with activeSelf_
  // false was inactive and stays so.
  object.activeInHierarchy_ = state;
  if (state) order.push_back(&object);
  for (Transform* child : object.transform_.children_) {
    GameObject& c = *child->gameObject_;
    const bool childState = state && c.activeSelf_;
    if (all || childState != c.activeInHierarchy_) collectChanges(c, childState, all, order);
  }
  if (!state) order.push_back(&object);
}

void World::refresh(GameObject& top, bool all) {
  const Transform* parent = top.transform_.parent_;
  const bool state = top.activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
  if (!all && state == top.activeInHierarchy_) return;  // then nothing below changes either
  std::vector<GameObject*> order;
  collectChanges(top, state, all, order);
  // Outside a live scene only the flags are updated. SceneSet::load calls again with `all` when
  // the scene goes live, and the callbacks run then.
  if (!top.sceneLive()) return;
  for (GameObject* object : order) {
    for (Behaviour* b : behavioursOf(*object)) {
      // An earlier callback may have changed this object again; sync reads the present state, so
      // an outdated entry in the list does no harm.
      sync(*b);
      // Routines end when the object goes inactive, after OnDisable. Disabling just the behaviour
      // goes through sync alone, which stops none.
      if (!object->activeInHierarchy() && !b->destroyed()) routines.stopAll(*b);
    }
  }
}

void World::setParent(Transform& transform, Transform* parent, bool worldPositionStays) {
  GameObject& object = *transform.gameObject_;
  if (object.destroyed_ || parent == transform.parent_) return;
  if (parent) {
    if (parent->destroyed()) {
      logError("setParent of " + describe(object) + " under a destroyed object does nothing");
      return;
    }
    if (parent->isChildOf(transform)) {
      logError("setParent of " + describe(object) + " under " + describe(*parent->gameObject_) +
               " would make a cycle; nothing changed");
      return;
    }
    if (parent->gameObject_->isTemplate() != object.isTemplate()) {
      logError("setParent of " + describe(object) + ": templates and scene objects do not mix; copy with instantiate");
      return;
    }
  }
  // The world pose depends on the old parent, so it is read before unlink.
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = transform.lossyScale();
  const bool wasLive = object.sceneLive();
  // With a null parent the object becomes a root of the scene it is already in.
  SceneData* scene = object.scene_;
  unlink(object);
  link(object, parent, scene, kNone);
  if (worldPositionStays) placeInWorld(transform, position, rotation, scale);
  // When only one of the two scenes is live, every object below needs its callbacks, even where
  // its active flag stays the same.
  refresh(object, wasLive != object.sceneLive());
}

void World::placeInWorld(Transform& transform, Vector3 position, Quaternion rotation, Vector3 scale) {
  transform.setPosition(position);
  transform.setRotation(rotation);
  const Vector3 parentScale = transform.parent_ ? transform.parent_->lossyScale() : Vector3::one();
  auto over = [](float a, float b) { return b == 0 ? a : a / b; };  // a zero axis cannot be undone
  // World scale 6 under a parent scale of 2 gives local 3. Under a parent scale of 0 the local
  // value is the world value, 6.
  transform.localScale_ = {over(scale.x, parentScale.x), over(scale.y, parentScale.y), over(scale.z, parentScale.z)};
  transform.changed();
}

void World::setSiblingIndex(Transform& transform, int index) {
  GameObject& object = *transform.gameObject_;
  if (object.destroyed_) return;
  Transform* parent = transform.parent_;
  SceneData* scene = object.scene_;
  // Taking it out first means the index counts only the other siblings: in A, B, C, moving A to 1
  // gives B, A, C. unlink clears the parent, hence the saved copy. Scene and active state do not
  // change, so no refresh is needed.
  unlink(object);
  link(object, parent, scene, size_t(std::max(index, 0)));
}

void World::moveRoot(GameObject& root, SceneData& scene) {
  if (root.destroyed_ || root.scene_ == &scene) return;
  if (root.transform_.parent_) {
    logWarning("keepAcrossLoads of " + describe(root) + " does nothing: only roots can be kept");
    return;
  }
  const bool wasLive = root.sceneLive();
  unlink(root);
  link(root, nullptr, &scene, kNone);
  // Moving a root from a scene still being built into the kept scene wakes it here, before the
  // builder has finished.
  if (wasLive != root.sceneLive()) refresh(root, true);
}

// --- destruction ---

void World::destroy(Object& object, double delaySeconds) {
  if (object.destroyed_) return;
  if (delaySeconds > 0) {
    // Stores the id and not a pointer, since the object may be destroyed and freed before the
    // delay is over.
    delayed_.push_back({object.id_, time.time + delaySeconds});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    markDestroyed(*go);
    return;
  }
  if (dynamic_cast<Transform*>(&object)) {
    logError("a Transform goes only with its object: destroy " + describe(object) + "'s object instead");
    return;
  }
  auto& c = static_cast<Component&>(object);
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // The component leaves its object's list now but lives on here until its last callbacks have
  // run. Its gameObject_ stays set for them.
  doomedComponents_.push_back(std::move(*it));
  list.erase(it);
  c.destroyed_ = true;
  ObjectTable::remove(c.id_);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->retick();
    invocations.cancelAll(*b);
    routines.stopAll(*b);  // last: the routines' own clean-up is game code
  }
}

// Marks the whole subtree before any game code runs, so a routine's clean-up finds all of it
// destroyed and a destroy of any part returns at once.
void World::markDestroyed(GameObject& top) {
  DrawChanges::mark();
  std::vector<GameObject*> subtree;
  preOrder(top, subtree);
  std::vector<Behaviour*> behaviours;
  for (GameObject* o : subtree) {
    o->destroyed_ = true;
    ObjectTable::remove(o->id_);
    o->transform_.destroyed_ = true;
    ObjectTable::remove(o->transform_.id_);
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      ObjectTable::remove(c->id_);
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        b->retick();
        behaviours.push_back(b);
      }
    }
  }
  // Only the top is cut loose; links inside the subtree stay, as finishAndFree and free walk them
  // later.
  unlink(top);
  // Must follow unlink, which uses scene_ to find the list of roots.
  for (GameObject* o : subtree) o->scene_ = nullptr;
  doomedObjects_.push_back(&top);
  for (Behaviour* b : behaviours) {
    invocations.cancelAll(*b);
    routines.stopAll(*b);
  }
}

void World::runDelayedDestroys() {
  if (delayed_.empty()) return;
  std::vector<HandleId> due;
  // Only collects here: destroy can run game code that adds to delayed_, which must not happen
  // while it is being erased from.
  std::erase_if(delayed_, [&](const DelayedDestroy& d) {
    if (time.time + kWaitEpsilon < d.due) return false;
    due.push_back(d.id);
    return true;
  });
  // Ids that are no longer found belong to objects destroyed earlier and are skipped.
  for (HandleId id : due)
    if (Object* object = ObjectTable::find(id)) destroy(*object, 0);
}

void World::finish(Behaviour& b) {
  // Both flags drop before their calls, so neither callback runs twice. A behaviour that never
  // woke gets neither.
  if (b.activeEnabled_) {
    b.activeEnabled_ = false;
    guarded(&b, "OnDisable", [&] { b.OnDisable(); });
  }
  if (b.awake_) {
    b.awake_ = false;
    guarded(&b, "OnDestroy", [&] { b.OnDestroy(); });
  }
}

void World::finishAndFree(std::vector<GameObject*> roots, std::vector<std::unique_ptr<Component>> components) {
  // Loose components all get their callbacks before any is freed, so they can still reach each
  // other. They go ahead of the roots because the object they sat on may be doomed in the same
  // round.
  for (auto& c : components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) finish(*b);
  for (auto& c : components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) forget(*b);
  components.clear();
  for (GameObject* root : roots) {
    std::vector<GameObject*> order;
    // For a parent P with child C, C gets OnDisable and OnDestroy before P does; then the tree is
    // freed before the next root starts.
    postOrder(*root, order);
    for (GameObject* o : order)
      for (Behaviour* b : behavioursOf(*o)) finish(*b);
    free(*root);
  }
}

void World::flushDestroyed() {
  // Callbacks of one round may destroy more; those go in the next round, this same frame.
  while (!doomedObjects_.empty() || !doomedComponents_.empty())
    finishAndFree(std::exchange(doomedObjects_, {}), std::exchange(doomedComponents_, {}));
  compactBehaviours();
}

void World::destroyImmediate(Object& object) {
  if (callbackDepth > 0)
    throw std::logic_error("destroyImmediate of " + describe(object) +
                           " inside an engine callback, where it may still be in use: use destroy(), "
                           "which frees it at the end of the frame");
  if (object.destroyed_) return;
  // The old sizes show what destroy adds. For a Transform neither list grows, so nothing is freed.
  const size_t objectsBefore = doomedObjects_.size(), componentsBefore = doomedComponents_.size();
  destroy(object, 0);
  std::vector<GameObject*> roots;
  std::vector<std::unique_ptr<Component>> components;
  if (doomedObjects_.size() > objectsBefore) {
    // markDestroyed queues the object before it stops routines, so the entry at the old size is
    // this object. Taking it out of the queue keeps flushDestroyed from freeing it a second time.
    roots.push_back(doomedObjects_[objectsBefore]);
    doomedObjects_.erase(doomedObjects_.begin() + long(objectsBefore));
  } else if (doomedComponents_.size() > componentsBefore) {
    components.push_back(std::move(doomedComponents_[componentsBefore]));
    doomedComponents_.erase(doomedComponents_.begin() + long(componentsBefore));
  }
  // Anything its callbacks destroy waits for the end of the frame as usual.
  finishAndFree(std::move(roots), std::move(components));
  compactBehaviours();
}

void World::free(GameObject& root) {
  std::vector<GameObject*> order;
  postOrder(root, order);
  for (GameObject* o : order) {
    for (Behaviour* b : behavioursOf(*o)) forget(*b);
    const size_t index = o->objectIndex_;
    // Fills the gap with the last object: freeing slot 2 of 5 moves the one in slot 4 to slot 2
    // and updates its index. The order of objects_ therefore means nothing.
    std::swap(objects_[index], objects_.back());
    objects_[index]->objectIndex_ = index;
    objects_.pop_back();  // frees it and its components; its children went before it
  }
}

void World::forget(Behaviour& b) {
  if (b.listIndex_ != kNone) {
    // Nulling the slot keeps the listIndex_ of the other behaviours right until compactBehaviours
    // closes the gaps.
    behaviours_[b.listIndex_] = nullptr;
    ++holes_;
  }
  if (b.waitingStart_) std::erase(waitingStart_, &b);
}

// Keeps the order and renumbers: A, null, C becomes A, C, with C at index 1. It shifts entries, so
// it must not run during a walk, which goes by index.
void World::compactBehaviours() {
  if (holes_ == 0) return;
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
  holes_ = 0;
}

// --- frame walks ---

template <class Call>
void World::walk(const char* what, Call call) {
  // Behaviours added during the walk are past `count`: they start next frame anyway.
  const size_t count = behaviours_.size();
  // By index, because a callback may add behaviours and make the vector reallocate.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->ticking_) guarded(b, what, [&] { call(*b); });
  }
}

void World::runStarts() {
  if (waitingStart_.empty()) return;
  // Behaviours enabled during these Starts join the emptied queue and wait for the next call.
  std::vector<Behaviour*> batch = std::exchange(waitingStart_, {});
  // The queue is in order of enabling; sorting puts Start in the same order as the updates.
  std::sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) { return a->listIndex_ < b->listIndex_; });
  // Cleared for the whole batch first, so one that is disabled and enabled again by an earlier
  // Start can queue anew. If it still starts in this batch, started_ skips the second entry.
  for (Behaviour* b : batch) b->waitingStart_ = false;
  for (Behaviour* b : batch) {
    // One disabled meanwhile is queued again by its next OnEnable.
    if (b->started_ || !b->activeEnabled_ || b->destroyed()) continue;
    b->started_ = true;
    b->retick();
    guarded(b, "Start", [&] { b->Start(); });
  }
}

void World::runFixedUpdates() {
  walk("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}

void World::runUpdates() {
  walk("Update", [](Behaviour& b) { b.Update(); });
}

void World::runLateUpdates() {
  walk("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

void World::send(ApplicationEvent event, bool value) {
  // Indexed by the event's number, so the order must match ApplicationEvent.
  static constexpr const char* names[] = {"OnApplicationFocus", "OnApplicationPause", "OnApplicationQuit",
                                          "OnLowMemory"};
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // Checks awake_ and not ticking_, so behaviours that woke once hear these events even while
    // disabled or inactive.
    if (!b || b->destroyed() || !b->awake_) continue;
    guarded(b, names[int(event)], [&] {
      switch (event) {
        case ApplicationEvent::Focus: b->OnApplicationFocus(value); break;
        case ApplicationEvent::Pause: b->OnApplicationPause(value); break;
        case ApplicationEvent::Quit: b->OnApplicationQuit(); break;
        case ApplicationEvent::LowMemory: b->OnLowMemory(); break;
      }
    });
  }
}

}  // namespace engine::detail

#pragma once
// The base of everything the engine refers to by handle: game objects and their components.
//
// Guarantees: destroy() is deferred: on return the object (and, for a game object, its whole
// subtree) reads as none through every handle and gets no more updates, routines or
// invocations; OnDisable, OnDestroy and the freeing follow at the end of the frame (or after
// `delaySeconds` of game time). Destroying twice is a no-op. destroyImmediate() does it all at
// once and is refused inside engine callbacks, where the object may still be in use.
//
//   destroy(gameObject());          // from a behaviour: gone at the end of this frame
//   destroy(bullet, 2.0f);          // two seconds of game time from now
#include "engine/Handle.h"

namespace engine {

namespace detail {
class World;
}

class Object {
 public:
  virtual ~Object() = default;
  Object& operator=(const Object&) = delete;

  HandleId handleId() const { return id_; }
  // True from destroy() on, while the memory is still there (inside OnDisable and OnDestroy).
  bool destroyed() const { return destroyed_; }

 protected:
  Object() = default;
  // A copy is a new object: it gets its own id when the engine takes it in.
  Object(const Object&) {}

 private:
  friend class detail::World;
  HandleId id_;
  bool destroyed_ = false;
};

template <class T>
HandleId Handle<T>::idOf(const Object* object) {
  return object->handleId();
}

void destroy(Object& object, float delaySeconds = 0);
template <class T>
void destroy(const Handle<T>& handle, float delaySeconds = 0) {
  if (T* object = handle.get()) destroy(static_cast<Object&>(*object), delaySeconds);
}

// Throws std::logic_error inside an engine callback (Update, a routine, an event...): use
// destroy() there, which waits for the end of the frame.
void destroyImmediate(Object& object);
template <class T>
void destroyImmediate(const Handle<T>& handle) {
  if (T* object = handle.get()) destroyImmediate(static_cast<Object&>(*object));
}

}  // namespace engine

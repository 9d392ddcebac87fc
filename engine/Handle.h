#pragma once
// Handles to engine objects (game objects and components): an index into one process-wide
// table plus a generation.
//
// Guarantees:
// - A handle reads as none (false, == nullptr, get() == nullptr) from the moment its object is
//   destroyed, even while the object's memory waits for the end of the frame.
// - A slot's generation only grows, so a later object in the same slot never revives an old
//   handle, not even one kept across engines.
// - Going through a dead handle with -> or * throws DeadHandle: a checked error, never a touch
//   of freed memory. get() is the form that asks instead.
// - Two handles are equal when they reach the same live object; all dead handles read as none.
//   Keyed containers use id(), which stays what it was.
// Main thread only.
//
//   Handle<GameObject> enemy = GameObject::create("Enemy");
//   destroy(enemy);
//   if (!enemy) { /* gone on return from destroy */ }
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: none
  bool operator==(const HandleId&) const = default;
  uint64_t packed() const { return uint64_t(index) << 32 | generation; }
};

// Thrown when code goes through a handle whose object is gone.
class DeadHandle : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

class ObjectTable {
 public:
  static HandleId add(Object* object);
  // A slot for an object that does not exist yet (copies of a tree get their ids first, so
  // handles between them can be pointed at the copy while it is being made).
  static HandleId reserve() { return add(nullptr); }
  static void bind(HandleId id, Object* object);
  // The slot's generation moves on: every handle to it reads none from now on.
  static void remove(HandleId id);
  static Object* find(HandleId id) {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> free_;
};

// While instantiate copies a tree, a handle copied into the copy that points into the original
// tree is turned to the matching object of the copy.
struct HandleRemap {
  std::unordered_map<uint64_t, HandleId> to;
  HandleId apply(HandleId id) const {
    auto it = to.find(id.packed());
    return it == to.end() ? id : it->second;
  }
};
inline thread_local const HandleRemap* activeRemap = nullptr;

[[noreturn]] void throwDeadHandle(const std::type_info& type);

}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(T* object) : id_(object ? idOf(object) : HandleId{}) {}
  Handle(const Handle& other) : id_(remapped(other.id_)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : id_(remapped(other.id())) {}
  Handle& operator=(const Handle& other) {
    id_ = remapped(other.id_);
    return *this;
  }

  // The object, or nullptr once it is gone.
  T* get() const { return static_cast<T*>(detail::ObjectTable::find(id_)); }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }

  HandleId id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  static HandleId idOf(const Object* object);
  static HandleId remapped(HandleId id) {
    const detail::HandleRemap* remap = detail::activeRemap;
    return remap && id.generation ? remap->apply(id) : id;
  }
  T* checked() const {
    T* object = get();
    if (!object) detail::throwDeadHandle(typeid(T));
    return object;
  }

  HandleId id_;
};

template <class T>
Handle<T> handleOf(T& object) {
  return Handle<T>(&object);
}

// The handle as one of the object's own types, or none when it is not one.
template <class T, class U>
Handle<T> handleCast(const Handle<U>& handle) {
  return Handle<T>(dynamic_cast<T*>(handle.get()));
}

}  // namespace engine

template <>
struct std::hash<engine::HandleId> {
  size_t operator()(const engine::HandleId& id) const noexcept { return std::hash<uint64_t>()(id.packed()); }
};

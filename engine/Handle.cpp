/*
 * Hands out table slots and takes them back: add reuses the most recently freed index before it
 * grows the table, and the generation that remove moves on makes older ids miss in bind and
 * remove.
 */
#include "engine/Handle.h"

#include <string>

#include "engine/TypeName.h"

namespace engine::detail {

HandleId ObjectTable::add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void ObjectTable::bind(HandleId id, Object* object) {
  if (id.index < slots_.size() && slots_[id.index].generation == id.generation) slots_[id.index].object = object;
}

void ObjectTable::remove(HandleId id) {
  // A repeated remove of one id stops here, so an index can't enter free_ twice.
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 means none
  free_.push_back(id.index);
}

void throwDeadHandle(const std::type_info& type) {
  throw DeadHandle("a handle to a destroyed " + typeName(type) + " was used; check it first (if (handle) ...)");
}

}  // namespace engine::detail

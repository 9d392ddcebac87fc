#pragma once
// The behaviours of an object that a call goes to, taken before any of them is called (a call
// may add, remove or destroy components): in the order they were added, each read again
// through its handle, so one destroyed meanwhile reads as none. The few an object has are
// kept in place, so calling them frame after frame allocates nothing. Main thread only.
//
//   detail::Receivers receivers(object, [](Behaviour& b) { return dynamic_cast<PointerHandler*>(&b) != nullptr; });
//   for (size_t i = 0; i < receivers.size(); ++i) if (Behaviour* b = receivers[i]) call(*b);
#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine::detail {

class Receivers {
 public:
  template <class Keep>
  Receivers(const GameObject& object, Keep keep) {
    for (size_t i = 1; i < object.componentCount(); ++i) {  // 0 is the transform
      auto* behaviour = dynamic_cast<Behaviour*>(object.component(i));
      if (!behaviour || !keep(*behaviour)) continue;
      if (count_ < kInPlace) {
        inPlace_[count_] = Handle<Behaviour>(behaviour);
      } else {
        more_.emplace_back(behaviour);
      }
      ++count_;
    }
  }
  size_t size() const { return count_; }
  Behaviour* operator[](size_t i) const { return (i < kInPlace ? inPlace_[i] : more_[i - kInPlace]).get(); }

 private:
  static constexpr size_t kInPlace = 8;
  std::array<Handle<Behaviour>, kInPlace> inPlace_;
  std::vector<Handle<Behaviour>> more_;
  size_t count_ = 0;
};

}  // namespace engine::detail

#pragma once
// Inside the tween library: the values tweens move, held as up to four floats, and the
// accessors that read and write them on their targets.
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace engine::anim::detail {

struct Value {
  std::array<float, 4> v{};
};

// How each value type the library tweens maps onto a Value. An int moves as a float and is
// written as the nearest whole number.
template <class T>
struct Traits;
template <>
struct Traits<float> {
  static constexpr int arity = 1;
  static Value pack(float f) { return {{f}}; }
  static float unpack(const Value& x) { return x.v[0]; }
};
template <>
struct Traits<int> {
  static constexpr int arity = 1;
  static Value pack(int i) { return {{float(i)}}; }
  static int unpack(const Value& x) { return int(std::lround(x.v[0])); }
};
template <>
struct Traits<Vector2> {
  static constexpr int arity = 2;
  static Value pack(Vector2 p) { return {{p.x, p.y}}; }
  static Vector2 unpack(const Value& x) { return {x.v[0], x.v[1]}; }
};
template <>
struct Traits<Vector3> {
  static constexpr int arity = 3;
  static Value pack(Vector3 p) { return {{p.x, p.y, p.z}}; }
  static Vector3 unpack(const Value& x) { return {x.v[0], x.v[1], x.v[2]}; }
};
template <>
struct Traits<Color> {
  static constexpr int arity = 4;
  static Value pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static Color unpack(const Value& x) { return {x.v[0], x.v[1], x.v[2], x.v[3]}; }
};

// Reads and writes one property of a target. An accessor on an engine object keeps a handle
// to it and reports when the object is gone, so nothing is ever written into a dead one.
class Accessor {
 public:
  explicit Accessor(int arity) : arity_(arity) {}
  virtual ~Accessor() = default;
  int arity() const { return arity_; }
  // The object the property lives on, or nullptr for a getter and setter pair.
  virtual GameObject* owner() const { return nullptr; }
  // Both answer false, touching nothing, once the property's object is destroyed.
  virtual bool read(Value& value) const = 0;
  virtual bool write(const Value& value) = 0;

 private:
  int arity_;
};

template <class T>
class FunctionAccessor final : public Accessor {
 public:
  FunctionAccessor(std::function<T()> get, std::function<void(T)> set)
      : Accessor(Traits<T>::arity), get_(std::move(get)), set_(std::move(set)) {}
  bool read(Value& value) const override {
    value = Traits<T>::pack(get_());
    return true;
  }
  bool write(const Value& value) override {
    set_(Traits<T>::unpack(value));
    return true;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
};

}  // namespace engine::anim::detail

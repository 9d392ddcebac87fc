/*
 * Holds two, three or four values, lets callers read and replace each one, and turns the whole
 * into text or a hash. A longer form inherits the shorter one and adds a single member; its
 * ToString and GetHashCode run the base's version first, then append or mix in the new value. Text
 * goes through ToText and hashing through detail::HashOf, and since both methods are virtual a
 * value type should work with both.
 */
#pragma once
// Mutable tuples of two to four values, each longer one built on the shorter, with the text
// form "first|second|third|fourth". Tuples compare by identity, as objects, never by value.
//
//   auto item = vintor::Tuple<std::string, std::string, bool, std::string>::Creat("GE-3", "coins", false, "PK-1");
//   item.ToString();   // "GE-3|coins|False|PK-1"
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/ToText.h"

namespace vintor {

namespace detail {

// Looks for null before std::hash runs: a raw pointer or a type with get() is compared with
// nullptr, an optional is asked has_value(). A pointer hashes by its address, so a const char*
// does not hash by its text.
template <class V>
std::size_t HashOf(const V& value) {
  if constexpr (std::is_pointer_v<V> || requires { value.get() == nullptr; }) {
    if (value == nullptr) throw std::invalid_argument("a tuple value is null");
  } else if constexpr (requires { value.has_value(); }) {
    if (!value.has_value()) throw std::invalid_argument("a tuple value is null");
  }
  return std::hash<V>{}(value);
}

}  // namespace detail

// Declared but not defined, so a count other than two, three or four does not compile.
template <class... Ts>
class Tuple;

template <class T1, class T2>
class Tuple<T1, T2> {
 public:
  static constexpr char SEPARATOR = '|';

  Tuple(T1 first, T2 second) : first(std::move(first)), second(std::move(second)) {}
  // Lets a longer tuple be deleted through a pointer to a shorter one.
  virtual ~Tuple() = default;

  static Tuple Create(T1 first, T2 second) { return Tuple(std::move(first), std::move(second)); }

  const T1& First() const { return first; }
  void First(T1 value) { first = std::move(value); }
  const T2& Second() const { return second; }
  void Second(T2 value) { second = std::move(value); }

  virtual std::string ToString() const { return ToText(first) + SEPARATOR + ToText(second); }
  // Raises std::invalid_argument for a null value.
  virtual std::size_t GetHashCode() const { return detail::HashOf(first) ^ detail::HashOf(second); }

 protected:
  T1 first;
  T2 second;
};

template <class T1, class T2, class T3>
class Tuple<T1, T2, T3> : public Tuple<T1, T2> {
 public:
  Tuple(T1 one, T2 two, T3 three) : Tuple<T1, T2>(std::move(one), std::move(two)), third(std::move(three)) {}

  static Tuple Creat(T1 one, T2 two, T3 three) { return Tuple(std::move(one), std::move(two), std::move(three)); }

  const T3& Third() const { return third; }
  void Third(T3 value) { third = std::move(value); }

  // The qualified call bypasses virtual dispatch; an unqualified ToString() would call itself
  // without end.
  std::string ToString() const override { return Tuple<T1, T2>::ToString() + this->SEPARATOR + ToText(third); }
  // XOR ignores order: three texts a, b, c hash like c, b, a.
  std::size_t GetHashCode() const override { return Tuple<T1, T2>::GetHashCode() ^ detail::HashOf(third); }

 protected:
  T3 third;
};

template <class T1, class T2, class T3, class T4>
class Tuple<T1, T2, T3, T4> : public Tuple<T1, T2, T3> {
 public:
  Tuple(T1 one, T2 two, T3 three, T4 four)
      : Tuple<T1, T2, T3>(std::move(one), std::move(two), std::move(three)), fourth(std::move(four)) {}

  static Tuple Creat(T1 one, T2 two, T3 three, T4 four) {
    return Tuple(std::move(one), std::move(two), std::move(three), std::move(four));
  }

  const T4& Fourth() const { return fourth; }
  void Fourth(T4 value) { fourth = std::move(value); }

  std::string ToString() const override { return Tuple<T1, T2, T3>::ToString() + this->SEPARATOR + ToText(fourth); }
  std::size_t GetHashCode() const override { return Tuple<T1, T2, T3>::GetHashCode() ^ detail::HashOf(fourth); }

 protected:
  T4 fourth;
};

}  // namespace vintor

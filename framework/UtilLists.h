#pragma once
// Sequence operations, comparisons and random choice of the utility library.
//
// A sequence is any range; where an operation accepts an absent sequence, it also takes
// anything that may be empty of a range (a pointer, std::shared_ptr, std::optional) and
// treats an empty one as stated. Elements come back by value; the "default" of a model
// handle is a null handle. Predicates may be empty (nullptr, an empty std::function) where
// stated. Main thread: the random draws share the engine's one source.
//
//   auto item = Util::FirstOrDefault(items, [&](const auto& i) { return i->Id() == id; });
//   std::ranges::sort(list, Util::Less(Util::GetComparisonAscending<Card>(&Card::order)));
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Json.h"

namespace vintor::Util {

namespace detail {

template <class S>
concept Nullable = !std::ranges::range<S> && requires(const S& s) {
  static_cast<bool>(s);
  { *s } -> std::ranges::range;
};

// The range behind a sequence argument, or nullptr for an absent one.
template <class S>
const auto* RangeOf(const S& sequence) {
  if constexpr (Nullable<S>) {
    return sequence ? &*sequence : nullptr;
  } else {
    return &sequence;
  }
}

template <class S>
using ElementOf = std::ranges::range_value_t<std::remove_cvref_t<decltype(*RangeOf(std::declval<const S&>()))>>;

template <class F>
bool IsEmptyCallable(const F& f) {
  if constexpr (std::is_null_pointer_v<F>) {
    return true;
  } else if constexpr (std::is_pointer_v<F> || requires { f == nullptr; }) {
    return f == nullptr;
  } else {
    return false;
  }
}

// Uniform in [0, bound) from a standard-fixed engine, without modulo bias.
std::uint32_t UniformBelow(std::mt19937& generator, std::uint32_t bound);
// The millisecond part (0..999) of the clock's current time.
std::uint32_t MillisecondSeed();

}  // namespace detail

// The first element the predicate accepts; with an empty predicate, the first element.
template <std::ranges::range R, class Pred = std::nullptr_t>
std::ranges::range_value_t<R> FirstOrDefault(const R& sequence, Pred predicate = nullptr) {
  bool any = detail::IsEmptyCallable(predicate);
  for (const auto& element : sequence) {
    if constexpr (!std::is_null_pointer_v<Pred>) {
      if (!any && !predicate(element)) continue;
    }
    return element;
  }
  return {};
}

// Absent sequence: empty list.
template <class S, class Pred>
std::vector<detail::ElementOf<S>> FilterList(const S& sequence, Pred predicate) {
  std::vector<detail::ElementOf<S>> out;
  if (const auto* range = detail::RangeOf(sequence)) {
    for (const auto& element : *range) {
      if (predicate(element)) out.push_back(element);
    }
  }
  return out;
}

// Absent sequence: 0.
template <class S, class Pred>
std::int32_t Count(const S& sequence, Pred predicate) {
  std::int32_t count = 0;
  if (const auto* range = detail::RangeOf(sequence)) {
    for (const auto& element : *range) count += predicate(element) ? 1 : 0;
  }
  return count;
}

// -1 for no match, an empty list and an absent one.
template <class S, class Pred>
std::int32_t IndexOf(const S& list, Pred predicate) {
  std::int32_t index = 0;
  if (const auto* range = detail::RangeOf(list)) {
    for (const auto& element : *range) {
      if (predicate(element)) return index;
      ++index;
    }
  }
  return -1;
}

// True for an empty or absent sequence.
template <class S, class Pred>
bool All(const S& sequence, Pred predicate) {
  const auto* range = detail::RangeOf(sequence);
  return !range || std::ranges::all_of(*range, predicate);
}

// False for an empty or absent sequence.
template <class S, class Pred>
bool Any(const S& sequence, Pred predicate) {
  const auto* range = detail::RangeOf(sequence);
  return range && std::ranges::any_of(*range, predicate);
}

// Element equality (strings compare ordinally); false for an absent sequence.
template <class S, class V>
bool Contains(const S& sequence, const V& value) {
  const auto* range = detail::RangeOf(sequence);
  if (!range) return false;
  for (const auto& element : *range) {
    if (element == value) return true;
  }
  return false;
}

template <class S>
std::vector<detail::ElementOf<S>> ToNonNullList(const S& sequence) {
  std::vector<detail::ElementOf<S>> out;
  if (const auto* range = detail::RangeOf(sequence)) out.assign(std::ranges::begin(*range), std::ranges::end(*range));
  return out;
}

// The distinct elements in order of first occurrence.
template <std::ranges::range R>
std::vector<std::ranges::range_value_t<R>> UniqueList(const R& list) {
  std::vector<std::ranges::range_value_t<R>> out;
  for (const auto& element : list) {
    if (std::find(out.begin(), out.end(), element) == out.end()) out.push_back(element);
  }
  return out;
}

template <std::ranges::range R, class F>
auto Select(const R& sequence, F selector) {
  std::vector<std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<const R>>>> out;
  for (const auto& element : sequence) out.push_back(selector(element));
  return out;
}

template <std::ranges::range R, class F>
auto SelectMany(const R& sequence, F selector) {
  using Inner = std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<const R>>>;
  std::vector<std::ranges::range_value_t<Inner>> out;
  for (const auto& element : sequence) {
    const Inner& selected = selector(element);
    out.insert(out.end(), std::ranges::begin(selected), std::ranges::end(selected));
  }
  return out;
}

template <std::ranges::range R, class F>
void ForEach(const R& sequence, F action) {
  for (const auto& element : sequence) action(element);
}

template <class T>
void AddElementToArray(std::vector<T>& array, T item) {
  array.push_back(std::move(item));
}

// A three-way comparison (-1, 0, 1) of two elements by their keys, ascending.
template <class T, class KeyOf>
std::function<int(const T&, const T&)> GetComparisonAscending(KeyOf key) {
  return [key](const T& a, const T& b) {
    const auto& ka = std::invoke(key, a);
    const auto& kb = std::invoke(key, b);
    return ka < kb ? -1 : (kb < ka ? 1 : 0);
  };
}

template <class T, class KeyOf>
std::function<int(const T&, const T&)> GetComparisonDescending(KeyOf key) {
  auto ascending = GetComparisonAscending<T>(std::move(key));
  return [ascending](const T& a, const T& b) { return ascending(b, a); };
}

// A three-way comparison as the less-than that std algorithms take.
template <class Compare>
auto Less(Compare compare) {
  return [compare](const auto& a, const auto& b) { return compare(a, b) < 0; };
}

// The element with the greatest key, the earliest among equals. `comparer` is a three-way
// comparison of two keys. An empty sequence raises std::logic_error.
template <std::ranges::range R, class KeyOf, class Comparer = std::nullptr_t>
std::ranges::range_value_t<R> MaxBy(const R& sequence, KeyOf selector, Comparer comparer = nullptr) {
  if (detail::IsEmptyCallable(selector)) throw std::invalid_argument("selector");
  auto greater = [&](const auto& a, const auto& b) {
    if constexpr (std::is_null_pointer_v<Comparer>) {
      return b < a;
    } else {
      return comparer(a, b) > 0;
    }
  };
  if constexpr (!std::is_null_pointer_v<Comparer>) {
    if (detail::IsEmptyCallable(comparer)) throw std::invalid_argument("comparer");
  }
  auto it = std::ranges::begin(sequence);
  auto end = std::ranges::end(sequence);
  if (it == end) throw std::logic_error("Sequence contains no elements");
  auto best = *it;
  auto bestKey = std::invoke(selector, best);
  for (++it; it != end; ++it) {
    auto key = std::invoke(selector, *it);
    if (greater(key, bestKey)) {
      best = *it;
      bestKey = std::move(key);
    }
  }
  return best;
}

// A shuffled copy (Fisher-Yates from the end). Each call seeds its own generator with the
// millisecond part of the clock, so equal lists shuffled within one millisecond come out in
// the same order.
template <class T>
std::vector<T> Shuffle(const std::vector<T>& list) {
  std::mt19937 generator(detail::MillisecondSeed());
  std::vector<T> out(list);
  for (std::size_t n = out.size(); n > 1;) {
    std::size_t k = detail::UniformBelow(generator, static_cast<std::uint32_t>(n));
    --n;
    std::swap(out[k], out[n]);
  }
  return out;
}

// Uniform in [minimum, maximum); equal bounds give minimum, maximum below minimum raises
// std::out_of_range.
std::int32_t GetRandomNumber(std::int32_t minimum, std::int32_t maximum);
// minimum + (maximum - minimum) * u, u uniform in [0, 1).
float GetRandomNumber(float minimum, float maximum);

// One element, with probability proportional to its weight, in one pass drawing once per
// element. With every weight 0 the last element wins; an empty sequence gives the default.
// Weights must not be negative (std::out_of_range).
template <std::ranges::range R, class Weight>
std::ranges::range_value_t<R> GetWeightedRandom(const R& sequence, Weight weight) {
  std::ranges::range_value_t<R> chosen{};
  std::int64_t total = 0;
  for (const auto& element : sequence) {
    std::int64_t previous = total;
    total += std::invoke(weight, element);
    if (total < 0 || total > INT32_MAX) throw std::out_of_range("weights");
    if (GetRandomNumber(0, static_cast<std::int32_t>(total)) >= previous) chosen = element;
  }
  return chosen;
}

// Sorts the array in place and returns its middle (the truncated mean of the two middle
// elements for an even count). The array must not be empty.
std::int32_t Median(std::vector<std::int32_t>& array);

// True for integers and doubles; false for null, text, booleans and nodes.
bool IsNumber(const JsonValue& value);

bool IsPrime(std::int32_t number);

}  // namespace vintor::Util

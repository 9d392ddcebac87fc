#pragma once
// The plain text form of a value wherever the framework prints one (tuples, map keys,
// collections): a text itself, "True"/"False", integers in decimal, a single in its
// shortest form and a double in its general form, a JSON value as ValueText, anything with
// a ToString() member through it, and an empty handle as the empty text.
#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/JsonText.h"

namespace vintor {

inline std::string ToText(std::string_view text) { return std::string(text); }
inline std::string ToText(const char* text) { return text ? std::string(text) : std::string(); }
inline std::string ToText(const std::string& text) { return text; }
inline std::string ToText(bool value) { return value ? "True" : "False"; }
inline std::string ToText(double value) { return GeneralDoubleText(value); }
inline std::string ToText(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}
inline std::string ToText(const JsonValue& value) { return ValueText(value); }

template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToText(I value) {
  return std::to_string(value);
}

template <class T>
  requires requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
  }
std::string ToText(const T& value) {
  return value.ToString();
}

template <class T>
std::string ToText(const std::shared_ptr<T>& value) {
  return value ? ToText(*value) : std::string();
}

template <class T>
std::string ToText(const std::optional<T>& value) {
  return value ? ToText(*value) : std::string();
}

}  // namespace vintor

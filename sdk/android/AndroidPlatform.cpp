/*
 * Unpacks the bridge's variant values into plain C++ types and cleans up phone numbers. Each
 * converter ends in wrongKind, which throws, so none needs a return after it.
 */
#include "sdk/android/AndroidPlatform.h"

namespace sdk::android {

namespace {
[[noreturn]] void wrongKind(const char* wanted) { throw JavaError(std::string("ClassCastException: not ") + wanted); }
}  // namespace

JavaRef asObject(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return nullptr;
  if (const JavaRef* object = std::get_if<JavaRef>(&value)) return *object;
  wrongKind("an object");
}

std::string asString(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  wrongKind("a string");
}

std::int32_t asInt(const JavaValue& value) {
  // Null throws here, unlike in the other converters, and so does a 64-bit value: nothing is
  // narrowed.
  if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return *number;
  wrongKind("an int");
}

std::vector<JavaRef> asArray(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  if (const std::vector<JavaRef>* array = std::get_if<std::vector<JavaRef>>(&value)) return *array;
  wrongKind("an array");
}

std::string normalisedPhoneNumber(std::string_view text) {
  constexpr size_t kFewestDigits = 7, kMostDigits = 15;
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos || text[start] != '+') return {};
  std::string number = "+";
  for (char c : text.substr(start + 1)) {
    // A second "+", a letter or a tab rejects the whole text instead of being dropped.
    if (c >= '0' && c <= '9') number += c;
    else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')') return {};
  }
  // The "+" is not counted. "+12 34-56" becomes "+123456", 6 digits, and so gives the empty
  // string.
  const size_t digits = number.size() - 1;
  return digits >= kFewestDigits && digits <= kMostDigits ? number : std::string();
}

}  // namespace sdk::android

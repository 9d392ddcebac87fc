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
  if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return *number;
  wrongKind("an int");
}

std::vector<JavaRef> asArray(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  if (const std::vector<JavaRef>* array = std::get_if<std::vector<JavaRef>>(&value)) return *array;
  wrongKind("an array");
}

}  // namespace sdk::android

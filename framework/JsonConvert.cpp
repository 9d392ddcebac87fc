#include "framework/JsonConvert.h"

#include <string_view>

#include "framework/Utf16.h"

namespace vintor::JsonConvert {

float ToSingle(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Integer:
      return static_cast<float>(*value.getIf<std::int64_t>());
    case JsonValue::Kind::Double:
      return static_cast<float>(*value.getIf<double>());
    case JsonValue::Kind::String:
      return ParseNumber<float>(value.asString());
    case JsonValue::Kind::Bool:
      return *value.getIf<bool>() ? 1.0f : 0.0f;
    case JsonValue::Kind::Null:
      return 0.0f;
    default:
      throw InvalidCastError("a node is not a number");
  }
}

bool ToBoolean(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Integer:
      return *value.getIf<std::int64_t>() != 0;
    case JsonValue::Kind::Double:
      return *value.getIf<double>() != 0;
    case JsonValue::Kind::String: {
      std::string_view text = value.asString();
      while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
      std::string lower = utf16::ToLower(text);
      if (lower == "true") return true;
      if (lower == "false") return false;
      throw FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
    }
    case JsonValue::Kind::Bool:
      return *value.getIf<bool>();
    case JsonValue::Kind::Null:
      return false;
    default:
      throw InvalidCastError("a node is not a flag");
  }
}

}  // namespace vintor::JsonConvert

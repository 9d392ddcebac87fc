#include "framework/JsonText.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/Errors.h"

namespace vintor {

namespace {

namespace dom = simdjson::dom;

JsonValue build(dom::element element) {
  switch (element.type()) {
    case dom::element_type::OBJECT: {
      auto object = JsonObject::make();
      for (dom::key_value_pair member : dom::object(element)) object->set(member.key, build(member.value));
      return object;
    }
    case dom::element_type::ARRAY: {
      dom::array items(element);
      auto array = JsonArray::make();
      array->reserve(items.size());
      for (dom::element item : items) array->push_back(build(item));
      return array;
    }
    case dom::element_type::INT64:
      return std::int64_t(element);
    case dom::element_type::UINT64:
      // Only integers past the signed 64-bit range land here.
      throw JsonParseError();
    case dom::element_type::DOUBLE:
      return double(element);
    case dom::element_type::STRING:
      return std::string_view(element);
    case dom::element_type::BOOL:
      return bool(element);
    case dom::element_type::NULL_VALUE:
      return JsonValue();
  }
  throw JsonParseError();
}

dom::parser& threadParser() {
  thread_local dom::parser parser;
  return parser;
}

void appendString(std::string& out, std::string_view text, ControlChars control) {
  out.push_back('"');
  std::size_t run = 0;  // start of the stretch not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    const char* escape = nullptr;
    switch (c) {
      case '"': escape = "\\\""; break;
      case '\\': escape = "\\\\"; break;
      case '\b': escape = "\\b"; break;
      case '\f': escape = "\\f"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      case '\t': escape = "\\t"; break;
      default: break;
    }
    if (!escape && control == ControlChars::Raw) continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    if (escape) {
      out.append(escape);
    } else {
      char unicode[8];
      std::snprintf(unicode, sizeof unicode, "\\u%04x", c);
      out.append(unicode);
    }
  }
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

void appendInteger(std::string& out, std::int64_t value) {
  char text[24];
  auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

}  // namespace

JsonValue ParseJson(std::string_view text) {
  dom::element root;
  if (threadParser().parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) throw JsonParseError();
  return build(root);
}

std::optional<JsonValue> TryParseJson(std::string_view text) {
  try {
    return ParseJson(text);
  } catch (const JsonParseError&) {
    return std::nullopt;
  }
}

void AppendJson(std::string& out, const JsonValue& value, ControlChars control) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      out.append("null");
      return;
    case JsonValue::Kind::Bool:
      out.append(*value.getIf<bool>() ? "true" : "false");
      return;
    case JsonValue::Kind::Integer:
      appendInteger(out, *value.getIf<std::int64_t>());
      return;
    case JsonValue::Kind::Double: {
      double number = *value.getIf<double>();
      // JSON has no text for these; null keeps the document readable.
      out.append(std::isfinite(number) ? ShortestDoubleText(number) : "null");
      return;
    }
    case JsonValue::Kind::String:
      appendString(out, *value.getIf<std::string>(), control);
      return;
    case JsonValue::Kind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, member] : **value.getIf<JsonObjectPtr>()) {
        if (!first) out.push_back(',');
        first = false;
        appendString(out, key, control);
        out.push_back(':');
        AppendJson(out, member, control);
      }
      out.push_back('}');
      return;
    }
    case JsonValue::Kind::Array: {
      out.push_back('[');
      bool first = true;
      for (const JsonValue& item : **value.getIf<JsonArrayPtr>()) {
        if (!first) out.push_back(',');
        first = false;
        AppendJson(out, item, control);
      }
      out.push_back(']');
      return;
    }
  }
}

std::string WriteJson(const JsonValue& value, ControlChars control) {
  std::string out;
  AppendJson(out, value, control);
  return out;
}

std::string ShortestDoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Shortest digits first ("d.ddde+XX"), then laid out: plain notation while the decimal
  // exponent lies in [-5, 15), scientific with a signed two-digit exponent otherwise.
  char buffer[40];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  std::string out;
  if (text.front() == '-') {
    out.push_back('-');
    text.remove_prefix(1);
  }
  std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  if (exponent > -5 && exponent < 15) {
    if (exponent < 0) {
      out.append("0.");
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(digits);
    } else {
      auto whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out.append(digits);
        out.append(whole - digits.size(), '0');
      } else {
        out.append(digits, 0, whole);
        out.push_back('.');
        out.append(digits, whole);
      }
    }
    return out;
  }
  out.push_back(digits[0]);
  if (digits.size() > 1) {
    out.push_back('.');
    out.append(digits, 1);
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  out.append(tail);
  return out;
}

std::string GeneralDoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[40];
  std::snprintf(text, sizeof text, "%.15G", value);
  return text;
}

std::string ValueText(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      return {};
    case JsonValue::Kind::Bool:
      return *value.getIf<bool>() ? "True" : "False";
    case JsonValue::Kind::Integer:
      return std::to_string(*value.getIf<std::int64_t>());
    case JsonValue::Kind::Double:
      return GeneralDoubleText(*value.getIf<double>());
    case JsonValue::Kind::String:
      return *value.getIf<std::string>();
    case JsonValue::Kind::Object:
    case JsonValue::Kind::Array:
      return WriteJson(value);
  }
  return {};
}

}  // namespace vintor

#include "framework/JsonText.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "framework/Errors.h"
#include "framework/Utf16.h"

namespace vintor {

namespace {

namespace dom = simdjson::dom;

JsonValue build(dom::element element) {
  switch (element.type()) {
    case dom::element_type::OBJECT: {
      dom::object members(element);
      auto object = JsonObject::make();
      object->reserve(members.size());
      for (dom::key_value_pair member : members) object->set(member.key, build(member.value));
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

// A member's key as the canonical order compares it: lower-cased, unit by unit. ASCII keys
// (nearly all) are lowered as they are compared; others are lowered and turned into UTF-16
// once, since lowering can change their length and even make them ASCII.
struct OrderKey {
  const JsonObject::Member* member = nullptr;
  bool ascii = true;
  std::u16string lowered;

  std::size_t size() const { return ascii ? member->first.size() : lowered.size(); }
  char16_t unit(std::size_t i) const {
    if (!ascii) return lowered[i];
    char c = member->first[i];
    return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
};

bool orderLess(const OrderKey& a, const OrderKey& b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    char16_t ua = a.unit(i), ub = b.unit(i);
    if (ua != ub) return ua < ub;
  }
  return a.size() < b.size();
}

// Fills `keys` (one slot per member) with the object's members in canonical order.
void sortMembers(const JsonObject& object, std::span<OrderKey> keys) {
  std::size_t i = 0;
  for (const auto& member : object) {
    const std::string& key = member.first;
    bool ascii = std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    keys[i++] = {&member, ascii, ascii ? std::u16string() : utf16::FromUtf8(utf16::ToLower(key))};
  }
  if (keys.size() > 16) {
    std::stable_sort(keys.begin(), keys.end(), orderLess);
    return;
  }
  // Insertion sort: stable, and without the buffer std::stable_sort takes.
  for (std::size_t next = 1; next < keys.size(); ++next) {
    OrderKey moving = std::move(keys[next]);
    std::size_t at = next;
    for (; at > 0 && orderLess(moving, keys[at - 1]); --at) keys[at] = std::move(keys[at - 1]);
    keys[at] = std::move(moving);
  }
}

}  // namespace

std::vector<const JsonObject::Member*> CanonicalMemberOrder(const JsonObject& object) {
  std::vector<OrderKey> keys(object.size());
  sortMembers(object, keys);
  std::vector<const JsonObject::Member*> members;
  members.reserve(keys.size());
  for (const OrderKey& key : keys) members.push_back(key.member);
  return members;
}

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

void AppendJson(std::string& out, const JsonValue& value, ControlChars control, MemberOrder order) {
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
      const JsonObject& object = **value.getIf<JsonObjectPtr>();
      auto appendMember = [&](const JsonObject::Member& member) {
        appendString(out, member.first, control);
        out.push_back(':');
        AppendJson(out, member.second, control, order);
      };
      out.push_back('{');
      if (order == MemberOrder::Canonical) {
        // Most objects are small: their keys are sorted on the stack.
        std::array<OrderKey, 16> small;
        std::vector<OrderKey> large(object.size() > small.size() ? object.size() : 0);
        std::span<OrderKey> keys = large.empty() ? std::span<OrderKey>(small.data(), object.size()) : large;
        sortMembers(object, keys);
        for (std::size_t i = 0; i < keys.size(); ++i) {
          if (i > 0) out.push_back(',');
          appendMember(*keys[i].member);
        }
      } else {
        bool first = true;
        for (const auto& member : object) {
          if (!first) out.push_back(',');
          first = false;
          appendMember(member);
        }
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
        AppendJson(out, item, control, order);
      }
      out.push_back(']');
      return;
    }
  }
}

std::string WriteJson(const JsonValue& value, ControlChars control, MemberOrder order) {
  std::string out;
  AppendJson(out, value, control, order);
  return out;
}

std::string ShortestDoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Shortest digits first ("d.ddde+XX"), then laid out: plain notation while the decimal
  // exponent lies in (-5, max(15, digit count)), so that a number written with all of its
  // digits stays plain; scientific with a signed exponent of at least two digits otherwise.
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

  if (exponent > -5 && exponent < std::max(15, static_cast<int>(digits.size()))) {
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

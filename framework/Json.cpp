#include "framework/Json.h"

#include <array>
#include <charconv>
#include <cmath>

#include "framework/Errors.h"

namespace vintor {

namespace {

[[noreturn]] void throwKind(const char* wanted) {
  throw InvalidCastError(std::string("JSON value is not ") + wanted);
}

}  // namespace

JsonValue::JsonValue(float value) {
  if (!std::isfinite(value)) {
    value_ = static_cast<double>(value);
    return;
  }
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double wide = 0;
  std::from_chars(text, written.ptr, wide);
  value_ = wide;
}

JsonValue::JsonValue(JsonObjectPtr object) {
  if (object) value_ = std::move(object);
}

JsonValue::JsonValue(JsonArrayPtr array) {
  if (array) value_ = std::move(array);
}

JsonObjectPtr JsonValue::object() const {
  const auto* node = getIf<JsonObjectPtr>();
  return node ? *node : nullptr;
}

JsonArrayPtr JsonValue::array() const {
  const auto* node = getIf<JsonArrayPtr>();
  return node ? *node : nullptr;
}

bool JsonValue::asBool() const {
  if (const auto* v = getIf<bool>()) return *v;
  throwKind("a boolean");
}

std::int64_t JsonValue::asInteger() const {
  if (const auto* v = getIf<std::int64_t>()) return *v;
  throwKind("an integer");
}

double JsonValue::asDouble() const {
  if (const auto* v = getIf<double>()) return *v;
  throwKind("a double");
}

const std::string& JsonValue::asString() const {
  if (const auto* v = getIf<std::string>()) return *v;
  throwKind("a string");
}

std::size_t JsonObject::indexOf(std::string_view key) const {
  if (!index_.empty()) {
    auto hit = index_.find(key);
    return hit == index_.end() ? npos : hit->second;
  }
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].first == key) return i;
  }
  return npos;
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
  if (this != &other) {
    members_ = other.members_;
    rebuildIndex();
  }
  return *this;
}

JsonObject& JsonObject::operator=(JsonObject&& other) {
  if (this == &other) return *this;
  // Between two memories the members are moved one by one, and short keys move with them.
  members_ = std::move(other.members_);
  other.members_.clear();
  other.index_.clear();
  rebuildIndex();
  return *this;
}

void JsonObject::rebuildIndex() {
  index_.clear();
  if (members_.size() < kIndexFrom) return;
  index_.reserve(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
}

void JsonObject::reserve(std::size_t count) {
  std::size_t capacity = members_.capacity();
  members_.reserve(count);
  if (members_.capacity() != capacity && !index_.empty()) rebuildIndex();
}

void JsonObject::settleParsed() {
  bool duplicate = false;
  if (members_.size() < kIndexFrom) {
    // Each key's length and its first, middle and last bytes in one word: only keys whose
    // words agree can be equal.
    std::array<std::uint64_t, kIndexFrom> words;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      const std::string& key = members_[i].first;
      std::uint64_t word = key.size() & 0xFFFF;
      if (!key.empty()) {
        auto byte = [&](std::size_t at) { return static_cast<std::uint64_t>(static_cast<unsigned char>(key[at])); };
        word |= byte(0) << 16 | byte(key.size() / 2) << 24 | byte(key.size() - 1) << 32;
      }
      words[i] = word;
    }
    for (std::size_t i = 1; i < members_.size() && !duplicate; ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (words[j] == words[i] && members_[j].first == members_[i].first) {
          duplicate = true;
          break;
        }
      }
    }
  } else {
    index_.reserve(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) duplicate |= !index_.try_emplace(members_[i].first, i).second;
  }
  if (!duplicate) return;
  // Rare: filled again through set(), so that the first place and the last value stay.
  Members parsed = std::move(members_);
  members_.clear();
  members_.reserve(parsed.size());
  index_.clear();
  for (Member& member : parsed) set(member.first, std::move(member.second));
}

const JsonValue* JsonObject::find(std::string_view key) const {
  std::size_t i = indexOf(key);
  return i == npos ? nullptr : &members_[i].second;
}

JsonValue* JsonObject::find(std::string_view key) {
  std::size_t i = indexOf(key);
  return i == npos ? nullptr : &members_[i].second;
}

const JsonValue& JsonObject::at(std::string_view key) const {
  if (const JsonValue* value = find(key)) return *value;
  throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

void JsonObject::set(std::string_view key, JsonValue value) {
  std::size_t i = indexOf(key);
  if (i != npos) {
    members_[i].second = std::move(value);
    return;
  }
  bool moves = members_.size() == members_.capacity();
  members_.emplace_back(std::string(key), std::move(value));
  if (index_.empty() ? members_.size() == kIndexFrom : moves) {
    rebuildIndex();
  } else if (!index_.empty()) {
    index_.emplace(members_.back().first, members_.size() - 1);
  }
}

bool JsonObject::erase(std::string_view key) {
  std::size_t i = indexOf(key);
  if (i == npos) return false;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
  if (!index_.empty()) rebuildIndex();
  return true;
}

void JsonObject::clear() {
  members_.clear();
  index_.clear();
}

void JsonArray::insert(std::size_t index, JsonValue value) {
  if (index > items_.size()) throw std::out_of_range("Index must be within the bounds of the List.");
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void JsonArray::erase(std::size_t index) {
  if (index >= items_.size()) throw std::out_of_range("Index was out of range.");
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool JsonArray::removeFirst(const JsonValue& value) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (*it == value) {
      items_.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace vintor

#include "framework/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <span>

#include "framework/Errors.h"
#include "framework/JsonShortText.h"

namespace vintor {

namespace {

[[noreturn]] void throwKind(const char* wanted) {
  throw InvalidCastError(std::string("JSON value is not ") + wanted);
}

}  // namespace

JsonValue::JsonValue(float value) : kind_(Kind::Double) {
  if (!std::isfinite(value)) {
    payload_.number = static_cast<double>(value);
    return;
  }
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double wide = 0;
  std::from_chars(text, written.ptr, wide);
  payload_.number = wide;
}

JsonValue::JsonValue(JsonObjectPtr object) {
  if (!object) return;
  new (&payload_.object) JsonObjectPtr(std::move(object));
  kind_ = Kind::Object;
}

JsonValue::JsonValue(JsonArrayPtr array) {
  if (!array) return;
  new (&payload_.array) JsonArrayPtr(std::move(array));
  kind_ = Kind::Array;
}

void JsonValue::setText(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JSON string too long");
  kind_ = Kind::String;
  if (text.size() <= kInline) {
    static_assert(kInline == 16, "ShortText copies up to 16 bytes");
    text_ = Text::Inline;
    inlineSize_ = static_cast<std::uint8_t>(text.size());
    ShortText::copy(payload_.inlined, text);
    return;
  }
  char* block = new char[text.size()];
  std::memcpy(block, text.data(), text.size());
  text_ = Text::Owned;
  payload_.text = {block, static_cast<std::uint32_t>(text.size())};
}

void JsonValue::copyFrom(const JsonValue& other) {
  switch (other.kind_) {
    case Kind::Null:
      return;
    case Kind::String:
      setText(other.text());
      return;
    case Kind::Object:
      new (&payload_.object) JsonObjectPtr(other.payload_.object);
      break;
    case Kind::Array:
      new (&payload_.array) JsonArrayPtr(other.payload_.array);
      break;
    default:  // bool, integer or double: the bytes as they are
      std::memcpy(static_cast<void*>(&payload_), &other.payload_, sizeof payload_);
      break;
  }
  kind_ = other.kind_;
}

void JsonValue::reset() noexcept {
  switch (kind_) {
    case Kind::String:
      if (text_ == Text::Owned) delete[] payload_.text.data;
      break;
    case Kind::Object:
      payload_.object.~JsonObjectPtr();
      break;
    case Kind::Array:
      payload_.array.~JsonArrayPtr();
      break;
    default:
      break;
  }
  kind_ = Kind::Null;
  text_ = Text::Inline;
  inlineSize_ = 0;
}

JsonValue::JsonValue(const JsonValue& other) { copyFrom(other); }

void JsonValue::moveFrom(JsonValue& other) noexcept {
  switch (other.kind_) {
    case Kind::String:
      if (other.text_ == Text::Document) {
        // The value may be leaving the document (a member taken out, an item of a list that
        // grew or gave one up): the text comes along. The reader never moves a value. A list
        // moved whole, with its node's own move, keeps its memory and so its texts.
        setText(other.text());
        return;
      }
      std::memcpy(static_cast<void*>(&payload_), &other.payload_, sizeof payload_);  // the bytes, or the block handed over
      kind_ = Kind::String;
      text_ = other.text_;
      inlineSize_ = other.inlineSize_;
      other.text_ = Text::Inline;  // an empty text, as a moved string is
      other.inlineSize_ = 0;
      return;
    case Kind::Object:
      new (&payload_.object) JsonObjectPtr(std::move(other.payload_.object));
      break;
    case Kind::Array:
      new (&payload_.array) JsonArrayPtr(std::move(other.payload_.array));
      break;
    default:
      copyFrom(other);
      return;
  }
  kind_ = other.kind_;
  other.reset();
}

JsonValue::JsonValue(JsonValue&& other) noexcept { moveFrom(other); }

JsonValue& JsonValue::operator=(const JsonValue& other) {
  if (this != &other) {
    JsonValue copy(other);
    reset();
    moveFrom(copy);
  }
  return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  if (this != &other) {
    // Taken first: `other` may live in a node only this value holds.
    JsonValue taken(std::move(other));
    reset();
    moveFrom(taken);
  }
  return *this;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case JsonValue::Kind::Null:
      return true;
    case JsonValue::Kind::Bool:
      return a.payload_.boolean == b.payload_.boolean;
    case JsonValue::Kind::Integer:
      return a.payload_.integer == b.payload_.integer;
    case JsonValue::Kind::Double:
      return a.payload_.number == b.payload_.number;
    case JsonValue::Kind::String:
      return a.text() == b.text();
    case JsonValue::Kind::Object:
      return a.payload_.object == b.payload_.object;
    case JsonValue::Kind::Array:
      return a.payload_.array == b.payload_.array;
  }
  return false;
}

JsonObjectPtr JsonValue::object() const { return kind_ == Kind::Object ? payload_.object : nullptr; }

JsonArrayPtr JsonValue::array() const { return kind_ == Kind::Array ? payload_.array : nullptr; }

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

std::string_view JsonValue::asString() const {
  if (kind_ == Kind::String) return text();
  throwKind("a string");
}

namespace {

// Most keys are short: one of up to 16 bytes is read in two loads and mixed by one wide
// multiply, with no loop; a longer one goes to the library's hash.
std::size_t keyHash(std::string_view key) {
  if (key.size() > 16) return std::hash<std::string_view>{}(key);
  const ShortText words(key);
  const unsigned __int128 product =
      static_cast<unsigned __int128>(words.low ^ 0x9E3779B97F4A7C15ull) * (words.high ^ key.size() ^ 0xBF58476D1CE4E5B9ull);
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// The smallest table that stays at most half full with that many members.
std::size_t slotsFor(std::size_t members) {
  std::size_t slots = 32;
  while (slots < 2 * members) slots <<= 1;
  return slots;
}

constexpr std::size_t kFree = static_cast<std::size_t>(-1);

// Puts the member at `place` in the table; answers the place of an earlier member with the
// same key (which then stays in its slot), or kFree.
std::size_t placeKey(std::span<std::uint32_t> table, const JsonObject::Member* members, std::size_t place) {
  std::string_view key = members[place].first;
  const std::size_t mask = table.size() - 1;
  for (std::size_t slot = keyHash(key) & mask;; slot = (slot + 1) & mask) {
    if (table[slot] == 0) {
      table[slot] = static_cast<std::uint32_t>(place + 1);
      return kFree;
    }
    if (members[table[slot] - 1].first == key) return table[slot] - 1;
  }
}

std::mutex& indexBuilding() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

JsonObject::JsonObject(JsonObject&& other) : members_(std::move(other.members_)) {
  // Places stay good however the members' storage moves, so the index goes along.
  if (other.indexed_.load(std::memory_order_relaxed)) {
    index_ = std::move(other.index_);
    indexed_.store(true, std::memory_order_relaxed);
  }
  other.members_.clear();
  other.dropIndex();
}

std::size_t JsonObject::indexOf(std::string_view key) const {
  if (members_.size() < kIndexFrom) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (members_[i].first == key) return i;
    }
    return npos;
  }
  const std::vector<std::uint32_t>& table = builtIndex();
  const std::size_t mask = table.size() - 1;
  for (std::size_t slot = keyHash(key) & mask;; slot = (slot + 1) & mask) {
    if (table[slot] == 0) return npos;
    if (members_[table[slot] - 1].first == key) return table[slot] - 1;
  }
}

const std::vector<std::uint32_t>& JsonObject::builtIndex() const {
  if (!indexed_.load(std::memory_order_acquire)) {
    // Two threads may read one shared document at once; only one of them builds.
    std::lock_guard lock(indexBuilding());
    if (!indexed_.load(std::memory_order_relaxed)) {
      buildIndex();
      indexed_.store(true, std::memory_order_release);
    }
  }
  return index_;
}

void JsonObject::buildIndex() const {
  index_.assign(slotsFor(members_.size()), 0);
  for (std::size_t i = 0; i < members_.size(); ++i) placeKey(index_, members_.data(), i);
}

void JsonObject::dropIndex() {
  indexed_.store(false, std::memory_order_relaxed);
  index_ = {};
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
  if (this != &other) {
    members_ = other.members_;
    dropIndex();
  }
  return *this;
}

JsonObject& JsonObject::operator=(JsonObject&& other) {
  if (this == &other) return *this;
  // Between two memories the members are moved one by one, and short keys move with them.
  members_ = std::move(other.members_);
  other.members_.clear();
  other.dropIndex();
  dropIndex();
  return *this;
}

void JsonObject::reserve(std::size_t count) { members_.reserve(count); }

void JsonObject::settleParsed(bool keysDiffer) {
  if (keysDiffer) return;
  bool duplicate = false;
  const std::size_t count = members_.size();
  if (count < kIndexFrom) {
    for (std::size_t i = 1; i < count && !duplicate; ++i) {
      for (std::size_t j = 0; j < i && !duplicate; ++j) duplicate = members_[j].first == members_[i].first;
    }
  } else {
    // Looked for in a table the thread keeps, not in the object's own index: that is built
    // only if the object is ever looked in.
    thread_local std::vector<std::uint32_t> scratch;
    scratch.assign(slotsFor(members_.size()), 0);
    for (std::size_t i = 0; i < members_.size() && !duplicate; ++i) {
      duplicate = placeKey(scratch, members_.data(), i) != kFree;
    }
  }
  if (!duplicate) return;
  // Rare: filled again through set(), so that the first place and the last value stay.
  Members parsed = std::move(members_);
  members_.clear();
  members_.reserve(parsed.size());
  dropIndex();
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
  members_.emplace_back(std::string(key), std::move(value));
  if (!indexed_.load(std::memory_order_relaxed)) return;
  if (2 * members_.size() > index_.size()) {
    buildIndex();  // twice the slots: rebuilt once per doubling
  } else {
    placeKey(index_, members_.data(), members_.size() - 1);
  }
}

bool JsonObject::erase(std::string_view key) { return take(key).has_value(); }

std::optional<JsonObject::Taken> JsonObject::take(std::string_view key) {
  std::size_t i = indexOf(key);
  if (i == npos) return std::nullopt;
  Taken taken{i, std::move(members_[i])};
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
  dropIndex();
  return taken;
}

void JsonObject::insert(std::size_t place, Member member) {
  if (place > members_.size()) throw std::out_of_range("Index must be within the bounds of the List.");
  members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(place), std::move(member));
  dropIndex();
}

void JsonObject::clear() {
  members_.clear();
  dropIndex();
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

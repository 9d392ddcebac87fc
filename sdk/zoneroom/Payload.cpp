/*
 * Holds keys and values in two parallel vectors that keep insertion order, so an entry's key and
 * value share one position and must be added and removed together. From kIndexedFrom keys on,
 * index_ also maps each key to its position; below that it stays empty and lookups scan the keys.
 * New entries go in through put(), and the typed getters reach their values through find() and
 * indexOf().
 */
#include "sdk/zoneroom/Payload.h"

#include <algorithm>

namespace sdk::zoneroom {
namespace {

// Gives null both for an absent key and for a value of another type. The pointer leads into the
// payload itself.
template <class T>
const T* typed(const Payload& payload, std::string_view key) {
  const PayloadValue* value = payload.find(key);
  return value ? value->getIf<T>() : nullptr;
}

template <class T>
std::optional<T> copyOf(const T* value) {
  return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

std::optional<size_t> Payload::indexOf(std::string_view key) const {
  // An empty index means "scan", so index_ must either be empty or cover every key; a partial one
  // would hide entries.
  if (index_.empty()) {
    auto at = std::find(keys_.begin(), keys_.end(), key);
    if (at == keys_.end()) return std::nullopt;
    return size_t(at - keys_.begin());
  }
  auto at = index_.find(key);
  if (at == index_.end()) return std::nullopt;
  return at->second;
}

void Payload::reindex() {
  index_.clear();
  // Too few keys leave the index empty, which also switches a payload that has shrunk back to
  // scanning.
  if (keys_.size() < kIndexedFrom) return;
  index_.reserve(keys_.size());
  for (size_t i = 0; i < keys_.size(); ++i) index_.emplace(keys_[i], i);
}

Payload& Payload::put(std::string_view key, PayloadValue value) {
  if (std::optional<size_t> at = indexOf(key)) {
    // Replacing keeps the entry's place: putting a, b and then a again leaves the order a, b.
    values_[*at] = std::move(value);
    return *this;
  }
  keys_.emplace_back(key);
  values_.push_back(std::move(value));
  // An existing index gains just the new key. Otherwise the key that brings the count to
  // kIndexedFrom has the index built for all keys at once.
  if (!index_.empty())
    index_.emplace(keys_.back(), keys_.size() - 1);
  else if (keys_.size() == kIndexedFrom)
    reindex();
  return *this;
}

Payload& Payload::putBool(std::string_view key, bool value) { return put(key, value); }
Payload& Payload::putInt(std::string_view key, int32_t value) { return put(key, value); }
Payload& Payload::putLong(std::string_view key, int64_t value) { return put(key, value); }
Payload& Payload::putUtfString(std::string_view key, std::string value) { return put(key, std::move(value)); }
Payload& Payload::putIntArray(std::string_view key, std::vector<int32_t> value) { return put(key, std::move(value)); }
Payload& Payload::putUtfStringArray(std::string_view key, std::vector<std::string> value) {
  return put(key, std::move(value));
}
Payload& Payload::putObject(std::string_view key, Payload value) { return put(key, std::move(value)); }
Payload& Payload::putObjectArray(std::string_view key, std::vector<Payload> value) { return put(key, std::move(value)); }
Payload& Payload::putNull(std::string_view key) { return put(key, nullptr); }

// The pointer leads into values_, so do not keep it across a put() or remove(), which may move the
// elements.
const PayloadValue* Payload::find(std::string_view key) const {
  std::optional<size_t> at = indexOf(key);
  return at ? &values_[*at] : nullptr;
}

// True only for a key that is present with a null value; an absent key gives false.
bool Payload::isNull(std::string_view key) const {
  const PayloadValue* value = find(key);
  return value && value->isNull();
}

std::optional<bool> Payload::getBool(std::string_view key) const { return copyOf(typed<bool>(*this, key)); }
std::optional<int32_t> Payload::getInt(std::string_view key) const { return copyOf(typed<int32_t>(*this, key)); }
// A stored 32-bit number is widened, so getLong() reads what putInt() wrote. getInt() does not
// narrow: it gives none for a 64-bit entry, however small its number.
std::optional<int64_t> Payload::getLong(std::string_view key) const {
  if (const int32_t* narrow = typed<int32_t>(*this, key)) return *narrow;
  return copyOf(typed<int64_t>(*this, key));
}
std::optional<std::string> Payload::getUtfString(std::string_view key) const {
  return copyOf(typed<std::string>(*this, key));
}
const std::vector<int32_t>* Payload::getIntArray(std::string_view key) const {
  return typed<std::vector<int32_t>>(*this, key);
}
const std::vector<std::string>* Payload::getUtfStringArray(std::string_view key) const {
  return typed<std::vector<std::string>>(*this, key);
}
const Payload* Payload::getObject(std::string_view key) const { return typed<Payload>(*this, key); }
const std::vector<Payload>* Payload::getObjectArray(std::string_view key) const {
  return typed<std::vector<Payload>>(*this, key);
}

bool Payload::remove(std::string_view key) {
  std::optional<size_t> at = indexOf(key);
  if (!at) return false;
  values_.erase(values_.begin() + std::ptrdiff_t(*at));
  keys_.erase(keys_.begin() + std::ptrdiff_t(*at));
  // Entries behind the removed one move down by one, so their indexed positions are stale.
  // Removing position 0 of three turns 1 and 2 into 0 and 1.
  if (!index_.empty()) reindex();
  return true;
}

// Keys already here take the other's value in place, and new ones are appended in the other's
// order: merging {b, c} into {a, b} gives a, b, c.
void Payload::merge(const Payload& other) {
  for (size_t i = 0; i < other.size(); ++i) put(other.keys_[i], other.values_[i]);
}

const PayloadValue& Payload::valueAt(size_t index) const { return values_.at(index); }

// Order counts: the same entries put in a different order compare unequal.
bool Payload::operator==(const Payload& other) const { return keys_ == other.keys_ && values_ == other.values_; }

}  // namespace sdk::zoneroom

#pragma once
// The game server's typed key/value object: what extension requests carry, and the value
// of every room, user and buddy variable. Keys are texts and keep the order in which they
// were first put; putting a key again replaces its value in place. Values are one of eight
// wire types (PayloadType), or null: a key that is present and holds no value. A plain value, copied deeply. Finding or putting a key takes
// constant time however many keys an object holds (large objects keep an index), so
// building an object of n keys is linear in n.
//
//   sdk::zoneroom::Payload request;
//   request.putUtfString("deckId", "d1").putInt("questionCount", 10);
//   if (std::optional<bool> ok = reply.getBool("success"); ok && *ok) ...
//
// Any thread; one object is not to be shared between threads without a lock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace sdk::zoneroom {

// The numbers are the wire's type tags.
enum class PayloadType : uint8_t {
  Bool = 1,
  Int = 2,
  Long = 3,
  UtfString = 4,
  IntArray = 5,
  UtfStringArray = 6,
  Object = 7,
  ObjectArray = 8,
  Null = 9,
};

class PayloadValue;

class Payload {
 public:
  Payload& putBool(std::string_view key, bool value);
  Payload& putInt(std::string_view key, int32_t value);
  Payload& putLong(std::string_view key, int64_t value);
  Payload& putUtfString(std::string_view key, std::string value);
  Payload& putIntArray(std::string_view key, std::vector<int32_t> value);
  Payload& putUtfStringArray(std::string_view key, std::vector<std::string> value);
  Payload& putObject(std::string_view key, Payload value);
  Payload& putObjectArray(std::string_view key, std::vector<Payload> value);
  Payload& putNull(std::string_view key);
  Payload& put(std::string_view key, PayloadValue value);

  // None when the key is absent or holds another type.
  std::optional<bool> getBool(std::string_view key) const;
  std::optional<int32_t> getInt(std::string_view key) const;
  // A long, or an int widened.
  std::optional<int64_t> getLong(std::string_view key) const;
  std::optional<std::string> getUtfString(std::string_view key) const;
  const std::vector<int32_t>* getIntArray(std::string_view key) const;
  const std::vector<std::string>* getUtfStringArray(std::string_view key) const;
  const Payload* getObject(std::string_view key) const;
  const std::vector<Payload>* getObjectArray(std::string_view key) const;
  const PayloadValue* find(std::string_view key) const;
  // Present and null; false when absent.
  bool isNull(std::string_view key) const;

  bool contains(std::string_view key) const { return find(key) != nullptr; }
  bool remove(std::string_view key);
  // Every entry of `other` put into this one, in its order.
  void merge(const Payload& other);

  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const std::vector<std::string>& keys() const { return keys_; }
  const PayloadValue& valueAt(size_t index) const;

  bool operator==(const Payload& other) const;

 private:
  // Below this many keys a scan is quicker than a hash and needs no memory.
  static constexpr size_t kIndexedFrom = 16;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  std::optional<size_t> indexOf(std::string_view key) const;
  void reindex();

  std::vector<std::string> keys_;
  std::vector<PayloadValue> values_;
  // Key to position, kept once there are kIndexedFrom keys; empty below.
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

class PayloadValue {
 public:
  using Variant = std::variant<bool, int32_t, int64_t, std::string, std::vector<int32_t>, std::vector<std::string>,
                               Payload, std::vector<Payload>, std::monostate>;

  PayloadValue(bool value) : value_(value) {}
  PayloadValue(int32_t value) : value_(value) {}
  PayloadValue(int64_t value) : value_(value) {}
  PayloadValue(std::string value) : value_(std::move(value)) {}
  PayloadValue(const char* value) : value_(std::string(value)) {}
  PayloadValue(std::vector<int32_t> value) : value_(std::move(value)) {}
  PayloadValue(std::vector<std::string> value) : value_(std::move(value)) {}
  PayloadValue(Payload value) : value_(std::move(value)) {}
  PayloadValue(std::vector<Payload> value) : value_(std::move(value)) {}
  PayloadValue(std::nullptr_t) : value_(std::monostate{}) {}

  PayloadType type() const { return static_cast<PayloadType>(value_.index() + 1); }
  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  const T* getIf() const { return std::get_if<T>(&value_); }
  template <class T>
  T* getIf() { return std::get_if<T>(&value_); }
  const Variant& variant() const { return value_; }

  bool operator==(const PayloadValue& other) const { return value_ == other.value_; }

 private:
  Variant value_;
};

}  // namespace sdk::zoneroom

#pragma once
// The framework's JSON object model.
//
// Objects and arrays are heap nodes shared by reference: a model, a catalogue and a list
// built over the same document all see one node, and a write through any of them is seen
// by the others and by whoever writes the document out later. A handle to a child node
// stays valid however its parent grows. Objects keep their members in insertion order;
// setting a key that is already there replaces its value in place.
//
// Numbers are a 64-bit integer or a double, as the text they came from had no fraction or
// exponent, or had one. Copying a JsonValue copies scalars and shares nodes.
//
//   auto doc = vintor::JsonObject::make();
//   doc->set("id", "IGC-001");
//   doc->set("tags", vintor::JsonArray::make());   // doc->find("tags") now aliases that array
//
// Documents are plain data: nothing guards a node against two threads writing it at once,
// and a node must not contain itself. Reading a node from several threads at once is safe,
// the first look-up that builds a large object's key index included.
//
// A parsed document's nodes, their member and item lists and their longer texts are carved
// out of one block of memory that lives while any node of it does: a node kept after its
// document is dropped stays whole, and dropping a document gives back a few blocks instead
// of every node. A value copied or moved out of a node takes its text along.
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vintor {

class JsonObject;
class JsonArray;
using JsonObjectPtr = std::shared_ptr<JsonObject>;
using JsonArrayPtr = std::shared_ptr<JsonArray>;

// A text the reader has kept in the memory of the parsed document that a value is made in;
// only the reader makes one.
class JsonDocumentText {
  friend struct JsonReader;
  friend class JsonValue;
  explicit JsonDocumentText(std::string_view text) : text(text) {}
  std::string_view text;
};

class JsonValue {
 private:
  // Where a string's text is: in the value (up to kInline bytes), in a block of the value's
  // own, or in the memory of the parsed document whose node holds the value. A document's
  // text is good while its nodes are, and only a value inside one of them points there: a
  // copy or a move of such a value takes the text along.
  enum class Text : std::uint8_t { Inline, Owned, Document };
  static constexpr std::size_t kInline = 16;

 public:
  // The destructor counts on the kinds that hold a node coming last.
  enum class Kind : std::uint8_t { Null, Bool, Integer, Double, String, Object, Array };

  JsonValue() noexcept = default;
  JsonValue(std::nullptr_t) noexcept {}
  JsonValue(bool value) : kind_(Kind::Bool) { payload_.boolean = value; }
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  JsonValue(I value) : kind_(Kind::Integer) {
    payload_.integer = toInt64(value);
  }
  JsonValue(double value) : kind_(Kind::Double) { payload_.number = value; }
  // A single is kept as the double its shortest text names, so 0.1f is written "0.1".
  JsonValue(float value);
  JsonValue(std::string_view value) { setText(value); }
  JsonValue(const std::string& value) : JsonValue(std::string_view(value)) {}
  JsonValue(const char* value) : JsonValue(std::string_view(value)) {}
  // A null handle makes a null value.
  JsonValue(JsonObjectPtr object);
  JsonValue(JsonArrayPtr array);

  // A text the reader has kept in the memory of the document the value is made in.
  explicit JsonValue(JsonDocumentText text) : kind_(Kind::String), text_(Text::Document) {
    payload_.text = {text.text.data(), static_cast<std::uint32_t>(text.text.size())};
  }

  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  // Most values hold nothing to give back: those end without a call.
  ~JsonValue() {
    if (kind_ > Kind::String || (kind_ == Kind::String && text_ == Text::Owned)) reset();
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInteger() const { return kind() == Kind::Integer; }
  bool isDouble() const { return kind() == Kind::Double; }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isString() const { return kind() == Kind::String; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isArray() const { return kind() == Kind::Array; }

  // The value when it is of that kind, else nullptr. T is one of bool, std::int64_t, double,
  // JsonObjectPtr, JsonArrayPtr; a string is read with stringIf().
  template <class T>
  const T* getIf() const {
    if constexpr (std::is_same_v<T, bool>) {
      return kind_ == Kind::Bool ? &payload_.boolean : nullptr;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return kind_ == Kind::Integer ? &payload_.integer : nullptr;
    } else if constexpr (std::is_same_v<T, double>) {
      return kind_ == Kind::Double ? &payload_.number : nullptr;
    } else if constexpr (std::is_same_v<T, JsonObjectPtr>) {
      return kind_ == Kind::Object ? &payload_.object : nullptr;
    } else {
      static_assert(std::is_same_v<T, JsonArrayPtr>, "a JSON value holds no such type; read a string with stringIf()");
      return kind_ == Kind::Array ? &payload_.array : nullptr;
    }
  }
  // The text when the value is a string, else none.
  //
  // Texts are handed out as views, never as a std::string of the value's own: a view is good
  // while the value it was read from is, and no longer. Read it from the value where it lives
  // (a member or item of a node that is held), and build a std::string of it to keep it:
  //
  //   if (auto name = doc->at("name").stringIf()) names.emplace_back(*name);
  //   std::string_view id = Fetch()->at("id").asString();   // dangles: nothing holds the fetched node
  std::optional<std::string_view> stringIf() const {
    if (kind_ != Kind::String) return std::nullopt;
    return text();
  }

  // The node when the value is one, else a null handle.
  JsonObjectPtr object() const;
  JsonArrayPtr array() const;

  // Strict readers: a value of another kind raises InvalidCastError.
  bool asBool() const;
  std::int64_t asInteger() const;
  double asDouble() const;
  // A view as stringIf()'s, with the same lifetime.
  std::string_view asString() const;

  // Scalars compare by kind and value (the integer 1 is not the double 1.0); objects and
  // arrays compare by identity, since a node is a shared place, not a value.
  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  friend struct JsonReader;


  template <class I>
  static std::int64_t toInt64(I value) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw std::overflow_error("Value was either too large or too small for an Int64.");
    }
    return static_cast<std::int64_t>(value);
  }

  std::string_view text() const {
    return text_ == Text::Inline ? std::string_view(payload_.inlined, inlineSize_)
                                 : std::string_view(payload_.text.data, payload_.text.size);
  }
  // Makes this null value a string of its own with that text.
  void setText(std::string_view text);
  // Makes this null value a copy of `other`, or what `other` was, leaving it null.
  void copyFrom(const JsonValue& other);
  void moveFrom(JsonValue& other) noexcept;
  void reset() noexcept;

  union Payload {
    Payload() {}
    ~Payload() {}
    bool boolean;
    std::int64_t integer;
    double number;
    struct {
      const char* data;
      std::uint32_t size;
    } text;
    char inlined[kInline];
    JsonObjectPtr object;
    JsonArrayPtr array;
  } payload_;
  static_assert(sizeof(Payload) == 16);
  Kind kind_ = Kind::Null;
  Text text_ = Text::Inline;
  std::uint8_t inlineSize_ = 0;
};

class JsonObject {
 public:
  using Member = std::pair<std::string, JsonValue>;
  using Members = std::pmr::vector<Member>;
  using const_iterator = Members::const_iterator;

  // A member taken out of an object, with the place it had.
  struct Taken {
    std::size_t place;
    Member member;
  };

  static JsonObjectPtr make() { return std::make_shared<JsonObject>(); }

  JsonObject() = default;
  // Members kept in that memory (the reader's, for a parsed document).
  explicit JsonObject(std::pmr::memory_resource* memory) : members_(memory) {}
  // A copy builds its own key index when it is first looked in.
  JsonObject(const JsonObject& other) : members_(other.members_) {}
  JsonObject(JsonObject&& other);
  JsonObject& operator=(const JsonObject& other);
  JsonObject& operator=(JsonObject&& other);

  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  bool contains(std::string_view key) const { return indexOf(key) != npos; }

  // nullptr when the key is not there. The pointer is good until the object next changes.
  const JsonValue* find(std::string_view key) const;
  JsonValue* find(std::string_view key);
  // Raises std::out_of_range naming the key when it is not there.
  const JsonValue& at(std::string_view key) const;

  // Adds the member at the end, or replaces the value of the member with that key in place.
  void set(std::string_view key, JsonValue value);
  // False when the key was not there.
  bool erase(std::string_view key);
  // Removes the member and hands it over with its place; none when the key is not there.
  std::optional<Taken> take(std::string_view key);
  // Puts a member whose key is not there at that place (size() appends), as take() found it.
  void insert(std::size_t place, Member member);
  void clear();
  void reserve(std::size_t count);

  const_iterator begin() const { return members_.begin(); }
  const_iterator end() const { return members_.end(); }

 private:
  friend struct JsonReader;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // Small objects are searched in order; past this size a key index is kept beside them,
  // built by the first look-up (most parsed objects are only ever walked, or never read).
  static constexpr std::size_t kIndexFrom = 12;

  std::size_t indexOf(std::string_view key) const;
  // The index as it must be for a look-up: built, under a lock, when it is not yet.
  const std::vector<std::uint32_t>& builtIndex() const;
  void buildIndex() const;
  // Forgets the index after members changed places; the next look-up builds it again.
  void dropIndex();
  // For the reader, which appends every member of a fresh object to members_ without looking
  // for its key and settles the object once at the end: only then are duplicates looked for,
  // unless the reader has already told that the keys all differ.
  void settleParsed(bool keysDiffer);

  Members members_;
  // Open addressing over the members by the hash of their keys: each slot holds a member's
  // place plus one, or 0 when free; a power of two at least twice the members. Places, not
  // views of the keys, so the index survives the members' moves as they grow.
  mutable std::vector<std::uint32_t> index_;
  mutable std::atomic<bool> indexed_{false};
};

class JsonArray {
 public:
  using Items = std::pmr::vector<JsonValue>;
  using iterator = Items::iterator;
  using const_iterator = Items::const_iterator;

  static JsonArrayPtr make() { return std::make_shared<JsonArray>(); }

  JsonArray() = default;
  // Items kept in that memory (the reader's, for a parsed document).
  explicit JsonArray(std::pmr::memory_resource* memory) : items_(memory) {}

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Checked: an index outside the array raises std::out_of_range.
  const JsonValue& at(std::size_t index) const { return items_.at(index); }
  JsonValue& at(std::size_t index) { return items_.at(index); }
  const JsonValue& operator[](std::size_t index) const { return items_[index]; }
  JsonValue& operator[](std::size_t index) { return items_[index]; }

  void push_back(JsonValue value) { items_.push_back(std::move(value)); }
  // Checked like at(); inserting at size() appends.
  void insert(std::size_t index, JsonValue value);
  void erase(std::size_t index);
  // Removes the first element equal to the value (a node by identity); false when none is.
  bool removeFirst(const JsonValue& value);
  void clear() { items_.clear(); }
  void reserve(std::size_t count) { items_.reserve(count); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  friend struct JsonReader;

  Items items_;
};

}  // namespace vintor

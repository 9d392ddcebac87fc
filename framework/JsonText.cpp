#include "framework/JsonText.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <span>
#include <vector>

#include "framework/Errors.h"
#include "framework/JsonPieces.h"
#include "framework/JsonShortText.h"
#include "framework/Utf16.h"

namespace vintor {

namespace {

namespace dom = simdjson::dom;

dom::parser& threadParser() {
  thread_local dom::parser parser;
  return parser;
}

// Whether any of a word's eight bytes is below 0x20, a quote or a backslash: the bytes that
// the writer may have to escape.
bool mayNeedEscape(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  auto hasZeroByte = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  return (((word - kOnes * 0x20) & ~word & kHighBits) | hasZeroByte(word ^ (kOnes * '"')) |
          hasZeroByte(word ^ (kOnes * '\\'))) != 0;
}

bool anyToEscape(const ShortText& text) { return mayNeedEscape(text.low) || mayNeedEscape(text.high); }

// Where the first byte at or after `from` is that may need an escape; the text's size if none.
std::size_t nextToEscape(std::string_view text, std::size_t from) {
  for (std::uint64_t word; from + 8 <= text.size(); from += 8) {
    std::memcpy(&word, text.data() + from, 8);
    if (mayNeedEscape(word)) break;
  }
  for (; from < text.size(); ++from) {
    unsigned char c = static_cast<unsigned char>(text[from]);
    if (c < 0x20 || c == '"' || c == '\\') break;
  }
  return from;
}

// The writer's end of its text: bytes go straight into the string's own buffer, which is
// grown ahead of them (to twice its size at least, so a long document grows it a few times)
// and cut to what was written when the writer is done. With a sink the buffer is one piece:
// when it is full, what it holds up to its last ASCII byte is handed on and the rest (part of
// a character at most) moves to its front.
class TextOut {
 public:
  explicit TextOut(std::string& out) : out_(out), at_(out.data() + out.size()), end_(at_) {}
  TextOut(std::string& piece, JsonTextSink& sink) : out_(piece), sink_(&sink) {
    out_.resize(kPieceBytes);
    at_ = out_.data();
    end_ = at_ + out_.size();
  }
  ~TextOut() {
    if (!sink_) out_.resize(static_cast<std::size_t>(at_ - out_.data()));
  }
  // With a sink, at the text's end: hands on what is left (the text ends in ASCII, so whole
  // characters). Not in the destructor, since the sink may throw.
  void finish() {
    if (at_ != out_.data()) sink_->take(std::string_view(out_.data(), static_cast<std::size_t>(at_ - out_.data())));
    at_ = out_.data();
  }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Room for `count` more bytes, at the end of what is written; take() them once filled.
  char* room(std::size_t count) {
    if (static_cast<std::size_t>(end_ - at_) < count) [[unlikely]]
      grow(count);
    return at_;
  }
  void take(char* end) { at_ = end; }
  // The bytes written so far, without a sink.
  std::size_t size() const { return static_cast<std::size_t>(at_ - out_.data()); }

  void put(char c) {
    *room(1) = c;
    ++at_;
  }
  void append(const char* bytes, std::size_t count) {
    std::memcpy(room(count), bytes, count);
    at_ += count;
  }
  void append(std::string_view text) { append(text.data(), text.size()); }

 private:
  static constexpr std::size_t kPieceBytes = 16 << 10;

  [[gnu::noinline]] void grow(std::size_t count) {
    if (sink_) handOn();
    const std::size_t used = static_cast<std::size_t>(at_ - out_.data());
    if (static_cast<std::size_t>(end_ - at_) >= count) return;
    out_.resize(std::max(2 * out_.size(), used + count));
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }

  void handOn() {
    char* const begin = out_.data();
    char* cut = at_;
    while (cut != begin && static_cast<unsigned char>(cut[-1]) >= 0x80) --cut;
    // A piece of nothing but non-ASCII bytes is kept whole and the buffer grows instead.
    if (cut == begin) return;
    sink_->take(std::string_view(begin, static_cast<std::size_t>(cut - begin)));
    const std::size_t rest = static_cast<std::size_t>(at_ - cut);
    std::memmove(begin, cut, rest);
    at_ = begin + rest;
  }

  std::string& out_;
  JsonTextSink* sink_ = nullptr;
  char* at_;   // the next byte to write
  char* end_;  // the end of the buffer's room
};

void appendString(TextOut& out, std::string_view text, ControlChars control) {
  if (text.size() <= 16 && !anyToEscape(ShortText(text))) {
    // Most keys and many values: a few loads and stores, no loop and no call.
    char* at = out.room(18);
    *at = '"';
    ShortText::copy(at + 1, text);
    at[text.size() + 1] = '"';
    out.take(at + text.size() + 2);
    return;
  }
  std::size_t i = nextToEscape(text, 0);
  if (i == text.size()) {
    // Most strings (keys above all) are plain: copied once, with their quotes.
    char* at = out.room(text.size() + 2);
    *at++ = '"';
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    *at++ = '"';
    out.take(at);
    return;
  }
  out.put('"');
  std::size_t run = 0;  // start of the stretch not yet copied
  for (; i < text.size(); i = nextToEscape(text, i + 1)) {
    unsigned char c = static_cast<unsigned char>(text[i]);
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
  out.put('"');
}

// A few bytes (a key as written), put with overlapping copies when there are at most 16.
void appendShort(TextOut& out, std::string_view bytes) {
  if (bytes.size() > 16) return out.append(bytes);
  char* at = out.room(16);
  ShortText::copy(at, bytes);
  out.take(at + bytes.size());
}

// The shortest digits first ("d.ddde+XX"), then laid out: plain notation while the decimal
// exponent lies in (-5, max(15, digit count)), so that a number written with all of its
// digits stays plain; scientific with a signed exponent of at least two digits otherwise.
// Finite values only.
void appendShortestDouble(TextOut& out, double value) {
  char shortest[32];
  const char* end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
  const char* at = shortest;
  char text[48];
  char* put = text;
  if (*at == '-') *put++ = *at++;
  const char* e = std::find(at, end, 'e');
  char digits[24];
  int count = 0;
  for (; at < e; ++at) {
    if (*at != '.') digits[count++] = *at;
  }
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);

  auto putDigits = [&](int from, int to) {
    for (int i = from; i < to; ++i) *put++ = digits[i];
  };
  if (exponent > -5 && exponent < std::max(15, count)) {
    if (exponent < 0) {
      *put++ = '0';
      *put++ = '.';
      for (int i = -exponent - 1; i > 0; --i) *put++ = '0';
      putDigits(0, count);
    } else if (int whole = exponent + 1; count <= whole) {
      putDigits(0, count);
      for (int i = count; i < whole; ++i) *put++ = '0';
    } else {
      putDigits(0, whole);
      *put++ = '.';
      putDigits(whole, count);
    }
  } else {
    *put++ = digits[0];
    if (count > 1) {
      *put++ = '.';
      putDigits(1, count);
    }
    *put++ = 'E';
    *put++ = exponent < 0 ? '-' : '+';
    int magnitude = std::abs(exponent);
    if (magnitude < 10) *put++ = '0';
    put = std::to_chars(put, text + sizeof text, magnitude).ptr;
  }
  out.append(text, static_cast<std::size_t>(put - text));
}

void appendInteger(TextOut& out, std::int64_t value) {
  char* at = out.room(24);
  out.take(std::to_chars(at, at + 24, value).ptr);
}

// A member's key as the canonical order compares it: lower-cased, unit by unit. ASCII keys
// (nearly all) are lowered as they are compared, straight from the member; others are
// lowered and turned into UTF-16 once, since lowering can change their length and even make
// them ASCII, and are then compared through a view of that text. Its first four units sit in
// one word (a missing unit as 0), so most comparisons are one comparison of words.
struct OrderKey {
  const JsonObject::Member* member;
  std::u16string_view lowered;  // empty for an ASCII key
  std::uint64_t head;
  bool ascii;

  std::size_t size() const { return ascii ? member->first.size() : lowered.size(); }
  char16_t unit(std::size_t i) const {
    if (!ascii) return lowered[i];
    char c = member->first[i];
    return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
  void setHead() {
    head = 0;
    const std::size_t count = std::min<std::size_t>(size(), 4);
    for (std::size_t i = 0; i < count; ++i) head |= std::uint64_t(unit(i)) << (48 - 16 * i);
  }
};

bool orderLess(const OrderKey& a, const OrderKey& b) {
  if (a.head != b.head) return a.head < b.head;
  // Equal heads: the units both keys have among the first four are equal.
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = std::min<std::size_t>(common, 4); i < common; ++i) {
    char16_t ua = a.unit(i), ub = b.unit(i);
    if (ua != ub) return ua < ub;
  }
  return a.size() < b.size();
}

// Insertion sort: stable, and without a buffer; for short runs.
void insertionSort(std::span<OrderKey> keys) {
  for (std::size_t next = 1; next < keys.size(); ++next) {
    OrderKey moving = keys[next];
    std::size_t at = next;
    for (; at > 0 && orderLess(moving, keys[at - 1]); --at) keys[at] = keys[at - 1];
    keys[at] = moving;
  }
}

constexpr std::size_t kInsertionRun = 16;

// Fills `keys` (one slot per member) with the object's members in canonical order; the
// lowered texts of non-ASCII keys are kept in `lowered`, which must outlive the keys. More
// than kInsertionRun keys are merge-sorted through `buffer`, which holds as many as `keys`.
void sortMembers(const JsonObject& object, std::span<OrderKey> keys, std::vector<std::u16string>& lowered,
                 std::span<OrderKey> buffer = {}) {
  std::size_t i = 0;
  for (const auto& member : object) {
    const std::string& key = member.first;
    if (utf16::AsciiRunEnd(key) == key.size()) {
      keys[i] = {&member, {}, 0, true};
    } else {
      // Reserved in full once, so that earlier views stay good as later keys are added.
      if (lowered.empty()) lowered.reserve(object.size());
      lowered.push_back(utf16::FromUtf8(utf16::ToLower(key)));
      keys[i] = {&member, lowered.back(), 0, false};
    }
    keys[i++].setHead();
  }
  const std::size_t count = keys.size();
  for (std::size_t from = 0; from < count; from += kInsertionRun) {
    insertionSort(keys.subspan(from, std::min(kInsertionRun, count - from)));
  }
  if (count <= kInsertionRun) return;
  // Stable merges of ever longer runs, back and forth between the keys and the buffer.
  OrderKey* from = keys.data();
  OrderKey* to = buffer.data();
  for (std::size_t width = kInsertionRun; width < count; width *= 2) {
    for (std::size_t low = 0; low < count; low += 2 * width) {
      const std::size_t middle = std::min(low + width, count), high = std::min(low + 2 * width, count);
      std::merge(from + low, from + middle, from + middle, from + high, to + low, orderLess);
    }
    std::swap(from, to);
  }
  if (from != keys.data()) std::copy(from, from + count, keys.data());
}

// The keys of the large objects being written on this thread, nested ones after those of
// the objects around them: two slots a member, one to sort in and one to merge through.
std::vector<OrderKey>& largeObjectKeys() {
  thread_local std::vector<OrderKey> keys;
  return keys;
}

}  // namespace

namespace {

// One parsed document's memory: its nodes with their counts, their member and item lists,
// and the texts too long to be kept in their values. Handed out without a lock while the
// reader fills the document, which no other thread sees yet, and behind one once it is
// shared, since its nodes may then grow on any thread. Nothing given back is reused: the
// arena goes whole with the last node built in it.
class DocumentMemory final : public std::pmr::memory_resource {
 public:
  explicit DocumentMemory(std::size_t expected) : arena_(expected) {}
  // From here on the nodes may be kept, grown and dropped on any thread.
  void share() {
    users_.fetch_add(unsharedUsers_, std::memory_order_relaxed);
    unsharedUsers_ = 0;
    shared_ = true;
  }

  // While the reader fills the document only its thread sees it: the nodes it places (and
  // any it drops again) are counted without atomics and handed over in one step by share().
  // The reader's own use keeps the memory alive until then.
  void retain() {
    if (!shared_) {
      ++unsharedUsers_;
      return;
    }
    users_.fetch_add(1, std::memory_order_relaxed);
  }
  // The reader's end, built or not: what it made is shared, and its own use given back.
  static void readerDone(DocumentMemory* memory) {
    memory->share();
    release(memory);
  }
  static void release(DocumentMemory* memory) {
    if (!memory->shared_) {
      --memory->unsharedUsers_;
      return;
    }
    if (memory->users_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete memory;
  }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (!shared_) return arena_.allocate(bytes, alignment);
    std::lock_guard lock(mutex_);
    return arena_.allocate(bytes, alignment);
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::pmr::monotonic_buffer_resource arena_;
  std::mutex mutex_;
  bool shared_ = false;
  std::size_t unsharedUsers_ = 0;
  std::atomic<std::size_t> users_{1};  // the reader's, until it has built the document
};

// Places a node and its count in the document's memory; each node so placed keeps that
// memory in use until its block is given back.
template <class T>
struct DocumentAllocator {
  using value_type = T;

  explicit DocumentAllocator(DocumentMemory* memory) : memory(memory) {}
  template <class U>
  DocumentAllocator(const DocumentAllocator<U>& other) : memory(other.memory) {}

  T* allocate(std::size_t count) {
    void* block = memory->allocate(count * sizeof(T), alignof(T));
    memory->retain();
    return static_cast<T*>(block);
  }
  void deallocate(T*, std::size_t) noexcept { DocumentMemory::release(memory); }
  template <class U>
  bool operator==(const DocumentAllocator<U>& other) const {
    return memory == other.memory;
  }

  DocumentMemory* memory;
};

// Tells whether an object's keys all differ from their folds (ShortText): keys whose folds
// all differ do. The objects of a list mostly have the keys of the one before them of their
// size, so the last folds of each size that all differed are kept (one list for the large
// sizes), and an object whose folds are those is told with no pair compared.
template <std::size_t kSmall>
class KeyShapes {
 public:
  bool foldsDiffer(std::span<const std::uint64_t> folds) {
    const std::size_t count = folds.size();
    if (count < kSmall) {
      std::uint64_t changed = 0;
      for (std::size_t i = 0; i < count; ++i) changed |= folds[i] ^ small_[count][i];
      if (known_[count] && changed == 0) return true;
      // In most objects no two folds agree: that is told with no branch in the loop.
      bool agree = false;
      for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = 0; j < i; ++j) agree |= folds[i] == folds[j];
      }
      if (agree) return false;
      std::copy(folds.begin(), folds.end(), small_[count].begin());
      known_[count] = true;
      return true;
    }
    if (std::equal(folds.begin(), folds.end(), large_.begin(), large_.end())) return true;
    sorted_.assign(folds.begin(), folds.end());
    std::sort(sorted_.begin(), sorted_.end());
    if (std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end()) return false;
    large_.assign(folds.begin(), folds.end());
    return true;
  }

 private:
  std::array<std::array<std::uint64_t, kSmall>, kSmall> small_{};
  std::array<bool, kSmall> known_{};
  std::vector<std::uint64_t> large_, sorted_;
};

}  // namespace

// Fills the model from simdjson's tree (a friend of the nodes). Every value is made where it
// stays, in its object's member list or its array's item list (each reserved to its count, so
// nothing moves while it fills): a scalar from the element, a node put there empty and then
// filled. A fresh object's members are appended as they come and, once it is complete, looked
// through for a repeated key unless their folds have told that none is.
struct JsonReader {
  DocumentAllocator<char> allocator;
  KeyShapes<JsonObject::kIndexFrom> shapes{};
  // The folds of the keys of the objects being filled, those of an inner one after its outer's.
  std::vector<std::uint64_t> folds{};

  JsonValue build(dom::element element) {
    JsonValue document;
    put(element, [&](auto&& value) { document = JsonValue(std::forward<decltype(value)>(value)); });
    return document;
  }

  // Hands `emplace` what the value is made from.
  template <class Emplace>
  void put(dom::element element, Emplace&& emplace) {
    switch (element.type()) {
      case dom::element_type::OBJECT: {
        auto node = std::allocate_shared<JsonObject>(allocator, allocator.memory);
        JsonObject& object = *node;
        emplace(std::move(node));
        fill(object, dom::object(element));
        return;
      }
      case dom::element_type::ARRAY: {
        auto node = std::allocate_shared<JsonArray>(allocator, allocator.memory);
        JsonArray& array = *node;
        emplace(std::move(node));
        fill(array, dom::array(element));
        return;
      }
      case dom::element_type::INT64:
        emplace(std::int64_t(element));
        return;
      case dom::element_type::UINT64:
        // Only integers past the signed 64-bit range land here.
        throw JsonParseError();
      case dom::element_type::DOUBLE:
        emplace(double(element));
        return;
      case dom::element_type::STRING: {
        std::string_view text(element);
        if (!allocator.memory || text.size() <= JsonValue::kInline) {
          emplace(text);
          return;
        }
        emplace(keep(text));  // made in its place: a value moved would copy its text out
        return;
      }
      case dom::element_type::BOOL:
        emplace(bool(element));
        return;
      case dom::element_type::NULL_VALUE:
        emplace(nullptr);
        return;
    }
    throw JsonParseError();
  }

  // Longer texts are kept in the document's memory, which its nodes keep alive.
  JsonDocumentText keep(std::string_view text) {
    char* kept = static_cast<char*>(allocator.memory->allocate(text.size(), 1));
    std::memcpy(kept, text.data(), text.size());
    return JsonDocumentText(std::string_view(kept, text.size()));
  }

  void fill(JsonObject& object, dom::object members) {
    object.members_.reserve(members.size());
    const std::size_t from = folds.size();
    for (dom::key_value_pair member : members) {
      folds.push_back(ShortText(member.key).fold(member.key.size()));
      put(member.value, [&](auto&& value) {
        object.members_.emplace_back(std::piecewise_construct, std::forward_as_tuple(member.key),
                                     std::forward_as_tuple(std::forward<decltype(value)>(value)));
      });
    }
    const bool keysDiffer = shapes.foldsDiffer(std::span(folds).subspan(from));
    folds.resize(from);
    object.settleParsed(keysDiffer);
  }

  void fill(JsonArray& array, dom::array items) {
    array.items_.reserve(items.size());
    for (dom::element item : items) {
      put(item, [&](auto&& value) { array.items_.emplace_back(std::forward<decltype(value)>(value)); });
    }
  }
};

std::vector<const JsonObject::Member*> CanonicalMemberOrder(const JsonObject& object) {
  std::vector<OrderKey> keys(object.size()), buffer(object.size());
  std::vector<std::u16string> lowered;
  sortMembers(object, keys, lowered, buffer);
  std::vector<const JsonObject::Member*> members;
  members.reserve(keys.size());
  for (const OrderKey& key : keys) members.push_back(key.member);
  return members;
}

namespace {

// `padded`: the text may be read SIMDJSON_PADDING bytes past its end.
JsonValue parseJson(std::string_view text, bool padded) {
  dom::element root;
  if (threadParser().parse(text.data(), text.size(), !padded).get(root) != simdjson::SUCCESS) throw JsonParseError();
  if (!root.is_object() && !root.is_array()) return JsonReader{DocumentAllocator<char>(nullptr)}.build(root);
  // A first block of twice the text's size, about what the model takes with its longer texts;
  // more follow if it takes more.
  std::unique_ptr<DocumentMemory, void (*)(DocumentMemory*)> memory(new DocumentMemory(2 * text.size()),
                                                                    &DocumentMemory::readerDone);
  return JsonReader{DocumentAllocator<char>(memory.get())}.build(root);
}

template <class Text>
std::optional<JsonValue> tryParse(const Text& text) {
  try {
    return ParseJson(text);
  } catch (const JsonParseError&) {
    return std::nullopt;
  }
}

}  // namespace

JsonValue ParseJson(std::string_view text) { return parseJson(text, false); }
// The bytes past a string's end and within its capacity are its own to read.
JsonValue ParseJson(const std::string& text) { return parseJson(text, text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING); }
JsonValue ParseJson(const char* text) { return parseJson(text, false); }
std::optional<JsonValue> TryParseJson(std::string_view text) { return tryParse(text); }
std::optional<JsonValue> TryParseJson(const std::string& text) { return tryParse(text); }
std::optional<JsonValue> TryParseJson(const char* text) { return tryParse(text); }

namespace {

// Whether two lists of members have the same keys in the same order.
bool sameKeys(const JsonObject::Member* a, const JsonObject::Member* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view ka = a[i].first, kb = b[i].first;
    if (ka.size() != kb.size()) return false;
    if (ka.size() <= 16) {
      ShortText ta(ka), tb(kb);
      if (ta.low != tb.low || ta.high != tb.high) return false;
    } else if (ka != kb) {
      return false;
    }
  }
  return true;
}

// How the last small object of each size met in the text being written is written in
// canonical order: its members' places, and their keys as written. A catalogue's objects
// repeat a few shapes: an object whose keys are those of the last one of its size, in the
// same order, is written the same way, and neither sorted nor its keys escaped again. The
// objects named live while the text is written, since the document does not change meanwhile.
class SmallObjectShapes {
 public:
  struct Shape {
    const JsonObject::Member* members = nullptr;  // the object it was worked out for
    std::array<std::uint8_t, kInsertionRun> places;
    // Each key with its quotes and colon, after a comma but for the first, in that order.
    std::string keys;
    std::array<std::uint32_t, kInsertionRun + 1> keyStarts;
    bool writing = false;  // while the object it was worked out for is written
  };

  // The shape of an object of 2 to kInsertionRun members. One worked out afresh takes the
  // place of the last one of its size, unless that one is being written (this object is
  // inside it): then it is worked out in `spare`.
  Shape& of(const JsonObject& object, ControlChars control, Shape& spare) {
    const std::size_t count = object.size();
    const JsonObject::Member* members = std::to_address(object.begin());
    Shape& kept = shapes_[count];
    if (kept.members && !kept.writing && sameKeys(kept.members, members, count)) return kept;
    Shape& shape = kept.writing ? spare : kept;
    std::array<OrderKey, kInsertionRun> keys;
    std::vector<std::u16string> lowered;
    sortMembers(object, std::span<OrderKey>(keys.data(), count), lowered);
    shape.keys.clear();
    TextOut text(shape.keys);
    for (std::size_t i = 0; i < count; ++i) {
      shape.places[i] = static_cast<std::uint8_t>(keys[i].member - members);
      shape.keyStarts[i] = static_cast<std::uint32_t>(text.size());
      if (i > 0) text.put(',');
      appendString(text, keys[i].member->first, control);
      text.put(':');
    }
    shape.keyStarts[count] = static_cast<std::uint32_t>(text.size());
    shape.members = members;
    return shape;
  }

 private:
  // Not zeroed: a shape's places and key starts are read only once it was worked out.
  std::array<Shape, kInsertionRun + 1> shapes_;
};

class Writer {
 public:
  Writer(TextOut& out, ControlChars control, MemberOrder order) : out_(out), control_(control), order_(order) {}

  void write(const JsonValue& value) {
    switch (value.kind()) {
      case JsonValue::Kind::Null:
        out_.append("null");
        return;
      case JsonValue::Kind::Bool:
        out_.append(*value.getIf<bool>() ? "true" : "false");
        return;
      case JsonValue::Kind::Integer:
        appendInteger(out_, *value.getIf<std::int64_t>());
        return;
      case JsonValue::Kind::Double: {
        double number = *value.getIf<double>();
        // JSON has no text for these; null keeps the document readable.
        if (std::isfinite(number)) {
          appendShortestDouble(out_, number);
        } else {
          out_.append("null");
        }
        return;
      }
      case JsonValue::Kind::String:
        appendString(out_, value.asString(), control_);
        return;
      case JsonValue::Kind::Object:
        writeObject(**value.getIf<JsonObjectPtr>());
        return;
      case JsonValue::Kind::Array: {
        out_.put('[');
        bool first = true;
        for (const JsonValue& item : **value.getIf<JsonArrayPtr>()) {
          if (!first) out_.put(',');
          first = false;
          write(item);
        }
        out_.put(']');
        return;
      }
    }
  }

 private:
  void writeMember(const JsonObject::Member& member) {
    appendString(out_, member.first, control_);
    out_.put(':');
    write(member.second);
  }

  void writeObject(const JsonObject& object) {
    out_.put('{');
    const std::size_t count = object.size();
    if (order_ == MemberOrder::Document || count < 2) {
      bool first = true;
      for (const auto& member : object) {
        if (!first) out_.put(',');
        first = false;
        writeMember(member);
      }
    } else if (count <= kInsertionRun) {
      // Most objects are small, and most of a few shapes: written as the last object of
      // their shape was, a shape met anew worked out once.
      SmallObjectShapes::Shape spare;
      SmallObjectShapes::Shape& shape = smallShapes_.of(object, control_, spare);
      shape.writing = true;
      struct Written {
        bool& writing;
        ~Written() { writing = false; }
      } written{shape.writing};
      const JsonObject::Member* members = std::to_address(object.begin());
      for (std::size_t i = 0; i < count; ++i) {
        appendShort(out_, std::string_view(shape.keys.data() + shape.keyStarts[i],
                                           shape.keyStarts[i + 1] - shape.keyStarts[i]));
        write(members[shape.places[i]].second);
      }
    } else {
      // A large object's keys go on the thread's stack of them, which the objects inside
      // it may grow: each key is read from it afresh, by its place.
      std::vector<std::u16string> lowered;
      std::vector<OrderKey>& stack = largeObjectKeys();
      const std::size_t base = stack.size();
      struct Pop {
        std::vector<OrderKey>& stack;
        std::size_t base;
        ~Pop() { stack.resize(base); }
      } pop{stack, base};
      stack.resize(base + 2 * count);
      sortMembers(object, std::span<OrderKey>(stack.data() + base, count), lowered,
                  std::span<OrderKey>(stack.data() + base + count, count));
      for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out_.put(',');
        writeMember(*stack[base + i].member);
      }
    }
    out_.put('}');
  }

  TextOut& out_;
  const ControlChars control_;
  const MemberOrder order_;
  SmallObjectShapes smallShapes_;
};

}  // namespace

void AppendJson(std::string& out, const JsonValue& value, ControlChars control, MemberOrder order) {
  TextOut text(out);
  Writer(text, control, order).write(value);
}

void WriteJsonInPieces(const JsonValue& value, JsonTextSink& sink, ControlChars control, MemberOrder order) {
  std::string piece;
  TextOut text(piece, sink);
  Writer(text, control, order).write(value);
  text.finish();
}

std::string WriteJson(const JsonValue& value, ControlChars control, MemberOrder order) {
  std::string out;
  AppendJson(out, value, control, order);
  return out;
}

std::string ShortestDoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string out;
  {
    TextOut text(out);
    appendShortestDouble(text, value);
  }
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
      return std::string(value.asString());
    case JsonValue::Kind::Object:
    case JsonValue::Kind::Array:
      return WriteJson(value);
  }
  return {};
}

}  // namespace vintor

/*
 * Turns messages into length-prefixed frames and back. Going out, encodeFrame() wraps action and
 * parameters in an envelope object, which the encoders walk recursively. Coming in, a FrameReader
 * gathers bytes until a frame is whole, and a Decoder reads its body with one cursor, a failure
 * travelling up as a sentence. Encoders and Decoder mirror the same layout, so a change to one
 * needs the matching change in the other.
 */
#include "sdk/zoneroom/Wire.h"

#include <cstring>

namespace sdk::zoneroom {
namespace {

// Writes the lowest `bytes` bytes of value, the highest of them first: 258 in 4 bytes takes shifts
// 24, 16, 8 and 0 and gives 00 00 01 02.
void putUnsigned(std::string& out, uint64_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xFF));
}

void putText(std::string& out, const std::string& text, int lengthBytes) {
  putUnsigned(out, text.size(), lengthBytes);
  out += text;
}

void encodeValue(std::string& out, const PayloadValue& value, bool tagged);

void encodeObjectInto(std::string& out, const Payload& object) {
  putUnsigned(out, object.size(), 2);
  for (size_t i = 0; i < object.size(); ++i) {
    putText(out, object.keys()[i], 2);
    encodeValue(out, object.valueAt(i), true);
  }
}

// Array elements pass tagged = false, because the array's own tag already names their kind; an
// object's entries may differ in kind and pass true.
void encodeValue(std::string& out, const PayloadValue& value, bool tagged) {
  if (tagged) out.push_back(char(value.type()));
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          // a null is its tag alone
        } else if constexpr (std::is_same_v<T, bool>) {
          out.push_back(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          putUnsigned(out, uint32_t(v), 4);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          putUnsigned(out, uint64_t(v), 8);
        } else if constexpr (std::is_same_v<T, std::string>) {
          putText(out, v, 4);
        } else if constexpr (std::is_same_v<T, Payload>) {
          encodeObjectInto(out, v);
        } else {
          putUnsigned(out, v.size(), 4);
          for (const auto& element : v) encodeValue(out, PayloadValue(element), false);
        }
      },
      value.variant());
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = uint8_t(text[i]);
    // The lead byte tells how many bytes follow; 4 marks a byte that cannot lead, such as 0x80 or
    // 0xF8. The next check also refuses a sequence cut off by the end of the text.
    size_t extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || text.size() - i <= extra) return false;
    // The mask strips the length bits of the lead byte: for E2 82 AC, extra is 2 and 0xE2 & 0x0F
    // leaves 2; two steps of six bits then give 0x82 and 0x20AC.
    uint32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      auto next = uint8_t(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // The smallest code that needs each length: C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

  // The outermost object is depth 1; one inside it, directly or as an array element, is one
  // deeper, which bounds the recursion.
  std::string object(Payload& out, int depth) {
    if (depth > kMaxDepth) return "objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
    uint64_t count = 0;
    if (!unsignedOf(2, count)) return short_("an object's entry count");
    // Summed over the whole frame, before the entries are read. One object's 2-byte count can
    // reach 65535 and passes alone, but a further object promising 2 entries makes 65537, over
    // 65536, and ends the decode.
    keys_ += count;
    if (keys_ > kMaxFrameKeys) return "more than " + std::to_string(kMaxFrameKeys) + " object entries";
    for (uint64_t i = 0; i < count; ++i) {
      std::string key;
      if (std::string error = text(2, key, "a key"); !error.empty()) return error;
      std::optional<PayloadValue> value;
      // Each level adds its key, innermost first, as in: a bool of value 2 (under "on") (under
      // "p").
      if (std::string error = tagged(value, depth); !error.empty()) return error + " (under \"" + key + "\")";
      out.put(key, std::move(*value));
    }
    return {};
  }

  bool finished() const { return at_ == bytes_.size(); }

 private:
  std::string tagged(std::optional<PayloadValue>& out, int depth) {
    uint64_t tag = 0;
    if (!unsignedOf(1, tag)) return short_("a value's type");
    if (tag < 1 || tag > 9) return "unknown value type " + std::to_string(tag);
    return untagged(PayloadType(tag), out, depth);
  }

  std::string untagged(PayloadType type, std::optional<PayloadValue>& out, int depth) {
    uint64_t raw = 0;
    switch (type) {
      case PayloadType::Null:
        out.emplace(nullptr);
        return {};
      case PayloadType::Bool:
        if (!unsignedOf(1, raw)) return short_("a bool");
        if (raw > 1) return "a bool of value " + std::to_string(raw);
        out.emplace(raw == 1);
        return {};
      case PayloadType::Int:
        if (!unsignedOf(4, raw)) return short_("an int");
        out.emplace(int32_t(uint32_t(raw)));
        return {};
      case PayloadType::Long:
        if (!unsignedOf(8, raw)) return short_("a long");
        out.emplace(int64_t(raw));
        return {};
      case PayloadType::UtfString: {
        std::string value;
        if (std::string error = text(4, value, "a UTF string"); !error.empty()) return error;
        out.emplace(std::move(value));
        return {};
      }
      case PayloadType::Object: {
        Payload value;
        if (std::string error = object(value, depth + 1); !error.empty()) return error;
        out.emplace(std::move(value));
        return {};
      }
      case PayloadType::IntArray: return array<int32_t>(PayloadType::Int, 4, out, depth);
      case PayloadType::UtfStringArray: return array<std::string>(PayloadType::UtfString, 4, out, depth);
      case PayloadType::ObjectArray: return array<Payload>(PayloadType::Object, 2, out, depth);
    }
    return "unknown value type";
  }

  // `least` is the fewest bytes one element takes, so a count cannot promise more than is left.
  template <class T>
  std::string array(PayloadType element, size_t least, std::optional<PayloadValue>& out, int depth) {
    uint64_t count = 0;
    if (!unsignedOf(4, count)) return short_("an array's length");
    // Checked before reserve(), so a large count in a short frame cannot cause a large allocation:
    // with 10 bytes left and least 4, a count of 3 exceeds 10 / 4 = 2.
    if (count > (bytes_.size() - at_) / least) return short_("an array of " + std::to_string(count) + " elements");
    std::vector<T> values;
    values.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
      std::optional<PayloadValue> value;
      if (std::string error = untagged(element, value, depth); !error.empty()) return error;
      // getIf() is not null here, as untagged() has just succeeded for the element type that
      // matches T.
      values.push_back(std::move(*value->getIf<T>()));
    }
    out.emplace(std::move(values));
    return {};
  }

  std::string text(int lengthBytes, std::string& out, const char* what) {
    uint64_t length = 0;
    if (!unsignedOf(lengthBytes, length)) return short_(std::string(what) + "'s length");
    if (length > bytes_.size() - at_) return short_(what);
    std::string_view view = bytes_.substr(at_, size_t(length));
    if (!isUtf8(view)) return std::string(what) + " that is not UTF-8";
    out.assign(view);
    at_ += size_t(length);
    return {};
  }

  // Moves the cursor only on success. at_ never passes the end, so the subtraction cannot wrap
  // around; text() and array() rely on the same.
  bool unsignedOf(int bytes, uint64_t& out) {
    if (bytes_.size() - at_ < size_t(bytes)) return false;
    out = 0;
    for (int i = 0; i < bytes; ++i) out = out << 8 | uint8_t(bytes_[at_++]);
    return true;
  }

  static std::string short_(const std::string& what) { return "the bytes end inside " + what; }

  std::string_view bytes_;
  size_t at_ = 0;
  uint64_t keys_ = 0;
};

}  // namespace

std::string encodeObject(const Payload& object) {
  std::string out;
  encodeObjectInto(out, object);
  return out;
}

// Decodes into a local object and assigns out last, so a failure leaves the caller's object
// unchanged.
std::string decodeObject(std::string_view bytes, Payload& out) {
  Decoder decoder(bytes);
  Payload object;
  if (std::string error = decoder.object(object, 1); !error.empty()) return error;
  if (!decoder.finished()) return "bytes left over after the object";
  out = std::move(object);
  return {};
}

std::string encodeFrame(const Message& message) {
  Payload envelope;
  envelope.putUtfString("a", message.action).putObject("p", message.params);
  std::string body = encodeObject(envelope);
  std::string frame;
  frame.reserve(4 + body.size());
  putUnsigned(frame, body.size(), 4);
  return frame + body;
}

void FrameReader::append(std::string_view bytes) {
  if (!error_.empty()) return;
  // Drop what has been read before growing, so a long session keeps one frame's worth.
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > kMaxFrameBytes) {
    // Erasing moves the unread tail to the front, so it waits until more than kMaxFrameBytes have
    // been read instead of running on every append.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<Message> FrameReader::next() {
  if (!error_.empty() || buffer_.size() - start_ < 4) return std::nullopt;
  size_t length = 0;
  for (int i = 0; i < 4; ++i) length = length << 8 | uint8_t(buffer_[start_ + size_t(i)]);
  // Checked before waiting for the body, so an oversized length breaks the stream at once instead
  // of having bytes gathered for it.
  if (length > kMaxFrameBytes) {
    error_ = "a frame of " + std::to_string(length) + " bytes is over the limit of " +
             std::to_string(kMaxFrameBytes);
    return std::nullopt;
  }
  if (buffer_.size() - start_ - 4 < length) return std::nullopt;
  std::string_view body(buffer_.data() + start_ + 4, length);
  // Consumes length and body together: a length of 10 at start_ 0 moves it to 14. body stays
  // valid, since buffer_ itself does not change before the next append().
  start_ += 4 + length;
  Payload envelope;
  if (std::string error = decodeObject(body, envelope); !error.empty()) {
    error_ = "a frame that does not decode: " + error;
    return std::nullopt;
  }
  std::optional<std::string> action = envelope.getUtfString("a");
  if (!action || action->empty()) {
    error_ = "a frame without an action name";
    return std::nullopt;
  }
  Message message{std::move(*action), {}};
  if (const Payload* params = envelope.getObject("p")) {
    message.params = *params;
  } else if (envelope.contains("p")) {
    error_ = "a frame whose parameters are not an object";
    return std::nullopt;
  }
  return message;
}

}  // namespace sdk::zoneroom

#pragma once

// What every backend message offers beyond its generated class: value
// equality and a hash that agrees with it, a diagnostic text form, and a
// decode that never hands on half a message.
//
//   api::GetPlayerReply reply;
//   if (auto decoded = api::wire::Decode(bytes, reply); !decoded.ok()) Log(decoded.error());
//
// Equality follows the wire, not C++ `==` on floats: float and double fields
// compare by bit pattern (a NaN equals the same NaN, 0 differs from -0), an
// absent sub-message differs from a present empty one, maps compare by key
// in any order, and unknown fields take part. Any thread may call these on
// messages that no other thread is changing.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace google::protobuf {
class Message;
}

namespace api::wire {

// True when both are of the same type and every field, and the unknown
// fields, are equal.
[[nodiscard]] bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);

// Equal messages have equal hashes.
[[nodiscard]] std::size_t Hash(const google::protobuf::Message& message);

// The message in its JSON form, for logs and test failures only: nothing
// parses it back.
[[nodiscard]] std::string ToText(const google::protobuf::Message& message);

class [[nodiscard]] DecodeResult {
 public:
  static DecodeResult Ok() { return DecodeResult({}); }
  static DecodeResult Failed(std::string error) { return DecodeResult(std::move(error)); }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  explicit DecodeResult(std::string error) : error_(std::move(error)) {}
  std::string error_;
};

// Makes `out` the message that `bytes` encode. Bytes that are not a valid
// encoding (truncated, an over-long varint, field number 0, nesting past the
// parser's depth limit) fail with a message naming the type, and leave `out`
// cleared, so a caller that reads it anyway finds no `status` and no data.
DecodeResult Decode(std::string_view bytes, google::protobuf::Message& out);

}  // namespace api::wire

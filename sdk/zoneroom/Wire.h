#pragma once
// The zone-and-room protocol's bytes, the same for both ends.
//
// A frame is a 4-byte big-endian length followed by that many bytes of one encoded object:
// the message. A message is an object with the action name under "a" (a UTF string) and
// its parameters under "p" (an object; absent reads as empty). Clients send requests
// ("login", "joinRoom", ...); servers send replies and pushes under their event names.
//
// An encoded value is its type tag (PayloadType, one byte) and then: nothing for a null; bool one byte (0 or 1);
// int 4 bytes and long 8 bytes, big-endian two's complement; a UTF string a 4-byte length
// and that many bytes of UTF-8; an array a 4-byte count and its elements without tags (an
// object array's elements are objects); an object a 2-byte entry count and, per entry, a
// 2-byte key length, the key's UTF-8 and the tagged value. Objects nest at most
// kMaxDepth deep, and a frame holds at most kMaxFrameBytes and kMaxFrameKeys object
// entries in all. Decoding takes time linear in the frame's size.
//
// Decoding never trusts the peer: every length is checked against what is left, and any
// fault comes back as a sentence naming it; nothing is thrown.
//
//   std::string bytes = encodeFrame({"login", params});
//   FrameReader reader;  reader.append(bytes);
//   while (auto message = reader.next()) ...;  if (!reader.error().empty()) ...
//
// Any thread; a FrameReader belongs to one connection.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/zoneroom/Payload.h"

namespace sdk::zoneroom {

inline constexpr size_t kMaxFrameBytes = 1 << 20;
inline constexpr int kMaxDepth = 32;
inline constexpr size_t kMaxFrameKeys = 1 << 16;

struct Message {
  std::string action;
  Payload params;
};

std::string encodeObject(const Payload& object);
// Empty on success; otherwise why the bytes are not one object.
std::string decodeObject(std::string_view bytes, Payload& out);

std::string encodeFrame(const Message& message);

class FrameReader {
 public:
  void append(std::string_view bytes);
  // The next whole message, or none when more bytes are needed or the stream is broken
  // (error() then says why, and every later call answers none).
  std::optional<Message> next();
  const std::string& error() const { return error_; }

 private:
  std::string buffer_;
  size_t start_ = 0;
  std::string error_;
};

}  // namespace sdk::zoneroom

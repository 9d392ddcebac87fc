#pragma once
// A realtime room's peer call and player properties from a fuzz input, as a game's handler
// gets them: [a byte of the sender and view][2-byte length][a Call message][a SetPlayer
// message]. The call's arguments and the properties go through the client's reading of
// values (fromWire); none when a value does not read, as the client drops such an event.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "sdk/realtime/RoomReplica.h"
#include "sdk/realtime/RoomValue.h"
#include "sdk/realtime/proto/room_hub.pb.h"

namespace fuzzing {

struct RoomCall {
  sdk::realtime::CallArgs args;
  sdk::realtime::CallInfo info;
  int32_t view = 0;
  sdk::realtime::RoomPlayer player;
};

inline std::optional<RoomCall> roomCallOf(const uint8_t* data, size_t size) {
  if (size < 3) return std::nullopt;
  const size_t length = size_t(data[1]) << 8 | data[2];
  if (length > size - 3) return std::nullopt;
  jollivo::realtime::Call call;
  jollivo::realtime::SetPlayer properties;
  if (!call.ParseFromArray(data + 3, int(length)) ||
      !properties.ParseFromArray(data + 3 + length, int(size - 3 - length)))
    return std::nullopt;
  RoomCall out;
  for (const jollivo::realtime::Value& wire : call.args()) {
    std::optional<sdk::realtime::RoomValue> value = sdk::realtime::fromWire(wire);
    if (!value) return std::nullopt;
    out.args.push_back(*value);
  }
  for (const jollivo::realtime::Property& wire : properties.properties()) {
    std::optional<sdk::realtime::RoomValue> value = sdk::realtime::fromWire(wire.value());
    if (!value) return std::nullopt;
    out.player.properties[wire.key()] = *value;
  }
  out.info.sender = data[0] & 0x0F;
  out.info.sentAt = call.view();
  out.view = (data[0] >> 4) * 1000 + 1;
  out.player.actor = out.info.sender;
  return out;
}

}  // namespace fuzzing

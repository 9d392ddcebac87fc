/*
 * Carries property and call-argument values between the variant and its protobuf message, each
 * alternative having its own wire field, so fromWire() gives back the type that toWire() was
 * handed.
 */
#include "sdk/realtime/RoomValue.h"

#include "sdk/realtime/proto/room_hub.pb.h"

namespace sdk::realtime {

namespace rt = jollivo::realtime;

void toWire(const RoomValue& value, rt::Value& out) {
  struct Writer {
    rt::Value& out;
    void operator()(bool v) { out.set_flag(v); }
    void operator()(uint8_t v) { out.set_byte_value(v); }
    void operator()(int32_t v) { out.set_int32_value(v); }
    void operator()(int64_t v) { out.set_int64_value(v); }
    void operator()(float v) { out.set_float_value(v); }
    void operator()(double v) { out.set_double_value(v); }
    void operator()(const std::string& v) { out.set_text(v); }
  };
  // The held type picks the overload. Without the uint8_t one, a byte would promote to int32_t and
  // arrive as another type.
  std::visit(Writer{out}, value);
}

std::optional<RoomValue> fromWire(const rt::Value& value) {
  switch (value.kind_case()) {
    case rt::Value::kFlag: return value.flag();
    case rt::Value::kByteValue:
      // The byte travels in a wider integer: 255 passes, while 256 would turn into 0 in the cast
      // below.
      if (value.byte_value() > 255) return std::nullopt;
      return static_cast<uint8_t>(value.byte_value());
    case rt::Value::kInt32Value: return value.int32_value();
    case rt::Value::kInt64Value: return value.int64_value();
    case rt::Value::kFloatValue: return value.float_value();
    case rt::Value::kDoubleValue: return value.double_value();
    case rt::Value::kText: return value.text();
    case rt::Value::KIND_NOT_SET: break;
  }
  return std::nullopt;
}

}  // namespace sdk::realtime

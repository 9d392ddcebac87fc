/*
 * Converts between std::any and the wire's one-of Value, and wraps a wire Value as an app value.
 * ReadWireValue and WriteWireValue hold the type rules; the wrapper and both map converters go
 * through them. The wrapper stores nothing of its own, so its kind is whatever case the wire value
 * has at that moment.
 */
#include "backend/clients/models/QBValue.h"

#include <cstdint>

namespace quenbrook::core::models {

std::any ReadWireValue(const api::Value& value) {
  switch (value.value_case()) {
    case api::Value::kStringValue: return value.stringvalue();
    case api::Value::kIntValue: return value.intvalue();
    case api::Value::kLongValue: return value.longvalue();
    case api::Value::kFloatValue: return value.floatvalue();
    case api::Value::kDoubleValue: return value.doublevalue();
    case api::Value::kBoolValue: return value.boolvalue();
    default: return {};
  }
}

// The pointer form of any_cast gives null on a mismatch instead of throwing, so the types are
// tried in turn. Matching is exact: int64_t{40} becomes a long, not an int, and a char* is not
// taken as a const char*.
bool WriteWireValue(const std::any& value, api::Value& out) {
  if (const auto* text = std::any_cast<std::string>(&value)) {
    out.set_stringvalue(*text);
  } else if (const auto* cText = std::any_cast<const char*>(&value)) {
    // A null C string is written as empty text.
    out.set_stringvalue(*cText ? *cText : "");
  } else if (const auto* i = std::any_cast<int32_t>(&value)) {
    out.set_intvalue(*i);
  } else if (const auto* l = std::any_cast<int64_t>(&value)) {
    out.set_longvalue(*l);
  } else if (const auto* f = std::any_cast<float>(&value)) {
    out.set_floatvalue(*f);
  } else if (const auto* d = std::any_cast<double>(&value)) {
    out.set_doublevalue(*d);
  } else if (const auto* b = std::any_cast<bool>(&value)) {
    out.set_boolvalue(*b);
  } else {
    return false;
  }
  return true;
}

QBProtoValue::QBProtoValue() : proto_(std::make_shared<api::Value>()) {}

QBProtoValue::QBProtoValue(std::any value) : QBProtoValue() { valueObject(std::move(value)); }

QBProtoValue::QBProtoValue(std::shared_ptr<api::Value> proto) : proto_(std::move(proto)) {}

std::any QBProtoValue::valueObject() const { return proto_ ? ReadWireValue(*proto_) : std::any(); }

void QBProtoValue::valueObject(std::any value) {
  // An empty std::any is ignored, so it cannot be used to clear the wire value.
  if (proto_ && value.has_value()) WriteWireValue(value, *proto_);
}

bool QBProtoValue::IsLong() const { return proto_ && proto_->value_case() == api::Value::kLongValue; }
bool QBProtoValue::IsBool() const { return proto_ && proto_->value_case() == api::Value::kBoolValue; }
bool QBProtoValue::IsFloat() const { return proto_ && proto_->value_case() == api::Value::kFloatValue; }
bool QBProtoValue::IsInt() const { return proto_ && proto_->value_case() == api::Value::kIntValue; }
bool QBProtoValue::IsString() const { return proto_ && proto_->value_case() == api::Value::kStringValue; }

QBValueType QBProtoValue::ValueType() const {
  // The cast relies on QBValueType keeping the same numbers as the wire's cases.
  return proto_ ? static_cast<QBValueType>(proto_->value_case()) : QBValueType::None;
}

std::optional<std::map<std::string, api::Value>> QBProtoValue::ToValueDictionary(
    const std::map<std::string, std::any>* objects) {
  if (!objects || objects->empty()) return std::nullopt;
  std::map<std::string, api::Value> converted;
  // Indexing creates the entry before the write, so a key whose value does not travel is still
  // present.
  for (const auto& [key, value] : *objects) WriteWireValue(value, converted[key]);
  return converted;
}

void QBProtoValue::ToMapField(const std::map<std::string, std::any>& objects,
                              google::protobuf::Map<std::string, api::Value>& out) {
  for (const auto& [key, value] : objects) {
    api::Value converted;
    WriteWireValue(value, converted);
    // Replaces an existing entry of that key; other entries already in the map stay.
    out[key] = std::move(converted);
  }
}

}  // namespace quenbrook::core::models

#pragma once
// The members of a friends-mode reply as the screens read them: a member of another type than
// asked for reads as missing.
//
//   const std::string mode = ReplyText(reply, "gmode");
#include <cstdint>
#include <optional>
#include <string>

#include "framework/Json.h"

namespace jollivo::cards {

inline std::string ReplyText(const vintor::JsonObject& reply, const char* key) {
  const vintor::JsonValue* value = reply.find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

inline std::optional<int32_t> ReplyInt(const vintor::JsonObject& reply, const char* key) {
  const vintor::JsonValue* value = reply.find(key);
  if (!value || !value->isInteger()) return std::nullopt;
  return int32_t(value->asInteger());
}

inline bool ReplyBool(const vintor::JsonObject& reply, const char* key) {
  const vintor::JsonValue* value = reply.find(key);
  return value && value->isBool() && value->asBool();
}

inline const vintor::JsonObject* ReplyObject(const vintor::JsonObject& reply, const char* key) {
  const vintor::JsonValue* value = reply.find(key);
  return value && value->isObject() ? value->object().get() : nullptr;
}

}  // namespace jollivo::cards

#pragma once
// Reading the quiz's shipped documents field by field: a field of another kind reads as its
// fallback, and an array entry that is not an object is logged under the document's name and
// left out.
//
//   EachObject(document, "alerts", "the quiz's tables", [&](const JsonObjectPtr& alert) { ... });
// Any thread.
#include <string>

#include "framework/Json.h"
#include "framework/QBDebug.h"

namespace jollivo::bekora {

inline std::string Text(const vintor::JsonObjectPtr& object, const char* key) {
  const vintor::JsonValue* value = object->find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

inline int Number(const vintor::JsonObjectPtr& object, const char* key, int fallback) {
  const vintor::JsonValue* value = object->find(key);
  return value && value->isInteger() ? static_cast<int>(value->asInteger()) : fallback;
}

template <class Read>
void EachObject(const vintor::JsonObjectPtr& document, const char* key, const char* documentName, Read read) {
  const vintor::JsonValue* array = document ? document->find(key) : nullptr;
  if (!array || !array->isArray()) return;
  for (const vintor::JsonValue& entry : *array->array()) {
    if (entry.isObject()) read(entry.object());
    else vintor::QBDebug::LogError(std::string(documentName) + ": an entry of " + key + " that is not an object left out");
  }
}

}  // namespace jollivo::bekora

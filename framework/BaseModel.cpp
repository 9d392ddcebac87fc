/*
 * Reads go through find, which gives null both for a missing document and for an absent key, so
 * one check covers both.
 */
#include "framework/BaseModel.h"

#include "framework/LocalStorage.h"

namespace vintor::core {

const JsonValue& BaseModel::Item(std::string_view key) const {
  if (!_Record) throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
  return _Record->at(key);
}

bool BaseModel::GetBool(std::string_view key) const {
  const JsonValue* value = find(key);
  return value ? value->asBool() : false;
}

std::optional<std::string> BaseModel::GetString(std::string_view key) const {
  const JsonValue* value = find(key);
  // A stored number 7 gives none here, while GetAsString gives "7".
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string BaseModel::GetAsString(std::string_view key) const {
  const JsonValue* value = find(key);
  return value ? ValueText(*value) : std::string();
}

std::vector<std::string> BaseModel::GetStringList(std::string_view key) const {
  std::vector<std::string> out;
  // An absent key or a value of another kind gives a null handle, which leaves the list empty.
  if (JsonArrayPtr array = Get<JsonArrayPtr>(key)) {
    for (const JsonValue& element : *array) {
      if (const auto text = element.stringIf()) out.emplace_back(*text);
    }
  }
  return out;
}

void BaseModel::Set(std::string_view key, JsonValue value) {
  if (_Record) _Record->set(key, std::move(value));
}

void BaseModel::Save(const std::string& key) const {
  // The key names the entry in the device store, not one in the document; without a document,
  // whatever is stored there stays untouched.
  if (_Record) LocalStorage::Instance()->SetString(key, WriteJson(_Record));
}

std::string BaseModel::ToString() const { return WriteJson(_Record); }

}  // namespace vintor::core

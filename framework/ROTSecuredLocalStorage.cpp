#include "framework/ROTSecuredLocalStorage.h"

#include "engine/Application.h"
#include "framework/UtilHash.h"
#include "framework/UtilLists.h"

namespace vintor {

ROTSecuredLocalStorage::ROTSecuredLocalStorage(std::string productName)
    : JSONLocalStorage(std::move(productName)), settings_(LocalStorage::Settings()) {}

std::shared_ptr<ROTSecuredLocalStorage> ROTSecuredLocalStorage::Open(const std::string& productName) {
  std::shared_ptr<ROTSecuredLocalStorage> store(new ROTSecuredLocalStorage(productName));
  store->Initialize();
  return store;
}

void ROTSecuredLocalStorage::Deserialize(const std::optional<std::string>& text) {
  JSONLocalStorage::Deserialize(text ? std::optional<std::string>(Util::ROT47Str(*text)) : std::nullopt);
}

std::optional<std::string> ROTSecuredLocalStorage::Serialize(const JsonObjectPtr& data) {
  std::optional<std::string> text = JSONLocalStorage::Serialize(data);
  return text ? std::optional<std::string>(Util::ROT47Str(*text)) : std::nullopt;
}

void ROTSecuredLocalStorage::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  JSONLocalStorage::SetString(key, value);
  refreshHashFor(key);
}

void ROTSecuredLocalStorage::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(mutex_);
  JSONLocalStorage::SetInt(key, value);
  refreshHashFor(key);
}

void ROTSecuredLocalStorage::SetLong(std::string_view key, std::int64_t value) {
  std::lock_guard lock(mutex_);
  JSONLocalStorage::SetLong(key, value);
  refreshHashFor(key);
}

void ROTSecuredLocalStorage::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  JSONLocalStorage::DeleteKey(key);
  refreshHashFor(key);
}

bool ROTSecuredLocalStorage::ValidateStorage() {
  std::lock_guard lock(mutex_);
  const JsonValue* stored = DATA ? DATA->find(settings_.hashKey) : nullptr;
  const auto text = stored ? stored->stringIf() : std::nullopt;
  return text && *text == currentHash();
}

void ROTSecuredLocalStorage::SaveWithHash() {
  std::lock_guard lock(mutex_);
  // The plain setter: storing the hash must not count as a change of a protected key.
  JSONLocalStorage::SetString(settings_.hashKey, currentHash());
}

std::string ROTSecuredLocalStorage::currentHash() {
  std::string input;
  for (std::size_t i = 0; i < settings_.importantKeys.size(); ++i) {
    if (i > 0) input.push_back(SEPARATOR);
    input.append(JSONLocalStorage::GetString(settings_.importantKeys[i]).value_or(""));
  }
  input.append(settings_.hashSalt);
  input.append(engine::Application::deviceUniqueIdentifier());
  return Util::SHA1Encode(input);
}

void ROTSecuredLocalStorage::refreshHashFor(std::string_view key) {
  if (Util::Contains(settings_.importantKeys, key)) SaveWithHash();
}

std::string ROTSecuredLocalStorage::Encode(std::string_view text) { return Util::Base64Encode(Util::ROT47Str(text)); }

std::string ROTSecuredLocalStorage::Decode(std::string_view text) { return Util::ROT47Str(Util::Base64Decode(text)); }

}  // namespace vintor

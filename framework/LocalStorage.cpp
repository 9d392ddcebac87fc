#include "framework/LocalStorage.h"

#include <filesystem>
#include <mutex>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"
#include "framework/ROTSecuredLocalStorage.h"
#include "framework/UtilLists.h"
#include "framework/QBDebug.h"

namespace vintor {

namespace {

struct Held {
  std::mutex mutex;
  LocalStorageSettings settings;
  std::shared_ptr<LocalStorage> instance;
  std::shared_ptr<LocalStorage> gameInstance;
};

Held& held() {
  static Held state;
  return state;
}

}  // namespace

void LocalStorage::Configure(LocalStorageSettings settings) {
  std::lock_guard lock(held().mutex);
  held().settings = std::move(settings);
  held().instance.reset();
  held().gameInstance.reset();
}

LocalStorageSettings LocalStorage::Settings() {
  std::lock_guard lock(held().mutex);
  return held().settings;
}

std::shared_ptr<LocalStorage> LocalStorage::Instance() {
  std::string product;
  {
    std::lock_guard lock(held().mutex);
    if (held().instance) return held().instance;
    product = held().settings.platformAppName;
  }
  // Opened outside the lock: opening reads the settings too.
  std::shared_ptr<LocalStorage> opened = ROTSecuredLocalStorage::Open(product);
  std::lock_guard lock(held().mutex);
  if (!held().instance) held().instance = std::move(opened);
  return held().instance;
}

std::shared_ptr<LocalStorage> LocalStorage::GetLocalStorage(const std::string& productName) {
  bool appWide = false;
  {
    std::lock_guard lock(held().mutex);
    appWide = productName == held().settings.platformAppName;
    if (!appWide && held().gameInstance && held().gameInstance->ProductName() == productName) {
      return held().gameInstance;
    }
  }
  if (appWide) return Instance();
  std::shared_ptr<LocalStorage> opened = ROTSecuredLocalStorage::Open(productName);
  std::lock_guard lock(held().mutex);
  if (!held().gameInstance || held().gameInstance->ProductName() != productName) held().gameInstance = opened;
  return held().gameInstance;
}

std::optional<std::vector<std::string>> LocalStorage::GetStringArray(std::string_view key) {
  std::optional<std::string> text = GetString(key);
  if (!text || text->empty()) return std::nullopt;
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t comma; (comma = text->find(SEPARATOR, from)) != std::string::npos; from = comma + 1) {
    parts.push_back(text->substr(from, comma - from));
  }
  parts.push_back(text->substr(from));
  return parts;
}

bool LocalStorage::GetBool(std::string_view key) { return GetInt(key) == 1; }

std::int32_t LocalStorage::GetIntOrDefault(std::string_view key) { return HasKey(key) ? GetInt(key) : DEFAULT_INT; }

std::int64_t LocalStorage::GetLongOrDefault(std::string_view key) {
  return HasKey(key) ? GetLong(key) : DEFAULT_LONG;
}

float LocalStorage::GetFloatOrDefault(std::string_view key, float defaultValue) {
  return HasKey(key) ? GetFloat(key) : defaultValue;
}

std::string LocalStorage::GetStringOrDefault(std::string_view key) {
  return GetString(key).value_or(DEFAULT_STRING);
}

bool LocalStorage::GetBoolOrDefault(std::string_view key) { return HasKey(key) && GetInt(key) == 1; }

void LocalStorage::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined.push_back(SEPARATOR);
    joined.append(values[i]);
  }
  SetString(key, joined);
}

void LocalStorage::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void LocalStorage::Increment(std::string_view key) { SetInt(key, GetIntOrDefault(key) + 1); }

void LocalStorage::Decrement(std::string_view key) { SetInt(key, GetIntOrDefault(key) - 1); }

void LocalStorage::DeleteFiles() {
  std::filesystem::path file = std::filesystem::path(engine::Application::persistentDataPath()) / "someFileName";
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  vintor::QBDebug::Log("deleting opponents file " + file.string());
  std::filesystem::remove(file, error);
}

bool LocalStorage::DeserializeData(const JsonObjectPtr& data) {
  if (!data) return true;
  const std::vector<std::string> ignored = Settings().migrationKeysToIgnore;
  for (const auto& [key, value] : *data) {
    if (Util::Contains(ignored, key)) continue;
    std::string text = ValueText(value);
    if (auto integer = TryParseNumber<std::int32_t>(text)) {
      SetInt(key, *integer);
    } else if (auto single = TryParseNumber<float>(text)) {
      SetFloat(key, *single);
    } else if (auto wide = TryParseNumber<double>(text)) {
      SetFloat(key, static_cast<float>(*wide));
    } else {
      SetString(key, text);
    }
  }
  return true;
}

std::int32_t LocalStorage::GenericGet(std::string_view key, std::int32_t& cached, LocalStorage& store) {
  if (cached < 1) cached = store.GetInt(key);
  return cached;
}

float LocalStorage::GenericGet(std::string_view key, float& cached, LocalStorage& store) {
  if (cached == 0.0f) cached = store.GetFloat(key);
  return cached;
}

}  // namespace vintor

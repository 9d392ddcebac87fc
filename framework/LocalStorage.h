#pragma once
// The device key/value store: everything the app keeps on the device between launches.
//
// One app-wide store (Instance) and at most one store of a single game at a time
// (GetLocalStorage); each is one file in a folder named after its product under the data
// folder, holding every entry, and every change rewrites that file at once, so nothing is
// held in memory that is not on disk. Absent keys read as 0, false, none or the empty text;
// an object or a list under a numeric read reads as 0, is logged and stays as it is; a
// value that is there but cannot be converted raises (FormatError, std::overflow_error).
// A missing or damaged file is an empty store. File-system errors while saving raise
// std::runtime_error and leave the previous file whole, and the change that was not saved is
// undone in memory too.
//
// Any thread: each store guards its entries and its file; Instance and GetLocalStorage
// guard the held stores. A game store that has been replaced stays usable by whoever still
// holds it.
//
//   auto store = vintor::LocalStorage::Instance();
//   store->SetInt("launches", store->GetIntOrDefault("launches") + 1);
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Json.h"

namespace vintor {

// The names the store takes from the app; the defaults are the app's own values. The salt
// enters the integrity hash of every store file, so it must stay the same for every build
// that has to accept existing files. It is a secret of the build: never log it.
struct LocalStorageSettings {
  std::string platformAppName = "Quenbrook";
  // Keys whose values enter the hash; saving one of them refreshes the hash.
  std::vector<std::string> importantKeys;
  // Keys that DeserializeData does not import.
  std::vector<std::string> migrationKeysToIgnore = {"facebook_user_id", "facebook_access_token",
                                                    "push_notification_token"};
  std::string hashKey = "hash_key";
  std::string hashSalt = "v7Q!mZ2#kR9$wL4&tX8*pB3@hN6^cJ1";
};

class LocalStorage {
 public:
  static constexpr char SEPARATOR = ',';
  static constexpr std::int32_t DEFAULT_INT = 0;
  static constexpr std::int64_t DEFAULT_LONG = 0;
  static constexpr float DEFAULT_FLOAT = 0.0f;
  static constexpr const char* DEFAULT_STRING = "";

  // Replaces the settings and drops the held stores; the next Instance and GetLocalStorage
  // open their files afresh.
  static void Configure(LocalStorageSettings settings);
  static LocalStorageSettings Settings();

  // The app-wide store, for the product platformAppName.
  static std::shared_ptr<LocalStorage> Instance();
  // Instance for the app's own product name; else the held game store when it is that
  // product's, else a new store for it that becomes the held one.
  static std::shared_ptr<LocalStorage> GetLocalStorage(const std::string& productName);

  virtual ~LocalStorage() = default;
  LocalStorage(const LocalStorage&) = delete;
  LocalStorage& operator=(const LocalStorage&) = delete;

  const std::string& ProductName() const { return productName_; }

  virtual std::optional<JsonValue> Get(std::string_view key) = 0;
  // Integers as they are, fractions rounded to the nearest (halves to even), texts parsed.
  virtual std::int32_t GetInt(std::string_view key) = 0;
  virtual float GetFloat(std::string_view key) = 0;
  virtual std::int64_t GetLong(std::string_view key) = 0;
  // The value's text form (a number gives its digits).
  virtual std::optional<std::string> GetString(std::string_view key) = 0;
  // GetString split at every SEPARATOR; none for an absent key or the empty text.
  std::optional<std::vector<std::string>> GetStringArray(std::string_view key);
  // True exactly when GetInt gives 1.
  bool GetBool(std::string_view key);
  std::int32_t GetIntOrDefault(std::string_view key);
  std::int64_t GetLongOrDefault(std::string_view key);
  float GetFloatOrDefault(std::string_view key, float defaultValue);
  std::string GetStringOrDefault(std::string_view key);
  bool GetBoolOrDefault(std::string_view key);

  // Each adds the entry or replaces its value (and its kind), then saves.
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetLong(std::string_view key, std::int64_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // The elements joined with SEPARATOR, unescaped: an element holding one splits on reading.
  void SetStringArray(std::string_view key, const std::vector<std::string>& values);
  void SetBool(std::string_view key, bool value);
  void Increment(std::string_view key);
  void Decrement(std::string_view key);

  virtual bool HasKey(std::string_view key) = 0;
  virtual void Save() = 0;
  virtual void SaveWithHash() { Save(); }
  // Removes the opponents' file of an older release from the data folder.
  void DeleteFiles();
  // Whether the file was written on this device by this app.
  virtual bool ValidateStorage() = 0;
  // An absent key changes nothing and writes nothing.
  virtual void DeleteKey(std::string_view key) = 0;
  // Every entry removed and saved, then DeleteFiles.
  virtual void DeleteAll() = 0;
  // A new object holding every entry.
  virtual JsonObjectPtr GetSerializedData() = 0;
  virtual JsonObjectPtr GetSerializedDataForHash() = 0;
  // Imports the entries of a document (a number stays a number, anything else becomes its
  // text), skipping the migration keys to ignore; each import saves.
  bool DeserializeData(const JsonObjectPtr& data);

  // A cached property: the cached value while it is positive, else read again.
  static std::int32_t GenericGet(std::string_view key, std::int32_t& cached, LocalStorage& store);
  // A cached property: the cached value while it is not 0, else read again.
  static float GenericGet(std::string_view key, float& cached, LocalStorage& store);
  template <class T, class Setter>
  static void GenericSet(std::string_view key, T newValue, T& cached, LocalStorage& /*store*/, Setter setter) {
    cached = newValue;
    setter(key, newValue);
  }

 protected:
  explicit LocalStorage(std::string productName) : productName_(std::move(productName)) {}

 private:
  std::string productName_;
};

}  // namespace vintor

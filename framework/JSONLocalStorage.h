#pragma once
// The file-backed device store: one compact JSON object of every entry in
// "<data folder>/<product>/e9de9171-5352-4e90-8369-edc2ada14307", replaced atomically on
// every change.
//
// A store whose product name is empty, or is not a bare folder name (it holds a separator
// or is "." or ".."), or that is opened before the app has a data folder, has no file: it
// reads every key as absent and ignores every write.
// Values are integers, floats and texts; booleans are kept as 1 and 0, string arrays as one
// text. A copy of the file left in "<cache folder>/<product>/" is moved into place before
// the file is read or written.
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "framework/LocalStorage.h"

namespace vintor {

class JSONLocalStorage : public LocalStorage {
 public:
  static constexpr const char* FILENAME = "e9de9171-5352-4e90-8369-edc2ada14307";

  // Reads the product's file (creating its folder); a missing or damaged file gives an
  // empty store.
  static std::shared_ptr<JSONLocalStorage> Open(const std::string& productName);

  std::optional<JsonValue> Get(std::string_view key) override;
  std::int32_t GetInt(std::string_view key) override;
  float GetFloat(std::string_view key) override;
  std::int64_t GetLong(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetLong(std::string_view key, std::int64_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void Save() override;
  bool ValidateStorage() override { return true; }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  JsonObjectPtr GetSerializedData() override;
  JsonObjectPtr GetSerializedDataForHash() override { return GetSerializedData(); }

  // Empty for a store without a file.
  const std::filesystem::path& FilePath() const { return filePath_; }

 protected:
  explicit JSONLocalStorage(std::string productName) : LocalStorage(std::move(productName)) {}

  // Run once, right after construction, so that the overrides of the hooks below take part.
  void Initialize();

  virtual void ReadDataFromFile();
  // Fills DATA from the file's text: none or empty gives an empty object, text that is not
  // a JSON object gives none.
  virtual void Deserialize(const std::optional<std::string>& text);
  virtual void WriteDataToFile();
  // The file's text for the entries; none writes nothing.
  virtual std::optional<std::string> Serialize(const JsonObjectPtr& data);

  // Adds or replaces one entry and saves; nothing for a store without a file, nor when the
  // entry already holds that value (of that kind), which its file then holds too.
  void store(std::string_view key, JsonValue value);
  // Saves a change already made to DATA; a save that raises runs `undo`, which puts DATA back
  // as it was before the change, so memory never holds what the file does not. A change keeps
  // only what its undo needs (one entry's old value), never a copy of the whole store.
  void saveOrUndo(const std::function<void()>& undo);

  std::recursive_mutex mutex_;
  JsonObjectPtr DATA;

 private:
  bool temporaryCopyWaiting() const;
  void adoptTemporaryCopy();

  std::filesystem::path filePath_;
  std::filesystem::path temporaryCopyPath_;
};

}  // namespace vintor

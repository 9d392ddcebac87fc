#pragma once
// The device store as the app keeps it: the file's JSON text scrambled with ROT47, and an
// integrity hash under the hash key that tells whether the file was written on this device.
//
// The hash is SHA1Encode of the protected keys' texts joined with "," (an absent key adds
// an empty element), the build's salt and the device's unique identifier. SaveWithHash
// stores it; saving a protected key through SetString, SetInt or SetLong, or deleting one,
// refreshes it. ValidateStorage is false for a file that never had a hash, and on another
// device.
#include "framework/JSONLocalStorage.h"

namespace vintor {

class ROTSecuredLocalStorage : public JSONLocalStorage {
 public:
  static std::shared_ptr<ROTSecuredLocalStorage> Open(const std::string& productName);

  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetLong(std::string_view key, std::int64_t value) override;
  void DeleteKey(std::string_view key) override;
  bool ValidateStorage() override;
  void SaveWithHash() override;

  // UTF-8 bytes, ROT47 on every byte from 33 to 126, then Base64; and back. Decode raises
  // FormatError on text that is not Base64.
  static std::string Encode(std::string_view text);
  static std::string Decode(std::string_view text);

 protected:
  explicit ROTSecuredLocalStorage(std::string productName);

  void Deserialize(const std::optional<std::string>& text) override;
  std::optional<std::string> Serialize(const JsonObjectPtr& data) override;

 private:
  std::string currentHash();
  void refreshHashFor(std::string_view key);

  const LocalStorageSettings settings_;
};

}  // namespace vintor

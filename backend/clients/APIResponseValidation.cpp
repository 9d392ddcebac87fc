/*
 * Decides whether a reply is usable and whether a local catalogue is out of date. Typed lookups
 * reach their value through Find, which relies on CheckAPIResponseStatus, while the hash check
 * reads the result itself because a missing hash has a meaning of its own there.
 */
#include "backend/clients/APIResponseValidation.h"

#include "framework/JsonText.h"
#include "framework/UtilHash.h"

namespace quenbrook {

bool APIResponseValidation::CheckAPIResponseStatus(const IAPIResponse* reply, const std::vector<std::string>* keys) {
  if (!reply || reply->IsError()) return false;
  vintor::JsonObjectPtr result = reply->Result();
  // A reply without a result passes even when keys are asked for, which is why Find tests the
  // result again.
  if (!keys || !result) return true;
  for (const std::string& key : *keys)
    if (!result->contains(key)) return false;
  return true;
}

const vintor::JsonValue* APIResponseValidation::Find(const IAPIResponse* reply, const std::string& key) {
  std::vector<std::string> keys{key};
  if (!CheckAPIResponseStatus(reply, &keys)) return nullptr;
  vintor::JsonObjectPtr result = reply->Result();
  return result ? result->find(key) : nullptr;
}

void APIResponseValidation::ValidateDataHash(const IAPIResponse* reply, const std::string& fileName,
                                             const std::string& rootKey, const std::string& version,
                                             const Loader& loader, const std::function<void(bool)>& callback) {
  // With root key "items" and version "3" the server's hash is under "items:3"; the local document
  // is still searched for "items".
  std::string serverKey = version.empty() ? rootKey : rootKey + ":" + version;
  // The two starting texts differ, so a reply without a hash reports the copy as stale.
  std::string serverHash = "server", localHash = "client";
  vintor::JsonObjectPtr result = reply && !reply->IsError() ? reply->Result() : nullptr;
  if (const vintor::JsonValue* sent = result ? result->find(serverKey) : nullptr) {
    serverHash = vintor::ValueText(*sent);
    vintor::JsonObjectPtr local = loader ? loader(fileName) : nullptr;
    const vintor::JsonValue* root = local ? local->find(rootKey) : nullptr;
    if (!root) return;
    localHash = vintor::Util::SortAndGenerateHash(*root).value_or("");
  }
  if (callback) callback(serverHash != localHash);
}

void APIResponseValidation::ValidateDataHash(const IAPIResponse* reply, const std::string& fileName,
                                             const std::string& rootKey, const std::string& version,
                                             const std::function<void()>& refresh, const Loader& loader,
                                             const std::function<void(bool, const std::function<void()>&)>& callback) {
  // Capturing by reference works because the inner call runs this lambda before it returns.
  ValidateDataHash(reply, fileName, rootKey, version, loader, [&](bool stale) {
    if (callback) callback(stale, refresh);
  });
}

}  // namespace quenbrook

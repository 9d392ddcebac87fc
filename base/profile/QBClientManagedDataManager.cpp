/*
 * Keeps one JSON object in memory, edits it key by key, and hands its whole text to the saver. The
 * friend and blocked lists are read out, changed and written back as complete arrays, and blocking
 * or unblocking a user carries over to the soft-deleted list. Saving is gated by a flag that only
 * SetClientManagedDataJson raises, so the fetched copy has to be handed over before any edit can
 * be sent.
 */
#include "base/profile/QBClientManagedDataManager.h"

#include <algorithm>
#include <utility>

#include "framework/QBDebug.h"

namespace quenbrook {

void QBClientManagedDataManager::SetClientManagedDataJson(const std::string& dataAsJson) {
  vintor::JsonValue parsed = vintor::ParseJson(dataAsJson);
  if (!parsed.isObject()) throw vintor::JsonParseError();
  // Assigned only after both checks have passed, so a throw leaves the object and the flag as they
  // were. Edits made before this point go away with the old object.
  object_ = parsed.object();
  fetched_ = true;
}

const vintor::JsonObjectPtr& QBClientManagedDataManager::ClientManagedDataObject() {
  // Made on demand so that the other methods can dereference without a null check. The fetched
  // flag stays false, so this empty object cannot be saved.
  if (!object_) object_ = vintor::JsonObject::make();
  return object_;
}

std::string QBClientManagedDataManager::ClientManagedDataAsJson() {
  return vintor::WriteJson(vintor::JsonValue(ClientManagedDataObject()));
}

std::optional<vintor::JsonValue> QBClientManagedDataManager::GetClientManagedDataForKey(const std::string& key) {
  const vintor::JsonValue* value = ClientManagedDataObject()->find(key);
  if (!value) return std::nullopt;
  return *value;
}

bool QBClientManagedDataManager::ContainsKey(const std::string& key) { return ClientManagedDataObject()->contains(key); }

void QBClientManagedDataManager::SetClientManagedData(const std::string& key, vintor::JsonValue value) {
  ClientManagedDataObject()->set(key, std::move(value));
}

void QBClientManagedDataManager::RemoveKey(const std::string& key) { ClientManagedDataObject()->erase(key); }

std::optional<std::vector<std::string>> QBClientManagedDataManager::ReadList(const char* key) {
  const vintor::JsonValue* value = ClientManagedDataObject()->find(key);
  if (!value || !value->isArray()) return std::nullopt;
  const vintor::JsonArrayPtr items = value->array();
  // Only the first item decides whether the key is dropped: [["a"]] is erased. A list such as
  // ["a",7] also reads as none but stays stored until AddTo replaces it with a fresh list.
  if (!items->empty() && (*items)[0].isArray()) {
    ClientManagedDataObject()->erase(key);
    return std::nullopt;
  }
  std::vector<std::string> list;
  for (const vintor::JsonValue& item : *items) {
    if (!item.isString()) return std::nullopt;
    list.emplace_back(item.asString());
  }
  return list;
}

void QBClientManagedDataManager::WriteList(const char* key, const std::vector<std::string>& list) {
  // An empty list is kept as no key at all, so after the last id is removed ReadList gives none.
  if (list.empty()) {
    ClientManagedDataObject()->erase(key);
    return;
  }
  auto items = vintor::JsonArray::make();
  for (const std::string& id : list) items->push_back(id);
  ClientManagedDataObject()->set(key, vintor::JsonValue(items));
}

bool QBClientManagedDataManager::AddTo(const char* key, const std::string& id) {
  std::vector<std::string> list = ReadList(key).value_or(std::vector<std::string>{});
  // A duplicate returns false, which lets the callers skip a needless save.
  if (std::find(list.begin(), list.end(), id) != list.end()) return false;
  list.push_back(id);
  WriteList(key, list);
  return true;
}

bool QBClientManagedDataManager::RemoveFrom(const char* key, const std::string& id) {
  std::optional<std::vector<std::string>> list = ReadList(key);
  if (!list) return false;
  auto found = std::find(list->begin(), list->end(), id);
  if (found == list->end()) return false;
  list->erase(found);
  WriteList(key, *list);
  return true;
}

bool QBClientManagedDataManager::Holds(const std::optional<std::vector<std::string>>& list, const std::string& id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

void QBClientManagedDataManager::AddToSoftDeletedFriends(const std::string& friendId, bool shouldSave) {
  if (AddTo(_softDeletedFriendsKey, friendId) && shouldSave) SaveClientManagedData();
}

void QBClientManagedDataManager::RemoveFromSoftDeletedFriends(const std::string& friendId, bool shouldSave) {
  if (RemoveFrom(_softDeletedFriendsKey, friendId) && shouldSave) SaveClientManagedData();
}

void QBClientManagedDataManager::AddToBlockedUsers(const std::string& userId, bool shouldSave) {
  if (!AddTo(_blockedUsersKey, userId)) return;
  // Passes false so that the single save below covers both lists. A user who was soft-deleted
  // already changes nothing here.
  AddToSoftDeletedFriends(userId, false);
  if (shouldSave) SaveClientManagedData();
}

void QBClientManagedDataManager::RemoveFromBlockedUsers(const std::string& userId, bool shouldSave) {
  // A user who was not blocked leaves the soft-deleted list untouched.
  if (!RemoveFrom(_blockedUsersKey, userId)) return;
  RemoveFromSoftDeletedFriends(userId, false);
  if (shouldSave) SaveClientManagedData();
}

void QBClientManagedDataManager::SaveClientManagedData() {
  // Saving before the fetch would overwrite the backend's copy with a partial one.
  if (!fetched_) {
    vintor::QBDebug::Log("client-managed data: not saved, the backend's copy has not been fetched yet");
    return;
  }
  // Without a saver the edits simply stay in memory.
  if (saver_) saver_(ClientManagedDataAsJson());
}

}  // namespace quenbrook

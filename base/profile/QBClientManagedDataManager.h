#pragma once
// The player's client-managed data of the game id "platform": one JSON object the app
// edits and saves back whole. It lives in memory only, so every run starts from the copy
// start-up fetched; until that fetch has answered there is nothing the app may save over
// the backend's copy (HasFetched).
//
// It remembers the friends the player removed ("sdf", soft-deleted: not offered again from
// the phone's contacts), the users he blocked ("bu"; a blocked user is soft-deleted too) and
// the tutorial step ("tut_step"). Changes to the two lists are saved at once when asked,
// through the saver the facade installs; a save before the fetch sends nothing.
//
//   manager.AddToBlockedUsers("p-2", true);   // one whole-object save
//
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Errors.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBClientManagedDataManager : public vintor::Replaceable<QBClientManagedDataManager> {
 public:
  // Writes the whole object (JSON text) to the backend; the answer is not acted on.
  using Saver = std::function<void(const std::string& dataAsJson)>;
  static constexpr const char* _softDeletedFriendsKey = "sdf";
  static constexpr const char* _blockedUsersKey = "bu";

  virtual ~QBClientManagedDataManager() = default;

  // Replaces the whole object with the one the text holds; a text that is not a JSON
  // object raises vintor::JsonParseError and changes nothing.
  virtual void SetClientManagedDataJson(const std::string& dataAsJson);

  // The object, empty until the first hand-over.
  const vintor::JsonObjectPtr& ClientManagedDataObject();
  std::string ClientManagedDataAsJson();
  bool HasFetched() const { return fetched_; }

  std::optional<vintor::JsonValue> GetClientManagedDataForKey(const std::string& key);
  bool ContainsKey(const std::string& key);
  // In memory only.
  void SetClientManagedData(const std::string& key, vintor::JsonValue value);
  void RemoveKey(const std::string& key);

  // None without a list; a damaged list (an array of arrays) is dropped on its first read.
  std::optional<std::vector<std::string>> SoftDeletedFriends() { return ReadList(_softDeletedFriendsKey); }
  std::optional<std::vector<std::string>> BlockedUsers() { return ReadList(_blockedUsersKey); }
  void AddToSoftDeletedFriends(const std::string& friendId, bool shouldSave);
  void RemoveFromSoftDeletedFriends(const std::string& friendId, bool shouldSave);
  void AddToBlockedUsers(const std::string& userId, bool shouldSave);
  void RemoveFromBlockedUsers(const std::string& userId, bool shouldSave);
  bool IsSoftDeleted(const std::string& friendId) { return Holds(SoftDeletedFriends(), friendId); }
  bool IsBlocked(const std::string& userId) { return Holds(BlockedUsers(), userId); }

  void SetSaver(Saver saver) { saver_ = std::move(saver); }
  // The whole object to the backend, once the backend's copy has been fetched.
  void SaveClientManagedData();

 private:
  std::optional<std::vector<std::string>> ReadList(const char* key);
  void WriteList(const char* key, const std::vector<std::string>& list);
  // Whether the id was added (false: it was there already).
  bool AddTo(const char* key, const std::string& id);
  bool RemoveFrom(const char* key, const std::string& id);
  static bool Holds(const std::optional<std::vector<std::string>>& list, const std::string& id);

  vintor::JsonObjectPtr object_;
  bool fetched_ = false;
  Saver saver_;
};

}  // namespace quenbrook

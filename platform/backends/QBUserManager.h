#pragma once
// A cache of users by id, filled from the database's Users collection. Only the alternative
// back-ends build one, through its Made (the one way to build one); the last one built is the
// shared instance until it goes, and Instance() never makes one: with none it raises
// std::logic_error (HasInstance() asks first). The database's answers come as callbacks of
// QBDataServiceManager.
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "framework/Replaceable.h"
#include "platform/backends/QBDataService.h"

namespace quenbrook::core {

class QBUserManager : public vintor::Replaceable<QBUserManager> {
 public:
  using UserPtr = std::shared_ptr<models::QBUser>;
  using UserDone = OnceCallback<void(const ResponseStatus&, UserPtr)>;

  ~QBUserManager();
  QBUserManager(const QBUserManager&) = delete;
  QBUserManager& operator=(const QBUserManager&) = delete;

  UserPtr MyUser;
  std::map<std::string, UserPtr> UserList;

  // Stores the local player's record, then fetches every user.
  void SetUpMyUser(UserPtr myUser);
  // Caches every user the answer lists; an answer without a list changes nothing.
  void FetchUsers();
  // Caches the answer under userId, an absent user included, then calls back.
  void FetchUser(const std::string& userId, UserDone callback);
  // Writes a present user; an absent one is ignored and never called back.
  void UpdateUser(UserPtr user, ResponseDone callback);

  UserPtr GetUser(const std::string& userId) const;
  void UpdateUsers(const std::vector<UserPtr>& users);
  void UpdateUser(UserPtr user);
  void RemoveUser(const std::string& userId);

 private:
  friend class Replaceable<QBUserManager>::Made;
  QBUserManager() = default;
};

}  // namespace quenbrook::core

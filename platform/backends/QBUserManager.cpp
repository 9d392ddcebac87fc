/*
 * Keeps users by id in memory and fills that map from the data service's answers. The callbacks
 * look the shared instance up when they run instead of capturing the manager that asked. The two
 * UpdateUser overloads are separate: the one with a callback writes to the database, the other
 * only to the map.
 */
#include "platform/backends/QBUserManager.h"

#include "platform/backends/QBDataServiceManager.h"

namespace quenbrook::core {
namespace {

QBItem BuildUser(std::string_view json) { return models::QBUser::GetUser(json); }

}  // namespace

QBUserManager::~QBUserManager() = default;

void QBUserManager::SetUpMyUser(UserPtr myUser) {
  MyUser = std::move(myUser);
  FetchUsers();
}

void QBUserManager::FetchUsers() {
  QBDataServiceManager::Instance().RetrieveWithListener(
      {}, BuildUser, FirestoreCollectionReference::Users, [](const ResponseStatus&, std::optional<std::vector<QBItem>> items) {
        // An answer that arrives once no manager exists is dropped.
        if (!HasInstance() || !items) return;
        QBUserManager* self = &Instance();
        // This merges: cached users that the answer does not list stay cached.
        for (const QBItem& item : *items)
          if (auto user = std::dynamic_pointer_cast<models::QBUser>(item)) self->UpdateUser(user);
      });
}

void QBUserManager::FetchUser(const std::string& userId, UserDone callback) {
  QBDataServiceManager::Instance().RetrieveObject(
      {}, userId, BuildUser, FirestoreCollectionReference::Users,
      [userId, callback = std::move(callback)](const ResponseStatus& status, QBItem item) mutable {
        // A missing item or one of another type becomes null here, so GetUser later returns null
        // for it just as for an unknown id.
        UserPtr user = std::dynamic_pointer_cast<models::QBUser>(item);
        if (HasInstance()) Instance().UserList[userId] = user;
        // The caller is answered even when no manager is left to cache the user.
        std::move(callback).Run(status, user);
      });
}

void QBUserManager::UpdateUser(UserPtr user, ResponseDone callback) {
  // An absent user is ignored by contract: nothing is written and nobody is called back.
  if (!user) return std::move(callback).Abandon();
  QBDataServiceManager::Instance().Update(std::move(user), std::string(), FirestoreCollectionReference::Users,
                                          std::move(callback));
}

QBUserManager::UserPtr QBUserManager::GetUser(const std::string& userId) const {
  auto found = UserList.find(userId);
  return found == UserList.end() ? nullptr : found->second;
}

void QBUserManager::UpdateUsers(const std::vector<UserPtr>& users) {
  for (const UserPtr& user : users) UpdateUser(user);
}

void QBUserManager::UpdateUser(UserPtr user) {
  // The pointer is moved inside the assignment, after Id() has been read for the key.
  if (user) UserList[user->Id()] = std::move(user);
}

void QBUserManager::RemoveUser(const std::string& userId) { UserList.erase(userId); }

}  // namespace quenbrook::core

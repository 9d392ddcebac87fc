#pragma once
// One door to the database and the file store: every call goes unchanged to the service that
// serves it. Created on first Instance() with the shipped services, which never answer; a
// test or a future deployment puts other services in with SetServices.
//
//   QBDataServiceManager::Instance().RetrieveObject({}, "p-7", build, FirestoreCollectionReference::Users, done);
//
// Main thread only.
#include <memory>

#include "framework/Replaceable.h"
#include "platform/backends/QBDataService.h"

namespace quenbrook::core {

class QBDataServiceManager : public vintor::Replaceable<QBDataServiceManager> {
 public:
  void SetServices(std::shared_ptr<IQBDBService> data, std::shared_ptr<IQBStorageService> storage);

  void Update(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref, ResponseDone done);
  void Delete(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref, ResponseDone done);
  void RetrieveObject(std::optional<std::string> parentId, std::string itemId, QBItemConstructor constructor,
                      FirestoreCollectionReference ref, ItemDone done);
  void RetrieveWithListener(std::optional<std::string> parentId, QBItemConstructor constructor,
                            FirestoreCollectionReference ref, ItemListListener listener);
  void UpdateConversation(std::string userId, ConversationPtr conv, ConversationDone done);
  void FetchConversations(std::string userId, ConversationConstructor convConstructor, ConversationListDone done);
  // To the file store.
  void Update(QBItem item, FirestoreCollectionReference ref, FileDone done);

  std::shared_ptr<IQBDBService> DataService;
  std::shared_ptr<IQBStorageService> StorageService;

 private:
  friend class vintor::Replaceable<QBDataServiceManager>;
  QBDataServiceManager();
};

}  // namespace quenbrook::core

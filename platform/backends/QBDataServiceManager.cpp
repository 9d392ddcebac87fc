#include "platform/backends/QBDataServiceManager.h"

#include "platform/backends/QBFireServices.h"

namespace quenbrook::core {

QBDataServiceManager::QBDataServiceManager()
    : DataService(std::make_shared<QBFireDBService>()), StorageService(std::make_shared<QBFireStorageService>()) {}

void QBDataServiceManager::SetServices(std::shared_ptr<IQBDBService> data, std::shared_ptr<IQBStorageService> storage) {
  DataService = data ? std::move(data) : std::make_shared<QBFireDBService>();
  StorageService = storage ? std::move(storage) : std::make_shared<QBFireStorageService>();
}

void QBDataServiceManager::Update(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref,
                                  ResponseDone done) {
  DataService->Update(std::move(item), std::move(parentId), ref, std::move(done));
}

void QBDataServiceManager::Delete(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref,
                                  ResponseDone done) {
  DataService->Delete(std::move(item), std::move(parentId), ref, std::move(done));
}

void QBDataServiceManager::RetrieveObject(std::optional<std::string> parentId, std::string itemId,
                                          QBItemConstructor constructor, FirestoreCollectionReference ref, ItemDone done) {
  DataService->RetrieveObject(std::move(parentId), std::move(itemId), std::move(constructor), ref, std::move(done));
}

void QBDataServiceManager::RetrieveWithListener(std::optional<std::string> parentId, QBItemConstructor constructor,
                                                FirestoreCollectionReference ref, ItemListListener listener) {
  DataService->RetrieveWithListener(std::move(parentId), std::move(constructor), ref, std::move(listener));
}

void QBDataServiceManager::UpdateConversation(std::string userId, ConversationPtr conv, ConversationDone done) {
  DataService->UpdateConversation(std::move(userId), std::move(conv), std::move(done));
}

void QBDataServiceManager::FetchConversations(std::string userId, ConversationConstructor convConstructor,
                                              ConversationListDone done) {
  DataService->FetchConversations(std::move(userId), std::move(convConstructor), std::move(done));
}

void QBDataServiceManager::Update(QBItem item, FirestoreCollectionReference ref, FileDone done) {
  StorageService->Update(std::move(item), ref, std::move(done));
}

}  // namespace quenbrook::core

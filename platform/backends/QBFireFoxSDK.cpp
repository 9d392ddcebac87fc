#include "platform/backends/QBFireFoxSDK.h"

#include "platform/backends/QBDataServiceManager.h"

namespace quenbrook::core {

QBFireFoxSDK::QBFireFoxSDK(QBSessionManager& sessions) : QBAlternativeSDK(sessions, "QBFireFoxSDK") {
  userManager = std::make_shared<QBUserManager>();
}

void QBFireFoxSDK::FetchConversations(const std::string& userId) {
  QBDataServiceManager::Instance().FetchConversations(userId, nullptr, [](const ResponseStatus&, std::vector<ConversationPtr>) {});
}

void QBFireFoxSDK::UploadFile(QBItem item, FirestoreCollectionReference collectionRef, FileDone completeCallback) {
  QBDataServiceManager::Instance().Update(std::move(item), collectionRef, std::move(completeCallback));
}

}  // namespace quenbrook::core

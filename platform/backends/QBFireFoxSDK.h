#pragma once
// The SDK over the realtime-database services. Besides the operations every alternative SDK
// has (QBAlternativeSDK.h), it fails the status ping as not implemented and asks the
// database for a user's conversations. The database never answers (QBFireServices.h), so
// nothing that waits on it hears back. Nothing in the app builds one.
//
// Main thread only.
#include <memory>

#include "platform/backends/QBAlternativeSDK.h"
#include "platform/backends/QBUserManager.h"

namespace quenbrook::core {

class QBFireFoxSDK : public QBAlternativeSDK {
 public:
  // Builds a new shared user manager, which becomes the shared instance.
  explicit QBFireFoxSDK(QBSessionManager& sessions);

  // The answer is not looked at.
  void FetchConversations(const std::string& userId) override;

  // To the file store.
  void UploadFile(QBItem item, FirestoreCollectionReference collectionRef, FileDone completeCallback);
  void InitializeFirebase() {}

  static inline std::shared_ptr<QBUserManager> userManager;
  bool fetchingToken = false;
  bool signInAndFetchProfile = true;
  bool IsConnected = false;
};

}  // namespace quenbrook::core

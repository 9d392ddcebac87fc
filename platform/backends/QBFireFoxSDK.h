#pragma once
// The SDK over the realtime-database services. Besides the operations every alternative SDK
// has (QBAlternativeSDK.h), it fails the status ping as not implemented, lists a user's
// conversations and sends private messages through the database. The shipped database never
// answers (QBFireServices.h), so nothing that waits on it hears back. Nothing in the app
// builds one.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends/QBAlternativeSDK.h"
#include "platform/backends/QBConversationManager.h"
#include "platform/backends/QBMessageManager.h"
#include "platform/backends/QBUserManager.h"

namespace quenbrook::core {

class QBFireFoxSDK : public QBAlternativeSDK {
 public:
  // Builds new shared user, conversation and message managers; the user manager becomes
  // the shared instance.
  explicit QBFireFoxSDK(QBSessionManager& sessions);

  // The answer is not looked at.
  void FetchConversations(const std::string& userId) override;

  // Writes the message into the private conversation of the two found among the sender's
  // conversations, or into a new one made for them. Nothing answers; a failed listing or a
  // failed creation ends the send.
  void SendPrivateMessage(const std::string& senderId, const std::string& friendId, const std::string& message);
  // Writes the message; once written, QBEventManager.OnPrivateMessage carries it.
  static void CreateMessage(const ConversationPtr& conversation, std::string senderId, std::string senderName,
                            std::string senderUrl, int64_t msgTimestamp, std::string recipientId, bool isMine,
                            std::string textMsg, std::string attachment, std::string attachmentType,
                            std::string attachmentUrl);

  // To the file store.
  void UploadFile(QBItem item, FirestoreCollectionReference collectionRef, FileDone completeCallback);
  void InitializeFirebase() {}

  static inline std::shared_ptr<QBUserManager::Made> userManager;
  static inline std::shared_ptr<QBConversationManager> convManager;
  static inline std::shared_ptr<QBMessageManager> messageManager;
  bool fetchingToken = false;
  bool signInAndFetchProfile = true;
  bool IsConnected = false;
};

}  // namespace quenbrook::core

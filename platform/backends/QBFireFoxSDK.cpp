#include "platform/backends/QBFireFoxSDK.h"

#include <algorithm>

#include "framework/QBDebug.h"
#include "framework/UtilTime.h"
#include "platform/backends/QBDataServiceManager.h"
#include "platform/events/QBEventManager.h"
#include "base/util/Guid.h"

namespace quenbrook::core {
namespace {

bool HasMember(const QBChatConversation& conversation, const std::string& playerId) {
  std::optional<std::vector<std::string>> members = conversation.UserIds();
  return members && std::find(members->begin(), members->end(), playerId) != members->end();
}

// A message the sender wrote just now, under the sender's id as name, with no picture.
void WritePrivateMessage(const ConversationPtr& conversation, const std::string& senderId, const std::string& friendId,
                         const std::string& message) {
  QBFireFoxSDK::CreateMessage(conversation, senderId, senderId, "", vintor::Util::CurrentUTCTimestamp(), friendId, true,
                              message, "", "", "");
}

}  // namespace

QBFireFoxSDK::QBFireFoxSDK(QBSessionManager& sessions) : QBAlternativeSDK(sessions, "QBFireFoxSDK") {
  userManager = std::make_shared<QBUserManager::Made>();
  convManager = std::make_shared<QBConversationManager>();
  messageManager = std::make_shared<QBMessageManager>();
}

void QBFireFoxSDK::FetchConversations(const std::string& userId) {
  convManager->FetchConversationsForUser(userId, nullptr);
}

void QBFireFoxSDK::SendPrivateMessage(const std::string& senderId, const std::string& friendId, const std::string& message) {
  std::shared_ptr<QBConversationManager> conversations = convManager;
  conversations->FetchConversationsForUser(senderId, [conversations, senderId, friendId, message](
                                                         const ResponseStatus& status, std::vector<ConversationPtr> list) {
    if (!status.isSuccess) return;
    // A private message goes only where nobody but the two reads it.
    auto theirs = std::find_if(list.begin(), list.end(), [&](const ConversationPtr& c) {
      return c && c->IsPrivate() && HasMember(*c, friendId) && HasMember(*c, senderId);
    });
    if (theirs != list.end()) return WritePrivateMessage(*theirs, senderId, friendId, message);
    conversations->CreateConversation(senderId, NewGuidText(), friendId, "", "", {friendId, senderId}, message,
                                      vintor::Util::CurrentUTCTimestamp(), senderId, true, false, "", true,
                                      [senderId, friendId, message](const ResponseStatus& created, ConversationPtr conversation) {
                                        if (created.isSuccess) WritePrivateMessage(conversation, senderId, friendId, message);
                                      });
  });
}

void QBFireFoxSDK::CreateMessage(const ConversationPtr& conversation, std::string senderId, std::string senderName,
                                 std::string senderUrl, int64_t msgTimestamp, std::string recipientId, bool isMine,
                                 std::string textMsg, std::string attachment, std::string attachmentType,
                                 std::string attachmentUrl) {
  if (!messageManager) return vintor::QBDebug::LogError("QBFireFoxSDK.CreateMessage: no database SDK was built");
  std::string convId = conversation ? conversation->Id() : std::string();
  messageManager->CreateMessage(conversation, std::move(senderId), std::move(senderName), std::move(senderUrl), msgTimestamp,
                                std::move(recipientId), isMine, std::move(textMsg), std::move(attachment),
                                std::move(attachmentType), std::move(attachmentUrl),
                                [convId](const ResponseStatus& status, std::shared_ptr<QBChatMessage> stored) {
                                  if (status.isSuccess) QBEventManager::Instance().OnPrivateMessage.raise(true, convId, stored);
                                });
}

void QBFireFoxSDK::UploadFile(QBItem item, FirestoreCollectionReference collectionRef, FileDone completeCallback) {
  QBDataServiceManager::Instance().Update(std::move(item), collectionRef, std::move(completeCallback));
}

}  // namespace quenbrook::core

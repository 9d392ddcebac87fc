/*
 * Builds a chat message from the pieces a send supplies and hands it to the shared data service,
 * filed under the conversation's id. One message pointer goes both into the request and into the
 * completion, so the caller gets back the object that was written, together with the status of the
 * write.
 */
#include "platform/backends/QBMessageManager.h"

#include "platform/backends/QBDataServiceManager.h"

namespace quenbrook {

void QBMessageManager::CreateMessage(const QBChatConversation::Ptr& conversation, std::string senderId, std::string senderName,
                                     std::string senderUrl, int64_t msgTimestamp, std::string recipientId, bool isMine,
                                     std::string textMsg, std::string attachment, std::string attachmentType,
                                     std::string attachmentUrl, MessageDone callback) {
  if (!conversation) return std::move(callback).Run({false, "no conversation to write the message in"}, nullptr);
  // Must be filled before recipientId is moved into the message below. The sender gets no entry.
  QBChatMessage::ReadMap unread{{recipientId, false}};
  auto message = QBChatMessage::GetChatMessage(conversation->Id(), std::move(senderId), std::move(recipientId),
                                               std::move(senderUrl), std::move(senderName), std::move(textMsg), msgTimestamp,
                                               std::move(unread), isMine, std::move(attachment), std::move(attachmentType),
                                               std::move(attachmentUrl));
  core::QBDataServiceManager::Instance().Update(message, conversation->Id(), core::FirestoreCollectionReference::Messages,
                                                [message, callback = std::move(callback)](const core::ResponseStatus& status) mutable {
                                                  // Runs only if the service answers, and a failed
                                                  // write still hands the message over with its
                                                  // status.
                                                  std::move(callback).Run(status, message);
                                                });
}

}  // namespace quenbrook

#pragma once
// Messages kept in the realtime database: each is written to the Messages collection under
// its conversation's id. The database's answers come as callbacks of QBDataServiceManager;
// the shipped database never answers.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "platform/backends/QBDataService.h"

namespace quenbrook {

class QBMessageManager {
 public:
  using MessageDone = OnceCallback<void(const core::ResponseStatus&, std::shared_ptr<QBChatMessage>)>;

  // Builds the message, sent by senderId and unread by the recipient, and writes it; the
  // write's status comes back with the message. Without a conversation nothing is written
  // and the callback hears so at once.
  void CreateMessage(const QBChatConversation::Ptr& conversation, std::string senderId, std::string senderName,
                     std::string senderUrl, int64_t msgTimestamp, std::string recipientId, bool isMine, std::string textMsg,
                     std::string attachment, std::string attachmentType, std::string attachmentUrl, MessageDone callback);
};

}  // namespace quenbrook

#include "base/chat/QBChatMessage.h"

namespace quenbrook {

std::shared_ptr<QBChatMessage> QBChatMessage::GetChatMessage(std::string convId, std::string senderId, std::string recipientId,
                                                             std::string senderUrl, std::string senderName, std::string msg,
                                                             int64_t createTimeStamp, std::optional<ReadMap> readParticipants,
                                                             bool isMine, std::string attachment, std::string attachmentType,
                                                             std::string attachUrl) {
  auto message = std::make_shared<QBChatMessage>();
  message->ConversationId(std::move(convId));
  message->SenderId(std::move(senderId));
  message->RecipientId = std::move(recipientId);
  message->SenderImgUrl(std::move(senderUrl));
  message->SenderName(std::move(senderName));
  message->Message(std::move(msg));
  message->CreationTimeStamp(createTimeStamp);
  message->ReadParticipants = std::move(readParticipants);
  message->IsMine(isMine);
  message->Attachment = std::move(attachment);
  message->AttachmentType = std::move(attachmentType);
  message->AttachmentUrl = std::move(attachUrl);
  return message;
}

}  // namespace quenbrook

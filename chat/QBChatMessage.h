#pragma once
// A chat message as the chat buses carry one: who sent it to whom in which conversation,
// its text, time and attachment, and whether the local player wrote it. The full message
// (reactions, edits, the hosted service's own record) comes with the chat subsystem.
//
// A plain value; main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quenbrook {

class QBChatMessage {
 public:
  virtual ~QBChatMessage() = default;

  std::string convId;
  std::string senderId;
  std::string recipientId;
  std::string senderUrl;
  std::string senderName;
  std::string msg;
  int64_t createTimeStamp = 0;  // Unix seconds
  // Player id to whether that member has read it; none when not tracked.
  std::optional<std::map<std::string, bool>> readParticipants;
  bool isMine = false;
  std::string attachment;
  std::string attachmentType;
  std::string attachUrl;

  static std::shared_ptr<QBChatMessage> GetChatMessage(std::string convId, std::string senderId,
                                                       std::string recipientId, std::string senderUrl,
                                                       std::string senderName, std::string msg,
                                                       int64_t createTimeStamp,
                                                       std::optional<std::map<std::string, bool>> readParticipants,
                                                       bool isMine, std::string attachment,
                                                       std::string attachmentType, std::string attachUrl) {
    auto message = std::make_shared<QBChatMessage>();
    message->convId = std::move(convId);
    message->senderId = std::move(senderId);
    message->recipientId = std::move(recipientId);
    message->senderUrl = std::move(senderUrl);
    message->senderName = std::move(senderName);
    message->msg = std::move(msg);
    message->createTimeStamp = createTimeStamp;
    message->readParticipants = std::move(readParticipants);
    message->isMine = isMine;
    message->attachment = std::move(attachment);
    message->attachmentType = std::move(attachmentType);
    message->attachUrl = std::move(attachUrl);
    return message;
  }
};

}  // namespace quenbrook

#pragma once
// The one message type of the chat, whichever service carried it. The base keeps every
// property in a field of its own; a message of a particular service overrides the getters
// to read its service's record.
//
//   auto message = QBChatMessage::GetChatMessage(convId, me, friendId, "", me, "hi", now, std::nullopt, true, "", "", "");
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/models/QBUser.h"

namespace quenbrook {

class QBChatMessage : public core::models::IQBObject {
 public:
  using ReadMap = std::map<std::string, bool>;  // player id -> has read it

  QBChatMessage() = default;
  ~QBChatMessage() override = default;

  // A plain message from these values.
  static std::shared_ptr<QBChatMessage> GetChatMessage(std::string convId, std::string senderId, std::string recipientId,
                                                       std::string senderUrl, std::string senderName, std::string msg,
                                                       int64_t createTimeStamp, std::optional<ReadMap> readParticipants,
                                                       bool isMine, std::string attachment, std::string attachmentType,
                                                       std::string attachUrl);

  std::string Id() const override { return id_; }
  virtual void Id(std::string value) { id_ = std::move(value); }
  virtual std::string ConversationId() const { return conversationId_; }
  virtual void ConversationId(std::string value) { conversationId_ = std::move(value); }
  virtual std::string SenderId() const { return senderId_; }
  virtual void SenderId(std::string value) { senderId_ = std::move(value); }
  virtual std::string SenderImgUrl() const { return senderImgUrl_; }
  virtual void SenderImgUrl(std::string value) { senderImgUrl_ = std::move(value); }
  virtual std::string SenderName() const { return senderName_; }
  virtual void SenderName(std::string value) { senderName_ = std::move(value); }
  virtual std::string Message() const { return message_; }
  virtual void Message(std::string value) { message_ = std::move(value); }
  // Unix seconds.
  virtual int64_t CreationTimeStamp() const { return creationTimeStamp_; }
  virtual void CreationTimeStamp(int64_t value) { creationTimeStamp_ = value; }
  virtual bool IsMine() const { return isMine_; }
  virtual void IsMine(bool value) { isMine_ = value; }
  // A JSON object text, or empty.
  virtual std::string CustomData() const { return customData_; }
  virtual void CustomData(std::string value) { customData_ = std::move(value); }
  // Empty for plain text.
  virtual std::string CustomType() const { return customType_; }
  virtual void CustomType(std::string value) { customType_ = std::move(value); }
  virtual std::shared_ptr<core::models::QBUser> Sender() const { return sender_; }
  virtual void Sender(std::shared_ptr<core::models::QBUser> value) { sender_ = std::move(value); }
  // The catalogue title of the invited game; empty when the message has none.
  virtual std::string GameName() const { return gameName_; }
  virtual void GameName(std::string value) { gameName_ = std::move(value); }

  bool IsGameInvite() const { return CustomType() == "gameinvite"; }

  // What a message of the realtime database carries besides: whom it is for, who has read
  // it, and its attachment.
  std::string RecipientId;
  std::optional<ReadMap> ReadParticipants;
  std::string Attachment, AttachmentType, AttachmentUrl;

 private:
  std::string id_, conversationId_, senderId_, senderImgUrl_, senderName_, message_, customData_, customType_, gameName_;
  int64_t creationTimeStamp_ = 0;
  bool isMine_ = false;
  std::shared_ptr<core::models::QBUser> sender_;
};

}  // namespace quenbrook

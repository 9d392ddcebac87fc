#pragma once
// The one message type of the chat, whichever service carried it. The base keeps every
// property in a field of its own; a message of a particular service overrides the getters
// to read its service's record.
//
// A message's kind is its custom type (QBChatConstants.h): plain text without one, a status
// line, a call record, a game invite or a lobby signal. An invite's text is "<game id>|<duration
// in seconds>|<mode>|<min>|<max>" and its custom data the invite's lobby record; every invite
// value is computed on each read from the text, the custom data, the creation time and the
// clock, so every device reads the same. What needs the catalogue, the friends or the chat
// manager goes through ChatModelLookup. A field that is not a whole number reads as its
// default; ids match only as whole entries (LobbyEntries.h).
//
//   auto message = QBChatMessage::GetChatMessage(convId, me, friendId, "", me, "hi", now, std::nullopt, true, "", "", "");
//   if (invite->IsGameInvite() && !invite->HasGameExpired()) show(invite->GameName(), invite->ExpiryTimeStamp());
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBLobbyDetails.h"

namespace quenbrook {

class GameItem;
class GameModeDetails;

class QBChatMessage : public core::models::IQBObject {
 public:
  using ReadMap = std::map<std::string, bool>;  // player id -> has read it

  // A started or starting invite stays open this long past its expiry.
  static constexpr int64_t kExpiryGraceSeconds = 900;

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

  // "message {0} sender {1} type {2} ".
  std::string ToString() const;

  bool IsTextOnly() const { return CustomType().empty(); }
  bool IsStatus() const;
  bool IsNewUserStatus() const;
  bool IsGameInvite() const;

  // Through the virtual setters, as the service reports an update.
  void UpdateMessageDetails(std::string message, std::string data);
  void SetCustomData(std::string data) { CustomData(std::move(data)); }

  // --- The invite, read on each call ---
  // The text's fields when there is custom data, else none.
  std::optional<std::vector<std::string>> MsgParts() const;
  std::string GameId() const;
  // The catalogue's game, cached once found.
  std::shared_ptr<GameItem> Game();
  // The game's title, "" without a game.
  std::string GameName();
  int32_t CurrGameMode() const;  // 1 when absent
  std::shared_ptr<GameModeDetails> CurrModeDetails();
  int32_t MinNumPlayers() const;  // 1 when absent
  int32_t MaxNumPlayers() const;  // 1 when absent
  // The creation time plus the duration; the creation time without one.
  int64_t ExpiryTimeStamp() const;
  bool IsInviteExpired() const;
  // The custom data as a lobby record completed from the message (origin conversation,
  // expiry, invite id, min, max); none without custom data or for a call record.
  std::shared_ptr<QBLobbyDetails> LobbyDetails();
  QBGameInviteStatus InviteStatus();  // Ended without a record
  // Cancelled or ended; past the expiry while waiting; else 900 s past the expiry.
  bool HasGameExpired();
  std::string Accepted();  // "none" without a record
  std::string Rejected();  // "none" without a record
  bool IncludesMeInInvite();
  bool IncludesMeInDeclined();
  // The accepted players that resolve (me, a friend, a member of the message's conversation),
  // in the list's order; none without a record or an accepted list.
  std::optional<std::vector<QBLobbyPlayer>> Participants();
  // The record's lobby id, else the message's own id.
  std::string LobbyUrl();
  bool HasLobbyDetails() { return !LobbyUrl().empty(); }

  // The local player answered this invite from its bubble during this run.
  bool didRespond = false;

  // What a message of the realtime database carries besides: whom it is for, who has read
  // it, and its attachment.
  std::string RecipientId;
  std::optional<ReadMap> ReadParticipants;
  std::string Attachment, AttachmentType, AttachmentUrl;

 private:
  std::string id_, conversationId_, senderId_, senderImgUrl_, senderName_, message_, customData_, customType_;
  int64_t creationTimeStamp_ = 0;
  bool isMine_ = false;
  std::shared_ptr<core::models::QBUser> sender_;
  std::shared_ptr<GameItem> game_;
  std::shared_ptr<QBLobbyDetails> lobby_;
};

// Equality by id, for merging fetched messages into a list.
struct QBChatMessageComparer {
  bool Equals(const QBChatMessage& x, const QBChatMessage& y) const { return x.Id() == y.Id(); }
  size_t GetHashCode(const QBChatMessage& message) const { return std::hash<std::string>()(message.Id()); }
};

}  // namespace quenbrook

/*
 * Turns a chat message's text and custom data into game-invite answers, and builds plain messages.
 * Two routes feed the invite methods: MsgParts splits the text for the game, mode, player limits
 * and expiry, while LobbyDetails loads the custom data into a record for the status, the accepted
 * and rejected lists and the lobby id. HasGameExpired joins both routes with the clock. The record
 * and the found game are kept in the message between calls, but the record is loaded again on each
 * request. Properties are read through the virtual getters, so a service's own message type gets
 * the same logic over its own data.
 */
#include "base/chat/QBChatMessage.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/chat/ChatModelLookup.h"
#include "base/chat/LobbyEntries.h"
#include "base/chat/QBChatConstants.h"
#include "base/chat/QBChatConversation.h"
#include "base/profile/PlayerProfile.h"
#include "framework/UtilTime.h"

namespace quenbrook {

namespace {

using Statuses = QBChatConstants::QBStatusMsgTypes;

// Empty when the profile has no id yet, so callers must not take an empty match for the player.
std::string MyId() { return PlayerProfile::Id().value_or(""); }

// The whole number of the part at that index; the fallback without one, or for another text.
int32_t Int32PartOr(const std::optional<std::vector<std::string>>& parts, size_t index, int32_t fallback) {
  // The size is checked before indexing, so a short text gives the fallback. With "g7|60|2", index
  // 2 gives 2, while index 3 gives the fallback.
  return parts && parts->size() > index ? LobbyEntries::ToInt32((*parts)[index]).value_or(fallback) : fallback;
}

}  // namespace

std::shared_ptr<QBChatMessage> QBChatMessage::GetChatMessage(std::string convId, std::string senderId, std::string recipientId,
                                                             std::string senderUrl, std::string senderName, std::string msg,
                                                             int64_t createTimeStamp, std::optional<ReadMap> readParticipants,
                                                             bool isMine, std::string attachment, std::string attachmentType,
                                                             std::string attachUrl) {
  // Id, custom data and custom type stay empty here, so the result counts as text only and
  // MsgParts gives none for it.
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

std::string QBChatMessage::ToString() const {
  return "message " + Message() + " sender " + SenderId() + " type " + CustomType() + " ";
}

bool QBChatMessage::IsStatus() const {
  static constexpr std::array<std::string_view, 7> kStatuses = {Statuses::GRP_CREATED, Statuses::USER_ADDED,
                                                                Statuses::USER_REMOVED, Statuses::USER_LEFT,
                                                                Statuses::NEW_USER,    Statuses::JOINED_GROUP,
                                                                Statuses::AUDIO_CALL_TYPE};
  const std::string type = CustomType();
  return std::find(kStatuses.begin(), kStatuses.end(), type) != kStatuses.end();
}

bool QBChatMessage::IsNewUserStatus() const { return CustomType() == Statuses::NEW_USER; }

bool QBChatMessage::IsGameInvite() const {
  return CustomType() == QBChatConstants::QBGameInviteCustomTypes::GAME_INVITE_REQ_TYPE;
}

void QBChatMessage::UpdateMessageDetails(std::string message, std::string data) {
  // Both halves change together because an invite's values come from the text and the data. The
  // next read of the expiry, limits or status sees the new values without any reset.
  Message(std::move(message));
  CustomData(std::move(data));
}

std::optional<std::vector<std::string>> QBChatMessage::MsgParts() const {
  // Custom data is what marks the text as fields: without it, a typed "a|b" stays ordinary text
  // and is not split.
  if (CustomData().empty()) return std::nullopt;
  return LobbyEntries::Fields(Message(), '|');
}

std::string QBChatMessage::GameId() const {
  std::optional<std::vector<std::string>> parts = MsgParts();
  // front() needs a non-empty list, so this rests on Fields giving at least one entry.
  return parts ? parts->front() : std::string();
}

std::shared_ptr<GameItem> QBChatMessage::Game() {
  if (game_) return game_;
  const std::string id = GameId();
  // A miss leaves game_ null, so the lookup is tried again on the next call, for instance once the
  // catalogue knows the game.
  if (!id.empty()) game_ = ChatModelLookup::Instance().GetGame(id);
  return game_;
}

std::string QBChatMessage::GameName() {
  std::shared_ptr<GameItem> game = Game();
  return game ? ChatModelLookup::Instance().GameTitle(*game) : std::string();
}

int32_t QBChatMessage::CurrGameMode() const { return Int32PartOr(MsgParts(), 2, 1); }

std::shared_ptr<GameModeDetails> QBChatMessage::CurrModeDetails() {
  std::shared_ptr<GameItem> game = Game();
  return game ? ChatModelLookup::Instance().GetGameModeDetails(*game, CurrGameMode()) : nullptr;
}

int32_t QBChatMessage::MinNumPlayers() const { return Int32PartOr(MsgParts(), 3, 1); }

int32_t QBChatMessage::MaxNumPlayers() const { return Int32PartOr(MsgParts(), 4, 1); }

int64_t QBChatMessage::ExpiryTimeStamp() const {
  std::optional<std::vector<std::string>> parts = MsgParts();
  const std::optional<int64_t> duration = parts && parts->size() > 1 ? LobbyEntries::ToInt64((*parts)[1]) : std::nullopt;
  // Sums Unix seconds in 64 bits. Created at 1000 with "g7|60|2|2|4", the invite expires at 1060;
  // with an unreadable duration it expires at 1000.
  return CreationTimeStamp() + duration.value_or(0);
}

// Strict comparison: an expiry of 1060 is still open at 1060 and expired at 1061.
bool QBChatMessage::IsInviteExpired() const { return ExpiryTimeStamp() - vintor::Util::CurrentUTCTimestamp() < 0; }

std::shared_ptr<QBLobbyDetails> QBChatMessage::LobbyDetails() {
  const std::string data = CustomData();
  // A call record carries "invited": it is not a lobby.
  if (data.empty() || data.find("invited") != std::string::npos) return nullptr;
  // One record is reused, so a pointer handed out earlier shows the values of the latest call.
  if (!lobby_) lobby_ = std::make_shared<QBLobbyDetails>();
  // Another player's text that does not read leaves an empty record: no lobby is over it.
  if (!lobby_->SetLobbyData(data)) lobby_->SetLobbyData("{}");
  // These follow the load on every call, since they come from the message and not from the custom
  // data.
  lobby_->SetOriginConv(ConversationId());
  lobby_->SetExpiry(std::to_string(ExpiryTimeStamp()));
  lobby_->SetInviteId(Id());
  lobby_->SetMinNumPlayers(MinNumPlayers());
  lobby_->SetMaxNumPlayers(MaxNumPlayers());
  return lobby_;
}

QBGameInviteStatus QBChatMessage::InviteStatus() {
  std::shared_ptr<QBLobbyDetails> lobby = LobbyDetails();
  return lobby ? lobby->InviteStatus() : QBGameInviteStatus::Ended;
}

bool QBChatMessage::HasGameExpired() {
  const QBGameInviteStatus status = InviteStatus();
  // A message without a record reports Ended, so it counts as expired here whatever its times say.
  if (status == QBGameInviteStatus::Cancelled || status == QBGameInviteStatus::Ended) return true;
  if (IsInviteExpired() && status == QBGameInviteStatus::Waiting) return true;
  // Reached by statuses other than cancelled or ended. With an expiry of 1060, a waiting invite is
  // over from 1061, any other from 1961.
  return vintor::Util::CurrentUTCTimestamp() - ExpiryTimeStamp() > kExpiryGraceSeconds;
}

std::string QBChatMessage::Accepted() {
  std::shared_ptr<QBLobbyDetails> lobby = LobbyDetails();
  return lobby ? lobby->AcceptedStr() : "none";
}

std::string QBChatMessage::Rejected() {
  std::shared_ptr<QBLobbyDetails> lobby = LobbyDetails();
  return lobby ? lobby->RejectedStr() : "none";
}

bool QBChatMessage::IncludesMeInInvite() {
  const std::string me = MyId();
  // The sender is included without being in the accepted list. The empty check keeps a missing
  // profile id from matching a message that has no sender id.
  return (!me.empty() && SenderId() == me) || LobbyEntries::Holds(Accepted(), me);
}

bool QBChatMessage::IncludesMeInDeclined() { return LobbyEntries::Holds(Rejected(), MyId()); }

std::optional<std::vector<QBLobbyPlayer>> QBChatMessage::Participants() {
  std::shared_ptr<QBLobbyDetails> lobby = LobbyDetails();
  std::optional<std::vector<std::string>> entries = lobby ? lobby->Accepted() : std::nullopt;
  // No list at all gives none, whereas a list whose players do not resolve gives an empty vector.
  if (!entries) return std::nullopt;
  // The conversation may be null, which the resolver allows for; the local shared pointer keeps it
  // alive during the call.
  std::shared_ptr<QBChatConversation> conversation = ChatModelLookup::Instance().CachedConversation(ConversationId());
  return QBChatConversation::ResolveLobbyPlayers(*entries, conversation.get());
}

std::string QBChatMessage::LobbyUrl() {
  std::shared_ptr<QBLobbyDetails> lobby = LobbyDetails();
  const std::string lobbyId = lobby ? lobby->LobbyId() : std::string();
  // The result is empty only when both the lobby id and the message id are, which is what
  // HasLobbyDetails tests.
  return lobbyId.empty() ? Id() : lobbyId;
}

}  // namespace quenbrook

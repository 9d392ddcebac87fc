/*
 * Copies channel and message records of the chat service into the conversation and message fields
 * the chat reads. The constructors fill nearly everything up front; a channel's title and a
 * message's sender are worked out when read. Both lean on the local player's id to tell own from
 * other.
 */
#include "chat/QBChatChannel.h"

#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBChatManager.h"
#include "chat/QBChatUsers.h"

namespace quenbrook {

QBChatChannel::QBChatChannel(api::ChatChannel channel) : channel_(std::move(channel)) {
  Id(channel_.channelurl());
  Name(channel_.name());
  QBChatConversation::Title(channel_.name());
  DisplayUrl(channel_.coverurl());
  CustomType(channel_.customtype());
  SetCustomData(channel_.data());
  IsPrivate(channel_.isdistinct());
  IsPublic(channel_.ispublic());
  CreatorId(channel_.createdby().userid());
  CreationTimeStamp(channel_.createdat());
  MemberMap members;
  std::vector<std::string> ids;
  // The manager may not exist yet, so ids are queued for presence tracking only when it does.
  for (const api::ChatUser& user : channel_.members()) {
    members[user.userid()] = std::make_shared<QBChatUser>(user, true);
    ids.push_back(user.userid());
    if (QBChatManager::HasInstance()) QBChatManager::Instance().AddPlayerIdToTrack(user.userid());
  }
  Members(std::move(members));
  UserIds(std::move(ids));
}

std::string QBChatChannel::Title() const {
  if (!IsPrivate()) return QBChatConversation::Title();
  const std::string me = PlayerProfile::Id().value_or("");
  // Skips the local player and null members; with nobody left, the stored channel name serves.
  for (const auto& [id, member] : Members())
    if (id != me && member) return member->displayName();
  return QBChatConversation::Title();
}

QBChatChannelMessage::QBChatChannelMessage(api::ChatMessage message) : message_(std::move(message)) {
  Id(std::to_string(message_.messageid()));
  Message(message_.message());
  CustomData(message_.data());
  CustomType(message_.customtype());
  ConversationId(message_.channelurl());
  // Whole thousands only: 5999 is kept as 5.
  CreationTimeStamp(message_.createdat() / 1000);
  SenderId(message_.user().userid());
  SenderName(message_.user().nickname());
  SenderImgUrl(message_.user().profileurl());
  // The empty check stops a senderless message matching a missing local id, which also becomes "".
  IsMine(!message_.user().userid().empty() && message_.user().userid() == PlayerProfile::Id().value_or(""));
}

std::shared_ptr<core::models::QBUser> QBChatChannelMessage::Sender() const {
  if (!sender_) sender_ = std::make_shared<QBChatUser>(message_.user(), true);
  return sender_;
}

}  // namespace quenbrook

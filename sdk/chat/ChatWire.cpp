/*
 * Turns the service's protobuf messages into the client's plain structs and hands a decoded event
 * to the one listener handler that fits its type. decodeEvent() builds on decodeChannel(), which
 * in turn uses decodeUser() and decodeMessage(), and it settles which parts an event must carry.
 * dispatch() relies on that and reads only the fields that decodeEvent() fills for the type.
 * Nothing is shared between calls: each result owns copies of its data and can outlive the message
 * it came from.
 */
#include "sdk/chat/ChatWire.h"

namespace sdk::chat {

namespace wire = jollivo::chat;

// Filled by position, so this must follow the order of User's fields. Swapping two of the strings
// would still compile.
User decodeUser(const wire::User& user) {
  return {user.userid(), user.nickname(), user.profileurl(), user.online(), user.lastseenatms()};
}

UserMessage decodeMessage(const wire::Message& message) {
  UserMessage out;
  out.messageId = message.messageid();
  out.channelUrl = message.channelurl();
  // Reading an unset sender would give a default user with an empty id, so its absence is kept as
  // an empty optional.
  if (message.has_sender()) out.sender = decodeUser(message.sender());
  out.text = message.text();
  out.data = message.data();
  out.customType = message.customtype();
  out.createdAtMs = message.createdatms();
  out.updatedAtMs = message.updatedatms();
  return out;
}

GroupChannel decodeChannel(const wire::Channel& channel) {
  GroupChannel out;
  out.url = channel.url();
  out.name = channel.name();
  out.coverUrl = channel.coverurl();
  out.data = channel.data();
  out.customType = channel.customtype();
  out.creatorId = channel.creatorid();
  out.isDistinct = channel.isdistinct();
  out.isPublic = channel.ispublic();
  out.isDiscoverable = channel.isdiscoverable();
  out.isBroadcast = channel.isbroadcast();
  out.hasAccessCode = channel.hasaccesscode();
  for (const wire::User& member : channel.members()) out.members.push_back(decodeUser(member));
  out.operatorIds.assign(channel.operatorids().begin(), channel.operatorids().end());
  out.typingUserIds.assign(channel.typinguserids().begin(), channel.typinguserids().end());
  out.createdAtMs = channel.createdatms();
  if (channel.has_lastmessage()) out.lastMessage = decodeMessage(channel.lastmessage());
  // Taken from the wire rather than from members.size(), so the two may differ.
  out.memberCount = channel.membercount();
  out.unreadCount = channel.unreadcount();
  return out;
}

std::optional<ChatEvent> decodeEvent(const wire::Event& event) {
  ChatEvent out;
  out.type = event.type();
  out.channelUrl = event.channelurl();
  out.echo = event.echo();
  // A deletion needs only the event's own URL, so it is settled before the channel check below.
  // Its channel stays empty, which is why dispatch() passes channelUrl for this type.
  if (event.type() == wire::CHANNEL_DELETED) return out.channelUrl.empty() ? std::nullopt : std::optional(out);
  if (!event.has_channel() || event.channel().url().empty()) return std::nullopt;
  out.channel = decodeChannel(event.channel());
  switch (event.type()) {
    case wire::MESSAGE_RECEIVED:
    case wire::MESSAGE_UPDATED:
      if (!event.has_message()) return std::nullopt;
      // An update leaves lastMessage as the channel carried it, since the edited message may be an
      // older one: if message 7 is edited while 9 is the last, 9 stays.
      out.message = decodeMessage(event.message());
      // The service sends a received message once: it is the channel's last.
      if (event.type() == wire::MESSAGE_RECEIVED) out.channel.lastMessage = out.message;
      return out;
    case wire::MESSAGE_DELETED:
      out.messageId = event.messageid();
      return out;
    case wire::CHANNEL_CHANGED:
    case wire::TYPING:
      return out;
    case wire::USER_JOINED:
    case wire::USER_LEFT:
    case wire::USER_BANNED:
    case wire::USER_UNBANNED:
    case wire::INVITATION_DECLINED:
      if (!event.has_user()) return std::nullopt;
      out.user = decodeUser(event.user());
      return out;
    case wire::INVITATION_RECEIVED:
      // Unlike the user of the cases above, the inviter isn't required: without one the event
      // still goes out, with a User whose id is empty.
      out.inviter = decodeUser(event.inviter());
      for (const wire::User& invitee : event.invitees()) out.invitees.push_back(decodeUser(invitee));
      return out;
    // Also takes type numbers that this build doesn't know, so a newer event type is dropped
    // rather than misread.
    default:
      return std::nullopt;
  }
}

void dispatch(const ChatEvent& event, const ChannelListener& listener) {
  // Handlers are optional, and calling an empty std::function would throw. The arguments are
  // references into the event, so a handler must copy what it wants to keep after it returns.
  auto call = [](const auto& handler, const auto&... args) {
    if (handler) handler(args...);
  };
  switch (event.type) {
    case wire::MESSAGE_RECEIVED: return call(listener.onMessageReceived, event.channel, event.message);
    case wire::MESSAGE_UPDATED: return call(listener.onMessageUpdated, event.channel, event.message, event.echo);
    case wire::MESSAGE_DELETED: return call(listener.onMessageDeleted, event.channel, event.messageId);
    case wire::CHANNEL_CHANGED: return call(listener.onChannelChanged, event.channel, event.echo);
    case wire::CHANNEL_DELETED: return call(listener.onChannelDeleted, event.channelUrl);
    case wire::TYPING: return call(listener.onTypingStatusUpdated, event.channel);
    case wire::USER_JOINED: return call(listener.onUserJoined, event.channel, event.user);
    case wire::USER_LEFT: return call(listener.onUserLeft, event.channel, event.user);
    case wire::USER_BANNED: return call(listener.onUserBanned, event.channel, event.user);
    case wire::USER_UNBANNED: return call(listener.onUserUnbanned, event.channel, event.user);
    case wire::INVITATION_RECEIVED: return call(listener.onInvitationReceived, event.channel, event.inviter, event.invitees);
    case wire::INVITATION_DECLINED: return call(listener.onInvitationDeclined, event.channel, event.user);
    default: return;
  }
}

}  // namespace sdk::chat

#pragma once
// The chat client's reading of the service's wire (proto/chat_hub.proto): users, messages,
// channels and events as the client hands them on. An event is read only as far as its type
// needs: one of no known type, or without the channel it concerns, is none and goes nowhere. A
// received message comes once, as the event's message, and is the channel's last message too.
//
//   if (std::optional<ChatEvent> event = decodeEvent(down.event())) dispatch(*event, listener);
//
// Any thread; pure functions.
#include <optional>
#include <vector>

#include "sdk/chat/ChatClient.h"
#include "sdk/chat/proto/chat_hub.pb.h"

namespace sdk::chat {

User decodeUser(const jollivo::chat::User& user);
UserMessage decodeMessage(const jollivo::chat::Message& message);
GroupChannel decodeChannel(const jollivo::chat::Channel& channel);

struct ChatEvent {
  jollivo::chat::EventType type = jollivo::chat::NONE;
  std::string channelUrl;
  GroupChannel channel;
  UserMessage message;
  int64_t messageId = 0;
  User user, inviter;
  std::vector<User> invitees;
  bool echo = false;
};

std::optional<ChatEvent> decodeEvent(const jollivo::chat::Event& event);
// Calls the listener's handler for the event's type, when it has one.
void dispatch(const ChatEvent& event, const ChannelListener& listener);

}  // namespace sdk::chat

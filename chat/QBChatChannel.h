#pragma once
// A conversation and a message of the backend Chat service: QBChatChannel over one listed
// ChatChannel record, QBChatChannelMessage over one ChatMessage record. The channel reads its
// id (the URL), name, cover, custom type and data, distinct (one-to-one) and public flags,
// member count, creator and creation time from the record; its members become chat users that
// follow the bus's online states, and their ids join the players whose presence the chat
// manager polls. A one-to-one channel is titled with the other member's name as the player
// knows it. A listed channel holds no messages: the record's last message is not read.
//
//   auto conversation = std::make_shared<QBChatChannel>(reply.channels(0));
//
// Main thread only.
#include <memory>
#include <string>

#include "backend/proto/Protos/chat.pb.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"

namespace quenbrook {

class QBChatChannel final : public QBChatConversation {
 public:
  explicit QBChatChannel(api::ChatChannel channel);

  std::string Title() const override;
  using QBChatConversation::Title;
  int MemberCount() const override { return channel_.membercount(); }
  const api::ChatChannel& Record() const { return channel_; }

 private:
  api::ChatChannel channel_;
};

class QBChatChannelMessage final : public QBChatMessage {
 public:
  explicit QBChatChannelMessage(api::ChatMessage message);

  // Built on first read, following the bus's online states.
  std::shared_ptr<core::models::QBUser> Sender() const override;
  using QBChatMessage::Sender;

 private:
  api::ChatMessage message_;
  mutable std::shared_ptr<core::models::QBUser> sender_;
};

}  // namespace quenbrook

#pragma once
// A chat message, as far as the in-app notifications read one: its text, its custom type
// (status messages and game invites carry one), the invited game's title and the sender.
// The message itself comes with the chat subsystem.
//
// A plain value; main thread only.
#include <memory>
#include <string>

#include "backend/clients/models/QBUser.h"

namespace quenbrook {

class QBChatMessage {
 public:
  virtual ~QBChatMessage() = default;

  bool IsGameInvite() const { return customType == "gameinvite"; }

  std::string message;
  std::string customType;
  // The catalogue title of the invited game; empty when the message has none.
  std::string gameName;
  std::shared_ptr<core::models::QBUser> sender;
  std::string senderId, senderImgUrl;
};

}  // namespace quenbrook

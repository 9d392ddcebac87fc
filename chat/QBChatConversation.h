#pragma once
// A chat conversation, as far as the buzz push and the in-app notifications read one: its
// id, title, creator and custom type ("hidden", "visible", "audio"), whether it is
// one-to-one, its last message, and its members' player ids when the member list is known.
// The conversation itself comes with the chat subsystem.
//
// A plain value; main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenbrook {

class QBChatMessage;

class QBChatConversation {
 public:
  virtual ~QBChatConversation() = default;

  std::string id;
  std::string title, creatorId, customType;
  bool isPrivate = false;
  std::shared_ptr<QBChatMessage> lastMessage;  // may be none
  std::optional<std::vector<std::string>> memberIds;
};

}  // namespace quenbrook

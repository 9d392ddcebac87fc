#pragma once
// A chat conversation, as far as the buzz push reads one: its id, whether it is one-to-one,
// and its members' player ids when the member list is known. The conversation itself comes
// with the chat subsystem.
//
// A plain value; main thread only.
#include <optional>
#include <string>
#include <vector>

namespace quenbrook {

class QBChatConversation {
 public:
  virtual ~QBChatConversation() = default;

  std::string id;
  bool isPrivate = false;
  std::optional<std::vector<std::string>> memberIds;
};

}  // namespace quenbrook

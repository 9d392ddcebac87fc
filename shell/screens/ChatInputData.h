#pragma once
// The input of the chat screens: the conversation a screen shows or acts on, and what the
// group-invite screen tells the link screen of how the group was chosen.
//
// Main thread only.
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "shell/screens/ScreenInputData.h"

namespace quenbrook {

class ChatInputData : public ScreenInputData {
 public:
  std::shared_ptr<QBChatConversation> Conversation;
  // "new" or "existing": where the link screen was opened from; empty from anywhere else.
  std::string optionSelected;
  // How many existing groups the picker offered (0 for "new"); nothing reads it.
  int numGroups = 0;
};

}  // namespace quenbrook

#pragma once
// The input of the chat screens: the conversation the conversation screen shows. The
// screens and the rest of their input come with the chat screens.
//
// Main thread only.
#include <memory>

#include "base/chat/QBChatConversation.h"
#include "shell/screens/ScreenInputData.h"

namespace quenbrook {

class ChatInputData : public ScreenInputData {
 public:
  std::shared_ptr<QBChatConversation> Conversation;
};

}  // namespace quenbrook

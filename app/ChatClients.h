#pragma once
// The chat library's managers over the faces the layers below call: the chat manager with
// its cache (chat/ChatCoreManager) and the lookup the chat models read through
// (chat/ChatCoreLookup). Install puts them in place; they step down when this goes, unless
// a test installed its own meanwhile.
//
//   app::ChatClients chat;
//   chat.Install();
//
// Main thread only.
#include "chat/ChatCoreLookup.h"
#include "chat/ChatCoreManager.h"

namespace app {

class ChatClients {
 public:
  ChatClients() = default;
  ~ChatClients();
  ChatClients(const ChatClients&) = delete;
  ChatClients& operator=(const ChatClients&) = delete;

  void Install();

  quenbrook::ChatCoreManager& Chat() { return chat_; }

 private:
  quenbrook::ChatCoreManager chat_;
  quenbrook::ChatCoreLookup lookup_;
};

}  // namespace app

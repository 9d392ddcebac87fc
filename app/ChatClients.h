#pragma once
// The chat library's managers over the faces the layers below call: the chat manager with
// its cache (chat/ChatCoreManager) and the lookup the chat models read through
// (chat/ChatCoreLookup). The manager's hosted chat client is chat/QBService over the SDK
// client the social clients made, connecting with the backend session and registering the
// device's push token. Install puts them in place; they step down when this goes, unless a
// test installed its own meanwhile.
//
//   app::ChatClients chat(social.Chat(), settings.chatAppId);
//   chat.Install();
//
// Main thread only.
#include "chat/ChatCoreLookup.h"
#include "chat/ChatCoreManager.h"
#include "chat/ChatLobbyManager.h"
#include "sdk/chat/ChatClient.h"

namespace app {

class ChatClients {
 public:
  ChatClients(sdk::chat::ChatClient& client, const std::string& applicationId);
  ~ChatClients();
  ChatClients(const ChatClients&) = delete;
  ChatClients& operator=(const ChatClients&) = delete;

  void Install();

  quenbrook::ChatCoreManager& Chat() { return chat_; }

 private:
  quenbrook::ChatCoreManager chat_;
  quenbrook::ChatCoreLookup lookup_;
  quenbrook::ChatLobbyManager lobbies_;
};

}  // namespace app

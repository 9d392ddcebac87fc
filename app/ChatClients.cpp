#include "app/ChatClients.h"

namespace app {

void ChatClients::Install() {
  quenbrook::ChatModelLookup::SetInstance(&lookup_);
  quenbrook::QBChatManager::SetInstance(&chat_);
}

ChatClients::~ChatClients() {
  if (&quenbrook::QBChatManager::Instance() == &chat_) quenbrook::QBChatManager::SetInstance(nullptr);
  if (&quenbrook::ChatModelLookup::Instance() == &lookup_) quenbrook::ChatModelLookup::SetInstance(nullptr);
}

}  // namespace app

/*
 * Owns the chat manager, the model lookup and the lobby manager, and publishes their addresses
 * through static SetInstance points. Install must be called for that; the destructor then
 * withdraws them in reverse order.
 */
#include "app/ChatClients.h"

#include "backend/clients/QBPlayerClient.h"
#include "chat/QBService.h"
#include "platform/social/PushnotificationManager.h"

namespace app {

// Both tokens are passed as functions, so they are read when the service asks, not fixed at
// construction.
ChatClients::ChatClients(sdk::chat::ChatClient& client, const std::string& applicationId)
    : chat_(std::make_unique<quenbrook::QBService>(
          client, quenbrook::QBService::Settings{
                      .applicationId = applicationId,
                      .accessToken = [] { return quenbrook::QBPlayerClient::Token(); },
                      .pushToken = [] { return quenbrook::PushnotificationManager::Instance().PushToken(); }})) {}

void ChatClients::Install() {
  quenbrook::ChatModelLookup::SetInstance(&lookup_);
  quenbrook::QBChatManager::SetInstance(&chat_);
  quenbrook::QBGameLobbyManager::SetInstance(&lobbies_);
}

ChatClients::~ChatClients() {
  if (&quenbrook::QBGameLobbyManager::Instance() == &lobbies_) quenbrook::QBGameLobbyManager::SetInstance(nullptr);
  if (&quenbrook::QBChatManager::Instance() == &chat_) quenbrook::QBChatManager::SetInstance(nullptr);
  if (&quenbrook::ChatModelLookup::Instance() == &lookup_) quenbrook::ChatModelLookup::SetInstance(nullptr);
}

}  // namespace app

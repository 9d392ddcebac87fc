/*
 * Answers the chat models' questions by passing each one to the app-wide manager that owns the
 * data, and keeps no state of its own. Results are therefore as current as those managers are, and
 * a conversation comes straight from the chat manager's cache. Follow is the one call with a
 * lasting effect: it adds three handlers to the bus and hands back the means to take them off.
 */
#include "chat/ChatCoreLookup.h"

#include "base/util/QBConstants.h"
#include "platform/chat/QBChatManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameItemManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

using core::QBEventManager;

std::shared_ptr<GameItem> ChatCoreLookup::GetGame(const std::string& gameId) { return GameItemManager::GetGame(gameId); }

std::string ChatCoreLookup::GameTitle(const GameItem& game) { return game.Title(); }

std::shared_ptr<GameModeDetails> ChatCoreLookup::GetGameModeDetails(const GameItem& game, int32_t mode) {
  return game.GetGameModeDetails(mode);
}

ChatModelLookup::UserPtr ChatCoreLookup::MyChatUser() { return QBChatManager::Instance().MyUser(); }

ChatModelLookup::UserPtr ChatCoreLookup::PlatformFriend(const std::string& playerId) {
  // Friends are looked up under the platform's own game id, not that of a single game.
  return QBFriendManager::Instance().GetFriendDetails(std::string(QBConstants::platformGameId), playerId);
}

std::shared_ptr<QBChatConversation> ChatCoreLookup::CachedConversation(const std::string& convId) {
  return QBChatManager::Instance().GetChatConversation(convId);
}

void ChatCoreLookup::InviteTimerExpired(const std::string& convId, const std::string& inviteId, const std::string& lobbyId) {
  QBEventManager& bus = QBEventManager::Instance();
  if (bus.OnInviteTimerExpired.size() > 0) bus.OnInviteTimerExpired.raise(convId, inviteId, lobbyId);
}

ChatBusSubscription ChatCoreLookup::Follow(ConversationEvents events) {
  QBEventManager& bus = QBEventManager::Instance();
  // Each id is kept because the removal below must name the very handler that was added.
  const auto online = bus.OnUpdateOnlineState.add(std::move(events.onOnlineState));
  const auto updated = bus.OnMessageUpdated.add(std::move(events.onMessageUpdated));
  const auto refreshed = bus.OnUserRefresh.add(std::move(events.onUserRefresh));
  // A test's bus may go before the conversations that followed it.
  return ChatBusSubscription([&bus, alive = bus.Watch(), online, updated, refreshed] {
    if (alive.Gone()) return;
    bus.OnUpdateOnlineState.remove(online);
    bus.OnMessageUpdated.remove(updated);
    bus.OnUserRefresh.remove(refreshed);
  });
}

}  // namespace quenbrook

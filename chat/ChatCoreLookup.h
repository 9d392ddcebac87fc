#pragma once
// What the chat models read of the layers above them, answered from the game catalogue, the
// friend cache, the chat manager and the app-wide bus (base/chat/ChatModelLookup.h).
//
//   quenbrook::ChatCoreLookup lookup;  ChatModelLookup::SetInstance(&lookup);   // the app's wiring
//
// Main thread only.
#include "base/chat/ChatModelLookup.h"

namespace quenbrook {

class ChatCoreLookup final : public ChatModelLookup {
 public:
  std::shared_ptr<GameItem> GetGame(const std::string& gameId) override;
  std::string GameTitle(const GameItem& game) override;
  std::shared_ptr<GameModeDetails> GetGameModeDetails(const GameItem& game, int32_t mode) override;
  UserPtr MyChatUser() override;
  UserPtr PlatformFriend(const std::string& playerId) override;
  std::shared_ptr<QBChatConversation> CachedConversation(const std::string& convId) override;
  // Raised only when someone listens.
  void InviteTimerExpired(const std::string& convId, const std::string& inviteId, const std::string& lobbyId) override;
  ChatBusSubscription Follow(ConversationEvents events) override;
};

}  // namespace quenbrook

#pragma once
// What the chat models read of the layers above them: the game catalogue (an invite's game,
// its title and the mode it is played in), the players an invite's entries name (the chat
// manager's own user, the platform friends, the chat manager's cached conversations) and the
// app-wide bus (a lobby's expiry, the events a conversation follows while it lives). The
// chat library answers it, installed by the app; until then nothing is known, no event
// reaches a conversation and none is raised.
//
//   if (auto game = ChatModelLookup::Instance().GetGame(id)) title = ChatModelLookup::Instance().GameTitle(*game);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "backend/clients/models/FriendState.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class GameItem;         // an entry of the game catalogue
class GameModeDetails;  // one play mode of a game
class QBChatConversation;
class QBChatMessage;

namespace core::models {
class QBUser;
}

// Follows the bus for as long as it lives.
class ChatBusSubscription {
 public:
  ChatBusSubscription() = default;
  explicit ChatBusSubscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  ~ChatBusSubscription() {
    if (unsubscribe_) unsubscribe_();
  }
  ChatBusSubscription(ChatBusSubscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
  ChatBusSubscription& operator=(ChatBusSubscription&& other) noexcept {
    if (this != &other) {
      if (unsubscribe_) unsubscribe_();
      unsubscribe_ = std::exchange(other.unsubscribe_, {});
    }
    return *this;
  }
  ChatBusSubscription(const ChatBusSubscription&) = delete;
  ChatBusSubscription& operator=(const ChatBusSubscription&) = delete;

 private:
  std::function<void()> unsubscribe_;
};

class ChatModelLookup : public vintor::Replaceable<ChatModelLookup> {
 public:
  using UserPtr = std::shared_ptr<core::models::QBUser>;

  // The bus events a conversation follows, as they are raised.
  struct ConversationEvents {
    std::function<void(const std::string& playerId, core::models::OnlineStatus status, int64_t lastSignIn)> onOnlineState;
    std::function<void(bool status, const std::string& convId, const std::shared_ptr<QBChatMessage>& message)> onMessageUpdated;
    std::function<void(const std::string& userId, const std::string& displayName, const std::string& picUrl,
                       const std::string& userName)>
        onUserRefresh;
  };

  virtual ~ChatModelLookup() = default;

  // The catalogue's game with that id, or none.
  virtual std::shared_ptr<GameItem> GetGame(const std::string& /*gameId*/) { return nullptr; }
  virtual std::string GameTitle(const GameItem& /*game*/) { return {}; }
  // The game's mode of that number, or none.
  virtual std::shared_ptr<GameModeDetails> GetGameModeDetails(const GameItem& /*game*/, int32_t /*mode*/) { return nullptr; }

  // The chat manager's user of the local player, or none before the chat connected.
  virtual UserPtr MyChatUser() { return nullptr; }
  // The platform friend with that id, or none.
  virtual UserPtr PlatformFriend(const std::string& /*playerId*/) { return nullptr; }
  // The chat manager's cached conversation with that id, or none.
  virtual std::shared_ptr<QBChatConversation> CachedConversation(const std::string& /*convId*/) { return nullptr; }

  // A lobby's expiry timer ran out: the bus hears it when someone listens.
  virtual void InviteTimerExpired(const std::string& /*convId*/, const std::string& /*inviteId*/,
                                  const std::string& /*lobbyId*/) {}
  // The handlers hear the bus until the subscription goes.
  virtual ChatBusSubscription Follow(ConversationEvents /*events*/) { return {}; }
};

}  // namespace quenbrook

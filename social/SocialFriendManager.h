#pragma once
// The friend cache the app installs (QBFriendManager::SetInstance): each game id's friends by
// player id, as the backend's Friend service (backend/clients/QBFriendClient, through the
// live SDK's GetAllMyFriends) last listed them and as the SDK's adds and removals changed
// them since. A refresh fetches only for a player registered by phone and, while a hosted
// game runs, only when forced; otherwise it answers with the cache at once. Ids match
// exactly.
//
//   friends.Refresh("platform", [](bool ok, const std::string&, core::QBFriendList list) { ... }, false);
//   friends.GetJollivoFriendsSortedByOnline_DisplayName();   // Online, InGame, Lobby, Offline, then by name
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "framework/WeakReceiver.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

class SocialFriendManager final : public QBFriendManager {
 public:
  void Refresh(const std::string& gameId, RefreshDone callback, bool forceRefresh) override;
  void RefreshFriend(const std::string& friendId, const std::string& friendName, const std::string& picUrl, bool isOnline,
                     int64_t lastSignIn) override;
  std::shared_ptr<core::models::QBFriend> GetFriendDetails(const std::string& gameId, const std::string& playerId) override;
  void UpdateFriends(const std::string& gameId,
                     const std::map<std::string, std::shared_ptr<core::models::QBFriend>>& friends) override;
  void AddFriend(const std::string& gameId, std::shared_ptr<core::models::QBFriend> friendToAdd) override;
  // Raises OnFriendRemoved when it was a friend.
  void RemoveFriend(const std::string& gameId, const std::string& playerId) override;
  bool IsFriend(const std::string& gameId, const std::string& playerId) override;
  core::QBFriendList JollivoFriends() override;
  core::QBFriendList GetJollivoFriendsSortedByOnline_DisplayName() override;

 private:
  using FriendMap = std::map<std::string, std::shared_ptr<core::models::QBFriend>>;
  // The game's friends as a new list; none before its first fetch.
  core::QBFriendList ListOf(const std::string& gameId) const;

  std::map<std::string, FriendMap> friends_;  // by game id
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook

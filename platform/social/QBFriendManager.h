#pragma once
// The friend cache, as far as start-up, the backend wrappers, the chat and the analytics use
// it: the refresh after sign-in, the friends of each game id (the platform's under
// "platform"), the phone contacts who already use the app and the contacts list. This face
// holds nobody: a refresh answers (false, the game id, none) at once and the changes the SDK
// makes to it are dropped. The social library installs the cache over it
// (social/SocialFriendManager.h).
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "base/events/BusTypes.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBFriendManager : public vintor::Replaceable<QBFriendManager> {
 public:
  // Whether the list was fetched, the game id, and the game's friends as cached then (false:
  // the cache is what the caller gets).
  using RefreshDone = OnceCallback<void(bool ok, const std::string& gameId, core::QBFriendList friends)>;

  virtual ~QBFriendManager() = default;

  // Fetches the game's friend list (while in a game only when forced) and merges it.
  virtual void Refresh(const std::string& gameId, RefreshDone callback, bool /*forceRefresh*/) {
    std::move(callback).Run(false, gameId, nullptr);
  }
  // Fresh details of a platform friend: the name and picture when given, the online state
  // and the last sign-in (Unix seconds). Nobody else changes.
  virtual void RefreshFriend(const std::string& /*friendId*/, const std::string& /*friendName*/,
                             const std::string& /*picUrl*/, bool /*isOnline*/, int64_t /*lastSignIn*/) {}
  // The phone contact who is the app user with that player id, or none.
  virtual std::shared_ptr<core::models::QBFriend> GetContactWithPlayerId(const std::string& /*playerId*/) {
    return nullptr;
  }
  // The cached friend with that id under that game id, or none.
  virtual std::shared_ptr<core::models::QBFriend> GetFriendDetails(const std::string& /*gameId*/,
                                                                   const std::string& /*playerId*/) {
    return nullptr;
  }
  // The game's friend list as fetched, replacing the cached one.
  virtual void UpdateFriends(const std::string& /*gameId*/,
                             const std::map<std::string, std::shared_ptr<core::models::QBFriend>>& /*friends*/) {}
  virtual void AddFriend(const std::string& /*gameId*/, std::shared_ptr<core::models::QBFriend> /*friend*/) {}
  virtual void RemoveFriend(const std::string& /*gameId*/, const std::string& /*playerId*/) {}
  virtual bool IsFriend(const std::string& /*gameId*/, const std::string& /*playerId*/) { return false; }

  // The platform's friends as a new list; none before the first fetch (so none until the cache exists).
  virtual core::QBFriendList JollivoFriends() { return nullptr; }
  // How many platform friends there are; 0 before the first fetch.
  int32_t JollivoFriendCount() {
    const core::QBFriendList friends = JollivoFriends();
    return friends ? static_cast<int32_t>(friends->size()) : 0;
  }
  // The same, Online first, then InGame, Lobby and Offline, each by display name.
  virtual core::QBFriendList GetJollivoFriendsSortedByOnline_DisplayName() { return nullptr; }
  // The cached phone contacts, and whether the player denied the contacts permission; asked
  // to refresh, or with none cached, the phone's contacts are read first. Until the contacts
  // come with the social subsystem: none, not denied.
  using ContactFriendsDone =
      std::function<void(const std::vector<std::shared_ptr<core::models::QBFriend>>& friends, bool didDenyPermission)>;
  virtual void GetContactFriends(bool /*refresh*/, ContactFriendsDone callback) {
    if (callback) callback({}, false);
  }
  // Set to true when the first friend is added while no largest friend count is stored yet,
  // and to false when the friends onboarding popup closes; none until either happens.
  static inline std::optional<bool> ShouldShowOnboardingFriendPopup;
};

}  // namespace quenbrook

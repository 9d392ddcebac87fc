#pragma once
// The friend list: the friends of one JSON array, sorted (online first, then by name), with
// lookups, local additions and removals and online-state refreshes.
//
// The raw array stays in step with the friends: AddFriend appends the new friend's object to
// it and RemoveFriend takes the friend's object out, so whoever writes the array out (the
// friend-list cache file) writes the list as it stands. Ids compare exactly; social-network
// ids ignoring case. The list is sorted when built and by RefreshFriendStatus of one
// friend; additions, removals and the other refreshes keep the order. Main thread.
//
//   FriendsCollection friends(reply.Result()->at("friends").array());
//   if (friends.isFriendOnline(id)) ...
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/BaseCollection.h"
#include "framework/api/PlayerFriend.h"

namespace vintor::api {

class FriendsCollection : public core::BaseCollectionSorted<PlayerFriend> {
 public:
  using FriendPtr = std::shared_ptr<PlayerFriend>;

  // An element that is neither an object nor null raises InvalidCastError.
  explicit FriendsCollection(JsonArrayPtr friends);
  FriendsCollection(JsonArrayPtr friends, Compare comparison);

  // Online friends before offline ones, then by name in code-unit order (no name first).
  static int SortFriendsOnline(const FriendPtr& a, const FriendPtr& b);

  // The first friend whose id is exactly this one; none asks for a friend without an id.
  FriendPtr GetFriendById(const std::optional<std::string>& id) const;
  // The first friend whose social-network id is this one, ignoring case.
  FriendPtr GetFriendByFacebookId(const std::optional<std::string>& socialNetworkId) const;

  // A new friend {"id", "name"} at the end, unless one with that id is there already. The
  // picture and equipped items are taken for the callers' sake and not stored.
  void AddFriend(std::string_view id, std::string_view name, std::string_view pictureUrl, JsonObjectPtr equipped,
                 bool online = false);
  // The friend set offline, then removed; an unknown id changes nothing.
  void RemoveFriend(const std::optional<std::string>& id);
  // Every friend offline.
  void ResetStatus();
  // Sets one friend's status and sorts the list again; false when the friend is unknown or
  // the status was already that one. The message is not read.
  bool RefreshFriendStatus(const std::optional<std::string>& friendId, OnlineStatus status, const JsonObjectPtr& message);
  // Every friend online in the other list is set online here; others keep their state.
  void RefreshFriendStatus(const FriendsCollection* other);

  bool isFriendsWith(const std::optional<std::string>& id) const { return GetFriendById(id) != nullptr; }
  bool isFriendOnline(const std::optional<std::string>& id) const;

  // Carries the online flags (lobby and in-game arrive as online) and the chat counters of
  // the source's friends over to the same friends of the destination.
  static void CopyOnlineStatus(const FriendsCollection* source, FriendsCollection& destination);
};

}  // namespace vintor::api

#pragma once
// The REST client's app-wide state: the signed-in player's model and the friend list with its
// cache file. The operations that fill them (sessions, player and friend endpoints) build on
// this holder.
//
// The friend list is loaded from its cache file on the first read while none is held, and
// every list stored through Friends(list) is written back to it. The cache is one text file,
// "<temporary cache folder>/Friends", holding the list's raw array as JSON (the empty text for
// no list), replaced atomically. A cache that cannot be read or written never fails a call:
// a damaged one is emptied and the list stays none until it is fetched again.
//
// Main thread (asserted).
//
//   if (auto player = API::Player()) show(player->FullName());
//   API::Friends(std::make_shared<FriendsCollection>(array));   // also writes the cache file
#include <memory>
#include <optional>
#include <string>

#include "framework/api/FriendsCollection.h"
#include "framework/api/Player.h"

namespace vintor::api {

class API {
 public:
  static std::shared_ptr<api::Player> Player();
  static void Player(std::shared_ptr<api::Player> player);

  // The held list, or the cached one when none is held; none when neither is there.
  static std::shared_ptr<FriendsCollection> Friends();
  // Holds the list (none drops it) and writes the cache file.
  static void Friends(std::shared_ptr<FriendsCollection> friends);
  // Writes the held list to the cache file; a failure is logged and swallowed.
  static void UpdateLocalFriendsCache();
  // The friend of the list with that id, or none (also without a list).
  static std::shared_ptr<PlayerFriend> GetFriendById(const std::optional<std::string>& id);

  // "<temporary cache folder>/Friends"; empty while the app has no cache folder, and then
  // nothing is read or written.
  static std::string FriendsCacheFilePath();

  // Tests: forgets the player and the list; the cache file stays.
  static void Reset();
};

}  // namespace vintor::api

#pragma once
// The contacts manager the app installs (ContactsManager::SetInstance): the phone-contacts
// bridge (the platform layer's contacts reader), the contact sync, and the contacts who just
// became friends, for whom a private chat is opened once chat is connected. A chat that could
// not be made keeps its contact for the next try.
//
// A fetch (a registered phone user's, one at a time, once the contacts permission is given)
// reads the phone book, sends its numbers up as the backend's contact sync (normalised as
// sdk::android::normalisedPhoneNumber has them, each once, in batches of kSyncBatch, the
// first one new), then looks each number up among the players and sends each player found
// a contact request that the app accepts on their behalf (the facade's SendFriendRequest
// with auto-respond): the backend takes that accept only when they hold this player's number
// too, and the request waits otherwise. Its callback hears whether the sync went up. No
// number or name of the phone book goes to the log.
//
// Main thread only.
#include <string>
#include <vector>

#include "framework/WeakReceiver.h"
#include "platform/social/ContactsManager.h"
#include "backend/proto/Protos/player.pb.h"

namespace quenbrook {

class SocialContactsManager final : public ContactsManager {
 public:
  static constexpr size_t kSyncBatch = 200;
  // The numbers a fetch looks up among the players, of a phone book in its order.
  static constexpr size_t kMostLookedUp = 500;

  void Init() override;
  bool IsLoaded() const { return loaded_; }
  void FetchContacts(FetchDone callback, bool isManualSync) override;
  void AddToRecentlyAddedList(const std::string& playerId) override;
  void CreateRecentlyAddedFriendChats() override;
  const std::vector<std::string>& RecentlyAdded() const { return recentlyAdded_; }

 private:
  void Sync(std::vector<api::Contact> contacts, size_t from, FetchDone callback);
  void RequestFriends(const std::vector<api::Contact>& contacts, FetchDone callback);

  bool loaded_ = false, fetching_ = false;
  std::vector<std::string> recentlyAdded_;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook

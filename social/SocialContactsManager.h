#pragma once
// The contacts manager the app installs (ContactsManager::SetInstance): the phone-contacts
// bridge (the platform layer's contacts reader), and the contacts who just became friends,
// for whom a private chat is opened once chat is connected. A chat that could not be made
// keeps its contact for the next try.
//
// Main thread only.
#include <string>
#include <vector>

#include "framework/WeakReceiver.h"
#include "platform/social/ContactsManager.h"

namespace quenbrook {

class SocialContactsManager final : public ContactsManager {
 public:
  void Init() override;
  bool IsLoaded() const { return loaded_; }
  void AddToRecentlyAddedList(const std::string& playerId) override;
  void CreateRecentlyAddedFriendChats() override;
  const std::vector<std::string>& RecentlyAdded() const { return recentlyAdded_; }

 private:
  bool loaded_ = false;
  std::vector<std::string> recentlyAdded_;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook

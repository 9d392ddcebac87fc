#include "chat/lists/SelectedFriendsForChatGroup.h"

#include <algorithm>
#include <utility>

#include "backend/clients/models/QBFriend.h"

namespace quenbrook::chat {

std::vector<core::QBFriendPtr> OnlineFirst(std::vector<core::QBFriendPtr> friends) {
  std::erase(friends, nullptr);
  std::ranges::stable_sort(friends, [](const core::QBFriendPtr& a, const core::QBFriendPtr& b) {
    const bool onlineA = a->CurrOnlineStatus() != core::models::OnlineStatus::Offline;
    const bool onlineB = b->CurrOnlineStatus() != core::models::OnlineStatus::Offline;
    if (onlineA != onlineB) return onlineA;
    return a->displayName() < b->displayName();
  });
  return friends;
}

}  // namespace quenbrook::chat

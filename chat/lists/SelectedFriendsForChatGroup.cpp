/*
 * Sorts the friends for the naming screen, working on its own copy of the list.
 */
#include "chat/lists/SelectedFriendsForChatGroup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "backend/clients/models/QBFriend.h"
#include "framework/Utf16.h"

namespace quenbrook::chat {

std::vector<core::QBFriendPtr> OnlineFirst(std::vector<core::QBFriendPtr> friends) {
  // Must come before the sort, whose comparison follows both pointers.
  std::erase(friends, nullptr);
  std::ranges::stable_sort(friends, [](const core::QBFriendPtr& a, const core::QBFriendPtr& b) {
    const bool onlineA = a->CurrOnlineStatus() != core::models::OnlineStatus::Offline;
    const bool onlineB = b->CurrOnlineStatus() != core::models::OnlineStatus::Offline;
    if (onlineA != onlineB) return onlineA;
    const std::string nameA = vintor::utf16::ToLower(a->displayName()), nameB = vintor::utf16::ToLower(b->displayName());
    // Names differing only in case fall back to their own bytes: "Bob" comes before "bob", as B is
    // 0x42 and b is 0x62.
    return nameA != nameB ? nameA < nameB : a->displayName() < b->displayName();
  });
  return friends;
}

}  // namespace quenbrook::chat

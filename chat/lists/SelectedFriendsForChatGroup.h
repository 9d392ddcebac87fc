#pragma once
// The input of the group participant picker and of the group naming screen. For the
// picker: a conversation means "add to this group", with SelectedFriends the friends who may
// be added; none means "a new group" (SelectedFriends is not read). For the naming screen:
// SelectedFriends are the ticked friends.
//
// Main thread only.
//
//   auto input = std::make_shared<SelectedFriendsForChatGroup>();
//   screens.ShowScreen(ScreenType::GroupParticipantSelectionScreen, input);
#include <memory>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "base/events/BusTypes.h"
#include "shell/screens/ScreenInputData.h"

namespace quenbrook::chat {

class SelectedFriendsForChatGroup : public ScreenInputData {
 public:
  std::vector<core::QBFriendPtr> SelectedFriends;
  std::shared_ptr<QBChatConversation> Conversation;
};

// A new list of the friends: every one who is not offline first, then by display name
// ignoring case (then as written); equal keys keep their order.
std::vector<core::QBFriendPtr> OnlineFirst(std::vector<core::QBFriendPtr> friends);

}  // namespace quenbrook::chat

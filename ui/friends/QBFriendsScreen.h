#pragma once
// The Friends tab's screen (ScreenType::Contacts): under the "Friends" title and over the tab
// bar with Friends selected, it holds the WhatsApp-group banner header. The friend list,
// search and invites are not built yet.
// Main thread only.
//
//   friendsScreen->mInviteFriendsHdr = banner;  // the tab bar's Friends tab shows the screen
#include "engine/Handle.h"
#include "ui/friends/FriendTab_InviteFriendsHdr.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::friends {

class QBFriendsScreen : public screens::AbstractGameScreen {
 public:
  QBFriendsScreen();

  engine::Handle<FriendTab_InviteFriendsHdr> mInviteFriendsHdr;

 protected:
  void OnEnable() override;
};

}  // namespace quenbrook::friends

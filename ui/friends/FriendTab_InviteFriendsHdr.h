#pragma once
// The Friends tab's WhatsApp-group banner: a tap on its invite button logs the tap and opens
// the invite screen through the deep-link manager, as home's banner row does, naming the
// screen the player is on (the Friends screen) as the one to come back to.
//
// Guarantees:
// - The button is heard only while the banner is enabled, and once however often it was.
// Main thread only.
//
//   header->mInviteBtn = inviteButton;  // a tap calls OnWhatsAppBannerInviteBtnClicked
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace quenbrook::friends {

class FriendTab_InviteFriendsHdr : public engine::Behaviour {
 public:
  static constexpr const char* kGroupInviteTap = "WA_Group_Invite_Tapped";
  static constexpr const char* kFriendsUi = "friends";

  engine::Handle<engine::GameObject> mInviteBtn;

  void OnWhatsAppBannerInviteBtnClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::GameObject> heard_;
  engine::Event<engine::GameObject&>::Id clickId_ = 0;
};

}  // namespace quenbrook::friends

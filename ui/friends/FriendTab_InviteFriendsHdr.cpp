/*
 * Listens for the invite button's click from enable to disable, and turns a tap into one logged
 * event followed by the jump to the group-invite screen.
 */
#include "ui/friends/FriendTab_InviteFriendsHdr.h"

#include <utility>

#include "base/util/QBConstants.h"
#include "engine/ui/EventSystem.h"
#include "framework/Json.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/social/DeeplinkManager.h"

namespace quenbrook::friends {

void FriendTab_InviteFriendsHdr::OnEnable() {
  if (!mInviteBtn) return;
  // The click id is only good for this object's event, so the two are kept as a pair.
  heard_ = mInviteBtn;
  clickId_ = engine::ui::EventListener::get(*heard_).onClick.add([this](engine::GameObject&) {
    OnWhatsAppBannerInviteBtnClicked();
  });
}

void FriendTab_InviteFriendsHdr::OnDisable() {
  // The button heard, which may have been replaced since.
  if (engine::GameObject* button = heard_.get()) engine::ui::EventListener::get(*button).onClick.remove(clickId_);
  // Emptied with the id, so a disable that follows an enable without a button finds nothing to
  // remove.
  heard_ = {};
  clickId_ = 0;
}

void FriendTab_InviteFriendsHdr::OnWhatsAppBannerInviteBtnClicked() {
  EventParameterMapping::ViaScreen = kFriendsUi;
  vintor::JsonObjectPtr where = vintor::JsonObject::make();
  where->set("where", kFriendsUi);
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kGroupInviteTap, where);
  DeeplinkManager::Instance().GoToGroupInviteCreate();
}

}  // namespace quenbrook::friends

/*
 * FillParticipantDetails stores the member and the group, writes the labels and picture, then lets
 * ShowAdminOrRemoveBtn choose the buttons from those same two. The listeners are hooked up and
 * dropped through one subscription holder. A tap passes the row itself to the screen's handler,
 * which can read the member and group from it.
 */
#include "chat/settings/ChatGroupParticipantRow.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "engine/ui/EventSystem.h"

namespace quenbrook::chat {

void ChatGroupParticipantRow::FillParticipantDetails(std::shared_ptr<core::models::QBUser> participant,
                                                     std::shared_ptr<QBChatConversation> group) {
  mParticipantDetail = std::move(participant);
  mGroupConversation = std::move(group);
  if (!mParticipantDetail) return;
  // Rows of one template are told apart by their member, for what finds a row by its path.
  gameObject().setName("ParticipantRow_" + mParticipantDetail->playerId());
  SetRowLabel(mParticipantDetail->GetDisplayNameForUI());
  SetDescLabel(mParticipantDetail->userName());
  if (mProfilePic) {
    if (mProfilePic->DisplayPic) mProfilePic->DisplayPic->setTexture(nullptr);
    mProfilePic->Populate(mParticipantDetail->playerId(), mParticipantDetail->displayName(),
                          mParticipantDetail->picUrl(), mParticipantDetail->CurrOnlineStatus(), nullptr, false);
  }
  ShowAdminOrRemoveBtn();
}

void ChatGroupParticipantRow::AddListeners() {
  // Takes a pointer to the handler member instead of a copy of the function, so the handler is
  // looked up at tap time: one assigned or replaced after AddListeners is still the one called,
  // and an unset one is skipped.
  const auto tap = [this](const engine::Handle<engine::GameObject>& button,
                          std::function<void(ChatGroupParticipantRow&)> ChatGroupParticipantRow::*handler) {
    if (!button) return;
    taps_.Add(engine::ui::EventListener::get(*button).onClick, [this, handler](engine::GameObject&) {
      if (this->*handler) (this->*handler)(*this);
    });
  };
  tap(mAddAsFriendBtn, &ChatGroupParticipantRow::OnClickOfAddAsFriendBtn);
  tap(mRemoveParticipantBtn, &ChatGroupParticipantRow::OnClickOfRemoveParticipantBtn);
}

void ChatGroupParticipantRow::RemoveListeners() { taps_.Clear(); }

void ChatGroupParticipantRow::ShowAdminOrRemoveBtn() {
  if (!mParticipantDetail || !mGroupConversation) return;
  const std::string memberId = mParticipantDetail->playerId();
  const std::string creatorId = mGroupConversation->CreatorId();
  const bool canAdd = mGroupConversation->CanAddAsFriend(memberId);
  // The empty check keeps a group without a creator id from matching a local player whose id is
  // unknown and therefore also reads as empty.
  const bool localIsCreator = !creatorId.empty() && PlayerProfile::Id().value_or("") == creatorId;
  if (mAdminBtn) {
    const bool isAdmin = !creatorId.empty() && memberId == creatorId;
    mAdminBtn->gameObject().setActive(isAdmin);
    if (isAdmin) {
      // Both pairs span 114 units (-176 to -62 and -141 to -27), so the choice moves the badge by
      // 35 and leaves that span alone.
      const Offsets offsets = canAdd ? kAdminBesideAddFriend : kAdminAlone;
      mAdminBtn->leftAnchor.absolute = offsets.left;
      mAdminBtn->rightAnchor.absolute = offsets.right;
    }
  }
  if (mRemoveParticipantBtn) mRemoveParticipantBtn->setActive(localIsCreator && !mParticipantDetail->IsMe());
  if (mAddAsFriendBtn) mAddAsFriendBtn->setActive(canAdd);
}

}  // namespace quenbrook::chat

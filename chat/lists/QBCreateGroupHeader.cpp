/*
 * Sets the two texts of the friend picker's group header when it starts and opens the participant
 * picker on a tap. Each tap passes a newly made selection, so friends chosen on an earlier visit
 * are not carried over.
 */
#include "chat/lists/QBCreateGroupHeader.h"

#include <memory>

#include "chat/lists/SelectedFriendsForChatGroup.h"
#include "shell/screens/ScreenManager.h"

namespace quenbrook::chat {

void QBCreateGroupHeader::Start() {
  if (mHeaderLabel) mHeaderLabel->setText(kCreateGroupHdrText);
  if (mCreateGroupBtnLabel) mCreateGroupBtnLabel->setText(kCreateGroupBtnText);
  if (mCreateGroupBtn)
    mCreateGroupBtn->onClick.add([self = engine::handleOf(*this)](engine::GameObject&) {
      // The button may outlive this header, so the handle is tested before the call.
      if (self) self->OnCreateGroupTapped();
    });
}

void QBCreateGroupHeader::ShowInviteFriendsHeader(bool visible) {
  if (mAllFriendsHeader) mAllFriendsHeader->setActive(visible);
}

void QBCreateGroupHeader::OnCreateGroupTapped() {
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::GroupParticipantSelectionScreen,
                                                  std::make_shared<SelectedFriendsForChatGroup>());
}

}  // namespace quenbrook::chat

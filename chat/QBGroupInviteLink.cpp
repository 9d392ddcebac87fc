/*
 * Holds one conversation at a time, requests its invite link and hands the stored link to the
 * share sheet or the clipboard. GetReferralLinkForGroupInvite has to come first: it sets the held
 * group, and sharing and copying do nothing without one. The link itself lives on the
 * conversation, so both read whatever is stored there when the button is tapped.
 */
#include "chat/QBGroupInviteLink.h"

#include <utility>

#include "base/texts/MessageTexts.h"
#include "chat/settings/GroupInviteLinkRequest.h"
#include "engine/Threads.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/util/QBShareUtility.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

void QBGroupInviteLink::GetReferralLinkForGroupInvite(std::shared_ptr<QBChatConversation> conversation) {
  engine::assertMainThread("QBGroupInviteLink::GetReferralLinkForGroupInvite");
  // Set before the null check, so a null conversation clears the held group.
  groupDetail_ = conversation;
  inviteSetting_ = chat::GroupInviteSetting();
  if (!conversation) return;
  chat::RequestGroupInviteLink(
      conversation,
      [this, alive = Watch(), asked = conversation](bool ok, const std::string& link) {
        // The liveness check comes before anything touches this; the request holds its own
        // reference to the conversation.
        if (!ok || alive.Gone()) return;
        // Kept on the group the request was for, whichever group is held by now.
        asked->GroupInviteLink = link;
        OnGroupInviteLinkFetched.raise(link);
      },
      [](const std::string& error) {
        if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
          popups->ShowDefaultAlert("", AlertTitle::Alert(), error, ButtonTitle::Ok(), "", nullptr, true, false, nullptr,
                                   true);
      });
}

void QBGroupInviteLink::ShareLinkInWhatsApp() {
  engine::assertMainThread("QBGroupInviteLink::ShareLinkInWhatsApp");
  if (!groupDetail_) return;
  // Settings that were null when the link was requested are asked for once more here.
  if (!inviteSetting_) inviteSetting_ = chat::GroupInviteSetting();
  QBShareUtility::ShareGroupInviteLink(*inviteSetting_, groupDetail_->Title(), groupDetail_->GroupInviteLink,
                                       QBShareUtility::kWhatsAppPackageName, false, -1);
}

void QBGroupInviteLink::CopyLinkBtnClicked() {
  engine::assertMainThread("QBGroupInviteLink::CopyLinkBtnClicked");
  if (!groupDetail_) return;
  QBShareUtility::CopyText(groupDetail_->GroupInviteLink, nullptr);
  ui::PopupManager::ShowLinkCopiedPopUp(AlertMessages::Link_Copied_Msg(), ui::PopupPurpose::eLinkCopied, std::nullopt);
}

}  // namespace quenbrook

#pragma once
// The invite link of a group, as the conversation asks for it: the group is made public on
// the backend first when it is not (no access code), then the referral manager makes a
// "grp_invite" link carrying the group's referral data and its creator.
//
// Guarantees: the answer is heard exactly once: (true, link), or (false, "") when making the
// group public or the referral request failed. A failed make-public also hands its text to
// onPublicFailed (may be none) before the answer.
//
//   RequestGroupInviteLink(group, [](bool ok, const std::string& link) { ... });
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "framework/OnceCallback.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook {
class InviteSetting;
}

namespace quenbrook::chat {

using InviteLinkDone = vintor::OnceCallback<void(bool ok, const std::string& link)>;

// What the referral manager is asked for the group's link.
QBReferralManager::LinkRequest GroupInviteLinkRequest(const QBChatConversation& group);

// The share texts of group invites: the "grp_invite" invite setting (or "default"); a
// setting of the bare link when the catalogue has neither.
std::shared_ptr<InviteSetting> GroupInviteSetting();

void RequestGroupInviteLink(std::shared_ptr<QBChatConversation> group, InviteLinkDone answer,
                            std::function<void(const std::string& error)> onPublicFailed = {});

}  // namespace quenbrook::chat

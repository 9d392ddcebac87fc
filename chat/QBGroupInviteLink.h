#pragma once
// A group's invite link: fetched (the group made public on the backend first when it is not),
// kept on the conversation it was asked for (GroupInviteLink) and announced; then copied or
// shared to WhatsApp. One conversation at a time: a new request replaces the one held, and a
// late link is stored on the conversation its request was made for. The chat window asks for
// it when the group's creator opens the group.
//
//   QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(conversation);
//   QBGroupInviteLink::Instance().OnGroupInviteLinkFetched.add([](const std::string& link) { ... });
//
// Main thread only.
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "engine/Event.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class InviteSetting;

class QBGroupInviteLink : public vintor::Replaceable<QBGroupInviteLink> {
 public:
  virtual ~QBGroupInviteLink() = default;

  // Heard with each link fetched.
  engine::Event<std::string> OnGroupInviteLinkFetched;

  // A failed make-public shows the "Alert" pop-up with its text and makes no link; a failed
  // referral request stores and announces nothing.
  virtual void GetReferralLinkForGroupInvite(std::shared_ptr<QBChatConversation> conversation);
  // The held group's stored link, to WhatsApp; the caller checks it is not empty.
  void ShareLinkInWhatsApp();
  // The held group's stored link on the clipboard, then the "Link Copied" toast.
  void CopyLinkBtnClicked();

  const std::shared_ptr<QBChatConversation>& mGroupDetail() const { return groupDetail_; }

 private:
  std::shared_ptr<QBChatConversation> groupDetail_;
  std::shared_ptr<InviteSetting> inviteSetting_;
};

}  // namespace quenbrook

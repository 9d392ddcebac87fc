#pragma once
// The fetch of a group's invite link, as the chat window asks for it when its creator opens
// the group: the group is made public on the backend first when it is not, and the link,
// once it comes, is kept on the conversation (GroupInviteLink) and announced. The group
// invite screens bring the fetch; until they do, this default asks for nothing and the
// conversation keeps an empty link.
//
//   QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(conversation);
//
// Main thread only.
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "engine/Event.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBGroupInviteLink : public vintor::Replaceable<QBGroupInviteLink> {
 public:
  virtual ~QBGroupInviteLink() = default;

  // Heard with each link fetched.
  engine::Event<std::string> OnGroupInviteLinkFetched;

  virtual void GetReferralLinkForGroupInvite(std::shared_ptr<QBChatConversation> /*conversation*/) {}
};

}  // namespace quenbrook

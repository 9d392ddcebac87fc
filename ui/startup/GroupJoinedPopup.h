#pragma once
// The face of the pop-up that greets a player who joined a group through its invite link, as
// the main scene's UI coordinator reaches it: the pop-up itself (chat/QBJoinedGroupPopup.h)
// draws on the chat's member strip, above this layer. Main thread only.
//
//   if (manager->m_groupJoinedPopup) manager->m_groupJoinedPopup->Populate(group, linkData);
#include <memory>

#include "base/chat/QBChatConversation.h"
#include "engine/Behaviour.h"
#include "framework/Json.h"

namespace quenbrook::startup {

class GroupJoinedPopup : public engine::Behaviour {
 public:
  // Fills the pop-up from the group (may be none) and the link's data (may be none) and shows it.
  virtual void Populate(std::shared_ptr<QBChatConversation> group, vintor::JsonObjectPtr deepLinkData) = 0;
};

}  // namespace quenbrook::startup

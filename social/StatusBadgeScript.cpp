/*
 * Stores the id and status even when no sprite is set, so both getters answer for the latest call,
 * and activates before colouring.
 */
#include "social/StatusBadgeScript.h"

#include "engine/GameObject.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook {

void StatusBadgeScript::PopulateBadge(const std::string& friendId, core::models::OnlineStatus status) {
  friendId_ = friendId;
  status_ = status;
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  if (m_Badge) m_Badge->setColor(QBColorUtility::GetColorForOnlineStatus(status));
}

}  // namespace quenbrook

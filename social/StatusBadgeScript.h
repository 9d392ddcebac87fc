#pragma once
// The online badge of a player, or of a chat group for its members: a dot in the colour of
// the status (QBColorUtility::GetColorForOnlineStatus). Populating it shows it; a list row that
// hides the badge for some statuses deactivates the object itself. A missing badge sprite is
// skipped.
//
//   row->m_Badge->PopulateBadge(friendId, OnlineStatus::Online);
//
// Main thread only; a scene component.
#include <string>

#include "backend/clients/models/FriendState.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace quenbrook {

class StatusBadgeScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> m_Badge;

  void PopulateBadge(const std::string& friendId, core::models::OnlineStatus status);

  const std::string& FriendId() const { return friendId_; }
  core::models::OnlineStatus Status() const { return status_; }

 private:
  std::string friendId_;
  core::models::OnlineStatus status_ = core::models::OnlineStatus::Offline;
};

}  // namespace quenbrook

#pragma once
// What an online-list entry shows: a chat group or a friend (one of the two is set; built
// from a friend it holds only the friend). The group wins where both are set.
// A plain value; main thread only.
//
//   OnlineItemDisplayDetails entry{nullptr, friendUser};
//   label->setText(entry.Name());
//   entry.GetImage([this](auto picture) { show(picture); });
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConversation.h"

namespace quenbrook {

struct OnlineItemDisplayDetails {
  std::shared_ptr<QBChatConversation> ChatGroup;
  std::shared_ptr<core::models::QBUser> Friend;

  // The group's name, else the friend's display name, else empty.
  std::string Name() const {
    if (ChatGroup) return ChatGroup->Title();
    if (Friend) return Friend->displayName();
    return {};
  }
  // The group's cover picture, else the friend's profile picture; heard as each of those is
  // (a friend's once it arrives, a group's once or never), never without either.
  void GetImage(std::function<void(std::shared_ptr<core::models::Picture>)> callback) const {
    if (ChatGroup) return ChatGroup->GetCoverImage(std::move(callback));
    if (Friend) Friend->GetProfileImage(std::move(callback));
  }
};

}  // namespace quenbrook

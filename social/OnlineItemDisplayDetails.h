#pragma once
// What an online-list entry shows: a chat group or a friend (one of the two is set).
// A plain value; main thread only.
#include <memory>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConversation.h"

namespace quenbrook {

struct OnlineItemDisplayDetails {
  std::shared_ptr<QBChatConversation> ChatGroup;
  std::shared_ptr<core::models::QBUser> Friend;
};

}  // namespace quenbrook

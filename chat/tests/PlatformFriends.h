#pragma once
// The friend cache of the chat tests: one platform friend, "fr".
#include <memory>
#include <string>

#include "backend/clients/models/QBFriend.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook::testing {

struct PlatformFriends : QBFriendManager {
  std::shared_ptr<core::models::QBFriend> GetFriendDetails(const std::string& gameId, const std::string& id) override {
    return gameId == "platform" && id == known->playerId() ? known : nullptr;
  }
  std::shared_ptr<core::models::QBFriend> known = [] {
    auto f = std::make_shared<core::models::QBFriend>();
    f->playerId("fr");
    return f;
  }();
};

}  // namespace quenbrook::testing

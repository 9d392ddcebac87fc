#pragma once
// A friend read from the social network's friend list. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBPlayerProfile.h"
#include "framework/Json.h"

namespace quenbrook::core::models {

class FacebookFriend : public QBPlayerProfile {
 public:
  // "id" becomes the player id, "picture"."data"."url" the picture address, "name" the
  // display name; without a dictionary the friend stays empty.
  static std::shared_ptr<FacebookFriend> GetFriendFromFB(const vintor::JsonObjectPtr& dictionary);
  static std::vector<std::shared_ptr<FacebookFriend>> GetFriendsFromJson(const std::vector<vintor::JsonObjectPtr>& list);
  // None for an empty text or one that is not a JSON array.
  static std::optional<std::vector<std::shared_ptr<FacebookFriend>>> GetFriendsFromJson(std::string_view json);

  // The user name is the signed-in social-network user's id.
  bool IsCurrentPlayer() const;
  // The first and the last blank-separated piece of the signed-in user's name.
  std::string FirstName() const;
  std::string LastName() const;
  // The signed-in user's picture on the social network's graph host.
  std::string ImageURL() const;

  bool IsApplicationInstalled = true;
};

}  // namespace quenbrook::core::models

#pragma once
// Another player as the backend describes them in a reply: `PlayerInfo` over its object,
// `Friend` for a friend in that shape, and `IPlayerInfo`, which the signed-in player's model
// answers too. Each shares its object. Main thread.
//
//   auto friends = Friend::GetFriendsFromArray(reply.Result()->at("friends").array());
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"

namespace vintor::api {

class IPlayerInfo {
 public:
  virtual ~IPlayerInfo() = default;
  virtual std::optional<std::string> Id() const = 0;
  virtual std::optional<std::string> Name() const = 0;
  virtual std::optional<std::string> FacebookId() const = 0;
  virtual std::optional<std::string> AvatarURL() const = 0;
  virtual JsonObjectPtr GameDataDoc() const = 0;
  virtual JsonObjectPtr ItemsEquippedDoc() const = 0;
};

class PlayerInfo : public core::BaseModel, public IPlayerInfo {
 public:
  explicit PlayerInfo(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  // One per object of the array, other elements skipped; none for no array.
  static std::optional<std::vector<std::shared_ptr<PlayerInfo>>> GetPlayerItemsFromArray(const JsonArrayPtr& array);

  // "_id" here, where a plain model's id is "id".
  std::optional<std::string> Id() const override;
  std::optional<std::string> Name() const override;
  std::optional<std::string> FacebookId() const override;
  // "av" when it is not empty; else the social network's picture of FacebookId when there is
  // one; else "av" as it is.
  std::optional<std::string> AvatarURL() const override;
  JsonObjectPtr GameDataDoc() const override;
  JsonObjectPtr ItemsEquippedDoc() const override;
};

class Friend : public PlayerInfo {
 public:
  explicit Friend(JsonObjectPtr document) : PlayerInfo(std::move(document)) {}

  static std::optional<std::vector<std::shared_ptr<Friend>>> GetFriendsFromArray(const JsonArrayPtr& array);
};

}  // namespace vintor::api

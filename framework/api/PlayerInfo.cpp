/*
 * Reads a player's fields by their schema keys from the shared JSON object, and builds typed lists
 * from JSON arrays by giving BaseList a function that makes one model per record.
 */
#include "framework/api/PlayerInfo.h"

#include "framework/BaseList.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/Schema.h"

namespace vintor::api {

using Fields = Schema::PlayerInfo;

// Each model is built over the array's own record, not a copy, so a change made through one shows
// in the array.
std::optional<std::vector<std::shared_ptr<PlayerInfo>>> PlayerInfo::GetPlayerItemsFromArray(const JsonArrayPtr& array) {
  return core::BaseList<PlayerInfo>::GetListFromArray(
      array, [](const JsonObjectPtr& record) { return std::make_shared<PlayerInfo>(record); });
}

std::optional<std::string> PlayerInfo::Id() const { return GetString(Fields::Id); }

std::optional<std::string> PlayerInfo::Name() const { return GetString(Fields::PlayerName); }

std::optional<std::string> PlayerInfo::FacebookId() const { return GetString(Fields::FacebookId); }

std::optional<std::string> PlayerInfo::AvatarURL() const {
  return PictureOrSocialPicture(GetString(Fields::AvatarURL), FacebookId());
}

JsonObjectPtr PlayerInfo::GameDataDoc() const { return Get<JsonObjectPtr>(Fields::GameData); }

JsonObjectPtr PlayerInfo::ItemsEquippedDoc() const { return Get<JsonObjectPtr>(Fields::ItemsEquipped); }

// Needs its own builder because a vector of PlayerInfo pointers does not convert to a vector of
// Friend pointers.
std::optional<std::vector<std::shared_ptr<Friend>>> Friend::GetFriendsFromArray(const JsonArrayPtr& array) {
  return core::BaseList<Friend>::GetListFromArray(
      array, [](const JsonObjectPtr& record) { return std::make_shared<Friend>(record); });
}

}  // namespace vintor::api

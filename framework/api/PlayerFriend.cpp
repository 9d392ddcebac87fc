/*
 * Maps typed getters and setters onto the short keys of a friend's JSON object, through BaseModel.
 * Values are read from the object on each call, so a setter's change shows at the next read, while
 * the online state is a separate member that is not written to it.
 */
#include "framework/api/PlayerFriend.h"

#include "framework/api/ApiSettings.h"

namespace vintor::api {

namespace {
constexpr const char* kName = "name";
constexpr const char* kNickName = "uname";
constexpr const char* kPhoneNumbers = "phNums";
constexpr const char* kFacebookId = "fbid";
constexpr const char* kEmail = "email";
constexpr const char* kPictureUrl = "picUrl";
constexpr const char* kCreationTime = "cts";
constexpr const char* kLastSignInTime = "lts";
}  // namespace

// The base is built first, so Id() already reads the new document here. A friend without an id
// gets the empty one in its state.
PlayerFriend::PlayerFriend(JsonObjectPtr document)
    : BaseModel(std::move(document)), FriendOnlineState(Id().value_or(""), false) {}

std::optional<std::string> PlayerFriend::Name() const { return GetString(kName); }
void PlayerFriend::Name(std::string_view name) { Set(kName, name); }
std::optional<std::string> PlayerFriend::NickName() const { return GetString(kNickName); }
void PlayerFriend::NickName(std::string_view nickName) { Set(kNickName, nickName); }
std::vector<std::string> PlayerFriend::phoneNumbers() const { return GetStringList(kPhoneNumbers); }
std::optional<std::string> PlayerFriend::FacebookId() const { return GetString(kFacebookId); }
std::optional<std::string> PlayerFriend::Email() const { return GetString(kEmail); }
void PlayerFriend::ProfilePicUrl(std::string_view url) { Set(kPictureUrl, url); }
std::int64_t PlayerFriend::CreationTimeStamp() const { return GetLong(kCreationTime); }
std::int64_t PlayerFriend::LastSignInTimeStamp() const { return GetLong(kLastSignInTime); }

// Replaces the whole list; an empty vector writes an empty array.
void PlayerFriend::phoneNumbers(const std::vector<std::string>& numbers) {
  auto array = JsonArray::make();
  for (const std::string& number : numbers) array->push_back(number);
  Set(kPhoneNumbers, array);
}

// The choice is made at each read and not written back, so "picUrl" in the object stays as the
// backend sent it or the setter left it.
std::optional<std::string> PlayerFriend::ProfilePicUrl() const {
  return PictureOrSocialPicture(GetString(kPictureUrl), FacebookId());
}

}  // namespace vintor::api

#pragma once
// One friend of the REST backend's friend list: a model over the friend's object, shared,
// plus what lives only in memory: the friend's online state and the private-chat counters.
// Rebuilding a friend from its object loses those (FriendsCollection::CopyOnlineStatus
// carries them over). Main thread.
//
//   PlayerFriend friend_(record);
//   friend_.SetOnlineStatus(OnlineStatus::InGame);   // IsOnline() is now true
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/api/FriendState.h"

namespace vintor::api {

class PlayerFriend : public core::BaseModel {
 public:
  // Offline to begin with.
  explicit PlayerFriend(JsonObjectPtr document);

  std::optional<std::string> Name() const;
  void Name(std::string_view name);
  std::optional<std::string> NickName() const;
  void NickName(std::string_view nickName);
  // The texts of the "phNums" array, never none. Written as an array, so they read back.
  std::vector<std::string> phoneNumbers() const;
  void phoneNumbers(const std::vector<std::string>& numbers);
  std::optional<std::string> FacebookId() const;
  std::optional<std::string> Email() const;
  // "picUrl" when it is not empty; else the social network's picture of FacebookId when
  // there is one; else "picUrl" as it is.
  std::optional<std::string> ProfilePicUrl() const;
  void ProfilePicUrl(std::string_view url);
  std::int64_t CreationTimeStamp() const;
  std::int64_t LastSignInTimeStamp() const;

  void SetOnlineStatus(OnlineStatus status) { FriendOnlineState.onlineState = status; }
  void SetIsOnline(bool online) { SetOnlineStatus(online ? OnlineStatus::Online : OnlineStatus::Offline); }
  // Lobby and in-game count as online.
  bool IsOnline() const { return FriendOnlineState.onlineState != OnlineStatus::Offline; }

  std::int64_t LastChattedTimestamp = 0;
  std::int32_t unreadChatMessagesCount = 0;
  bool isFriendNotifiedForPrivateChat = false;
  FriendState FriendOnlineState;
};

}  // namespace vintor::api

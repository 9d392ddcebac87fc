#pragma once
// The presence of a person the app knows: online status, last sign-in and the flags the
// friend list keeps. Shared by reference: a friend made from a user shares the user's
// state, so a status change through one shows in the other. Main thread only.
#include <cstdint>
#include <string>

namespace quenbrook::core::models {

enum class OnlineStatus { Offline = 0, Lobby = 1, InGame = 2, Online = 3 };

class FriendState {
 public:
  FriendState(std::string id, bool online)
      : isVisible(online), friendId(std::move(id)), status_(online ? OnlineStatus::Online : OnlineStatus::Offline) {}

  OnlineStatus onlineState() const { return status_; }
  void onlineState(OnlineStatus status) { status_ = status; }

  bool isVisible = false;
  std::string statusMsg;
  std::string friendId;
  bool isBlocked = false;
  int64_t lastSignIn = -1;

 private:
  OnlineStatus status_;
};

}  // namespace quenbrook::core::models

#pragma once
// A friend's online state. The social graph owns friend states; it sits above the framework,
// so the type the friend models hold is defined here and the social graph uses this one.
// Plain value; main thread.
#include <cstdint>
#include <string>

namespace vintor::api {

enum class OnlineStatus { Offline = 0, Lobby = 1, InGame = 2, Online = 3 };

struct FriendState {
  // Online when the flag is set, else offline; visible as the flag; never signed in known.
  FriendState(std::string friendId, bool online)
      : friendId(std::move(friendId)), visible(online), onlineState(online ? OnlineStatus::Online : OnlineStatus::Offline) {}

  std::string friendId;
  std::int64_t lastSignIn = -1;
  bool blocked = false;
  bool visible;
  OnlineStatus onlineState;
};

}  // namespace vintor::api

#pragma once
// One room user as the game server's user variables describe it. Filled by the room side; the
// gameplay reads it. Main thread only.
#include <memory>
#include <optional>
#include <string>

namespace jollivo::bekora {

enum class UserConnectionState : int { DROPPED = 100, DISCONNECTED = 101, JOINED_BACK = 102, JOINED = 103 };

struct UserProfileData {
  std::string ID, Name, AvatarID, AvatarParts;
};

struct UserData {
  std::string ID;
  UserProfileData ProfileData;
  bool pIsMe = false;
  bool pIsDead = false;       // ISDEAD
  bool pIsSpectator = false;  // ISSPEC
  bool pIsBG = false;         // ISBG: the user's app is in the background
  std::optional<std::string> pGridPosition;  // GPOS, a cell code; none when not set
  int pQuestionScore = 0;                     // QSCORE
};

using UserDataPtr = std::shared_ptr<UserData>;

}  // namespace jollivo::bekora

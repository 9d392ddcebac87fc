#pragma once
// One room user as the game server describes it to the other clients: its user variables (the
// names below), or its entry of the room variable "USER_DATA" under the same names, and the
// profile JSON each player publishes with SET_PLAYER. Another player's data is untrusted: a
// "PROFILE" that is missing or not a profile object gives no profile, and a variable of
// another type reads as absent.
//
//   UserDataPtr user = UserData::FromEntry(id, *entry);   // an entry of "USER_DATA"
//   user->UpdateSFSData(*entry);                          // later entries overwrite what they hold
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Json.h"
#include "sdk/zoneroom/Entities.h"

namespace jollivo::bekora {

enum class UserConnectionState : int { DROPPED = 100, DISCONNECTED = 101, JOINED_BACK = 102, JOINED = 103 };

// The profile a player publishes: an object of these keys, in this order, absent values as
// null, no indentation. The records this client builds leave "Skin" null.
struct UserProfileData {
  std::optional<std::string> Name, ID, Photo, Skin, AvatarID;
  vintor::JsonObjectPtr AvatarParts;  // part key to value; null when none

  std::string ToJson() const;
  // None, logged, when the text is not a JSON object; keys of another type read as absent.
  static std::optional<UserProfileData> FromJson(std::string_view text);
};

struct UserData {
  static constexpr const char* PLAYER_INFO = "PGAME";
  static constexpr const char* CURRENT_POSITION = "CPOS";
  static constexpr const char* GRID_POSITION = "GPOS";
  static constexpr const char* IS_GHOST = "GHOST";
  static constexpr const char* IS_BOT = "ISBOT";
  static constexpr const char* CURRENT_RANK = "CRANK";
  static constexpr const char* QUESTION_SCORE = "QSCORE";
  static constexpr const char* ROUND_SCORE = "RSCORE";
  static constexpr const char* GAME_SCORE = "GSCORE";
  static constexpr const char* PROFILE_DATA = "PROFILE";
  static constexpr const char* IS_SPECTATOR = "ISSPEC";
  static constexpr const char* IS_DEAD = "ISDEAD";
  static constexpr const char* SCORE_SUBMIT = "SSUBMIT";
  static constexpr const char* IS_INVITED = "ISINVITED";
  static constexpr const char* IS_BG = "ISBG";
  // The answer sides "CPOS" holds: the yes side (button 0) and the no side (button 1).
  static constexpr const char* YES_SIDE = "YEVO";
  static constexpr const char* NO_SIDE = "QUIB";

  std::string ID;  // the user's name on the server: the player id
  std::optional<UserProfileData> ProfileData;
  bool pIsMe = false;
  bool pIsSpectator = false;  // ISSPEC
  bool pIsDead = false;       // ISDEAD
  bool pIsBot = false;        // ISBOT
  std::optional<std::string> pCurrentPosition;  // CPOS
  std::optional<std::string> pGridPosition;     // GPOS, a cell code
  bool pIsGhost = false;       // GHOST: stored, nothing acts on it
  bool pIsScoreSubmit = false;  // SSUBMIT
  int pCurrentRank = 0;        // CRANK, 1 = first
  int pQuestionScore = 0;      // QSCORE
  int pRoundScore = 0;         // RSCORE
  int pGameScore = 0;          // GSCORE
  bool pIsInvited = false;     // ISINVITED
  bool pIsBG = false;          // ISBG: the user's app is in the background

  // The profile's display name; empty without a profile.
  std::string Name() const { return ProfileData ? ProfileData->Name.value_or("") : std::string(); }

  // From a server user, which must hold "PROFILE" (none, logged, when it holds no profile):
  // every variable but "PGAME", "ISINVITED" included.
  static std::shared_ptr<UserData> FromUser(const sdk::zoneroom::User& user);
  // From an entry of "USER_DATA": the profile when it has one, the local player by the id.
  static std::shared_ptr<UserData> FromEntry(const std::string& id, const sdk::zoneroom::Payload& entry);
  static std::shared_ptr<UserData> Make(const std::string& id, std::optional<UserProfileData> profile, bool isMe);

  // Overwrite what the user, or the entry, holds of the twelve changing variables; the id, the
  // profile, pIsMe and pIsInvited stay.
  void UpdateData(const sdk::zoneroom::User& user) { UpdateSFSData(user.variables); }
  void UpdateSFSData(const sdk::zoneroom::Payload& variables);
  // Copies one changing variable when `variables` holds it; false for any other name.
  bool CopyVariable(const sdk::zoneroom::Payload& variables, std::string_view name);
};

using UserDataPtr = std::shared_ptr<UserData>;

}  // namespace jollivo::bekora

#pragma once
// The board game's profile: settings and counters kept in its own store (every key its name
// followed by "0.1"; many reads create the key with its default), the coins, gems and XP of
// the server record, and the match settings the menus leave for the match and the podium.
// Static: there is one profile per app run.
//
//   if (PlayerProfile::IsSound()) play(clip);
//   PlayerProfile::iAiCounrt = 3;
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/proto/Protos/base.pb.h"
#include "base/catalogue/GameModes.h"
#include "games/board/match/LudoMatch.h"
#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

class PlayerProfile {
 public:
  static constexpr const char* VERSION = "0.1";
  // GAMEMODE
  static constexpr int FAST_ONE = 0, CLASSIC = 1, FAST_CLASSIC = 2;
  static constexpr int CLASSIC_MODE_LAL = 4, FAST_MODE_LAL = 1;

  // Stored, created with their defaults on first read.
  static bool isProfileInit();
  static void isProfileInit(bool done);
  static bool IsTaunt();
  static void IsTaunt(bool on);
  static bool IsSound();
  static void IsSound(bool on);
  static bool IsMusic();
  static void IsMusic(bool on);
  static bool IsChat();
  static void IsChat(bool on);
  // Cleared once the player opened the store page from the rating popup; nothing reads it.
  static bool IsShowRateUS();
  static void IsShowRateUS(bool on);
  static bool IsFTUE();
  static void IsFTUE(bool on);
  static int CurrentSkinId();
  static void CurrentSkinId(int id);
  static int AvatarIndex();
  static void AvatarIndex(int index);
  static std::string PlayerID();
  static std::string last_round_result();
  static void last_round_result(const std::string& result);
  // Unix seconds as decimal text, created as now: when the daily panel may next offer a day.
  static int64_t iNextDailyRewardTime();
  static void iNextDailyRewardTime(int64_t unixSeconds);
  static constexpr int64_t iNextDailyRewardTimeDelay = 86400;
  // When the gift is free again, as Unix seconds: the first read stores now + the delay.
  static int64_t nextFreePrize();
  static void nextFreePrize(int64_t unixSeconds);
  static constexpr int64_t iNextFreeRewardTimeDelay = 14400;
  static constexpr int iHourlyRewardsCoin = 40;
  // Stored counters; absent reads 0.
  static int TotalRounds();
  static void TotalRounds(int rounds);
  static int TotalWins();
  static void TotalWins(int wins);
  static int TotalOnlineWins();
  static void TotalOnlineWins(int wins);
  static int TotalFriendsWins();
  static void TotalFriendsWins(int wins);
  static int TotalComputerWins();
  static void TotalComputerWins(int wins);
  static int WinStreak();
  static void WinStreak(int streak);
  static int CurrWinStreak();
  static void CurrWinStreak(int streak);
  // The four colours' names on one device, under the seat names ("RedPlayer" and so on),
  // "Player-1" blue to "Player-4" yellow until the pass-and-play screen stores others.
  static std::string ColourName(const std::string& seat);
  static void ColourName(const std::string& seat, const std::string& name);
  // A seat name's avatar index, under the name followed by "AvtarId".
  static void SetTextureId(const std::string& name, int avatarIndex);
  static int TextureId(const std::string& name);

  // From the held server record; the setters change nothing (the backend's reply does).
  static int Coins();
  static void Coins(int value);
  static int Gems();
  static int XP();
  // The pack the record wears (DQ_PurchaseHandler.h); none without a record.
  static std::optional<std::string> CurrentPackId();

  // "UserIcon_" and the avatar index, at least two digits.
  static std::string AvatarName();
  static int MAX_GOTI_NEED_TO_LAL() { return iGameMode == CLASSIC || iGameMode == FAST_CLASSIC ? CLASSIC_MODE_LAL : FAST_MODE_LAL; }

  // The seed of a newly registered record: earlier XP, coins, gems and selected pack.
  static ::api::PlayerGame GetPlayerGameDetails();

  // What the menus leave for the match, as the match reads it.
  static MatchSettings MatchSettingsNow();
  // Every in-memory field back to its value at app start.
  static void ResetStatics();

  static inline int iGameMode = 0;
  static inline bool IsAiMode = false;
  static inline int iAiCounrt = 1;
  static inline int iRotationIndex = 0;
  static inline std::string PlayerNameInAiMode;
  static inline std::vector<std::string> arrOfPlayers;
  static inline std::vector<std::string> arrOfPlayerName;
  static inline std::vector<int> listOfSkinIDs;
  static inline bool isCheatOn = false;
  static inline bool isOnLineMode = false;
  static inline bool IsFriendMode = false;
  static inline int iWinnerPos = 0;
  static inline std::vector<PlayerData> listPlayerData;
  static inline quenbrook::GameMode DQ_GameMode = quenbrook::GameMode::Solo;
  static inline std::string round_type = "vs_bot";
  static inline std::string round_start_type = "new";
  static inline std::string round_Id;  // the analytics match id; none offline
  static inline std::string round_result = "null";
  static inline int rounds_in_session = 0;
  static inline std::string sess_src = "launcher";
  static inline int iBetAmaount = 0;
  static inline int PlayerBetAmounts = 0;
  // The online set-up the menus leave: a friends' room code, whether this player makes the
  // room, the seats it waits for.
  static inline std::string RoomCode;
  static inline bool IsCreateRoom = false;
  static inline int iPlayerNeedToJoinOnline = 2;
  // The online set-up's colour ("red", "green", "blue" or "yellow"), the colour names it
  // offers, and what its bet wins at its seats.
  static inline std::string sColor;
  static inline std::vector<std::string> listColorBase;
  static inline int iWinPrice = 0;
  // The players in the friends room when its match started.
  static inline int iPlayerJoinInVsFriend = 0;
  // The seat table's size when the online match started (the tracker's player count online).
  static inline int iPhotonPlayers = 0;
  static inline int PlayerIndex = 0;
  static inline bool isDisconnet = false;
  static inline bool isUpdatePhotonPlayerList = false;
  static inline bool isComeToHomeByGameOver = false;
  // Pass and play: the skins of the colours' characters.
  static inline int RedPlayerNameiSkinID = 1, GreenPlayerNameiSkinID = 2, BluePlayerNameiSkinID = 3,
                    YellowPlayerNameiSkinID = 4;
  // The screen-open and first-time-step analytics fields.
  static inline std::string ui_type, ui_name, ftue_step_name;
  static inline int ftue_step_no = 0;
};

}  // namespace jollivo::dicequest

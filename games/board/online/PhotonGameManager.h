#pragma once
// What the board game's clients exchange through the realtime room service
// (sdk/realtime/RoomClient.h): the remote-call shortcut list, the thirteen player properties and
// their reader `NetworkPlayerInfo`, the room's lobby properties, the checks a peer's call must
// pass before it is played, and the remote-event stagger that spaces calls arriving together.
// `PhotonGameManager` is the holder of the local player's properties over one room client (it
// is not the client), and every way out of an online match goes through its `LeaveRoom`.
//
//   PhotonGameManager manager(rooms);
//   manager.InitPlayerProperties(LocalPlayerFacts::FromProfile());   // before the join
//   rooms.JoinRandomRoom({.expectedMaxPlayers = 2, .lobby = kLobby, .filter = MatchFilter(2, 1, 100)});
//   int lives = PhotonGameManager::playeLive(player);
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/realtime/RoomClient.h"

namespace jollivo::dicequest {

// The shortcut list every client installs before joining a room: a call travels as its index,
// so the game's calls keep 10 to 19 behind the client's own ten utility entries.
const std::vector<std::string>& RpcList();
inline constexpr const char* kRollDaiOnTapRPC = "RollDaiOnTapRPC";
inline constexpr const char* kGotuOnTapRPC = "GotuOnTapRPC";
inline constexpr const char* kTimerOverRPC = "TimerOverRPC";
inline constexpr const char* kTimeOverAndStartGameRPC = "TimeOverAndStartGameRPC";
inline constexpr const char* kPlayerCallBackRPC = "PlayerCallBackRPC";
inline constexpr const char* kHideButtonRPC = "HideButtonRPC";
inline constexpr const char* kPlayEmojiRPC = "PlayEmojiRPC";
inline constexpr const char* kPlayTextChatRPC = "PlayTextChatRPC";  // not listed: travels by name

inline constexpr const char* kGameVersion = "1.24";
inline constexpr const char* kLobbyName = "myLobby";
const sdk::realtime::Lobby& MatchLobby();
// The public search's filter, from ints only so no menu text can reach the service's parser.
std::string MatchFilter(int32_t seats, int32_t gameMode, int32_t bet);
// A new room's options: C0 no bot yet, C1 seats, C2 mode, C3 bet, all four listed to the lobby.
sdk::realtime::RoomOptions MatchRoomOptions(int32_t maxPlayers, int32_t seats, int32_t gameMode, int32_t bet);

// The local player as the room sees it.
struct LocalPlayerFacts {
  std::string name = {}, avatar = {}, packId = {}, playerId = {}, picUrl = {};
  int32_t level = 1, skinId = 0, coins = 0, gems = 0, bet = 0, winPrice = 0;
  int32_t lives = 3;
};

// One room player's properties; a missing key (or one of another type) reads its default.
struct NetworkPlayerInfo {
  int32_t live = 0;
  std::optional<std::string> name, avatar;
  int32_t level = 0;
  std::optional<std::string> packId;
  int32_t skinId = 0, coins = 0, gems = 0, bet = 0, winPrice = 0;
  bool isBot = false;
  std::optional<std::string> playerId, picUrl;
};

class PhotonGameManager {
 public:
  static constexpr const char* LIVE = "plv";
  static constexpr const char* NAME = "pn";
  static constexpr const char* AVATAR = "pa";
  static constexpr const char* LEVEL = "pl";
  static constexpr const char* PACK_ID = "pid";
  static constexpr const char* SKIN_ID = "sid";
  static constexpr const char* COINS = "con";
  static constexpr const char* GEMS = "gem";
  static constexpr const char* BET = "bet";
  static constexpr const char* WIN_PRICE = "wpr";
  static constexpr const char* IS_BOT = "bot";
  static constexpr const char* PLAYER_ID = "spid";
  static constexpr const char* PIC_URL = "url";

  explicit PhotonGameManager(sdk::realtime::RoomClient& rooms);
  static PhotonGameManager* Instance() { return instance_; }
  ~PhotonGameManager();
  PhotonGameManager(const PhotonGameManager&) = delete;
  PhotonGameManager& operator=(const PhotonGameManager&) = delete;

  sdk::realtime::RoomClient& Rooms() { return rooms_; }

  // All thirteen in one update, so every client finds them when this player's object appears.
  void InitPlayerProperties(const LocalPlayerFacts& facts);
  void updatePlayeCoins(int32_t coins);
  void updateLive(int32_t lives);

  static int32_t playeLive(const sdk::realtime::RoomPlayer& player);
  static int32_t playeCoins(const sdk::realtime::RoomPlayer& player);
  static std::optional<std::string> playeName(const sdk::realtime::RoomPlayer& player);
  static std::optional<std::string> playeAvatar(const sdk::realtime::RoomPlayer& player);
  static NetworkPlayerInfo GetPlayerProperties(const sdk::realtime::RoomPlayer& player);

  // Leaves the room when online and in one (as inactive when asked: a seat out of lives keeps
  // its place so the others see it removed, not rejoined), then ends the hosted game as not
  // completed.
  void LeaveRoom(bool becomeInactive = false);
  int leftGames = 0;

 private:
  sdk::realtime::RoomClient& rooms_;
  static inline PhotonGameManager* instance_ = nullptr;
};

// The way out of every board-game screen: the manager's LeaveRoom when one is up; without one
// (no online play in this run) the hosted game still ends as not completed.
void LeaveRoomAndGame();
// The way from an online screen back to the menu: out of the room and the game, off the room
// service, out of the platform's game for an invite, then the menu scene.
void LeaveOnlineToMenu();

// A peer's board call, as the receiver checks it before playing it: the sender the service saw
// owns the view, it is that seat's turn, and the argument reads. Each answers the value, or
// none (logged) for a call to drop.
std::optional<int> CheckedRoll(const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo& info,
                               const sdk::realtime::NetworkView& view, bool seatsTurn);
std::optional<int> CheckedToken(const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo& info,
                                const sdk::realtime::NetworkView& view, bool seatsTurn);
// A turn end or time-over carries a byte: the turn's number (0 to 6).
std::optional<int> CheckedTurnByte(const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo& info,
                                   const sdk::realtime::NetworkView& view, bool seatsTurn, const char* what);

// The controller's stagger: remote board events that arrive together are played 0.8 s apart
// in arrival order; the delay runs down with the frames and never below 0.
class RemoteEventStagger {
 public:
  static constexpr float kStep = 0.8F;
  // The wait for the event arriving now; the next one waits 0.8 s more.
  float Take() {
    const float wait = delay_;
    delay_ += kStep;
    return wait;
  }
  void Frame(float dt) { delay_ = delay_ > dt ? delay_ - dt : 0.0F; }
  float Delay() const { return delay_; }

 private:
  float delay_ = 0;
};

}  // namespace jollivo::dicequest

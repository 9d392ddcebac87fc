/*
 * Carries the board game's side of the realtime rooms: how a room is described and searched for,
 * what each player publishes, how a match is left, and which peer calls are accepted. The manager
 * keeps a reference to a room client it does not own and registers itself as the single instance
 * that the free leave functions look up. Properties are written and read under the same keys and
 * exact types, since a value of another type reads as missing. Incoming calls pass an owner check,
 * a turn check and an argument check, in that order, before a value comes out.
 */
#include "games/board/online/PhotonGameManager.h"

#include "framework/QBDebug.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {

namespace rt = sdk::realtime;

// The order is part of the protocol. Adding a name at the end keeps the existing indexes, while
// inserting or moving one would make clients with different lists read the same index as different
// calls.
const std::vector<std::string>& RpcList() {
  static const std::vector<std::string> list = {
      // The realtime client's own utility components hold the first ten places.
      "RoomUtility.Ping", "RoomUtility.Clock", "RoomUtility.Transform", "RoomUtility.Animator", "RoomUtility.Body",
      "RoomUtility.Voice", "RoomUtility.Chat", "RoomUtility.Ownership", "RoomUtility.Statistics", "RoomUtility.Lag",
      "RollDaiOnTapRPC", "TimeOverRPC", "GotuOnTapRPC", "TimerOverRPC", "TimeOverAndStartGameRPC",
      "PlayerCallBackRPC", "HideButtonRPC", "DecBetRPC", "IncBetRPC", "PlayEmojiRPC"};
  return list;
}

const rt::Lobby& MatchLobby() {
  static const rt::Lobby lobby{kLobbyName, true};
  return lobby;
}

// MatchFilter(2, 1, 100) gives "C1 = 2 AND C2 = 1 AND C3 = 100". The keys must stay those
// MatchRoomOptions writes, or the search finds no room made here.
std::string MatchFilter(int32_t seats, int32_t gameMode, int32_t bet) {
  return "C1 = " + std::to_string(seats) + " AND C2 = " + std::to_string(gameMode) + " AND C3 = " + std::to_string(bet);
}

// The lobby list has to name every key the filter tests. C0 is written as an int32_t explicitly
// because property values are typed.
rt::RoomOptions MatchRoomOptions(int32_t maxPlayers, int32_t seats, int32_t gameMode, int32_t bet) {
  return {.maxPlayers = maxPlayers,
          .properties = {{"C0", int32_t{0}}, {"C1", seats}, {"C2", gameMode}, {"C3", bet}},
          .lobbyProperties = {"C0", "C1", "C2", "C3"},
          .lobby = MatchLobby()};
}

// The client is held by reference and must outlive this object. A later manager replaces an
// earlier one as the instance, and the call list is installed here so that it is in place before
// any join made through the manager.
PhotonGameManager::PhotonGameManager(rt::RoomClient& rooms) : rooms_(rooms) {
  instance_ = this;
  rooms_.SetCallShortcuts(RpcList());
}

PhotonGameManager::~PhotonGameManager() {
  // Clears the pointer only while it is still ours, so destroying an older manager leaves a newer
  // one registered.
  if (instance_ == this) instance_ = nullptr;
}

// The value types here must match the readers below: int32_t for numbers, bool for the bot flag,
// text for the rest. A level written as another integer type would read back as 0.
void PhotonGameManager::InitPlayerProperties(const LocalPlayerFacts& facts) {
  rooms_.SetLocalPlayerProperties({{LIVE, facts.lives},
                                   {NAME, facts.name},
                                   {AVATAR, facts.avatar},
                                   {LEVEL, facts.level},
                                   {PACK_ID, facts.packId},
                                   {SKIN_ID, facts.skinId},
                                   {COINS, facts.coins},
                                   {GEMS, facts.gems},
                                   {BET, facts.bet},
                                   {WIN_PRICE, facts.winPrice},
                                   {IS_BOT, false},
                                   {PLAYER_ID, facts.playerId},
                                   {PIC_URL, facts.picUrl}});
}

void PhotonGameManager::updatePlayeCoins(int32_t coins) { rooms_.SetLocalPlayerProperties({{COINS, coins}}); }

void PhotonGameManager::updateLive(int32_t lives) { rooms_.SetLocalPlayerProperties({{LIVE, lives}}); }

namespace {

// A result of 0 can mean a stored 0 or no usable value; callers cannot tell the two apart.
int32_t intOf(const rt::RoomPlayer& player, const char* key) {
  const int32_t* value = rt::valueAs<int32_t>(player.properties, key);
  return value ? *value : 0;
}

// Returns a copy, so the text stays valid after the player's properties change.
std::optional<std::string> textOf(const rt::RoomPlayer& player, const char* key) {
  const std::string* value = rt::valueAs<std::string>(player.properties, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace

int32_t PhotonGameManager::playeLive(const rt::RoomPlayer& player) { return intOf(player, LIVE); }
int32_t PhotonGameManager::playeCoins(const rt::RoomPlayer& player) { return intOf(player, COINS); }
std::optional<std::string> PhotonGameManager::playeName(const rt::RoomPlayer& player) { return textOf(player, NAME); }
std::optional<std::string> PhotonGameManager::playeAvatar(const rt::RoomPlayer& player) { return textOf(player, AVATAR); }

NetworkPlayerInfo PhotonGameManager::GetPlayerProperties(const rt::RoomPlayer& player) {
  // A missing bot flag counts as a human player.
  const bool* bot = rt::valueAs<bool>(player.properties, IS_BOT);
  return {.live = intOf(player, LIVE),
          .name = textOf(player, NAME),
          .avatar = textOf(player, AVATAR),
          .level = intOf(player, LEVEL),
          .packId = textOf(player, PACK_ID),
          .skinId = intOf(player, SKIN_ID),
          .coins = intOf(player, COINS),
          .gems = intOf(player, GEMS),
          .bet = intOf(player, BET),
          .winPrice = intOf(player, WIN_PRICE),
          .isBot = bot && *bot,
          .playerId = textOf(player, PLAYER_ID),
          .picUrl = textOf(player, PIC_URL)};
}

void PhotonGameManager::LeaveRoom(bool becomeInactive) {
  // The room's name goes with it: the voice channel is named after it.
  const std::string room = rooms_.InRoom() ? rooms_.Room()->name : std::string();
  // The room's name was taken above because it is needed for the voice channel after this call has
  // left the room.
  if (PlayerProfile::isOnLineMode && rooms_.InRoom()) rooms_.LeaveRoom(becomeInactive);
  // Counts every call, also those made offline or outside a room.
  ++leftGames;
  auto host = DQ_GameManager::Instance();
  // An empty name means there was no room, and then no voice channel is left either.
  if (host && !room.empty()) host->LeaveAudioChatChannel(room);
  if (host) host->LeaveGame("");
}

void LeaveRoomAndGame() {
  // The manager's LeaveRoom ends the hosted game itself, so returning here keeps LeaveGame from
  // being called twice.
  if (auto* manager = PhotonGameManager::Instance()) return manager->LeaveRoom();
  if (auto host = DQ_GameManager::Instance()) host->LeaveGame("");
}

// The order matters: the room is left while the connection is still up, then the connection is
// dropped, then the platform's invite game is left, and the scene changes last.
void LeaveOnlineToMenu() {
  LeaveRoomAndGame();
  if (auto* photon = PhotonGameManager::Instance(); photon && photon->Rooms().IsConnected()) photon->Rooms().Disconnect();
  auto host = DQ_GameManager::Instance();
  if (host && host->IsLoadedFromGameInvite() && quenbrook::core::QBSDKManager::HasInstance())
    quenbrook::core::QBSDKManager::Instance().LeaveGame("");
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
}

namespace {

// The sender the service saw must own the view, and it must be that seat's turn.
bool fromTheSeatsOwner(const rt::CallInfo& info, const rt::NetworkView& view, bool seatsTurn, const char* what) {
  // Ownership is tested before the turn, so a call from the wrong actor is logged with that
  // actor's number whoever's turn it is.
  if (info.sender != view.owner()) {
    vintor::QBDebug::LogWarning(std::string("Dicequest dropped ") + what + " from actor " + std::to_string(info.sender) +
                                " on view " + std::to_string(view.id()));
    return false;
  }
  if (!seatsTurn) {
    vintor::QBDebug::LogWarning(std::string("Dicequest dropped ") + what + " out of turn on view " + std::to_string(view.id()));
    return false;
  }
  return true;
}

// Always answers none; the return type lets a check log and return in one statement.
std::optional<int> droppedArgument(const char* what, const rt::NetworkView& view) {
  vintor::QBDebug::LogWarning(std::string("Dicequest dropped ") + what + " with a bad argument on view " +
                              std::to_string(view.id()));
  return std::nullopt;
}

// The argument must be held as a uint8_t: the number 3 sent as an int32_t is refused. Both bounds
// are inclusive, and arguments after the first are ignored.
std::optional<int> byteIn(const rt::CallArgs& args, int low, int high) {
  if (args.empty()) return std::nullopt;
  const uint8_t* value = std::get_if<uint8_t>(&args.front());
  if (!value || *value < low || *value > high) return std::nullopt;
  return *value;
}

}  // namespace

// A drop is logged once, either by the owner and turn check or by droppedArgument. A die value
// from 1 to 6 passes; 0 and 7 do not.
std::optional<int> CheckedRoll(const rt::CallArgs& args, const rt::CallInfo& info, const rt::NetworkView& view,
                               bool seatsTurn) {
  if (!fromTheSeatsOwner(info, view, seatsTurn, kRollDaiOnTapRPC)) return std::nullopt;
  if (auto roll = byteIn(args, 1, 6)) return roll;
  return droppedArgument(kRollDaiOnTapRPC, view);
}

std::optional<int> CheckedToken(const rt::CallArgs& args, const rt::CallInfo& info, const rt::NetworkView& view,
                                bool seatsTurn) {
  if (!fromTheSeatsOwner(info, view, seatsTurn, kGotuOnTapRPC)) return std::nullopt;
  const std::string* token = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
  // The token travels as one character of text: "2" gives 2, while "4", "02" and an empty text are
  // dropped.
  if (token && token->size() == 1 && (*token)[0] >= '0' && (*token)[0] <= '3') return (*token)[0] - '0';
  return droppedArgument(kGotuOnTapRPC, view);
}

// Shared by several calls, so the caller names the one being checked for the log. Unlike a roll, 0
// is a valid value here.
std::optional<int> CheckedTurnByte(const rt::CallArgs& args, const rt::CallInfo& info, const rt::NetworkView& view,
                                   bool seatsTurn, const char* what) {
  if (!fromTheSeatsOwner(info, view, seatsTurn, what)) return std::nullopt;
  if (auto number = byteIn(args, 0, 6)) return number;
  return droppedArgument(what, view);
}

}  // namespace jollivo::dicequest

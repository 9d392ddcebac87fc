#pragma once
// What the two phones of an online lane battle agree on over the realtime room service
// (sdk/realtime/RoomClient.h): the remote-call shortcut list, the lobby, the rooms' properties
// and filters, the player properties and their reader `NetworkPlayerInfo`, the clock-offset
// exchange `ClockProbe`, the mirroring of a peer's placement, and the checks a peer's call
// passes before it is played. `PhotonGameManager` holds the connection's settings over the
// app's one room client (shared with the board game, which installs its own list when it
// connects) and is every online way out through its `LeaveRoom`.
//
// Guarantees: a peer's call that fails a check is logged and answers none; every time is a
// count of milliseconds of the sender's local day and every difference of two is taken
// midnight-safe (TimeOfDay.h).
//
//   PhotonGameManager rooms(client, appId);
//   rooms.Connect();                                        // the list installed again
//   client.JoinRandomRoom(2, MatchLobby(), filter, sdk::realtime::MatchMode::FillOldest);
//   if (auto placed = CheckedPlaceCard(args, info, LocalTimeOfDayMillis(), 0.5)) ...
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/realtime/RoomClient.h"

namespace jollivo::lane::Hornclash {

// Forty names, the same on both phones: a listed call travels as its index.
const std::vector<std::string>& RpcList();
inline constexpr const char* kInGameSceneInit = "InGameSceneInit";          // index 18
inline constexpr const char* kPlaceCardOnLane = "RPC_PlaceCardOnLane";      // index 39
inline constexpr const char* kSetOppTime = "Set_RPC_OppTime";               // not listed: by name
inline constexpr const char* kGetOppTime = "Get_RPC_OppTime";               // not listed: by name
inline constexpr const char* kGameVersion = "1.0";
inline constexpr double kBackgroundTimeoutSeconds = 5;
inline constexpr const char* kLobbyName = "myLobby";
inline constexpr const char* kBotRoomFilter = "C0 = 1";
inline constexpr int32_t kRoomSize = 2;

const sdk::realtime::Lobby& MatchLobby();
// The public search of an arena, from an int only so nothing else reaches the service's parser.
std::string ArenaFilter(int32_t arena);
// A new room: "C0" 0 (no bot yet), "C1" the creator's arena, both listed to the lobby.
sdk::realtime::RoomOptions MatchRoomOptions(int32_t arena);

// The local player as the room sees it.
struct LocalPlayerFacts {
  std::string name, avatar;
  int32_t trophy = 0;
  float winRatio = 0;
  std::string playerId, picUrl;
};

// One room player's properties, read defensively: an absent or mistyped key reads empty or 0,
// an avatar that is not "UserIcon_" and digits reads the default one, a picture address that
// is not https (or is longer than kMaxPicUrl) reads empty.
struct NetworkPlayerInfo {
  static constexpr const char* kDefaultAvatar = "UserIcon_1";
  static constexpr size_t kMaxPicUrl = 2048;
  std::string name, avatar = kDefaultAvatar;
  int32_t trophy = 0;
  float winRatio = 0;
  std::string playerId, picUrl;
};

// One phone's side of the clock-offset exchange: five probes, the one with the shortest round
// trip giving the offset (local clock minus the peer's).
class ClockProbe {
 public:
  static constexpr int kProbes = 5;

  // Notes the send time of the next probe; false when all five have gone.
  bool Send(int64_t now);
  // The peer's clock `peer` in answer to the probe out, heard at `now`; false (nothing
  // changes) when no probe is out.
  bool Answer(int64_t peer, int64_t now);
  bool Waiting() const { return waiting_; }
  bool Done() const { return sent_ == kProbes && !waiting_; }
  int Sent() const { return sent_; }
  int64_t Offset() const { return offset_; }
  int64_t HalfRoundTrip() const { return halfRoundTrip_; }

 private:
  int sent_ = 0;
  bool waiting_ = false;
  int64_t sentAt_ = 0, offset_ = 0, halfRoundTrip_ = 0;
};

// A peer sees its lanes from the other end: its lane n is our 6 - n, its y our -y, kept to
// hundredths (halves to the even hundredth).
int MirrorLane(int lane);
float MirrorDragY(float y);

struct PlacedCard {
  int64_t time = 0;
  int32_t player = 0;
  std::string cardId;
  int32_t lane = 0;
  float dragY = 0;
};
// The drag end's world y lies on the board's height or it is refused.
inline constexpr float kBoardHalfHeight = 640;
// A release at most this far beyond the tuning's spawn wait.
inline constexpr int64_t kMaxReleaseAheadMillis = 10'000;
// "RPC_PlaceCardOnLane" as the receiver checks it: five arguments of their types, the player
// number its sender, a known card, a lane 1 to 5, a finite y on the board and a release no
// more than 10 s beyond the spawn wait from `now`. The release is read on this phone's clock:
// our own call's as it is, the peer's shifted by `timeDelay` (our clock less the peer's).
std::optional<PlacedCard> CheckedPlaceCard(const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo& info,
                                           int32_t localActor, int64_t timeDelay, int64_t now,
                                           double spawnWaitSeconds);
// "Get_RPC_OppTime": the peer's clock, from the other player only and while a probe of ours is
// out.
std::optional<int64_t> CheckedOppTime(const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo& info,
                                      int32_t localActor, const ClockProbe& probe);
// "InGameSceneInit": the countdown in seconds, from the room's master only. The master's own
// time is taken as it is, the other phone's shifted by `timeDelay`; a time of 0 answers none;
// the countdown is kept to 0 to kMaxCountdownSeconds.
inline constexpr double kMaxCountdownSeconds = 10;
std::optional<double> CheckedSceneInit(const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo& info,
                                       int32_t masterActor, bool isMaster, int64_t timeDelay, int64_t now);

class PhotonGameManager {
 public:
  static constexpr const char* NAME = "pn";
  static constexpr const char* AVATAR = "pa";
  static constexpr const char* TROPHY = "trp";
  static constexpr const char* WIN_RATIO = "wr";
  static constexpr const char* PLAYER_ID = "pid";
  static constexpr const char* PIC_URL = "dp";

  PhotonGameManager(sdk::realtime::RoomClient& rooms, std::string appId);
  ~PhotonGameManager();
  PhotonGameManager(const PhotonGameManager&) = delete;
  PhotonGameManager& operator=(const PhotonGameManager&) = delete;
  static PhotonGameManager* Instance() { return instance_; }

  sdk::realtime::RoomClient& Rooms() { return rooms_; }
  // Nothing when connected; else the app id, version "1.0", the 5-s background time-out and
  // the list, installed again on every connect; the master connection joins the default lobby.
  void Connect();
  void Disconnect();
  // Leaves the room when in one, ends the hosted game as not completed and leaves the voice
  // channel named after the room.
  void LeaveRoom();
  void InitPlayerProperties(const LocalPlayerFacts& facts);
  static NetworkPlayerInfo GetPlayerProperties(const sdk::realtime::RoomPlayer& player);

 private:
  sdk::realtime::RoomClient& rooms_;
  std::string appId_;
  bool connecting_ = false;
  engine::Event<>::Id onMaster_{};
  static inline PhotonGameManager* instance_ = nullptr;
};

}  // namespace jollivo::lane::Hornclash

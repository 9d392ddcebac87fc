/*
 * Sets up online matches and filters what the peer sends. The manager makes the connection, and
 * rooms are searched and created on the same two properties. Each incoming call then passes a
 * checker that yields usable values or nothing. Times arrive on the sender's clock, so ClockProbe
 * first measures the offset between the phones, which the checkers take as timeDelay to move a
 * peer's time onto the local clock.
 */
#include "games/lane/core/PhotonGameManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Log.h"
#include "framework/QBDebug.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/TimeOfDay.h"

namespace jollivo::lane::Hornclash {

namespace rt = sdk::realtime;

const std::vector<std::string>& RpcList() {
  // Only indices 18 and 39 are calls of the game; the rest hold those two in place and match
  // no call it sends or takes.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("HC_Unused_" + std::to_string(i));
    names[18] = kInGameSceneInit;
    names[39] = kPlaceCardOnLane;
    return names;
  }();
  return list;
}

const rt::Lobby& MatchLobby() {
  static const rt::Lobby lobby{kLobbyName, true};
  return lobby;
}

// The keys and the 0 must agree with MatchRoomOptions, or a search would miss the rooms the other
// phone creates. Arena 3 gives "C0 = 0 AND C1 = 3".
std::string ArenaFilter(int32_t arena) { return "C0 = 0 AND C1 = " + std::to_string(arena); }

rt::RoomOptions MatchRoomOptions(int32_t arena) {
  return {.maxPlayers = kRoomSize,
          .properties = {{"C0", int32_t{0}}, {"C1", arena}},
          .lobbyProperties = {"C0", "C1"},
          .lobby = MatchLobby()};
}

bool ClockProbe::Send(int64_t now) {
  if (sent_ >= kProbes) return false;
  ++sent_;
  sentAt_ = now;
  waiting_ = true;
  return true;
}

bool ClockProbe::Answer(int64_t peer, int64_t now) {
  if (!waiting_) return false;
  waiting_ = false;
  const int64_t half = TimeOfDayDifference(now, sentAt_) / 2;
  // The shortest trip leaves the least room for its two legs to differ, so its offset is kept.
  // Sent at 1000 and heard at 1200 with a peer clock of 5100, half is 100 and the offset 1000 -
  // 5100 + 100 = -4000.
  if (halfRoundTrip_ == 0 || half < halfRoundTrip_) {
    // The peer's clock read half a round trip after we sent: adding the half (whatever the
    // sign of the difference) puts both phones' offsets at the true one, opposite in sign.
    offset_ = TimeOfDayDifference(sentAt_, peer) + half;
    halfRoundTrip_ = half;
  }
  return true;
}

int MirrorLane(int lane) { return 6 - lane; }

// Works in double and narrows last. Under the default rounding mode 0.125 becomes -12.5, then -12,
// and the result is -0.12.
float MirrorDragY(float y) { return float(std::nearbyint(-double(y) * 100) / 100); }

namespace {

template <class T>
const T* argAs(const rt::CallArgs& args, size_t i) {
  // A missing index and a different type both give null, so the checkers can fetch their arguments
  // before testing the count. Types must match exactly: an int32 is not read as an int64.
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

std::nullopt_t dropped(std::string_view call, const rt::CallInfo& info, std::string_view why) {
  vintor::QBDebug::LogWarning("lane battle: dropped " + std::string(call) + " from actor " + std::to_string(info.sender) + ": " +
                     std::string(why));
  return std::nullopt;
}

}  // namespace

std::optional<PlacedCard> CheckedPlaceCard(const rt::CallArgs& args, const rt::CallInfo& info, int32_t localActor,
                                           int64_t timeDelay, int64_t now, double spawnWaitSeconds) {
  const int64_t* time = argAs<int64_t>(args, 0);
  const int32_t* player = argAs<int32_t>(args, 1);
  const std::string* card = argAs<std::string>(args, 2);
  const int32_t* lane = argAs<int32_t>(args, 3);
  const float* y = argAs<float>(args, 4);
  if (args.size() != 5 || !time || !player || !card || !lane || !y) return dropped(kPlaceCardOnLane, info, "arguments");
  if (*player != info.sender) return dropped(kPlaceCardOnLane, info, "another player's number");
  if (!CardManager::GetCardById(*card)) return dropped(kPlaceCardOnLane, info, "an unknown card");
  if (*lane < 1 || *lane > 5) return dropped(kPlaceCardOnLane, info, "no such lane");
  if (!std::isfinite(*y) || std::fabs(*y) > kBoardHalfHeight) return dropped(kPlaceCardOnLane, info, "off the board");
  // With a spawn wait of 0.5 s the limit is 500 + 10000 = 10500 ms ahead of now. A release already
  // past gives a negative difference and passes.
  const int64_t latest = int64_t(spawnWaitSeconds * 1000) + kMaxReleaseAheadMillis;
  const int64_t release = *player == localActor ? *time : *time + timeDelay;
  if (*time < 0 || *time >= kDayMillis || TimeOfDayDifference(release, now) > latest)
    return dropped(kPlaceCardOnLane, info, "a release too far ahead");
  // Returned as sent: the clock shift above served the check only, and neither lane nor y has been
  // mirrored.
  return PlacedCard{*time, *player, *card, *lane, *y};
}

std::optional<int64_t> CheckedOppTime(const rt::CallArgs& args, const rt::CallInfo& info, int32_t localActor,
                                      const ClockProbe& probe) {
  const int64_t* peer = argAs<int64_t>(args, 0);
  if (args.size() != 1 || !peer || *peer < 0 || *peer >= kDayMillis) return dropped(kGetOppTime, info, "arguments");
  if (info.sender == localActor) return dropped(kGetOppTime, info, "our own");
  if (!probe.Waiting()) return dropped(kGetOppTime, info, "no probe of ours out");
  // The probe is still waiting after this; ClockProbe::Answer closes it when given the returned
  // clock.
  return *peer;
}

std::optional<double> CheckedSceneInit(const rt::CallArgs& args, const rt::CallInfo& info, int32_t masterActor,
                                       bool isMaster, int64_t timeDelay, int64_t now) {
  const int64_t* time = argAs<int64_t>(args, 1);
  if (args.size() != 2 || !argAs<int32_t>(args, 0) || !time) return dropped(kInGameSceneInit, info, "arguments");
  if (info.sender != masterActor) return dropped(kInGameSceneInit, info, "not the room's master");
  if (*time == 0) return std::nullopt;
  const int64_t start = isMaster ? *time : *time + timeDelay;
  const double seconds = double(TimeOfDayDifference(start, now)) / 1000;
  // A start 3000 ms ahead gives 3.0, one already past gives 0, and one 60 s ahead gives 10.
  return std::clamp(seconds, 0.0, kMaxCountdownSeconds);
}

PhotonGameManager::PhotonGameManager(rt::RoomClient& rooms, std::string appId) : rooms_(rooms), appId_(std::move(appId)) {
  // The newest instance takes the pointer. The destructor clears it only while it still points to
  // itself, so an older manager going away does not unset a newer one.
  instance_ = this;
  rooms_.SetAutoJoinLobby(false);
  // The client is shared: only a connection this manager made joins the default lobby.
  onMaster_ = rooms_.events().connectedToMaster.add([this] {
    if (connecting_) rooms_.JoinLobby();
    connecting_ = false;
  });
}

PhotonGameManager::~PhotonGameManager() {
  // The handler captures this, so it has to come off before the object goes. The room client must
  // therefore outlive the manager.
  rooms_.events().connectedToMaster.remove(onMaster_);
  if (instance_ == this) instance_ = nullptr;
}

void PhotonGameManager::Connect() {
  if (rooms_.IsConnected()) return;
  // Set before Connect so that the handler finds it true even if the event fires during that call.
  connecting_ = true;
  rooms_.SetAppId(appId_);
  rooms_.Connect(kGameVersion);
  rooms_.SetBackgroundTimeout(kBackgroundTimeoutSeconds);
  rooms_.SetCallShortcuts(RpcList());
}

void PhotonGameManager::Disconnect() {
  LeaveRoom();
  if (rooms_.IsConnected()) rooms_.Disconnect();
}

void PhotonGameManager::LeaveRoom() {
  // The name is copied before leaving because the voice channel needs it afterwards. Outside a
  // room it is empty, and the steps after leaving still run.
  const std::string room = rooms_.InRoom() && rooms_.Room() ? rooms_.Room()->name : std::string();
  if (rooms_.InRoom()) rooms_.LeaveRoom();
  if (auto host = MyGameManager::Instance()) host->EndJollivoGame(false, "", "");
  MyGameManager::LeaveAudioChat(room);
}

void PhotonGameManager::InitPlayerProperties(const LocalPlayerFacts& facts) {
  // Types matter as much as keys: GetPlayerProperties asks for an int32 trophy and a float ratio,
  // and ignores a value of another type.
  rooms_.SetLocalPlayerProperties({{NAME, facts.name},
                                   {AVATAR, facts.avatar},
                                   {TROPHY, facts.trophy},
                                   {WIN_RATIO, facts.winRatio},
                                   {PLAYER_ID, facts.playerId},
                                   {PIC_URL, facts.picUrl}});
}

namespace {

std::string textOf(const rt::RoomPlayer& player, const char* key) {
  const std::string* value = rt::valueAs<std::string>(player.properties, key);
  return value ? *value : std::string();
}

bool isAvatarName(std::string_view name) {
  constexpr std::string_view prefix = "UserIcon_";
  // Allows one to four digits: "UserIcon_15" passes, "UserIcon_" and "UserIcon_12345" do not.
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 4) return false;
  return name.substr(prefix.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

NetworkPlayerInfo PhotonGameManager::GetPlayerProperties(const rt::RoomPlayer& player) {
  NetworkPlayerInfo info;
  info.name = textOf(player, NAME);
  if (const std::string avatar = textOf(player, AVATAR); isAvatarName(avatar)) info.avatar = avatar;
  if (const int32_t* trophy = rt::valueAs<int32_t>(player.properties, TROPHY)) info.trophy = *trophy;
  if (const float* ratio = rt::valueAs<float>(player.properties, WIN_RATIO); ratio && std::isfinite(*ratio))
    info.winRatio = *ratio;
  info.playerId = textOf(player, PLAYER_ID);
  if (std::string url = textOf(player, PIC_URL); url.starts_with("https://") && url.size() <= NetworkPlayerInfo::kMaxPicUrl)
    info.picUrl = std::move(url);
  return info;
}

}  // namespace jollivo::lane::Hornclash

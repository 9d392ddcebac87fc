/*
 * Carries a quick-play session from connecting, through sign-in and join, to following the room.
 * JoinToQuickPlayZone sends the join at once on a live connection; otherwise it connects, the
 * connection event starts the sign-in, and the sign-in's success sends the join. The QUICK_JOIN
 * reply fills pRoomData from the whole room, later variable updates refresh the parts they name,
 * and the getters at the end only read it. Connector handlers, picture fetches and the watchdog
 * may outlive the manager, so they carry its generation number and compare it with liveGeneration
 * before touching the manager.
 */
#include "games/cards/quickplay/QPRoomManager.h"

#include "backend/clients/QBPlayerClient.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/OnceCallback.h"
#include "framework/QBDebug.h"
#include "framework/api/PlayerAvatar.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::cards {

using sdk::zoneroom::Payload;
namespace commands = QPConstants::Commands;
namespace events = Constant::LOCAL_EVENTS;

namespace {

// Incremented before use, so the first manager gets 1 and 0 stays free to mean none.
uint64_t lastGeneration = 0;
// The generation of the manager alive now, 0 for none; it is set before the manager is the
// instance, so the watchdog's first check runs inside the constructor.
uint64_t liveGeneration = 0;

// The platform's id, else the card-game profile's.
std::string LocalPlayerId() {
  // A missing id and an empty one are treated alike; the result is empty when neither source has
  // one.
  std::string id = quenbrook::PlayerProfile::Id().value_or("");
  if (id.empty())
    if (auto profile = Tullimo::ProfileManager::Instance()) id = profile->Id();
  return id;
}

// Unset when there is no SDK manager, no user or an empty URL, so callers never pass on an empty
// text as a photo.
std::optional<std::string> LocalPhotoUrl() {
  if (!quenbrook::core::QBSDKManager::HasInstance()) return std::nullopt;
  auto me = quenbrook::core::QBSDKManager::Instance().MyUser();
  if (!me || me->picUrl().empty()) return std::nullopt;
  return me->picUrl();
}

std::optional<std::string> LocalName() {
  std::optional<std::string> name = quenbrook::PlayerProfile::PlayerName();
  if (name && name->empty()) return std::nullopt;
  return name;
}

}  // namespace

QPRoomManager::QPRoomManager() : generation_(++lastGeneration) {
  liveGeneration = generation_;
  host_ = Tullimo::GameManager::Instance();
  if (host_) watchdog_ = host_->startRoutine(CheckConnectionState(this, generation_), "CheckConnectionState");
}

QPRoomManager::~QPRoomManager() {
  // Cleared only while the mark is still this manager's, so a newer manager's mark would be left
  // alone.
  if (liveGeneration == generation_) liveGeneration = 0;
  if (host_) host_->stopRoutine(watchdog_);
}

void QPRoomManager::DestroyInstance() { common::GameSingleton<QPRoomManager>::DestroyInstance(); }

// The flag lives on the card game's state holder, not here, so it is not lost with the manager.
// Without a holder it reads false and writes are dropped.
bool QPRoomManager::IsReconnecting() {
  auto state = Tullimo::GameManager::Instance();
  return state && state->isReconnecting;
}

void QPRoomManager::SetReconnecting(bool reconnecting) {
  if (auto state = Tullimo::GameManager::Instance()) state->isReconnecting = reconnecting;
}

void QPRoomManager::JoinToQuickPlayZone() {
  if (auto connector = Connector::Instance()) {
    // Disconnect resets a connected connector, so the next line asks for the client and its state
    // afresh instead of relying on this check.
    if (connector->client() && connector->client()->currentZone() != Constant::QuickPlayZone) Disconnect();
    if (connector->client() && connector->client()->isConnected()) JoinQuickPlay();
    else ConnectToServer();
  }
  // The mirror, the timer and the pictures of the last game are dropped on each search, even when
  // there is no connector to search with.
  pRoomData.Reset();
  mConnectionLostTimer = 0;
  ClearMemeImages();
}

void QPRoomManager::SetMemeImage(const std::string& img_url, engine::Handle<engine::ui::TextureWidget> inPicture,
                                 bool fixedAspect, Tullimo::TextureDone callback) {
  if (inPicture) inPicture->setEnabled(true);
  if (auto cached = pMemeImages.find(img_url); cached != pMemeImages.end()) {
    if (inPicture) inPicture->setTexture(cached->second);
    if (callback) std::move(callback).Run(cached->second, img_url);
    return;
  }
  auto state = Tullimo::GameManager::Instance();
  if (!state || img_url.empty()) {
    // No picture is asked for, or there is no fetch without the card game's state: as the
    // fetch does for an empty URL, nobody is told.
    return std::move(callback).Abandon();
  }
  const uint64_t generation = generation_;
  // A fetch dropped unfinished (its scene gone) tells nobody, as its contract says.
  using Silent = engine::SilentIfStopped<void(const std::shared_ptr<engine::Texture>&, const std::string&)>;
  // The callback runs once and must be moved out to run; behind a shared pointer it can be,
  // although the lambda's own captures are const.
  std::shared_ptr<Silent> done;
  if (callback) done = std::make_shared<Silent>(std::move(callback));
  state->FetchImage(img_url, std::move(inPicture), fixedAspect,
                    [generation, done](const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
                      // A failed fetch is not kept, so the next request for that URL tries again.
                      // The generation is tested before Instance(), which would otherwise build a
                      // new manager just to store a picture. If two fetches of one URL finish, the
                      // first texture stays.
                      if (texture && liveGeneration == generation) Instance().pMemeImages.try_emplace(url, texture);
                      // The caller is told even when the manager has gone meanwhile; only the
                      // storing depends on it.
                      if (done) std::move(*done).Run(texture, url);
                    });
}

void QPRoomManager::ConnectToServer() {
  auto connector = Connector::Instance();
  if (!connector) return;
  // Handlers from an earlier attempt go first; otherwise a second call would leave two sets and
  // each event would be handled twice.
  connector->removeAllEventListeners(commands::EventsKey);
  auto on = [&](const char* name, void (QPRoomManager::*handler)(const Connector::Event&)) {
    // The connector outlives a manager that is destroyed: its handlers reach only the live one.
    const uint64_t generation = generation_;
    connector->AddActionListener(commands::EventsKey, name, [generation, handler](const Connector::Event& evt) {
      if (liveGeneration == generation) (Instance().*handler)(evt);
    });
  };
  on(events::ON_CONNECTION_SUCCESS, &QPRoomManager::onConnectionSuccess);
  on(events::ON_CONNECTION_FAILED, &QPRoomManager::onConnectionFailed);
  on(events::ON_CONNECTION_LOST, &QPRoomManager::onConnectionLost);
  on(events::ON_LOGIN_SUCCESS, &QPRoomManager::onLoginSuccess);
  on(events::ON_LOGIN_FAILED, &QPRoomManager::onLoginFailed);
  on(events::ON_ROOM_EXTENSION_RESPONSE, &QPRoomManager::onRoomExtensionResponse);
  on(events::ON_ROOM_VARIABLES_UPDATE, &QPRoomManager::OnRoomVariablesUpdate);
  connector->AddActionListener(commands::EventsKey, events::ON_ROOM_JOIN,
                               [](const Connector::Event&) { vintor::QBDebug::Log("Room Joined"); });
  connector->AddActionListener(commands::EventsKey, events::ON_ROOM_LEFT,
                               [](const Connector::Event&) { vintor::QBDebug::Log("Room Left"); });
  connector->ConnectToQuickPlay();
}

// Reached from a search on a live connection and from onLoginSuccess. pGameType is read here, not
// when the search began, so a type changed during the sign-in is the one asked for.
void QPRoomManager::JoinQuickPlay() {
  auto connector = Connector::Instance();
  if (!connector || !connector->client()) return;
  connector->JoinQuickPlay(LocalPlayerId(), LocalName(), LocalPhotoUrl(),
                           vintor::api::PlayerAvatar::GetAvatarPartMapping(LocalPlayerId(), true),
                           std::string(QPConstants::WireNameOf(pGameType)));
}

// The handlers are removed before the connection closes, so closing it on purpose does not reach
// onConnectionLost. They go even when nothing is connected, which also silences an attempt still
// under way. The room mirror is left as it was until the next search resets it.
void QPRoomManager::Disconnect() {
  auto connector = Connector::Instance();
  if (!connector) return;
  connector->removeAllEventListeners("Login");
  connector->removeAllEventListeners(commands::EventsKey);
  if (!connector->client() || !connector->client()->isConnected()) return;
  connector->disconnect();
  connector->RemoveAllListeners();
  connector->Reset();
}

// Without a client the command is dropped and no status event follows, since those are raised only
// from the server's replies.
void QPRoomManager::Send(const char* command, const Payload& params) {
  auto connector = Connector::Instance();
  if (!connector || !connector->client()) return;
  connector->client()->sendExtensionRequest(command, params, pRoomData.pCurrentRoom);
}

// Does not touch the mirror: IsPlayerAnswered turns true only once the server publishes the card.
// The reply itself arrives as PlayerAnswerStatus.
void QPRoomManager::SendUserAnswer(const std::string& answerId) {
  Send(commands::Requests::PickAnswer,
       Payload().putUtfString(QPConstants::UserInfoKeys::PlayedAnswerId, answerId).putUtfString("evt", commands::Requests::PickAnswer));
}

void QPRoomManager::SendUserVotedAnswer(const std::string& answerId) {
  Send(commands::Requests::PickVote, Payload().putUtfString(QPConstants::UserInfoKeys::VotedAnswerId, answerId));
}

void QPRoomManager::LeaveGame() { Send(commands::Requests::LeaveGame, {}); }

void QPRoomManager::onConnectionSuccess(const Connector::Event&) {
  auto connector = Connector::Instance();
  const std::string id = LocalPlayerId();
  // The server names the player by the backend session, and checks the join's id against it.
  connector->LoginToZone(false, id, LocalName(), LocalPhotoUrl(), Constant::QuickPlayZone,
                         quenbrook::QBPlayerClient::Token(), {}, 1);
  // Cleared before the sign-in is answered, so the watchdog does not report this connection as a
  // reconnection.
  SetReconnecting(false);
}

// Raises nothing itself. With the network up, the next watchdog check finds the flag, clears it
// and raises OnReconnection; with it down, the check starts counting.
void QPRoomManager::onConnectionFailed(const Connector::Event&) { SetReconnecting(true); }

void QPRoomManager::onConnectionLost(const Connector::Event&) {
  OnConnectionLost.raise();
  SetReconnecting(true);
}

void QPRoomManager::onLoginSuccess(const Connector::Event&) {
  vintor::QBDebug::Log("Login Success");
  JoinQuickPlay();
}

void QPRoomManager::onLoginFailed(const Connector::Event&) {
  vintor::QBDebug::Log("Login Failed");
  // Without a sign-in no game comes: the screens offer a new one. The flag stays clear, so
  // the watchdog does not start a retry loop against a server that refuses the player, and
  // the connection goes, so that the new search signs in again rather than asking for a game
  // on a connection the server has not let in.
  Disconnect();
  // Raised by hand, because Disconnect has just removed the handler that would have done it.
  OnConnectionLost.raise();
}

void QPRoomManager::onRoomExtensionResponse(const Connector::Event& evt) {
  const std::string cmd = evt.text("cmd");
  const Payload* params = evt.object("params");
  // A reply without parameters or without the success key counts as a failure.
  auto success = [&] { return params && params->getBool(commands::SuccessKey).value_or(false); };
  if (cmd == commands::Requests::QuickJoin) {
    auto connector = Connector::Instance();
    // The room is taken from the client, not from the reply's parameters.
    sdk::zoneroom::RoomPtr room = connector && connector->client() ? connector->client()->lastJoinedRoom() : nullptr;
    if (!room) return vintor::QBDebug::LogError("On Quick Join :: Room not found");
    pRoomData.GetRoomData(room);
  } else if (cmd == commands::Requests::PickAnswer) {
    PlayerAnswerStatus.raise(success());
  } else if (cmd == commands::Requests::PickVote) {
    PlayerVotedStatus.raise(success());
  } else if (cmd == commands::Requests::LeaveGame) {
    PlayerLeaveGameStatus.raise(success());
  } else if (cmd == commands::Events::UserEvent && params) {
    // An event lacking its name or player id is dropped, and an unknown name raises nothing. For
    // example, evt "VOTED" with id "42" raises OnUserVoted("42").
    const std::string event = params->getUtfString("evt").value_or("");
    const std::string id = params->getUtfString("id").value_or("");
    if (event.empty() || id.empty()) return;
    if (event == commands::Events::JoinedUser) OnUserJoined.raise(id);
    else if (event == commands::Events::Answered) OnUserAnswered.raise(id);
    else if (event == commands::Events::Voted) OnUserVoted.raise(id);
    else if (event == commands::Events::Left) OnUserLeft.raise(id);
  }
}

void QPRoomManager::OnRoomVariablesUpdate(const Connector::Event& evt) {
  std::vector<std::string> changed = evt.texts("changedVars");
  if (changed.empty()) return;
  sdk::zoneroom::RoomPtr room = evt.room("room");
  if (!room) return vintor::QBDebug::LogError("OnRoomVariablesUpdate :: Room not found");
  pRoomData.UpdateRoomData(room, changed);
}

engine::Routine QPRoomManager::CheckConnectionState(QPRoomManager* self, uint64_t generation) {
  // The test reads only the copied number and the global, never `self`, which may already be
  // destroyed when the routine wakes.
  while (liveGeneration == generation) {
    self->CheckOnce();
    co_await engine::waitSeconds(1.0);
  }
}

// Compares the network with the flag once a second and acts on a mismatch; when the network is up
// and the flag clear, nothing happens.
void QPRoomManager::CheckOnce() {
  const bool reachable = engine::Application::internetReachability() != engine::Reachability::NotReachable;
  const bool reconnecting = IsReconnecting();
  if (reachable && reconnecting) {
    mConnectionLostTimer = 0;
    SetReconnecting(false);
    OnReconnection.raise();
  } else if (!reachable && !reconnecting) {
    mConnectionLostTimer = 0;
    SetReconnecting(true);
  } else if (!reachable) {
    mConnectionLostTimer += 1;
    // With the limit at 5, the check that sets the flag leaves the timer at 0, the next five bring
    // it to 5, and the one after makes it 6 and raises the event.
    if (mConnectionLostTimer > ConnectionCheckTimer) OnConnectionLost.raise();
  }
}

// Matches the id inside the profile, not the key of the list, so a player whose profile has not
// arrived is not found. Such a profile's id is still empty, which is why an empty userId is turned
// away first.
std::shared_ptr<QPUserInfo> QPRoomManager::UserInfo(const std::string& userId) const {
  if (userId.empty()) return nullptr;
  for (const auto& [id, info] : pRoomData.pUsersInfo)
    if (info->pProfileData->pID == userId) return info;
  return nullptr;
}

std::optional<std::string> QPRoomManager::GetUserIdForAnswerId(const std::string& answerId) const {
  // An unset played card never equals a text, so players without one are passed over; the first
  // match in the order added wins.
  for (const auto& [id, info] : pRoomData.pUsersInfo)
    if (info->pGameData->pPlayedAnswerId == answerId) return info->pProfileData->pID;
  return std::nullopt;
}

int32_t QPRoomManager::GetUserRank(const std::string& userId) const {
  std::shared_ptr<QPUserInfo> info = UserInfo(userId);
  // A rank still at its initial 0 gives -1, while a rank of 3 gives 3.
  return info && info->pGameData->pRank >= 1 ? info->pGameData->pRank : -1;
}

// 0 stands both for a score of zero and for a player who is not found; the total score below does
// the same.
int32_t QPRoomManager::GetUserTurnScore(const std::string& userId) const {
  std::shared_ptr<QPUserInfo> info = UserInfo(userId);
  return info ? info->pGameData->pTurnScore : 0;
}

int32_t QPRoomManager::GetUserTotalScore(const std::string& userId) const {
  std::shared_ptr<QPUserInfo> info = UserInfo(userId);
  return info ? info->pGameData->pScore : 0;
}

bool QPRoomManager::IsPlayerAnswered(const std::string& userId) const {
  std::shared_ptr<QPUserInfo> info = UserInfo(userId);
  return info && info->pGameData->HasPlayed();
}

bool QPRoomManager::IsPlayerVoted(const std::string& userId) const {
  std::shared_ptr<QPUserInfo> info = UserInfo(userId);
  return info && info->pGameData->HasVoted();
}

// A profile starts with pIsBot false, so a player counts as real until the server says otherwise.
int32_t QPRoomManager::GetTotalRealPlayers() const {
  return int32_t(std::count_if(pRoomData.pUsersInfo.begin(), pRoomData.pUsersInfo.end(),
                               [](const auto& entry) { return !entry.second->pProfileData->pIsBot; }));
}

int32_t QPRoomManager::GetTotalBots() const {
  // Taken as the remainder, so both counts add up to the list: 5 records with 3 real players give
  // 2 bots.
  return int32_t(pRoomData.pUsersInfo.size()) - GetTotalRealPlayers();
}

}  // namespace jollivo::cards

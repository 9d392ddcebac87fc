// RoomDataManager's room lifecycle: create, join, replay and leave, a running game kept across
// a dropped link and across a trip to the background, the network check and the admin's exit.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "framework/QBDebug.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;
using S = SFSGameState;
using events = MMOConnector::LOCAL_EVENTS;
using commands = MMOConnector::ExtCommand;
using Controls = BKActionManager::Controls;

// Delays in seconds. This one separates a lost or failed connection from the next attempt.
constexpr float kRetryDelay = 0.5f;
constexpr float kStateCheckDelay = 0.01f;
constexpr float kRoomLeftWait = 2.0f;
constexpr int64_t kOnlineLobbyGrace = 30, kJoiningBackAfter = 10, kAwayLimit = 300;  // seconds away

std::string ErrorName(int32_t code) { return std::string(MMOConnector::ErrorCodeName(MMOConnector::ErrorCode(code))); }

// Milliseconds as seconds; the server may send them as an int or a long.
float Seconds(const Payload* result, const char* key) {
  // A missing payload or key gives 0. The division is done in float, so 1500 gives 1.5.
  if (!result) return 0;
  if (std::optional<int32_t> millis = result->getInt(key)) return float(*millis) / 1000;
  return float(result->getLong(key).value_or(0)) / 1000;
}

// False both for a single-player game and while no Game exists.
bool IsMultiplayer() {
  engine::Handle<Game> game = Game::Instance();
  return game && !game->pIsSinglePlayer;
}

// Announces the departure before the home load. With skipHomeLoad the listeners hear only that the
// game is being left.
void LeaveForHome(bool skipHomeLoad) {
  Controls::OnLeavingGame.raise();
  if (!skipHomeLoad) Controls::OnHomeLoad.raise();
}

void HubHome() {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->GoToHome(false, AlertType::Error);
}

}  // namespace

// Wires the connector's events to the handlers below. Old entries under this owner are removed
// first, so that a repeated Start does not run each handler twice.
void RoomDataManager::Start() {
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) {
    connector->RemoveAllEventListeners(kListenerOwner);
    // Wraps each handler so that it runs only while this manager is alive, then passes the manager
    // in. The handlers therefore capture nothing and need no liveness test of their own.
    auto on = [&](const char* name, auto handler) {
      connector->AddActionListener(kListenerOwner, name, [this, alive = alive_.Watch(), handler](const MMOConnector::Event& evt) {
        if (!alive.Gone()) handler(*this, evt);
      });
    };
    on(events::ON_ROOM_VARIABLE_UPDATE, [](RoomDataManager& self, const MMOConnector::Event& evt) {
      self.UpdateRoomVariables(evt.room("room"), evt.texts("changedVars"));
    });
    on(events::ON_ROOM_LEFT, [](RoomDataManager& self, const auto&) { self.OnMyRoomLeft(); });
    on(events::ON_ROOM_JOIN_ERROR, [](RoomDataManager&, const auto&) { vintor::QBDebug::Log("******Room Join error************"); });
    on(events::ON_SFS_READY, [](RoomDataManager& self, const auto&) { self.OnSFSReady(); });
    on(events::ON_CONNECTION_SUCCESS, [](RoomDataManager& self, const auto&) { self.OnConnectionSuccess(); });
    on(events::ON_CONNECTION_FAILED, [](RoomDataManager& self, const auto&) { self.OnConnectionFailed(); });
    on(events::ON_LOGIN_FAILED, [](RoomDataManager& self, const auto&) { self.OnSignInRefused(); });
    on(events::ON_CONNECTION_LOST, [](RoomDataManager& self, const auto&) { self.OnConnectionLost(); });
    on(events::ON_CONNECTION_RETRY, [](RoomDataManager& self, const MMOConnector::Event& evt) { self.OnConnectionRetry(evt.room("room")); });
    on(events::ON_CONNECTION_RESUME, [](RoomDataManager& self, const MMOConnector::Event& evt) { self.OnConnectionResume(evt.room("room")); });
  }
  joined_.Add(MMOConnector::OnMyRoomJoined, [this](const sdk::zoneroom::UserPtr&, const sdk::zoneroom::RoomPtr& room,
                                                   const std::string&, const std::string&, const Payload*) {
    GetRoomVariables(room);
  });
  toasts_.Add(MMOConnector::OnRoomToasts, [this](const sdk::zoneroom::UserPtr&, int32_t state, const std::string& player,
                                                 const std::string&, const Payload&) { OnRoomToastReceived(state, player); });
  // Starts with no known state durations; OnReconnectInfo reads a state missing from this table as
  // a total time of 0.
  pTransitionTime.clear();
}

void RoomDataManager::OnDestroy() {
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->RemoveAllEventListeners(kListenerOwner);
  joined_.Remove();
  toasts_.Remove();
}

// ----- the overlay, the clock, the alerts

void RoomDataManager::ShowRetryScreen(const std::string& label) {
  // The label and the flag are recorded before the screen is checked, so they tell what is being
  // waited for even when no overlay object is assigned.
  pOverlayLabel = label;
  pIsOverlayShown = true;
  if (!_ConnectionRetryScreen) return;
  // The overlay's one text says what it waits for.
  if (auto message = _ConnectionRetryScreen->gameObject().getComponentInChildren<engine::ui::Label>(true)) message->setText(label);
  _ConnectionRetryScreen->gameObject().setActive(true);
}

void RoomDataManager::HideRetryScreen() {
  pIsOverlayShown = false;
  if (_ConnectionRetryScreen) _ConnectionRetryScreen->gameObject().setActive(false);
}

int64_t RoomDataManager::Now() const {
  // Before the backend has told the time, the device's clock keeps the away time measurable.
  const int64_t server = quenbrook::core::QBSDKManager::ServerTimestamp();
  return server != 0 ? server : engine::utcSeconds();
}

void RoomDataManager::Alert(AlertType alert, bool forced) { Controls::OnGameAlert.raise(alert, forced); }

// Stops every routine of this manager, including a pending state check or room-left wait. The
// handle is emptied as well, because OnSignInRefused and OnReconnectInfo ask it whether a
// reconnect is under way.
void RoomDataManager::StopRoutines() {
  stopAllRoutines();
  mConnAfterReconRoutine = {};
}

// ----- create, join, replay, leave, stop

void RoomDataManager::CreateRoom(JoinCallback callback) { SendRoomRequest(commands::CREATE_ROOM, std::move(callback)); }

void RoomDataManager::JoinRandomRoom(JoinCallback callback) { SendRoomRequest(commands::STRANGER_MODE, std::move(callback)); }

void RoomDataManager::JoinRoom(const std::string& roomCode, JoinCallback callback) {
  SendRoomRequest(commands::JOIN_ROOM, std::move(callback), roomCode);
}

void RoomDataManager::ReplayToLobby(JoinCallback callback) { SendRoomRequest(commands::REPLAY, std::move(callback)); }

// Common path of the four room requests. The outcome reaches the caller through
// mOnRoomJoinOrCreated, except for the early refusal below, which answers at once.
void RoomDataManager::SendRoomRequest(const char* command, JoinCallback callback, const std::string& roomCode) {
  engine::assertMainThread("RoomDataManager::SendRoomRequest");
  // Held as a string so that the comparisons below compare text and not pointers.
  const std::string name = command;
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // A replay goes to the room the player is in: the connector itself refuses it outside one.
  if (name != commands::REPLAY && (!connector || !connector->pIsReady)) {
    // The refusal comes before the callback is stored, so a request still waiting for its reply
    // keeps its own callback.
    if (callback) callback(false, name, nullptr, "Internet");
    return;
  }
  // There is a single slot, so a new request replaces the callback of one still pending.
  mOnRoomJoinOrCreated = std::move(callback);
  MMOConnector::Reply reply(alive_, [this](bool ok, const std::string& cmd, const Payload* result, MMOConnector::ErrorCode code) {
    OnRoomCreatedOrJoined(ok, cmd, result, int32_t(code));
  });
  // Only a replay can get here without a connector. It is answered through the same path as a
  // failed reply, so the state and callback are handled alike.
  if (!connector) return OnRoomCreatedOrJoined(false, name, nullptr, int32_t(MMOConnector::ErrorCode::UNKNOWN));
  MMOConnector::RoomParams params;
  if (name == commands::JOIN_ROOM) {
    // Joining by code sends the code alone; the theme counts go only with the other three
    // requests.
    params.strings = {{"roomCode", roomCode}};
  } else {
    // The selected track's theme; without a themes document, the room's own defaults.
    const Theme& theme = ThemeManager::Instance().SelectedTheme;
    const size_t themes = ThemeCatalogue::Entries().size();
    // An empty obstacle list counts as 2 and an empty catalogue as 1 theme. A theme with three
    // obstacles in a catalogue of four sends TOBS 3 and TTHEMES 4.
    pTotalObstacles = theme.Obstacles.empty() ? 2 : int(theme.Obstacles.size());
    pTotalThemes = themes == 0 ? 1 : int(themes);
    params.ints = {{"TOBS", pTotalObstacles}, {"TTHEMES", pTotalThemes}};
  }
  if (name == commands::CREATE_ROOM) connector->CreateRoom(std::move(reply), params);
  else if (name == commands::STRANGER_MODE) connector->JoinRandomRoom(std::move(reply), params);
  else if (name == commands::JOIN_ROOM) connector->JoinRoomExtension(std::move(reply), params);
  else connector->ReplayToLobbyExtension(std::move(reply), params);
}

// Ends each room request: records the room or the failure, then runs the waiting callback, and
// last starts an invited game.
void RoomDataManager::OnRoomCreatedOrJoined(bool success, const std::string& command, const Payload* result,
                                            int32_t errorCode) {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (success) {
    // A success without a payload still yields a room record, with its default values. A payload
    // without a room id gives -1.
    CreatedRoom info;
    if (result) {
      info.Code = result->getUtfString("roomCode").value_or("");
      info.Id = result->getInt("roomId").value_or(-1);
      info.TotalTime = Seconds(result, "totalWaitTime");
      info.ElapsedTime = Seconds(result, "waitTimeCompleted");
    }
    pCreatedRoomInfo = info;
    GetRoomVariables(connector ? connector->pCurrentRoom : nullptr);
  } else {
    vintor::QBDebug::LogError("Room Create/Join failed with error " + ErrorName(errorCode));
    pCreatedRoomInfo.reset();
    // The alert depends on pShowJoinError; the callback hears of the failure either way.
    if (pShowJoinError) {
      const AlertType alert = errorCode == int32_t(MMOConnector::ErrorCode::ROOM_GAME_STARTED)    ? AlertType::GameStarted
                              : errorCode == int32_t(MMOConnector::ErrorCode::ROOM_DOES_NOT_EXIT) ? AlertType::GameNotExist
                                                                                                   : AlertType::Error;
      Alert(alert, true);
    }
  }
  mOnlineTimeBeforeLeft.reset();
  // The deck admin counts as the creator even when the room was entered by a join or a replay.
  pHasCreatedRoom = command == commands::CREATE_ROOM || pAmIAdmin();
  // The slot is emptied before the callback runs, so a callback that starts another room request
  // does not have its new callback wiped. The room pointer it receives is null after a failure.
  if (JoinCallback callback = std::exchange(mOnRoomJoinOrCreated, nullptr))
    callback(success, command, pCreatedRoomInfo ? &*pCreatedRoomInfo : nullptr, ErrorName(errorCode));
  // Tested after the callback, which may itself have reset the room information.
  if (!success || !pHasCreatedRoom || !pCreatedRoomInfo || !GameHost) return;
  if (!quenbrook::core::QBSDKManager::HasInstance()) return;
  const quenbrook::core::QBSDKManager& sdk = quenbrook::core::QBSDKManager::Instance();
  // Starts the game at once only when the app was opened from an invite that this player created.
  if (sdk.IsFromGameInvite() && sdk.DidCreateInvite()) GameHost->StartInvitedGame(pCreatedRoomInfo->Code);
}

void RoomDataManager::LeaveRoom(LeaveCallback callback, bool /*gameEnded*/, bool skipHomeLoad) {
  engine::assertMainThread("RoomDataManager::LeaveRoom");
  // The theme was the room's: whatever is played next draws its own.
  ThemeManager::DestroyInstance();
  // The leaving events are raised before the variables are reset below, so their listeners still
  // find the room's state.
  if (IsMultiplayer()) LeaveForHome(skipHomeLoad);
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // The server is told only over a live link and from inside a game room. Otherwise the leave is
  // purely local.
  if (pIsConnected && connector && InGameRoom()) {
    ResetSFSVariables(false);  // the room itself stays known for the command
    mOnRoomLeft = std::move(callback);
    connector->LeaveRoomExtension({alive_, [this](bool ok, const std::string& command, const Payload*, auto) {
                                     // The callback runs only for a reply to LEAVE_GAME and hears
                                     // whether the server accepted it.
                                     if (command == commands::LEAVE_GAME && mOnRoomLeft) mOnRoomLeft(ok);
                                   }});
    return;
  }
  ResetSFSVariables(false);
  // False means that no leave command was sent; the local room state has been reset all the same.
  if (callback) callback(false);
}

void RoomDataManager::StopRoomConnection(bool viaAlert, bool callJollivoLeave) {
  engine::assertMainThread("RoomDataManager::StopRoomConnection");
  // OnConnectionLost reads this flag to decide whether to alert, so it is stored before the
  // connector is reset.
  mConnectionStoppedViaAlert = viaAlert;
  StopRoutines();
  // Cleared before the reset, so that a loss reported afterwards does not look like a running game
  // to be rejoined.
  pIsMMOGameRunning = false;
  ClearHighlightsandCachedProfileData();
  if (callJollivoLeave)
    if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(false, false);
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) {
    connector->pIsReconnecting = false;
    connector->Reset(true, true);
  }
  HideRetryScreen();
}

// Gives up the game and returns to the hub's home. Forgetting the away time keeps a later focus
// event from starting a state check for the game just left.
void RoomDataManager::GoToHome() {
  StopRoutines();
  HideRetryScreen();
  if (engine::Handle<Game> game = Game::Instance()) game->CurrentGameState = GameState::None;
  LeaveForHome(false);
  BKActionManager::Game::OnRoundEnd.raise(false);
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(true, true);
  mOnlineTimeBeforeLeft.reset();
  HubHome();
}

// ----- the link's events

void RoomDataManager::OnSFSReady() {
  // This event also follows a reconnect during a game, whose room state must survive, so variables
  // are reset only when no game is running.
  if (!pIsMMOGameRunning) ResetSFSVariables(false);
  // Lets the next lost connection alert again after one that was stopped deliberately.
  mConnectionStoppedViaAlert = false;
  mCheckForPing = true;
  pIsConnected = true;
  mRefusedSignIns = 0;
}

void RoomDataManager::OnConnectionSuccess() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // The count is kept while reconnecting. A link that opens and then fails again would otherwise
  // restart it each time and never reach the limit.
  if (IsMultiplayer() && pIsMMOGameRunning && connector && !connector->pIsReconnecting) mReconnectAttempt = 0;
}

void RoomDataManager::OnConnectionLost() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  const bool reconnecting = connector && connector->pIsReconnecting;
  // The first loss during a running game: the room and state are remembered for the rejoin and a
  // retry begins. A loss while already reconnecting falls through and ends the game.
  if (pIsMMOGameRunning && !reconnecting && pCreatedRoomInfo) {
    mAutoJoinRoomId = pCreatedRoomInfo->Id;
    mLastGameState = pGameState;
    StopRoutines();
    startRoutine(RetryConnection(kRetryDelay), "RetryConnection");
    return;
  }
  pIsMMOGameRunning = false;
  HideRetryScreen();
  // A deliberate stop has already been handled, so its loss is neither alerted nor sent home
  // again.
  if (!mConnectionStoppedViaAlert) {
    if (reconnecting) {
      Alert(AlertType::Disconnected, true);
    } else {
      // Passing true marks the stop as handled, so that a further loss event caused by it stays
      // quiet.
      StopRoomConnection(true, true);
      engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
      // The round is ended only if characters were in play; without them there is no round to
      // close.
      if (roster && !roster->_GameCharacters.empty()) BKActionManager::Game::OnRoundEnd.raise(false);
      LeaveForHome(false);
      HubHome();
    }
  }
  // Reached on every path except the retry of a running game, so that the player can still get a
  // link for the next room.
  if (connector) connector->ConnectToServer(true);
}

void RoomDataManager::OnConnectionFailed() {
  // Ends the failed attempt's waiting loop first, so that two reconnects never run side by side.
  StopRoutines();
  // The comparison is strict. With a limit of 3, failures at counts 1 to 3 each schedule another
  // try and count 4 gives up with an alert.
  if (mReconnectAttempt > _TotalReconnectAttempts) {
    pIsMMOGameRunning = false;
    ResetSFSVariables(true);
    return Alert(AlertType::Disconnected, true);
  }
  startRoutine(RetryConnection(kRetryDelay), "RetryConnection");
}

// Counted as a failed retry, so a session the app renews meanwhile signs the next one in, and
// one that stays refused gives up as failed connections do. The refused link stays open but
// signs nobody in: the next retry opens its own.
void RoomDataManager::OnSignInRefused() {
  // Only a refusal during a reconnect is counted; an ordinary sign-in that fails is left alone
  // here.
  if (!mConnAfterReconRoutine.running()) return;
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Disconnects(false);
  // Taking the larger count avoids counting one try twice: attempt 1 with its first refusal stays
  // 1. In a lobby, where tries are not counted, the refusals alone raise it, so three refusals
  // give 3.
  mReconnectAttempt = std::max(mReconnectAttempt, ++mRefusedSignIns);
  OnConnectionFailed();
}

engine::Routine RoomDataManager::RetryConnection(float delay) {
  co_await engine::waitSeconds(delay);
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // Checked after the delay, because the game may have been stopped or its room forgotten in the
  // meantime.
  if (pIsMMOGameRunning && pCreatedRoomInfo && connector) {
    // A lobby waits for its players however long the link takes to come back.
    if (!IsInLobby(pGameState)) ++mReconnectAttempt;
    ShowRetryScreen("Reconnecting");
    // Set before the reconnect starts. A further loss then takes the ending branch of
    // OnConnectionLost, and Update pauses its network check.
    connector->pIsReconnecting = true;
    mConnAfterReconRoutine = startRoutine(ConnectionAfterReconnect(), "ConnectionAfterReconnect");
    pIsConnected = false;
    co_return;
  }
  HideRetryScreen();
  if (connector) connector->pIsReconnecting = false;
  // The game is no longer there to rejoin. The player is told, unless the connection was stopped
  // deliberately.
  if (!mConnectionStoppedViaAlert) Alert(AlertType::Disconnected, true);
}

// Waits for the old link to stop being ready, connects, waits for the new one and then asks for
// the room. Skipping the first wait would let the stale ready flag satisfy the second at once.
engine::Routine RoomDataManager::ConnectionAfterReconnect() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  while (connector && connector->pIsReady) co_await engine::nextFrame();
  // The connector can disappear during a wait, so the handle is tested again after each loop.
  if (!connector) co_return;
  // The wait that follows has no limit of its own; a failed connection ends it through
  // StopRoutines in OnConnectionFailed.
  connector->ConnectToServer(false);
  while (connector && !connector->pIsReady) co_await engine::nextFrame();
  if (!connector) co_return;
  connector->ReconnectRoom(mAutoJoinRoomId, {alive_, [this](bool ok, const std::string&, const Payload* result, auto code) {
                                               OnReconnectInfo(ok, result, int32_t(code));
                                             }});
}

// The connector is retrying by itself, so only the overlay and flags change: no attempt is counted
// and no routine started.
void RoomDataManager::OnConnectionRetry(const sdk::zoneroom::RoomPtr& room) {
  pCurrentRoom = room;
  pIsConnected = false;
  ShowRetryScreen("Reconnecting");
}

void RoomDataManager::OnConnectionResume(const sdk::zoneroom::RoomPtr& room) {
  pIsConnected = true;
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // Without a room in the event, the client library's last joined room is the one resumed.
  pCurrentRoom = room ? room : (connector ? connector->pCurrentRoom : nullptr);
  // With fromBG false the time away counts as 0, so a resumed link is not sent home for a long
  // absence.
  startRoutine(DelayedStateCheck(kStateCheckDelay, false), "DelayedStateCheck");
}

// Receives the answer both after a new connection and after a state check, and puts the player
// back into the room's present state.
void RoomDataManager::OnReconnectInfo(bool success, const Payload* result, int32_t errorCode) {
  if (success) {
    if (mConnAfterReconRoutine.running()) stopRoutine(mConnAfterReconRoutine);
    engine::Handle<MMOConnector> connector = MMOConnector::Instance();
    pCurrentRoom = connector ? connector->pCurrentRoom : nullptr;
    // The connector may not have its current room yet, so the client's last joined room is used
    // instead.
    if (!pCurrentRoom && connector && connector->client()) {
      vintor::QBDebug::Log(" onReconnectInfo : current room was null");
      pCurrentRoom = connector->client()->lastJoinedRoom();
    }
    const S state = S(result ? result->getInt("gameState").value_or(0) : 0);
    const auto stay = pTransitionTime.find(state);
    if (!pCreatedRoomInfo) pCreatedRoomInfo = CreatedRoom{};
    pCreatedRoomInfo->Id = mAutoJoinRoomId;
    pCreatedRoomInfo->CurrentState = state;
    // The reply brings only the elapsed time; the total comes from the durations known for the
    // state, or 0 when there is none.
    pCreatedRoomInfo->TotalTime = stay == pTransitionTime.end() ? 0 : stay->second;
    pCreatedRoomInfo->ElapsedTime = Seconds(result, "timeElapsedInMs");
    if (connector) connector->UpdateUserVariable("ISBG", false);
    // Working on a copy keeps the values valid even if the stored room information is replaced or
    // reset while the state is prepared.
    const CreatedRoom info = *pCreatedRoomInfo;
    PrepareGameState(info);
    // The interrupted state has been dealt with, so a later focus event does not take it for a
    // game that ended while the player was away.
    mLastGameState = S::NONE;
    mOnlineTimeBeforeLeft.reset();
    return;
  }
  vintor::QBDebug::LogError("Reconnect info failed with error " + ErrorName(errorCode));
  // Without room information neither OnConnectionLost nor RetryConnection tries this room again.
  pCreatedRoomInfo.reset();
  mOnlineTimeBeforeLeft.reset();
  HideRetryScreen();
  Alert(AlertType::Disconnected, true);
}

// ----- focus and the state check

void RoomDataManager::OnApplicationFocus(bool focused) {
  engine::Handle<Game> game = Game::Instance();
  if (!game || game->pIsSinglePlayer) return;
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // Outside a game room, or without its information, nothing can be resumed, so the flag is
  // corrected before it is used. The branch below relies on this when it dereferences
  // pCreatedRoomInfo.
  if (!InGameRoom() || !pCreatedRoomInfo) pIsMMOGameRunning = false;
  if (pIsMMOGameRunning && !focused) {
    // Going to the background records when, from which room and in which state the player left;
    // DelayedStateCheck and OnReconnectInfo work from these values.
    mOnlineTimeBeforeLeft = Now();
    mAutoJoinRoomId = pCreatedRoomInfo->Id;
    mLastGameState = pGameState;
    if (connector) connector->UpdateUserVariable("ISBG", true);
    return;
  }
  if (pIsMMOGameRunning) {
    // A state check follows only a recorded departure, so a focus event without one changes
    // nothing.
    if (mOnlineTimeBeforeLeft) startRoutine(DelayedStateCheck(kStateCheckDelay, true), "DelayedStateCheck");
    return;
  }
  // Back with no game running: the alert is raised only if the screen of the interrupted state is
  // still showing.
  if (focused && mLastGameState != S::NONE) {
    engine::Handle<GenericScreen> left = GetScreenByState(mLastGameState, CurrentMode());
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    if (left && hub && left == hub->pCurrentScreen) Alert(AlertType::GameEnded, false);
  }
  mOnlineTimeBeforeLeft.reset();
  HideRetryScreen();
}

engine::Routine RoomDataManager::DelayedStateCheck(float delay, bool fromBG) {
  co_await engine::waitSeconds(delay);
  // Whole seconds since the departure, or 0 for a resumed link or when no departure was recorded.
  const int64_t away = fromBG && mOnlineTimeBeforeLeft ? Now() - *mOnlineTimeBeforeLeft : 0;
  // Judged by the state at departure, not the present one. In an online lobby, 20 seconds away
  // gives the alert and 45 go straight home.
  if (CurrentMode() == RoundMode::PlayOnline && IsInLobby(mLastGameState)) {
    // A strangers' lobby does not wait for a player who left it.
    if (away < kOnlineLobbyGrace) Alert(AlertType::GameLeft, false);
    else GoToHome();
    mOnlineTimeBeforeLeft.reset();
    co_return;
  }
  // Exactly 300 seconds still tries to rejoin; 301 give up.
  if (away > kAwayLimit) {
    GoToHome();
    mOnlineTimeBeforeLeft.reset();
    co_return;
  }
  // Short absences rejoin without the overlay: 10 seconds show nothing, 11 show it.
  if (away > kJoiningBackAfter) ShowRetryScreen("joining back");
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (!connector) co_return;
  connector->GetReconnectRoomInfo({alive_, [this](bool ok, const std::string&, const Payload* result, auto code) {
                                     OnReconnectInfo(ok, result, int32_t(code));
                                   }});
  // Takes back the background mark that OnApplicationFocus set. A resumed link did not set it
  // here, so it sends nothing.
  if (fromBG) connector->UpdateUserVariable("ISBG", false);
}

// ----- the room left, the admin's exit, the network check

void RoomDataManager::OnMyRoomLeft() { startRoutine(CheckOnMyRoomLeft(), "CheckOnMyRoomLeft"); }

engine::Routine RoomDataManager::CheckOnMyRoomLeft() {
  // Gives the screen time to change after an ordinary leave, so that the alert is kept for a
  // player still stuck on it. StopRoutines cancels this wait.
  co_await engine::waitSeconds(kRoomLeftWait);
  engine::Handle<GenericScreen> left = GetScreenByState(mLastGameState, CurrentMode());
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  // If the screen of the last recorded state is still the current one, nothing has moved the
  // player on.
  if (left && hub && left == hub->pCurrentScreen) Alert(AlertType::TimeOut, false);
}

void RoomDataManager::OnRoomToastReceived(int32_t state, const std::string& player) {
  // Only a final disconnect of the deck admin matters, since a dropped admin may return. The empty
  // test keeps a nameless toast from matching an admin not yet known.
  if (state != int32_t(UserConnectionState::DISCONNECTED) || player.empty() || player != pDeckAdmin) return;
  if (CurrentMode() != RoundMode::PlayWithFriends) return;
  // A lobby among friends is alerted when its admin goes; once the game is under way the departure
  // is only logged.
  if (IsInLobby(pGameState)) Alert(AlertType::AdminLeft, false);
  vintor::QBDebug::Log("Admin has left the room");
}

void RoomDataManager::Update() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  // Time accumulates only during a connected multiplayer game, and not while a reconnect is
  // already dealing with the link.
  if (!IsMultiplayer() || !pIsMMOGameRunning || !pIsConnected || !connector || connector->pIsReconnecting || !mCheckForPing)
    return;
  mPingTime += engine::Time::deltaTime();
  if (mPingTime <= _PingTime) return;
  mPingTime = 0;
  // Asks the device whether it has a network at all; nothing is sent to the server.
  if (engine::Application::internetReachability() != engine::Reachability::NotReachable) return;
  // Cleared first, so that Update does not report the same loss again while the retry waits. The
  // handler is called directly, without waiting for the connector to notice.
  pIsConnected = false;
  OnConnectionLost();
}

}  // namespace jollivo::bekora

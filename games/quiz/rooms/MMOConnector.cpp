/*
 * Holds the connection to the game server and turns its traffic into replies, named events and
 * room signals. Connect builds a client and hooks up the handlers; OnConnection signs in, OnLogin
 * hands over to the profile manager, and a successful SET_PLAYER answer sets pIsReady. Commands go
 * out through Send, which keeps the reply under the command's name in pending_, where
 * OnExtensionResponse finds it when the answer arrives. Update pumps the clients each frame
 * through processEvents. Two rooms are tracked: pCurrentRoom here and the room manager's own,
 * which decides whether a game command may be sent.
 */
#include "games/quiz/rooms/MMOConnector.h"

#include <algorithm>
#include <array>

#include "backend/clients/QBPlayerClient.h"
#include "base/util/Guid.h"
#include "base/util/QBConstants.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/screens/GameUIManager.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace jollivo::bekora {

using sdk::zoneroom::EventType;
using sdk::zoneroom::RoomPtr;
using sdk::zoneroom::UserPtr;
using events = MMOConnector::LOCAL_EVENTS;
using commands = MMOConnector::ExtCommand;

namespace {

// One table serves both directions of the lookup, so a code and its text cannot drift apart. The
// match is exact, spelling included, and a new code needs the array size raised.
constexpr std::array<std::pair<MMOConnector::ErrorCode, std::string_view>, 4> kErrorNames = {{
    {MMOConnector::ErrorCode::UNKNOWN, "UNKNOWN"},
    {MMOConnector::ErrorCode::ROOM_DOES_NOT_EXIT, "ROOM_DOES_NOT_EXIT"},
    {MMOConnector::ErrorCode::ROOM_FULL, "ROOM_FULL"},
    {MMOConnector::ErrorCode::ROOM_GAME_STARTED, "ROOM_GAME_STARTED"},
}};

// A null room is not the lobby, so callers that treat "not the lobby" as a game room must test for
// null themselves, as InGameRoom does.
bool IsLobby(const RoomPtr& room) { return room && room->name == MMOConnector::DEFAULT_ROOM_NAME; }

}  // namespace

std::string_view MMOConnector::ErrorCodeName(ErrorCode code) {
  // A code cast from a number the server sent may have no entry here; the caller then gets an
  // empty view, not the text of UNKNOWN.
  for (const auto& [value, name] : kErrorNames)
    if (value == code) return name;
  return {};
}

std::optional<MMOConnector::ErrorCode> MMOConnector::ErrorCodeNamed(std::string_view name) {
  for (const auto& [value, known] : kErrorNames)
    if (known == name) return value;
  return std::nullopt;
}

// ----- connection

void MMOConnector::ConnectToServer(bool resetRoomData) {
  engine::assertMainThread("MMOConnector::ConnectToServer");
  // Leaves the present room but keeps the connection, so when one is up already, Connect below
  // returns at once and the client is reused.
  Reset(resetRoomData, false);
  Connect();
}

void MMOConnector::Connect(const std::string&) {
  engine::assertMainThread("MMOConnector::Connect");
  if (client_ && (client_->isConnected() || client_->isConnecting())) return;
  // Clears the closed client's listener ids before new ones are added, since listeners_ holds the
  // ids of one client at a time.
  dropClient();
  client_ = std::make_shared<sdk::zoneroom::TcpZoneRoomClient>();
  // All handlers are hooked up before connect is called at the end, so the first connection event
  // already finds its listener.
  listen(EventType::Connection, &MMOConnector::OnConnection);
  listen(EventType::ConnectionLost, &MMOConnector::OnConnectionLost);
  listen(EventType::ConnectionRetry, &MMOConnector::OnConnectionRetry);
  listen(EventType::ConnectionResume, &MMOConnector::OnConnectionResume);
  listen(EventType::Login, &MMOConnector::OnLogin);
  listen(EventType::LoginError, &MMOConnector::OnLoginError);
  listen(EventType::Logout, &MMOConnector::OnLogout);
  listen(EventType::RoomJoin, &MMOConnector::OnRoomJoin);
  listen(EventType::RoomJoinError, &MMOConnector::OnRoomJoinError);
  listen(EventType::UserEnterRoom, &MMOConnector::OnUserEnterRoom);
  listen(EventType::UserExitRoom, &MMOConnector::OnUserExitRoom);
  listen(EventType::ExtensionResponse, &MMOConnector::OnExtensionResponse);
  listen(EventType::PublicMessage, &MMOConnector::OnMessage);
  listen(EventType::PrivateMessage, &MMOConnector::OnMessage);
  listen(EventType::RoomVariablesUpdate, &MMOConnector::OnRoomVariablesUpdate);
  listen(EventType::UserVariablesUpdate, &MMOConnector::OnUserVariablesUpdate);

  sdk::zoneroom::ConnectionSettings settings;
  settings.host = Host;
  settings.port = Port;
  settings.zone = GAME_ZONE_NAME;
  // Signed in by the player's session: never in the clear.
  settings.useEncryption = true;
  settings.caPem = CaPem.empty() ? quenbrook::QBConstants::Current().CA_CERT_PEM : CaPem;
  client_->connect(settings);
}

void MMOConnector::listen(EventType type, void (MMOConnector::*handler)(const Event&)) {
  // A client dropped while its events are being handed out is heard no more.
  listeners_.push_back(client_->addEventListener(type, [this, handler, owner = client_.get()](const Event& evt) {
    // The owner is a bare pointer used only for comparison. Capturing the shared pointer instead
    // would let the client's own listener keep the client alive.
    if (client_.get() == owner) (this->*handler)(evt);
  }));
}

// Lets go of the client without cutting off its goodbye: the listeners go first, so the closing
// raises no event here, then a client still open is told to disconnect and moves to retiring_,
// where processEvents pumps it until it has closed.
void MMOConnector::dropClient() {
  if (!client_) return;
  for (const auto& id : listeners_) client_->removeEventListener(id);
  listeners_.clear();
  if (client_->isConnected() || client_->isConnecting()) {
    client_->disconnect();
    retiring_.push_back(client_);
  }
  client_.reset();
}

void MMOConnector::Login(const std::string& id, const std::optional<std::string>& token,
                         const std::vector<std::pair<std::string, std::optional<std::string>>>& options) {
  engine::assertMainThread("MMOConnector::Login");
  if (!client_) return vintor::QBDebug::LogError("MMOConnector.Login: no connection");
  Payload params;
  // A missing token, like an option without a value below, is left out of the request altogether,
  // so the server sees no key instead of an empty text.
  if (token) params.putUtfString("utoken", *token);
  for (const auto& [key, value] : options)
    if (value) params.putUtfString(key, *value);
  params.putBool("isGuest", true);
  client_->login(id, "", "", params);
}

void MMOConnector::Reset(bool resetRoomData, bool callJollivoLeave) {
  engine::assertMainThread("MMOConnector::Reset");
  // The lobby is left by a plain room leave, a game room by the LEAVE_GAME command. The room is
  // forgotten at once, without waiting for the server's answer.
  if (client_ && client_->isConnected() && pCurrentRoom) {
    if (IsLobby(pCurrentRoom)) LeaveLobby();
    else LeaveRoomExtension({});
    pCurrentRoom = nullptr;
  }
  if (callJollivoLeave)
    if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(false, false);
  // Comes last because LeaveRoomExtension above reads the manager's room to decide whether there
  // is a game to leave.
  if (resetRoomData && RoomManager) RoomManager->ResetSFSVariables(true);
}

void MMOConnector::Disconnects(bool resetRoomData) {
  engine::assertMainThread("MMOConnector::Disconnects");
  // Must come before dropClient: with no client left, the leave would only be answered locally and
  // the server would not hear of it.
  if (client_ && client_->isConnected()) LeaveRoomExtension({});
  dropClient();
  pIsReady = false;
  pCurrentRoom = nullptr;
  // A reply of the connection that is gone never comes: nothing waits for one.
  pending_.clear();
  // The recheck would otherwise wake up after the disconnect and look for the player in a room
  // that is already forgotten.
  if (recheck_.running()) stopRoutine(recheck_);
  // Without a room reset the hub and the manager's room data stay as they are, and only the
  // connection's own state is gone.
  if (!resetRoomData) return;
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(false, false);
  if (RoomManager) RoomManager->ResetSFSVariables(true);
}

void MMOConnector::OnDestroy() {
  Disconnects(true);
  UnregisterInstance();
}

void MMOConnector::processEvents() {
  engine::assertMainThread("MMOConnector::processEvents");
  // A handler may drop the client or disconnect: the pump keeps it alive to its end.
  for (std::shared_ptr<sdk::zoneroom::ZoneRoomClient> retired : std::vector(retiring_)) retired->processEvents();
  // A retired client is let go only after it has been pumped and reports neither connected nor
  // connecting; until then this list is what keeps it alive.
  std::erase_if(retiring_, [](const auto& retired) { return !retired->isConnected() && !retired->isConnecting(); });
  if (std::shared_ptr<sdk::zoneroom::ZoneRoomClient> pumped = client_) pumped->processEvents();
}

void MMOConnector::Update() {
  processEvents();
  // While a game runs or the player is not ready, the keep-alive clock stands still and is not
  // reset, so afterwards it goes on from where it stopped.
  if ((RoomManager && RoomManager->pIsMMOGameRunning) || !pIsReady) return;
  sinceKeepAlive_ += engine::Time::deltaTime();
  if (sinceKeepAlive_ <= kKeepAliveSeconds) return;
  sinceKeepAlive_ = 0;
  UpdateUserVariable("ISBG", false);
}

// ----- listener registry

void MMOConnector::AddActionListener(const std::string& owner, const std::string& eventName, Callback callback) {
  engine::assertMainThread("MMOConnector::AddActionListener");
  if (owner.empty()) return vintor::QBDebug::LogError("NEED TO SET NAMESPACE....");
  // The registry is a list, not a map, so owners are called in the order they first registered. An
  // owner has one callback per event name: adding a second replaces the first.
  auto found = std::find_if(registry_.begin(), registry_.end(), [&](const auto& entry) { return entry.first == owner; });
  if (found == registry_.end()) found = registry_.insert(registry_.end(), {owner, {}});
  found->second[eventName] = std::move(callback);
}

void MMOConnector::DispatchEvent(const std::string& eventName, const Event& event) {
  engine::assertMainThread("MMOConnector::DispatchEvent");
  // Only the names are copied, and each owner is looked up again before its call, because a
  // callback may add or remove owners and so move the list's entries. An owner removed during the
  // dispatch is not called any more; one added during it waits for the next event.
  std::vector<std::string> owners;
  owners.reserve(registry_.size());
  for (const auto& entry : registry_) owners.push_back(entry.first);
  for (const std::string& owner : owners) {
    auto found = std::find_if(registry_.begin(), registry_.end(), [&](const auto& entry) { return entry.first == owner; });
    if (found == registry_.end()) continue;
    auto callback = found->second.find(eventName);
    if (callback == found->second.end() || !callback->second) continue;
    Callback run = callback->second;  // the callback may replace or remove itself
    run(event);
  }
}

void MMOConnector::RemoveEventListener(const std::string& owner, const std::string& eventName) {
  engine::assertMainThread("MMOConnector::RemoveEventListener");
  // The owner's entry stays even when its last callback goes, so it keeps its place in the calling
  // order. RemoveAllEventListeners gives that place up.
  for (auto& [key, callbacks] : registry_)
    if (key == owner) callbacks.erase(eventName);
}

void MMOConnector::RemoveAllEventListeners(const std::string& owner) {
  engine::assertMainThread("MMOConnector::RemoveAllEventListeners");
  std::erase_if(registry_, [&](const auto& entry) { return entry.first == owner; });
}

// ----- rooms, variables, messages

void MMOConnector::UpdateUserVariable(const std::string& key, const sdk::zoneroom::PayloadValue& value) {
  if (!client_) return;
  Payload variables;
  variables.put(key, value);
  client_->setUserVariables(variables);
}

void MMOConnector::UpdateUserVariables(const Payload* variables) {
  // A null pointer sends an empty set of variables; it does not skip the request.
  if (client_) client_->setUserVariables(variables ? *variables : Payload());
}

void MMOConnector::UpdateRoomVariable(const std::string& key, const sdk::zoneroom::PayloadValue& value) {
  if (!client_) return;
  Payload variables;
  variables.put(key, value);
  // The room manager's room wins; the connector's own is used only when the manager is missing or
  // has none.
  client_->setRoomVariables(RoomOfManager() ? RoomOfManager() : pCurrentRoom, variables);
}

void MMOConnector::JoinLobby() {
  if (client_) client_->joinRoom(DEFAULT_ROOM_NAME);
}

void MMOConnector::JoinRoom(const std::optional<std::string>& name) {
  if (client_) client_->joinRoom(name.value_or(DEFAULT_ROOM_NAME));
}

void MMOConnector::LeaveLobby() {
  if (client_ && IsLobby(pCurrentRoom)) client_->leaveRoom(pCurrentRoom);
}

void MMOConnector::LeaveRoom(const RoomPtr& room) {
  if (client_ && room) client_->leaveRoom(room);
}

void MMOConnector::LeaveRoomRequest(const std::optional<std::string>& name) {
  if (!client_) return vintor::QBDebug::LogError("LeaveRoomRequest: no connection");
  // No name means the lobby. A name for which the client finds no room is passed over without a
  // log entry.
  if (RoomPtr room = client_->roomByName(name.value_or(DEFAULT_ROOM_NAME))) client_->leaveRoom(room);
}

void MMOConnector::LeaveGameRoom() {
  // A plain room leave that goes by the connector's own room, unlike LeaveRoomExtension, which
  // goes by the manager's room and sends the LEAVE_GAME command.
  if (pCurrentRoom && !IsLobby(pCurrentRoom)) LeaveRoom(pCurrentRoom);
}

void MMOConnector::sendMessage(const std::string& message, int32_t, int32_t to) {
  if (!client_) return;
  // A recipient of 0 means everyone: the message goes to the current room. The unnamed middle
  // number is not used.
  if (to != 0) return client_->sendPrivateMessage(message, to, {});
  client_->sendPublicMessage(message, {}, pCurrentRoom);
}

// ----- commands

RoomPtr MMOConnector::RoomOfManager() const { return RoomManager ? RoomManager->pCurrentRoom : nullptr; }

bool MMOConnector::InGameRoom() const {
  RoomPtr room = RoomOfManager();
  return room && !IsLobby(room);
}

void MMOConnector::Send(const char* command, const Payload& params, Reply reply, const RoomPtr& room) {
  engine::assertMainThread("MMOConnector: a command's send");
  // Replies are matched by command name alone, so one can wait per command: sending the same
  // command again with a callback replaces the waiting one, which is then never called. A send
  // without a callback leaves a waiting reply in place.
  if (reply.callback) pending_[command] = std::move(reply);
  if (client_) client_->sendExtensionRequest(command, params, room);
}

void MMOConnector::Fail(const char* command, Reply reply, bool success) {
  engine::assertMainThread("MMOConnector: a command's local answer");
  // Answers within the caller's own call, before the command method returns, with a null result
  // and UNKNOWN as the error. A reply whose owner is gone is dropped, as it is for server answers.
  if (reply.callback && !(reply.owner && reply.owner->Gone())) reply.callback(success, command, nullptr, ErrorCode::UNKNOWN);
}

void MMOConnector::SendRoomCommand(const char* command, Reply reply, const RoomParams& params, const RoomPtr& room) {
  Payload request;
  for (const auto& [key, value] : params.ints) request.putInt(key, value);
  for (const auto& [key, value] : params.strings) request.putUtfString(key, value);
  for (const auto& [key, value] : params.bools) request.putBool(key, value);
  for (const auto& [key, value] : params.objects) request.putObject(key, value);
  Send(command, request, std::move(reply), room);
}

void MMOConnector::SetPlayer(Reply reply, const std::string& profile, bool isInvited) {
  Send(commands::SET_PLAYER, Payload().putUtfString("PROFILE", profile).putBool("ISINVITED", isInvited), std::move(reply));
}

void MMOConnector::RefreshPlayer(Reply reply) { Send(commands::REFRESH_PLAYER_GAME, {}, std::move(reply)); }

void MMOConnector::RevealAnswer(Reply reply) { Send(commands::USE_REVEAL, {}, std::move(reply)); }

void MMOConnector::Revive(Reply reply) { Send(commands::USE_REVIVE, {}, std::move(reply)); }

void MMOConnector::StartMatchExtension(bool isSolo, const std::string& deckId, int32_t totalQuestions, Reply reply) {
  if (!client_) return Fail(commands::START_MATCH, std::move(reply));
  Payload request;
  request.putBool("isSolo", isSolo).putUtfString("deckId", deckId).putInt("questionCount", totalQuestions);
  Send(commands::START_MATCH, request, std::move(reply));
}

void MMOConnector::EndMatchExtension(bool isSolo, const std::string& matchId, const QuestionList& answeredQuestions,
                                     Reply reply) {
  if (!client_) return Fail(commands::END_MATCH, std::move(reply));
  engine::Handle<Game> game = Game::Instance();
  Payload request;
  // The score is read from the running game at the moment of the call, so the game must still hold
  // it; without a game 0 is reported.
  request.putBool("isSolo", isSolo).putInt("score", game ? game->pScore : 0);
  if (!matchId.empty()) request.putUtfString("matchId", matchId);
  std::vector<Payload> seen;
  seen.reserve(answeredQuestions.size());
  for (const QuestionPtr& question : answeredQuestions) {
    if (!question) continue;
    // answeredType is 1 for a question marked correct and 2 for any other. Null entries are left
    // out, so the list right, null, wrong is sent as two records, 1 and 2.
    seen.push_back(Payload().putInt("answeredType", question->isCorrect ? 1 : 2).putUtfString("questionId", question->Id));
  }
  request.putObjectArray("questionsSeen", std::move(seen));
  Send(commands::END_MATCH, request, std::move(reply));
}

void MMOConnector::FetchDecksExtension(bool isSolo, Reply reply) {
  if (!client_) return Fail(commands::FETCH_DECKS, std::move(reply));
  Send(commands::FETCH_DECKS, Payload().putBool("isSolo", isSolo), std::move(reply));
}

void MMOConnector::CreateRoom(Reply reply, const RoomParams& params) {
  SendRoomCommand(commands::CREATE_ROOM, std::move(reply), params);
}

void MMOConnector::JoinRandomRoom(Reply reply, const RoomParams& params) {
  SendRoomCommand(commands::STRANGER_MODE, std::move(reply), params);
}

void MMOConnector::JoinRoomExtension(Reply reply, const RoomParams& params) {
  // Copies the numbers, texts and flags but leaves the objects empty: a join sends none, even if
  // the caller passed some.
  RoomParams joined{params.ints, params.strings, params.bools, {}};
  SendRoomCommand(commands::JOIN_ROOM, std::move(reply), joined);
}

void MMOConnector::ReplayToLobbyExtension(Reply reply, const RoomParams& params) {
  if (!InGameRoom() || !client_) return Fail(commands::REPLAY, std::move(reply));
  SendRoomCommand(commands::REPLAY, std::move(reply), params, RoomOfManager());
}

void MMOConnector::LeaveRoomExtension(Reply reply) {
  // The order of the two checks decides the answer: outside a game room the leave fails, with or
  // without a connection, while in a game room without a client it succeeds.
  if (!InGameRoom()) return Fail(commands::LEAVE_GAME, std::move(reply));
  // Nothing to leave on a connection that is gone: the player is out already.
  if (!client_) return Fail(commands::LEAVE_GAME, std::move(reply), true);
  Send(commands::LEAVE_GAME, {}, std::move(reply));
}

void MMOConnector::ReconnectRoom(int32_t roomId, Reply reply) {
  Send(commands::RECONNECT, Payload().putInt("roomId", roomId), std::move(reply));
}

void MMOConnector::GetReconnectRoomInfo(Reply reply) {
  if (!InGameRoom()) {
    vintor::QBDebug::LogError("RECONNECT_INFO asked outside a game room");
    return Fail(commands::RECONNECT_INFO, std::move(reply));
  }
  Send(commands::RECONNECT_INFO, {}, std::move(reply), RoomOfManager());
}

void MMOConnector::GetRoomInfo(const std::string& roomCode, Reply reply) {
  Send(commands::ROOM_INFO, Payload().putUtfString("roomCode", roomCode), std::move(reply));
}

// ----- client events

void MMOConnector::OnConnection(const Event& evt) {
  pIsReconnecting = false;
  std::string id = PlayerProfile::PlayerId();
  // The fresh id serves this sign-in only and is not stored here; OnLogin stores the name the
  // server gives back when the app has no id yet.
  if (id.empty()) id = quenbrook::NewGuidText();
  if (!evt.flag("success")) return DispatchEvent(events::ON_CONNECTION_FAILED, evt);
  // Listeners hear of the connection before the sign-in is sent. If one of them disconnects, Login
  // finds no client and only logs.
  DispatchEvent(events::ON_CONNECTION_SUCCESS, evt);
  const std::string token = quenbrook::QBPlayerClient::Token();
  Login(id, token.empty() ? std::nullopt : std::optional(token));
}

void MMOConnector::OnConnectionLost(const Event& evt) {
  pIsReady = false;
  DispatchEvent(events::ON_CONNECTION_LOST, evt);
}

void MMOConnector::OnConnectionRetry(const Event& evt) {
  pIsReconnecting = true;
  DispatchEvent(events::ON_CONNECTION_RETRY, evt);
}

void MMOConnector::OnConnectionResume(const Event& evt) {
  // The client's last joined room replaces what was remembered here. The player counts as ready
  // again at once, without a new SET_PLAYER round.
  pCurrentRoom = client_->lastJoinedRoom();
  pIsReady = true;
  pIsReconnecting = false;
  DispatchEvent(events::ON_CONNECTION_RESUME, evt);
}

void MMOConnector::OnLogin(const Event& evt) {
  pCurrentUser = evt.user("user");
  if (pCurrentUser) {
    // The server names the player by the session; an app-wide id of someone else stays.
    const std::string stored = PlayerProfile::PlayerId();
    if (stored.empty()) PlayerProfile::SetPlayerId(pCurrentUser->name);
    else if (stored != pCurrentUser->name) vintor::QBDebug::LogError("The game server signed in another player than the app's");
  }
  client_->subscribeRoomGroup(DEFAULT_ROOMS_GROUP_NAME);
  DispatchEvent(events::ON_LOGIN_SUCCESS, evt);
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) profiles->UpdateMMOProfile(true);
}

void MMOConnector::OnLoginError(const Event& evt) { DispatchEvent(events::ON_LOGIN_FAILED, evt); }

void MMOConnector::OnLogout(const Event& evt) { DispatchEvent(events::ON_LOGOUT, evt); }

void MMOConnector::OnRoomJoin(const Event& evt) {
  pCurrentRoom = evt.room("room");
  // Only the lobby is announced from here. Joining a game room is announced through
  // OnMyRoomJoined, by the joined toast or by JoinedRecheck.
  if (IsLobby(pCurrentRoom)) DispatchEvent(events::ON_LOBBY_JOIN, evt);
}

void MMOConnector::OnRoomJoinError(const Event& evt) { DispatchEvent(events::ON_ROOM_JOIN_ERROR, evt); }

void MMOConnector::OnUserEnterRoom(const Event& evt) { pCurrentRoom = evt.room("room"); }

void MMOConnector::OnUserExitRoom(const Event& evt) {
  RoomPtr room = evt.room("room");
  pCurrentRoom = room;
  UserPtr user = evt.user("user");
  UserPtr me = client_->mySelf();
  // Other players' exits end here. The id comparison covers a user object that is not flagged as
  // the player but carries the same id.
  if (!user || !(user->isItMe || (me && user->id == me->id))) return;
  DispatchEvent(IsLobby(room) ? events::ON_LOBBY_LEFT : events::ON_ROOM_LEFT, evt);
}

void MMOConnector::OnMessage(const Event& evt) { DispatchEvent(events::ON_ROOM_MESSAGE, evt); }

void MMOConnector::OnRoomVariablesUpdate(const Event& evt) { DispatchEvent(events::ON_ROOM_VARIABLE_UPDATE, evt); }

void MMOConnector::OnUserVariablesUpdate(const Event& evt) { DispatchEvent(events::ON_USER_VARIABLE_UPDATE, evt); }

void MMOConnector::OnExtensionResponse(const Event& evt) {
  const std::string cmd = evt.text("cmd");
  if (cmd == commands::PONG) return;
  static const Payload kNone;
  const Payload* params = evt.object("params");
  // A response without parameters is read as an empty one, so it counts as a failure with error
  // code 100.
  if (!params) params = &kNone;
  const bool success = params->getBool("success").value_or(false);
  const Payload* result = params->getObject("result");
  // On success the error is UNKNOWN as a filler, so a callback has to look at success before it
  // reads the error.
  const ErrorCode error = success ? ErrorCode::UNKNOWN : ErrorCode(params->getInt("errorCode").value_or(100));
  // Refreshed before any callback runs, so that replies and toast handling see the room the client
  // is in now.
  pCurrentRoom = client_->lastJoinedRoom();
  if (auto waiting = pending_.find(cmd); waiting != pending_.end()) {
    Reply reply = std::move(waiting->second);
    // Removed before the callback runs, so the callback can send the same command again without
    // its new reply being erased afterwards.
    pending_.erase(waiting);
    if (reply.callback && !(reply.owner && reply.owner->Gone())) reply.callback(success, cmd, result, error);
  }
  if (!client_) return;  // the callback disconnected
  // From here on the response is handled by its command whether or not a reply was waiting, which
  // is how pushes such as TOAST get through as well.
  if (cmd == commands::SET_PLAYER) {
    if (!success) return vintor::QBDebug::LogError("Set player extension came with error");
    pIsReady = true;
    return DispatchEvent(events::ON_SFS_READY, evt);
  }
  if (cmd == commands::JOIN_ROOM) {
    // A second join answer restarts the wait, so at most one recheck is under way.
    if (recheck_.running()) stopRoutine(recheck_);
    recheck_ = startRoutine(JoinedRecheck(), "JoinedRecheck");
    return;
  }
  if (cmd == commands::TOAST) return OnToast(result ? *result : kNone);
  if (cmd == commands::REVEAL_USED || cmd == commands::REVIVE_USED) {
    const Payload& push = result ? *result : kNone;
    OnGameExtensionEvents.raise(cmd, push.getUtfString("player").value_or(""), push);
  }
}

UserPtr MMOConnector::UserInCurrentRoom(const std::string& name) const {
  return pCurrentRoom ? pCurrentRoom->userByName(name) : nullptr;
}

void MMOConnector::OnToast(const Payload& result) {
  const std::string msg = result.getUtfString("msg").value_or("");
  const std::string player = result.getUtfString("player").value_or("");
  const int32_t ucs = result.getInt("ucs").value_or(0);
  UserPtr user = UserInCurrentRoom(player);
  if (ucs == int32_t(UserConnectionState::JOINED) && player == PlayerProfile::PlayerId()) {
    // The toast has answered what the recheck was waiting for; left running, it would raise
    // OnMyRoomJoined a second time for the same join.
    if (recheck_.running()) stopRoutine(recheck_);
    if (user) OnMyRoomJoined.raise(user, pCurrentRoom, player, msg, &result);
    else vintor::QBDebug::LogError("The joined toast names the player, who is not in the room");
  }
  // Raised for every toast, the player's own join included, and the user is null when the named
  // player is not in the current room.
  OnRoomToasts.raise(user, ucs, player, msg, result);
}

engine::Routine MMOConnector::JoinedRecheck() {
  // Gives the server's joined toast time to arrive; OnToast stops this routine when it does.
  // Otherwise the join is announced from the room's user list with a stock text and a null
  // payload, so listeners of OnMyRoomJoined must accept null.
  co_await engine::waitSeconds(kJoinedRecheckSeconds);
  const std::string me = PlayerProfile::PlayerId();
  if (UserPtr user = UserInCurrentRoom(me)) OnMyRoomJoined.raise(user, pCurrentRoom, me, "{player} has joined", nullptr);
  else vintor::QBDebug::LogError("The player is not in the room it joined");
}

}  // namespace jollivo::bekora

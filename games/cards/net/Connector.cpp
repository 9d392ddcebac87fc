/*
 * Owns one server client at a time and turns its queued events into calls of the callbacks that
 * screens registered. Control comes in through open, which builds the client, ties event types to
 * the handlers at the end and starts connecting; processEvents then pumps the client, a handler
 * updates currentRoom where rooms change, and DispatchEvent passes the event on under its local
 * name. Requests go the other way: a sending method checks Ready, fills a Payload and hands it to
 * client_. listeners_ and mode_ describe the current client_ and change with it, while _events
 * lives on across connections.
 */
#include "games/cards/net/Connector.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/GameSplitter.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace jollivo::cards {

using sdk::zoneroom::EventType;
using sdk::zoneroom::Payload;
namespace events = Constant::LOCAL_EVENTS;

// Returns null after logging, so a sender must test the result and return before it touches
// client_. `operation` serves only to name the caller in the log.
sdk::zoneroom::ZoneRoomClient* Connector::Ready(const char* operation) const {
  // Callers send only once signed in; one that does not is told in the log, not by a crash.
  if (!client_) vintor::QBDebug::LogError(std::string("Connector.") + operation + ": no connection");
  return client_.get();
}

void Connector::connect(const std::string&) { open(Mode::Friends, GAME_ZONE_NAME); }

void Connector::ConnectToQuickPlay() { open(Mode::QuickPlay, Constant::QuickPlayZone); }

// Shared by both modes. A client that is neither connected nor connecting, such as one whose
// attempt failed, is dropped first, so its listener ids cannot mix with the new client's in
// listeners_. The handlers are registered before connect is called, so the attempt's own outcome
// already finds them in place.
void Connector::open(Mode mode, const std::string& zone) {
  if (client_ && (client_->isConnected() || client_->isConnecting())) return;
  dropClient(false);
  client_ = std::make_shared<sdk::zoneroom::TcpZoneRoomClient>();
  mode_ = mode;
  const bool friends = mode == Mode::Friends;
  listen(EventType::Connection, &Connector::OnConnection);
  listen(EventType::ConnectionLost, &Connector::OnConnectionLost);
  listen(EventType::Login, &Connector::OnLogin);
  listen(EventType::LoginError, &Connector::OnLoginError);
  listen(EventType::Logout, &Connector::OnLogout);
  // Quick play has no room-join handlers, so currentRoom is not set by a join there and
  // SendCommand falls back to the last joined room.
  if (friends) {
    listen(EventType::RoomJoin, &Connector::OnRoomJoin);
    listen(EventType::RoomJoinError, &Connector::OnRoomJoinError);
  }
  listen(EventType::UserExitRoom, &Connector::OnUserExitRoom);
  listen(EventType::ExtensionResponse, &Connector::OnExtensionResponse);
  listen(EventType::PublicMessage, &Connector::OnMessage);
  listen(EventType::PrivateMessage, &Connector::OnMessage);
  if (!friends) listen(EventType::RoomVariablesUpdate, &Connector::OnRoomVariablesUpdate);
  if (useEncryption) listen(EventType::CryptoInit, &Connector::OnCryptoInit);

  sdk::zoneroom::ConnectionSettings settings;
  settings.host = Host;
  settings.port = Port;
  settings.zone = zone;
  settings.useEncryption = true;
  settings.caPem = CaPem.empty() ? quenbrook::QBConstants::Current().CA_CERT_PEM : CaPem;
  client_->connect(settings);
}

// `owner` is a bare address used only for comparison: capturing the shared pointer instead would
// make the client hold itself alive through its own listener. After a drop, client_ is null or
// another client, the comparison fails and the handler does not run. The handlers rely on this
// when they use client_ without a null check.
void Connector::listen(EventType type, void (Connector::*handler)(const Event&)) {
  // A client dropped while its events are being handed out is heard no more.
  listeners_.push_back(client_->addEventListener(
      type, [this, handler, owner = client_.get()](const Event& evt) {
        if (client_.get() == owner) (this->*handler)(evt);
      }));
}

// Removes the listeners while the client still exists, then forgets their ids, which mean nothing
// to the next client.
void Connector::dropClient(bool friendsHandlersOnly) {
  if (!client_) return;
  for (const auto& id : listeners_) {
    // True for each listener except the room-variables one of a quick-play client. With
    // friendsHandlersOnly that one stays registered, but the owner check in listen keeps it silent
    // once client_ is reset.
    const bool friendsSet = id.type != EventType::RoomVariablesUpdate || mode_ == Mode::Friends;
    if (!friendsHandlersOnly || friendsSet) client_->removeEventListener(id);
  }
  listeners_.clear();
  client_.reset();
}

void Connector::disconnect() {
  if (!client_ || !client_->isConnected()) return;
  client_->disconnect();
  // Must come before dropClient, which releases client_; otherwise the client could be destroyed
  // here, before processEvents has taken in its disconnection.
  retiring_.push_back(client_);
  dropClient(false);
}

void Connector::Reset() { dropClient(true); }

void Connector::RemoveAllListeners() { dropClient(false); }

// disconnect deals with a connected client and leaves client_ empty, which makes the second call
// do nothing. A client still connecting is passed over by disconnect and is let go by dropClient.
void Connector::OnDestroy() {
  disconnect();
  dropClient(false);
}

void Connector::processEvents() {
  // A handler may drop the client or disconnect: the pump keeps it alive to its end.
  for (std::shared_ptr<sdk::zoneroom::ZoneRoomClient> retired : std::vector(retiring_)) retired->processEvents();
  // Checked after the pump, so a client whose loss arrived in this very call is released at once.
  std::erase_if(retiring_, [](const auto& retired) { return !retired->isConnected() && !retired->isConnecting(); });
  if (std::shared_ptr<sdk::zoneroom::ZoneRoomClient> pumped = client_) pumped->processEvents();
}

// Pairs without a value are left out rather than sent as empty text: with no photo, for instance,
// LoginToZone's "pf" is absent from the parameters.
Payload Connector::loginParams(const std::optional<std::string>& token, const Pairs<std::optional<std::string>>& opts,
                               const Pairs<std::optional<std::string>>& identity) const {
  Payload params;
  if (token) params.putUtfString("utoken", *token);
  for (const auto& pairs : {&opts, &identity})
    for (const auto& [key, value] : *pairs)
      if (value) params.putUtfString(key, *value);
  params.putUtfString("appVer", GameSplitter::isQuenbrookPlatform() ? kPlatformAppVersion : engine::Application::version());
  params.putBool("isGuest", true);
  return params;
}

void Connector::login(bool, const std::optional<std::string>& token, const Pairs<std::optional<std::string>>& opts) {
  if (!Ready("login")) return;
  // The zone stays empty here; the client already received one in the settings given by open.
  client_->login("", "", "", loginParams(token, opts, {}));
}

void Connector::LoginToZone(bool, const std::string& playerID, const std::optional<std::string>& userName,
                            const std::optional<std::string>& photoUrl, const std::string& zone,
                            const std::optional<std::string>& token, const Pairs<std::optional<std::string>>& opts,
                            int32_t Options) {
  if (!Ready("LoginToZone")) return;
  Payload params = loginParams(token, opts, {{"id", playerID}, {"pf", photoUrl}, {"dn", userName}});
  // Only the lowest bit counts: Options 1 or 3 sends the parameters, while 0 or 2 sends an empty
  // payload with the same name and zone.
  client_->login(playerID, "", zone, (Options & 1) ? params : Payload());
}

void Connector::joinRoom(const std::string& room) {
  if (!Ready("joinRoom")) return;
  client_->subscribeRoomGroup(GAME_ROOMS_GROUP_NAME);
  client_->joinRoom(room.empty() ? GAME_ROOM_NAME : room);
}

void Connector::leaveRoom(const std::string& room) {
  if (!Ready("leaveRoom")) return;
  if (sdk::zoneroom::RoomPtr found = client_->roomByName(room.empty() ? GAME_ROOM_NAME : room)) leaveRoom(found);
}

void Connector::leaveRoom(const sdk::zoneroom::RoomPtr& room) {
  if (Ready("leaveRoom")) client_->leaveRoom(room);
}

void Connector::sendMessage(const std::string& message, int32_t, int32_t to) {
  if (!Ready("sendMessage")) return;
  if (to != 0) return client_->sendPrivateMessage(message, to, {});
  client_->sendPublicMessage(message, {}, client_->lastJoinedRoom());
}

// Wraps the pairs in a command envelope. For example, cmd 600 with the text pair "room" = "Lobby"
// becomes {"cmd": 600, "data": {"room": "Lobby"}}; with no pairs, "data" is still there but empty.
void Connector::SendCommand(int32_t cmd, const Pairs<int32_t>& iDic, const Pairs<std::string>& sDic,
                            const Pairs<bool>& bDic) {
  if (!Ready("SendCommand")) return;
  Payload data;
  for (const auto& [key, value] : iDic) data.putInt(key, value);
  for (const auto& [key, value] : sDic) data.putUtfString(key, value);
  bool toZone = false;
  for (const auto& [key, value] : bDic) {
    // Logs the key alone, since the value is part of the request's payload.
    if (bDebug) vintor::QBDebug::Log("propName :" + key);
    if (key == "zone") {
      toZone = true;
      continue;
    }
    data.putBool(key, value);
  }
  Payload request;
  request.putInt(COMMANDS_EXTRACT_CMD, cmd).putObject(COMMANDS_EXTRACT_DATA, std::move(data));
  // Stays null for a zone-level command; a null room is also what JoinQuickPlay passes for its
  // zone-level request.
  sdk::zoneroom::RoomPtr room;
  if (!toZone) room = currentRoom ? currentRoom : client_->lastJoinedRoom();
  client_->sendExtensionRequest(COMMANDS_BASE, request, room);
}

// Identity members without a value are omitted, but "av" is sent even when avPartMap is null, as
// an empty object.
void Connector::JoinQuickPlay(const std::optional<std::string>& playerID, const std::optional<std::string>& userName,
                              const std::optional<std::string>& photoUrl, const vintor::JsonObjectPtr& avPartMap,
                              const std::string& mode) {
  if (!Ready("JoinQuickPlay")) return;
  Payload request;
  if (playerID) request.putUtfString("id", *playerID);
  if (photoUrl) request.putUtfString("pf", *photoUrl);
  if (userName) request.putUtfString("dn", *userName);
  Payload av;
  if (avPartMap)
    for (const auto& [part, value] : *avPartMap)
      av.putUtfString(part, value.isString() ? std::string(value.asString()) : vintor::WriteJson(value));
  // Part values all travel as text: a string goes as it is, anything else as its JSON form, so the
  // number 3 is sent as "3".
  request.putObject("av", std::move(av));
  if (mode.empty()) vintor::QBDebug::LogError("Mode is null or empty");
  request.putUtfString("GTYPE", mode.empty() ? "MEME" : mode);
  client_->sendExtensionRequest(QUICK_JOIN, request, nullptr);
}

// _events is a vector searched by name, not a map, because its order is the order in which
// DispatchEvent runs the namespaces. A new namespace is therefore appended, and an existing one is
// changed in place.
void Connector::AddActionListener(const std::string& _namespace, const std::string& evtName, Callback cb) {
  if (_namespace.empty()) return vintor::QBDebug::LogError("NEED TO SET NAMESPACE....");
  auto found = std::find_if(_events.begin(), _events.end(), [&](const auto& entry) { return entry.first == _namespace; });
  if (found == _events.end()) found = _events.insert(_events.end(), {_namespace, {}});
  found->second[evtName] = std::move(cb);
}

// Takes the namespace's single slot for extension responses, so it and a direct AddActionListener
// for that event replace each other. A reply with "action" 703 calls handler(703, reply), and the
// JSON still contains "action" itself.
void Connector::AddReplyListener(const std::string& _namespace, ReplyHandler handler) {
  AddActionListener(_namespace, Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE,
                    [handler = std::move(handler)](const Event& evt) {
                      const sdk::zoneroom::Payload* params = evt.object("params");
                      if (params) handler(params->getInt("action").value_or(0), JsonOf(*params));
                    });
}

void Connector::removeAllEventListeners(const std::string& _namespace) {
  std::erase_if(_events, [&](const auto& entry) { return entry.first == _namespace; });
}

// Other events go with it: if a namespace holds callbacks for login and logout, removing login
// drops both, while naming an event it does not hold changes nothing.
void Connector::removeEventListener(const std::string& _namespace, const std::string& evtName) {
  std::erase_if(_events, [&](const auto& entry) { return entry.first == _namespace && entry.second.contains(evtName); });
}

// Works from a copy of the names and looks each up again, because a callback may add or remove
// namespaces, which would invalidate iterators into _events. Since the lookup is by name, a
// namespace that is removed and registered again before its turn still runs, with its new
// callback.
void Connector::DispatchEvent(const std::string& eventName, const Event& evt) {
  std::vector<std::string> present;
  for (const auto& entry : _events) present.push_back(entry.first);
  for (const std::string& name : present) {
    auto found = std::find_if(_events.begin(), _events.end(), [&](const auto& entry) { return entry.first == name; });
    if (found == _events.end()) continue;
    auto callback = found->second.find(eventName);
    // An empty std::function is skipped as well; calling one would throw.
    if (callback == found->second.end() || !callback->second) continue;
    Callback run = callback->second;  // the callback may replace or remove itself
    run(evt);
  }
}

namespace {

// Calls itself for array items and JsonOf for nested payloads, so any depth is converted. The
// branches are `if constexpr` because each must compile only for the types it handles; the last
// one takes the plain values that JsonValue can be built from directly.
vintor::JsonValue JsonValueOf(const sdk::zoneroom::PayloadValue& value) {
  return std::visit(
      [](const auto& v) -> vintor::JsonValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, sdk::zoneroom::Payload>) {
          return std::make_shared<vintor::JsonObject>(Connector::JsonOf(v));
        } else if constexpr (std::is_same_v<T, std::vector<sdk::zoneroom::Payload>> ||
                             std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<std::string>>) {
          vintor::JsonArrayPtr items = vintor::JsonArray::make();
          for (const auto& item : v) items->push_back(JsonValueOf(sdk::zoneroom::PayloadValue(item)));
          return items;
        } else {
          return vintor::JsonValue(v);
        }
      },
      value.variant());
}

}  // namespace

vintor::JsonObject Connector::JsonOf(const sdk::zoneroom::Payload& payload) {
  vintor::JsonObject object;
  for (const std::string& key : payload.keys())
    if (const sdk::zoneroom::PayloadValue* value = payload.find(key)) object.set(key, JsonValueOf(*value));
  return object;
}

bool Connector::IsReleaseBuild(const std::string& releaselink) const { return Host.find(releaselink) != std::string::npos; }

void Connector::OnConnection(const Event& evt) {
  if (evt.flag("success")) return DispatchEvent(events::ON_CONNECTION_SUCCESS, evt);
  if (bDebug) vintor::QBDebug::Log("OnConnection : faild " + evt.text("errorMessage"));
  DispatchEvent(events::ON_CONNECTION_FAILED, evt);
}

void Connector::OnConnectionLost(const Event& evt) { DispatchEvent(events::ON_CONNECTION_LOST, evt); }

// Raises the same local event as OnConnection, so with useEncryption set a screen's success
// callback can run twice for one connection. A failure here is logged and not dispatched.
void Connector::OnCryptoInit(const Event& evt) {
  if (evt.flag("success")) return DispatchEvent(events::ON_CONNECTION_SUCCESS, evt);
  vintor::QBDebug::LogError("Encryption initialization failed: " + evt.text("errorMessage"));
}

void Connector::OnLogin(const Event& evt) { DispatchEvent(events::ON_LOGIN_SUCCESS, evt); }

void Connector::OnLoginError(const Event& evt) {
  vintor::QBDebug::Log("OnLoginError: " + evt.text("errorMessage"));
  DispatchEvent(events::ON_LOGIN_FAILED, evt);
}

void Connector::OnLogout(const Event& evt) { DispatchEvent(events::ON_LOGOUT, evt); }

void Connector::OnRoomJoin(const Event& evt) {
  // Set before the dispatch, so a callback that sends a command at once reaches the room just
  // joined.
  currentRoom = evt.room("room");
  DispatchEvent(events::ON_ROOM_JOIN, evt);
}

void Connector::OnRoomJoinError(const Event& evt) { DispatchEvent(events::ON_ROOM_JOIN_ERROR, evt); }

void Connector::OnUserExitRoom(const Event& evt) {
  sdk::zoneroom::UserPtr user = evt.user("user");
  sdk::zoneroom::UserPtr me = client_->mySelf();
  // Goes on only for the player's own exit or an event that names no user. With own id 7, an exit
  // of user 8 is ignored; a named user is also ignored while the client does not know its own
  // user.
  if (user && !(me && user->id == me->id)) return;
  // After leaving a game room, commands go to the lobby again if the client knows that room. This
  // is done before the dispatch, whose callbacks may send commands or drop the client.
  currentRoom = client_->roomByName(Constant::ROOM);
  DispatchEvent(events::ON_ROOM_LEFT, evt);
}

// In friends mode the response's "cmd" text picks the event, and other commands are dropped. This
// "701" is not the action 701: it marks any game message, whose own action number lies inside
// "params" and is read by AddReplyListener. Quick play passes each response on unfiltered.
void Connector::OnExtensionResponse(const Event& evt) {
  if (mode_ == Mode::QuickPlay) return DispatchEvent(events::ON_ROOM_EXTENSION_RESPONSE, evt);
  const std::string cmd = evt.text("cmd");
  if (cmd == Constant::SERVER_COMMAND::ON_SERVER_GAME_MESSAGE) DispatchEvent(events::ON_ROOM_EXTENSION_RESPONSE, evt);
  else if (cmd == Constant::SERVER_COMMAND::ON_PLAYER_READY_ACK) DispatchEvent(events::ON_PLAYER_READY, evt);
}

void Connector::OnMessage(const Event& evt) { DispatchEvent(events::ON_ROOM_MESSAGE, evt); }

void Connector::OnRoomVariablesUpdate(const Event& evt) { DispatchEvent(events::ON_ROOM_VARIABLES_UPDATE, evt); }

}  // namespace jollivo::cards

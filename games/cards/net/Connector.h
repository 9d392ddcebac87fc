#pragma once
// The card game's one connection to the zone-and-room game server, for both ways of playing:
// friends mode in zone GAME_ZONE_NAME and quick play in Constant::QuickPlayZone. It opens the
// connection (always TLS, verified against CaPem and Host), signs in, joins and leaves rooms,
// sends the friends-mode commands ("client_cmd") and the quick-play join, takes the client's
// queued events once per frame and hands each, by a name of Constant::LOCAL_EVENTS, to the
// callbacks the screens registered under namespaces of their own.
//
// Guarantees:
// - One callback per namespace and event name: a later registration replaces the earlier.
// - A dispatch runs the namespaces present when it starts, in the order they were made (a
//   namespace removed and registered again goes to the end; adding an event to a namespace
//   that is there keeps its place), so "Lobby", made at scene start, runs before "Results"
//   and "CREATE", made when they first show. A namespace removed during a dispatch is skipped;
//   one made during it waits for the next event.
// - Each connect makes a new client with the event set of its mode; a dropped client is never
//   used again. Callbacks outlive the client: screens remove their own namespaces.
// - Sending without a connection sends nothing and logs the caller's error.
// - Nothing here logs a login's parameters or a request's payload, whatever bDebug says: they
//   carry the player's session token and the player's data.
//
//   connector->AddActionListener("Lobby", Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE, onReply);
//   connector->SendCommand(int32_t(Constant::LobbyCommands::IN_GAME_COMMANDS::SEND::READY), {}, {{"room", "Lobby"}});
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "sdk/zoneroom/ZoneRoomClient.h"

namespace jollivo::cards {

class Connector : public engine::Behaviour, public vintor::SceneSingleton<Connector> {
 public:
  using Event = sdk::zoneroom::ZoneRoomEvent;
  using Callback = std::function<void(const Event&)>;
  template <class T>
  using Pairs = std::vector<std::pair<std::string, T>>;

  static constexpr const char* COMMANDS_BASE = "client_cmd";
  static constexpr const char* COMMANDS_EXTRACT_CMD = "cmd";
  static constexpr const char* COMMANDS_EXTRACT_DATA = "data";
  static constexpr const char* GAME_ROOMS_GROUP_NAME = "games";
  static constexpr const char* QUICK_JOIN = "QUICK_JOIN";
  // The version a card game inside the platform app reports.
  static constexpr const char* kPlatformAppVersion = "10.0.0.0";

  // Settings, set with the scene. HttpPort and HttpsPort are kept for the scenes that set them:
  // the connection is always TLS on Port, so neither is used.
  std::string Host = "127.0.0.1";
  int32_t Port = 9933;
  int32_t HttpPort = 8443;
  int32_t HttpsPort = 9933;
  bool bDebug = true;
  // Only whether the client's TLS set-up event is handled as well (it also tells success).
  bool useEncryption = false;
  std::string GAME_ZONE_NAME = "Vizuv";
  std::string GAME_ROOM_NAME = "Lobby";
  // The authority the server's certificate must be signed by; empty: the app's own
  // (QBConstants' CA_CERT_PEM).
  std::string CaPem;

  // The room the friends-mode commands go to; none before a join.
  sdk::zoneroom::RoomPtr currentRoom;

  // Connections. Nothing while a client is connected or connecting.
  void connect(const std::string& room = {});
  void ConnectToQuickPlay();
  // A connected client is disconnected and dropped; one that is not connected stays.
  void disconnect();
  // The client dropped, without disconnecting, after its friends-mode handlers are taken off.
  void Reset();
  // The client dropped, without disconnecting, after every handler is taken off.
  void RemoveAllListeners();
  const std::shared_ptr<sdk::zoneroom::ZoneRoomClient>& client() const { return client_; }

  // Sign-in, with the backend session token as "utoken" (when given) and every set pair of
  // `opts`, then "appVer" and "isGuest".
  void login(bool isGuest, const std::optional<std::string>& token, const Pairs<std::optional<std::string>>& opts = {});
  // Bit 0 of `Options`: the sign-in names `playerID` and `zone` and carries the parameters;
  // without it, the same sign-in without them.
  void LoginToZone(bool isGuest, const std::string& playerID, const std::optional<std::string>& userName,
                   const std::optional<std::string>& photoUrl, const std::string& zone,
                   const std::optional<std::string>& token, const Pairs<std::optional<std::string>>& opts,
                   int32_t Options);

  // Subscribes to the room group "games" first.
  void joinRoom(const std::string& room = {});
  // When the client lists a room of that name (GAME_ROOM_NAME when empty); errors are logged.
  void leaveRoom(const std::string& room = {});
  void leaveRoom(const sdk::zoneroom::RoomPtr& room);
  // Private to `to` when it is not 0, else public to the last joined room.
  void sendMessage(const std::string& message, int32_t from, int32_t to);

  // {"cmd", "data": ints, then texts, then bools, each in the order given}; a bool "zone"
  // (whatever its value) is no data member but sends the command at zone level; else it goes
  // to currentRoom, or the last joined room when there is none.
  void SendCommand(int32_t cmd, const Pairs<int32_t>& iDic = {}, const Pairs<std::string>& sDic = {},
                   const Pairs<bool>& bDic = {});
  // The zone-level quick-play join; "GTYPE" "MEME" when `mode` is empty.
  void JoinQuickPlay(const std::optional<std::string>& playerID, const std::optional<std::string>& userName,
                     const std::optional<std::string>& photoUrl, const vintor::JsonObjectPtr& avPartMap,
                     const std::string& mode);

  void AddActionListener(const std::string& _namespace, const std::string& evtName, Callback cb);
  // The friends-mode replies under `_namespace`: each extension response's "params" handed on
  // as JSON with its "action" (0 when it has none); a response without "params" is dropped.
  using ReplyHandler = std::function<void(int32_t action, const vintor::JsonObject& reply)>;
  void AddReplyListener(const std::string& _namespace, ReplyHandler handler);
  void removeAllEventListeners(const std::string& _namespace);
  // Removes the whole namespace, but only when it holds a callback for `evtName`.
  void removeEventListener(const std::string& _namespace, const std::string& evtName);
  void DispatchEvent(const std::string& eventName, const Event& evt);
  bool IsReleaseBuild(const std::string& releaselink) const;
  // A reply's object as the JSON the friends-mode records read: ints and longs as numbers,
  // arrays and objects as such, null as null; keys in the order they came.
  static vintor::JsonObject JsonOf(const sdk::zoneroom::Payload& payload);

  // The client's queued events handed out; the frame calls it.
  void processEvents();

 protected:
  void Awake() override { RegisterInstance(); }
  void Update() override { processEvents(); }
  void OnApplicationQuit() override { disconnect(); }
  void OnDestroy() override;

 private:
  enum class Mode { Friends, QuickPlay };
  void open(Mode mode, const std::string& zone);
  sdk::zoneroom::ZoneRoomClient* Ready(const char* operation) const;
  void listen(sdk::zoneroom::EventType type, void (Connector::*handler)(const Event&));
  void dropClient(bool friendsHandlersOnly);
  sdk::zoneroom::Payload loginParams(const std::optional<std::string>& token,
                                     const Pairs<std::optional<std::string>>& opts,
                                     const Pairs<std::optional<std::string>>& identity) const;

  void OnConnection(const Event& evt);
  void OnConnectionLost(const Event& evt);
  void OnCryptoInit(const Event& evt);
  void OnLogin(const Event& evt);
  void OnLoginError(const Event& evt);
  void OnLogout(const Event& evt);
  void OnRoomJoin(const Event& evt);
  void OnRoomJoinError(const Event& evt);
  void OnUserExitRoom(const Event& evt);
  void OnExtensionResponse(const Event& evt);
  void OnMessage(const Event& evt);
  void OnRoomVariablesUpdate(const Event& evt);

  std::shared_ptr<sdk::zoneroom::ZoneRoomClient> client_;
  // Disconnected clients, pumped (their events unheard) until their loss has arrived, so the
  // network counters they hold settle.
  std::vector<std::shared_ptr<sdk::zoneroom::ZoneRoomClient>> retiring_;
  Mode mode_ = Mode::Friends;
  std::vector<sdk::zoneroom::ZoneRoomClient::ListenerId> listeners_;
  std::vector<std::pair<std::string, std::map<std::string, Callback>>> _events;
};

}  // namespace jollivo::cards

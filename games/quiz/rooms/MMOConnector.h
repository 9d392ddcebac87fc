#pragma once
// The quiz's one link to its zone-and-room game server (zone "BekoraProgression"): it opens
// the connection (always TLS, verified against CaPem and Host), signs the player in with the
// app's backend session as "utoken", hands the client's queued events out once per frame as
// named local events to the callbacks owners registered under their keys, keeps the player's
// "ISBG" = false fresh while connected and not in a running game, and sends every quiz command
// with its reply routed to the one callback waiting under that command's name.
//
// Guarantees:
// - One client at a time: Connect while one is connected or connecting does nothing.
// - One callback per owner key and event name; a dispatch visits the owners present when it
//   starts, in the registry's order; an owner removed during it is skipped.
// - One pending reply per command name: a later send with a reply replaces the earlier, which
//   is never called; a send without one leaves it. A reply reaches its callback only while the
//   callback's owner lives; Disconnects and the connector's end drop every pending reply.
// - Local failures (no connection, not in a game room) answer at once, with error 100.
// - Server data that is missing or of another type reads as absent; unknown commands are
//   ignored; nothing here logs a sign-in's token or a command's payload.
//
//   connector->AddActionListener("Room", MMOConnector::LOCAL_EVENTS::ON_SFS_READY, [](const auto&) { ... });
//   connector->StartMatchExtension(true, deck, 6, {alive_, [](bool ok, const std::string&, const Payload* result, auto) {}});
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/gameplay/Question.h"
#include "sdk/zoneroom/ZoneRoomClient.h"

namespace jollivo::bekora {

class RoomDataManager;

class MMOConnector : public engine::Behaviour, public vintor::SceneSingleton<MMOConnector> {
 public:
  using Event = sdk::zoneroom::ZoneRoomEvent;
  using Payload = sdk::zoneroom::Payload;
  using Callback = std::function<void(const Event&)>;

  static constexpr const char* DEFAULT_ROOM_NAME = "The Lobby";
  static constexpr const char* DEFAULT_ROOMS_GROUP_NAME = "default";

  struct LOCAL_EVENTS {
    static constexpr const char* ON_CONNECTION_SUCCESS = "onConnectionSuccess";
    static constexpr const char* ON_CONNECTION_FAILED = "onConnectionFailed";
    static constexpr const char* ON_CONNECTION_LOST = "onConnectionLost";
    static constexpr const char* ON_CONNECTION_RETRY = "onConnectionRetry";
    static constexpr const char* ON_CONNECTION_RESUME = "onConnectionResume";
    static constexpr const char* ON_LOGIN_SUCCESS = "onLoginSuccess";
    static constexpr const char* ON_LOGIN_FAILED = "onLoginFailed";
    static constexpr const char* ON_LOGOUT = "onLogout";
    static constexpr const char* ON_SFS_READY = "onSFSReady";
    static constexpr const char* ON_LOBBY_JOIN = "onLobbyJoined";
    static constexpr const char* ON_LOBBY_JOIN_ERROR = "onLobbyJoinedError";
    static constexpr const char* ON_LOBBY_LEFT = "onLobbyLeft";
    static constexpr const char* ON_ROOM_JOIN_ERROR = "onRoomJoinError";
    static constexpr const char* ON_ROOM_LEFT = "onRoomLeft";
    static constexpr const char* ON_ROOM_MESSAGE = "onRoomMessage";
    static constexpr const char* ON_USER_VARIABLE_UPDATE = "onUserVariableUpdate";
    static constexpr const char* ON_ROOM_VARIABLE_UPDATE = "onRoomVariableUpdate";
  };

  struct ExtCommand {
    static constexpr const char* SET_PLAYER = "SET_PLAYER";
    static constexpr const char* REFRESH_PLAYER_GAME = "REFRESH_PLAYER_GAME";
    static constexpr const char* CREATE_ROOM = "CREATE_ROOM";
    static constexpr const char* STRANGER_MODE = "STRANGER_MODE";
    static constexpr const char* START_MATCH = "START_MATCH";
    static constexpr const char* END_MATCH = "END_MATCH";
    static constexpr const char* FETCH_DECKS = "FETCH_DECKS";
    static constexpr const char* JOIN_ROOM = "JOIN_ROOM";
    static constexpr const char* TOAST = "TOAST";
    static constexpr const char* USE_REVEAL = "USE_REVEAL";
    static constexpr const char* USE_REVIVE = "USE_REVIVE";
    static constexpr const char* REVEAL_USED = "REVEAL_USED";
    static constexpr const char* REVIVE_USED = "REVIVE_USED";
    static constexpr const char* RECONNECT = "RECONNECT";
    static constexpr const char* RECONNECT_INFO = "RECONNECT_INFO";
    static constexpr const char* LEAVE_GAME = "LEAVE_GAME";
    static constexpr const char* ROOM_INFO = "ROOM_INFO";
    static constexpr const char* REPLAY = "REPLAY";
    static constexpr const char* PONG = "PONG";
  };

  enum class ErrorCode : int32_t { UNKNOWN = 100, ROOM_DOES_NOT_EXIT = 201, ROOM_FULL = 202, ROOM_GAME_STARTED = 203 };
  // The names the screens compare as text, spelt as the server's table spells them.
  static std::string_view ErrorCodeName(ErrorCode code);
  static std::optional<ErrorCode> ErrorCodeNamed(std::string_view name);

  // One reply: success, the command's name, its "result" (null when absent) and the error.
  using ExtensionCallback = std::function<void(bool, const std::string&, const Payload*, ErrorCode)>;
  // A reply's callback with the receiver it calls into: once that is gone, the reply is dropped.
  struct Reply {
    Reply() = default;
    Reply(const vintor::WeakReceiver& owner, ExtensionCallback callback)
        : owner(owner.Watch()), callback(std::move(callback)) {}
    std::optional<vintor::WeakReceiver::Probe> owner;
    ExtensionCallback callback;
  };

  // The server user of the local player, the room, the player's id, the message, the push.
  static inline engine::Event<const sdk::zoneroom::UserPtr&, const sdk::zoneroom::RoomPtr&, const std::string&,
                              const std::string&, const Payload*>
      OnMyRoomJoined;
  // The user named (null when not in the current room), its connection state, the player's id,
  // the message and the push.
  static inline engine::Event<const sdk::zoneroom::UserPtr&, int32_t, const std::string&, const std::string&,
                              const Payload&>
      OnRoomToasts;
  // The command's name, the player's id, the push.
  static inline engine::Event<const std::string&, const std::string&, const Payload&> OnGameExtensionEvents;

  // Settings, set with the scene. HttpPort and HttpsPort are kept for whoever sets them: the
  // connection is always TLS on Port, so neither is used.
  std::string Host = "127.0.0.1";
  int32_t Port = 9933;
  int32_t HttpPort = 8443;
  int32_t HttpsPort = 9933;
  std::string GAME_ZONE_NAME = "BekoraProgression";
  // The client library's own debug output: off, since it would show the sign-in.
  bool bDebug = false;
  // The authority the server's certificate must be signed by; empty: the app's own.
  std::string CaPem;
  // The room state the room commands go by; none: every room command finds no game room.
  engine::Handle<RoomDataManager> RoomManager;

  bool pIsReady = false;
  bool pIsReconnecting = false;
  sdk::zoneroom::RoomPtr pCurrentRoom;
  sdk::zoneroom::UserPtr pCurrentUser;
  const std::shared_ptr<sdk::zoneroom::ZoneRoomClient>& client() const { return client_; }

  void ConnectToServer(bool resetRoomData);
  void Connect(const std::string& room = {});
  // user `id`, {"utoken" when given, each option that is set, "isGuest": true}.
  void Login(const std::string& id, const std::optional<std::string>& token,
             const std::vector<std::pair<std::string, std::optional<std::string>>>& options = {});
  void Reset(bool resetRoomData, bool callJollivoLeave);
  void Disconnects(bool resetRoomData);

  void AddActionListener(const std::string& owner, const std::string& eventName, Callback callback);
  void DispatchEvent(const std::string& eventName, const Event& event);
  void RemoveEventListener(const std::string& owner, const std::string& eventName);
  void RemoveAllEventListeners(const std::string& owner);

  void UpdateUserVariable(const std::string& key, const sdk::zoneroom::PayloadValue& value);
  void UpdateUserVariables(const Payload* variables);
  void UpdateRoomVariable(const std::string& key, const sdk::zoneroom::PayloadValue& value);
  void JoinLobby();
  void JoinRoom(const std::optional<std::string>& name = {});
  void LeaveLobby();
  void LeaveRoom(const sdk::zoneroom::RoomPtr& room);
  void LeaveRoomRequest(const std::optional<std::string>& name = {});
  void LeaveGameRoom();
  void sendMessage(const std::string& message, int32_t from, int32_t to);

  // The commands, each as its reply names it.
  template <class T>
  using Entries = std::vector<std::pair<std::string, T>>;
  struct RoomParams {
    Entries<int32_t> ints = {};
    Entries<std::string> strings = {};
    Entries<bool> bools = {};
    Entries<Payload> objects = {};
  };
  void SetPlayer(Reply reply, const std::string& profile, bool isInvited);
  void RefreshPlayer(Reply reply);
  void RevealAnswer(Reply reply);
  void Revive(Reply reply);
  void StartMatchExtension(bool isSolo, const std::string& deckId, int32_t totalQuestions, Reply reply);
  // The running game's score, then one object per answered question in order:
  // {"answeredType": 1 right, 2 wrong; "questionId"}.
  void EndMatchExtension(bool isSolo, const std::string& matchId, const QuestionList& answeredQuestions, Reply reply);
  void FetchDecksExtension(bool isSolo, Reply reply);
  void CreateRoom(Reply reply, const RoomParams& params);
  void JoinRandomRoom(Reply reply, const RoomParams& params);
  void JoinRoomExtension(Reply reply, const RoomParams& params);
  void ReplayToLobbyExtension(Reply reply, const RoomParams& params);
  void LeaveRoomExtension(Reply reply);
  void ReconnectRoom(int32_t roomId, Reply reply);
  void GetReconnectRoomInfo(Reply reply);
  void GetRoomInfo(const std::string& roomCode, Reply reply);

  // The client's queued events handed out; the frame calls it.
  void processEvents();

  static constexpr double kKeepAliveSeconds = 10.0;
  static constexpr double kJoinedRecheckSeconds = 1.0;

 protected:
  void Awake() override { RegisterInstance(); }
  void Update() override;
  void OnDestroy() override;

 private:
  void listen(sdk::zoneroom::EventType type, void (MMOConnector::*handler)(const Event&));
  void dropClient();
  bool InGameRoom() const;
  sdk::zoneroom::RoomPtr RoomOfManager() const;
  void Send(const char* command, const Payload& params, Reply reply, const sdk::zoneroom::RoomPtr& room = nullptr);
  void Fail(const char* command, Reply reply, bool success = false);
  void SendRoomCommand(const char* command, Reply reply, const RoomParams& params,
                       const sdk::zoneroom::RoomPtr& room = nullptr);
  engine::Routine JoinedRecheck();
  sdk::zoneroom::UserPtr UserInCurrentRoom(const std::string& name) const;

  void OnConnection(const Event& evt);
  void OnConnectionLost(const Event& evt);
  void OnConnectionRetry(const Event& evt);
  void OnConnectionResume(const Event& evt);
  void OnLogin(const Event& evt);
  void OnLoginError(const Event& evt);
  void OnLogout(const Event& evt);
  void OnRoomJoin(const Event& evt);
  void OnRoomJoinError(const Event& evt);
  void OnUserEnterRoom(const Event& evt);
  void OnUserExitRoom(const Event& evt);
  void OnExtensionResponse(const Event& evt);
  void OnMessage(const Event& evt);
  void OnRoomVariablesUpdate(const Event& evt);
  void OnUserVariablesUpdate(const Event& evt);
  void OnToast(const Payload& result);

  std::shared_ptr<sdk::zoneroom::ZoneRoomClient> client_;
  // Disconnected clients, pumped (their events unheard) until their loss has arrived, so the
  // network counters they hold settle.
  std::vector<std::shared_ptr<sdk::zoneroom::ZoneRoomClient>> retiring_;
  std::vector<sdk::zoneroom::ZoneRoomClient::ListenerId> listeners_;
  std::vector<std::pair<std::string, std::map<std::string, Callback>>> registry_;
  std::map<std::string, Reply> pending_;
  engine::RoutineHandle recheck_;
  double sinceKeepAlive_ = 0;
};

}  // namespace jollivo::bekora

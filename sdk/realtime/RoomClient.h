#pragma once
// The client of the realtime room service (devserver/realtime/RoomHub.h), over one
// bidirectional gRPC stream on the channel it is given (TLS, the backend's authority).
// Connect with an app id and a game version, which partition the rooms; then lobbies, random
// and named joins, rooms with flags and properties, player properties, networked objects,
// remote calls, the master client and the service's clock.
//
// Guarantees:
// - Every event (RoomReplica.h's RoomEvents) and every remote call is raised inside Service(),
//   in the order the service gave them; inside a frame, what came before the frame
//   (engine/Handoff.h). The one exception: the sender's own copy of a call to
//   all runs at once, inside Call().
// - A connection that was up ends with one disconnected event, also after Disconnect(); one
//   that never came up ends with one connectionFailed. Operations made while not connected are
//   dropped and logged (callers act on connectedToMaster).
// - Filters are parsed by parseRoomFilter (RoomFilter.h): a text it refuses is an error and
//   nothing is sent.
// - Local player properties are merged and kept: they travel with the next join or create,
//   and go to the room at once when in one.
//
//   sdk::realtime::RoomClient rooms({.channel = channel, .session = [] { return token; }});
//   rooms.events().connectedToMaster.add([&] { rooms.JoinLobby(); });
//   rooms.SetAppId(appId);  rooms.Connect("1.24");
//   rooms.Service();   // once per frame
//
// Main thread, but for the stream's reader thread, which only queues.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Handoff.h"
#include "engine/NetworkActivity.h"
#include "sdk/realtime/RoomFilter.h"
#include "sdk/realtime/RoomReplica.h"
#include "sdk/realtime/RoomValue.h"
#include "sdk/rpc/GrpcForward.h"

namespace jollivo::realtime {
class Operation;
class Event;
}  // namespace jollivo::realtime

namespace sdk::realtime {

struct Lobby {
  std::string name = {};  // empty: the default lobby
  bool sql = false;  // rooms found by filters over their lobby-listed properties
  static Lobby Default() { return {}; }
};

enum class MatchMode { Random, FillOldest };
enum class CallTarget { All, Others };

struct RandomJoin {
  int32_t expectedMaxPlayers = 0;  // 0: any
  Lobby lobby = {};
  std::string filter = {};  // as the games write it: "C0 = 0 AND C1 = 2"
  MatchMode mode = MatchMode::Random;
};

struct RoomOptions {
  int32_t maxPlayers = 0;  // 0: no limit
  bool visible = true, open = true;
  RoomProperties properties = {};
  std::vector<std::string> lobbyProperties = {};
  std::optional<Lobby> lobby = {};  // none: the lobby the client is in, else the default one
};

struct RoomClientOptions {
  std::shared_ptr<grpc::Channel> channel = {};
  // The backend session of the player, read at each connect: the service signs clients in by it.
  std::function<std::string()> session = {};
  // The local clock, in milliseconds, that pings and the service's clock are measured on.
  std::function<int64_t()> nowMillis = {};
  int64_t pingIntervalMillis = 2000;  // 0: only the ping of the connect
};

class RoomClient {
 public:
  using Options = RoomClientOptions;
  static constexpr double kDefaultBackgroundTimeoutSeconds = 60;

  explicit RoomClient(Options options);
  ~RoomClient();  // ends the stream
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  RoomEvents& events() { return replica_.events(); }

  // --- Connection ---
  void SetAppId(std::string appId) { appId_ = std::move(appId); }
  // False when connected or connecting already.
  bool Connect(const std::string& gameVersion);
  void Disconnect();
  void SetAutoJoinLobby(bool on) { autoJoinLobby_ = on; }
  // The remote-call shortcut list: a listed name travels as its index, any other by name.
  void SetCallShortcuts(std::vector<std::string> names) { replica_.setShortcuts(std::move(names)); }
  // How long the service keeps this client while the app is in the background.
  void SetBackgroundTimeout(double seconds);
  void SetInBackground(bool inBackground);
  // The stream's events: once per frame.
  void Service();

  bool IsConnected() const { return state_ != State::Disconnected && state_ != State::Connecting; }
  bool InLobby() const { return replica_.inLobby() && !InRoom(); }
  bool InRoom() const { return replica_.room().has_value(); }
  // "Disconnected", "Connecting", "ConnectedToMaster", "JoinedLobby", "Joining", "Joined", "Leaving".
  std::string StateName() const;
  // The address the service knows this client by (empty before connecting).
  const std::string& Peer() const { return peer_; }
  int32_t PlayersOnline() const { return playersOnline_; }
  int32_t Ping() const { return ping_; }
  // The service's clock now, in milliseconds, as the events last told it.
  int64_t ServerTimeMillis() const;

  // --- Lobby and rooms ---
  void JoinLobby(Lobby lobby = Lobby::Default());
  // "" once sent; the filter's error when it does not parse (nothing is sent).
  [[nodiscard]] std::string JoinRandomRoom(const RandomJoin& request);
  void JoinRandomRoom(int32_t expectedMaxPlayers, const Lobby& lobby, const RoomFilter& filter, MatchMode mode);
  // An empty name lets the service name the room.
  void CreateRoom(const std::string& name, const RoomOptions& options);
  void JoinRoom(const std::string& name);
  void LeaveRoom(bool becomeInactive = false);
  const std::vector<RoomInfo>& RoomList() const { return replica_.roomList(); }
  const std::optional<CurrentRoom>& Room() const { return replica_.room(); }
  void SetRoomVisible(bool visible);
  void SetRoomOpen(bool open);
  void SetRoomProperties(const RoomProperties& changes);

  // --- Players ---
  void SetLocalPlayerProperties(const RoomProperties& changes);
  const RoomProperties& LocalPlayerProperties() const { return localProperties_; }
  int32_t LocalActor() const { return replica_.localActor(); }
  const std::map<int32_t, RoomPlayer>& Players() const { return replica_.players(); }
  const RoomPlayer* Player(int32_t actor) { return replica_.player(actor); }
  int32_t MasterActor() const { return replica_.master(); }
  bool IsMasterClient() const { return InRoom() && replica_.master() == replica_.localActor(); }
  void SetMasterClient(int32_t actor);

  // --- Networked objects and calls ---
  // Every client, this one included, gets instantiated(view) in its Service().
  void Instantiate(const std::string& prefab);
  ViewPtr BindSceneView(int32_t id) { return replica_.bindSceneView(id); }
  ViewPtr View(int32_t id) const { return replica_.view(id); }
  // False (and nothing sent) when not in a room or the view is not this client's to name.
  bool Call(int32_t view, const std::string& method, CallTarget target, bool buffered, const CallArgs& args);

 private:
  enum class State { Disconnected, Connecting, ConnectedToMaster, JoinedLobby, Joining, Joined, Leaving };
  struct Arrival;

  int64_t now() const;
  // Sends in call order; false (logged) when the stream is not up.
  bool Send(jollivo::realtime::Operation& operation, const char* what);
  void Read();
  void Applied(const jollivo::realtime::Event& event);
  void Ended(const std::string& why);
  void AfterRoom();
  void SendPing();

  Options options_;
  RoomReplica replica_;
  std::string appId_;
  bool autoJoinLobby_ = true;
  State state_ = State::Disconnected;
  std::string peer_;
  int32_t playersOnline_ = 0, ping_ = 0;
  int64_t serverTime_ = 0, serverTimeAt_ = 0;
  int64_t lastPingAt_ = 0;
  std::map<int64_t, int64_t> pingsSent_;  // operation id -> local time
  int32_t backgroundTimeoutMs_ = 0;
  bool inBackground_ = false;
  std::string connectRefused_;
  int64_t lastOperation_ = 0;
  RoomProperties localProperties_;

  // The stream, shared with the reader thread.
  std::unique_ptr<grpc::ClientContext> context_;
  std::unique_ptr<grpc::ClientReaderWriter<jollivo::realtime::Operation, jollivo::realtime::Event>> stream_;
  std::thread reader_;
  std::mutex writeMutex_;  // writes, and the stream's end
  bool writable_ = false;
  std::mutex mutex_;  // what the reader queues
  engine::Handoff<std::unique_ptr<Arrival>> arrivals_;
  std::atomic<engine::NetworkActivity::StreamId> activity_{0};
  std::atomic<int64_t> sent_{0};
  // A connect counted in flight until the service answers it, a disconnect until the stream ends.
  std::atomic<bool> connectCounted_{false}, endCounted_{false};
};

}  // namespace sdk::realtime

#pragma once
// The stand-in's realtime room service: clients of one app id and game version meet in
// lobbies and rooms, describe themselves with properties, instantiate networked objects and
// send each other remote calls. It only relays: every game rule runs on the clients. Each
// client holds one stream (sdk/realtime/proto/room_hub.proto) on the backend's port.
//
// Rules it keeps:
// - A client connects with the backend session of its player (PlayerStore::SessionOf); none,
//   or one the store does not honour, is refused (kNotAllowed) and its stream ends. A player
//   holds at most kMaxClientsPerPlayer clients and the service kMaxClients; a client is in one
//   room at a time and a room lives while a client is in it, so rooms are bounded with them.
// - An app id and a game version partition everything: clients of another pair never see
//   these rooms. Room names are names only, never read as anything else, and at most
//   kMaxNameLength characters.
// - Actor numbers are given in join order, from 1. The first member is the master client;
//   when the master leaves, the remaining member with the lowest actor number is. Only the
//   master hands the role on, and only the master sets the room's properties, visibility and
//   openness: anyone else's is dropped, and kept in the peer errors.
// - Views: an instantiated object's view is owner × kViewsPerActor + k (k = 1, 2, ... per
//   owner); scene views are 1 to kViewsPerActor - 1 and the same on every client. A call to a
//   view that is neither is dropped.
// - Properties set before a join travel with it: the members get player-entered with all
//   of the joiner's properties before anything the joiner does next. Property changes reach
//   every member, the setter included, with the sender the service saw.
// - Random join: only visible, open, not full rooms of that lobby whose maximum equals the
//   expected one (0: any) and whose lobby-listed properties pass every condition of the
//   filter. Random mode picks among them with the hub's seeded source, fill-oldest mode takes
//   the oldest; none answers join-random-failed (kNoMatch). Operations apply in the order they
//   arrive, so a create and a random join a frame later share one room.
// - A duplicate name (kNameTaken), or joining a missing (kRoomMissing), closed (kRoomClosed)
//   or full (kRoomFull) room, fails with a message. An invisible room is joinable by name.
// - A call goes to the other members in the room's one order (the sender runs its own copy of
//   a call to all itself); its sender is the one the service saw. Instantiations are always
//   kept for late joiners (at most kMaxKept); calls when buffered, while the room keeps fewer
//   than kMaxKept and kMaxKeptBytes of them (a call beyond goes to the members unkept). A joiner gets the kept instantiations, then
//   the kept calls, each in their original order.
// - A leave, a drop or a background time-out raises player-left at every remaining member;
//   what the leaver owned is forgotten after that, unless it left as inactive.
//
// Test controls, per client by the address the client was told ("127.0.0.1:40112"):
//
//   hub->SetLatency(peer, 3);   // what goes to the client is held 3 lockstep frames
//   hub->SetPing(peer, 650);    hub->Drop(peer);   hub->Background(peer);
//   hub->FailNext(kRefused, "no rooms today");    // the next connect, create or join
//   hub->AddBot({.prefab = "OnLinePlayer"});     // joins rooms whose C0 is 1
//
// Per client it reports (ClientReports) the operations it has handled and the events it has
// sent, so the lockstep harness can tell the client's stream settled (engine/NetworkActivity.h).
//
// Any thread: the hub locks. Streams call in on gRPC's threads; the hub's timer and the
// stand-ins' clock (ServerClock.h) let held events go and end clients left in the background.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ServerClock.h"
#include "devserver/api/RecentLog.h"
#include "devserver/api/RandomText.h"
#include "sdk/realtime/proto/room_hub.pb.h"

namespace devserver {

class PlayerStore;

// Where a client's events go: its stream, or a test's sink. Any thread. The hub calls Write
// and End under its lock and Flush once it has let the lock go: a link whose writes go out
// through the network queues them in Write (and the end after them), and starts them in Flush,
// so no send holds up the rest of the hub.
class RoomLink {
 public:
  virtual ~RoomLink() = default;
  virtual void Write(const jollivo::realtime::Event& event) = 0;
  // The service ends the client's stream, telling why, after what it was written.
  virtual void End(const std::string& why) = 0;
  // Starts what Write and End left; a link that takes its events at once has nothing to start.
  virtual void Flush() {}
};

struct RoomBot {
  std::string prefab = "OnLinePlayer";  // what it instantiates once in the room
  std::map<std::string, jollivo::realtime::Value> properties = {};  // beside bot = true
};

class RoomHub {
 public:
  enum Code : int32_t {
    kNoMatch = 1,
    kRoomMissing = 2,
    kRoomFull = 3,
    kRoomClosed = 4,
    kNameTaken = 5,
    kInvalid = 6,
    kNotAllowed = 7,
    kRefused = 8,  // the code FailNext uses unless given another
  };
  static constexpr size_t kMaxNameLength = 64;
  static constexpr size_t kMaxAppIdLength = 64;
  static constexpr size_t kMaxVersionLength = 32;
  static constexpr size_t kMaxKeyLength = 64;
  static constexpr size_t kMaxTextLength = 4096;
  static constexpr size_t kMaxProperties = 64;
  static constexpr size_t kMaxArgs = 32;
  static constexpr int32_t kMaxPlayers = 255;
  static constexpr int32_t kViewsPerActor = 1000;
  static constexpr size_t kMaxKept = 4096;  // instantiations and calls kept per room
  static constexpr size_t kMaxKeptBytes = 1 << 20;  // of the calls kept per room
  static constexpr size_t kMaxClients = 10000;
  static constexpr size_t kMaxClientsPerPlayer = 8;
  static constexpr int kMaxLatencyFrames = 600;
  static constexpr size_t kMaxHeldPerClient = 4096;
  static constexpr int32_t kDefaultBackgroundTimeoutMs = 60'000;

  struct ClientReport {
    std::string peer;
    int64_t processed = 0;    // operations handled
    int64_t sent = 0;         // events handed to the stream
    int64_t undelivered = 0;  // events the latency control holds
  };
  struct RoomView {
    std::string name;
    int32_t maxPlayers = 0, players = 0;
    bool visible = false, open = false;
  };

  explicit RoomHub(std::shared_ptr<const PlayerStore> players);
  ~RoomHub();  // stops the timer
  RoomHub(const RoomHub&) = delete;
  RoomHub& operator=(const RoomHub&) = delete;

  // --- What a stream asks of the hub ---
  uint64_t Open(std::shared_ptr<RoomLink> link, std::string peer);
  void Handle(uint64_t client, const jollivo::realtime::Operation& operation);
  // The stream ended: as a drop for the client's room.
  void Close(uint64_t client);

  // --- Test controls ---
  void Seed(uint64_t seed) { random_.seed(seed); }
  // 0 frames: at once again; at most kMaxLatencyFrames. An empty peer sets every client's.
  void SetLatency(const std::string& peer, int frames);
  // The ping the client is told to report; 0: its own measure.
  void SetPing(const std::string& peer, int32_t ms);
  bool Drop(const std::string& peer);
  // As if the client had gone to the background now.
  bool Background(const std::string& peer);
  void FailNext(int32_t code, std::string message);
  void AddBot(RoomBot bot);
  std::vector<ClientReport> ClientReports() const;
  bool HoldsEvents() const;
  std::vector<RoomView> Rooms(const std::string& appId, const std::string& gameVersion) const;
  // Operations the hub refused as malformed, with why (the latest, RecentLog.h).
  std::vector<std::string> PeerErrors() const;
  void LogCalls(size_t cap) { peerErrors_.SetCap(cap); }

 private:
  using Properties = std::map<std::string, jollivo::realtime::Value>;
  class Locked;
  struct Client;
  struct Member;
  struct Room;

  void HandleLocked(Client& client, const jollivo::realtime::Operation& operation);
  void ConnectLocked(Client& client, int64_t id, const jollivo::realtime::Connect& connect);
  void JoinRandomLocked(Client& client, int64_t id, const jollivo::realtime::JoinRandom& join);
  void CreateLocked(Client& client, int64_t id, const jollivo::realtime::CreateRoom& create);
  void JoinByNameLocked(Client& client, int64_t id, const jollivo::realtime::JoinRoom& join);
  void JoinLocked(Client& client, int64_t id, Room& room, const Properties& player);
  // Merges the changes in, unless they break a bound (refused, and kept in the peer errors).
  bool MergeLocked(Client& client, Properties& into,
                   const google::protobuf::RepeatedPtrField<jollivo::realtime::Property>& changes, const char* whose);
  void SetRoomLocked(Client& client, const jollivo::realtime::SetRoom& set);
  void SetPlayerLocked(Client& client, const jollivo::realtime::SetPlayer& set);
  void InstantiateLocked(Room& room, Member& owner, const std::string& prefab);
  void CallLocked(Client& client, const jollivo::realtime::Call& call);
  void LeaveLocked(Client& client, bool inactive);
  void EndLocked(Client& client, const std::string& why);
  void BotsLocked(Room& room);
  void AnnounceListLocked(const Room& room);
  jollivo::realtime::RoomList ListLocked(const std::string& partition, const jollivo::realtime::Lobby& lobby) const;
  int32_t OnlineLocked(const std::string& partition) const;
  // A client connected or went: the counts of the connected follow.
  void CountLocked(const Client& client, bool connects);
  void SendLocked(Client& client, jollivo::realtime::Event event);
  // The client's link has events or its end to start once the hub's lock is let go.
  void ToFlushLocked(const Client& client);
  // Lets the lock go and flushes the links that wait for it; the lock stays let go.
  void FlushUnlocking(std::unique_lock<std::mutex>& lock);
  void ToRoomLocked(Room& room, const jollivo::realtime::Event& event, const Client* except);
  void FailLocked(Client& client, int64_t id, jollivo::realtime::FailedKind kind, int32_t code, std::string message);
  bool TakeFailureLocked(Client& client, int64_t id, jollivo::realtime::FailedKind kind);
  void TickLocked(int64_t frame);
  Client* ByPeerLocked(const std::string& peer);
  Client* ByIdLocked(uint64_t id);
  void RunTimer();

  std::shared_ptr<const PlayerStore> players_;
  mutable std::mutex mutex_;
  std::map<uint64_t, std::unique_ptr<Client>> clients_;
  std::vector<std::shared_ptr<RoomLink>> toFlush_;
  // The connected clients: all of them, by partition and by player, so a ping or a connect
  // does not walk every client.
  size_t signedIn_ = 0;
  std::map<std::string, int32_t> online_;
  std::map<std::string, size_t> clientsOfPlayer_;
  uint64_t lastClient_ = 0;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms_;  // by partition and name
  uint64_t lastRoom_ = 0;
  RandomSource random_;
  std::optional<std::pair<int32_t, std::string>> failNext_;
  std::vector<RoomBot> bots_;
  RecentLog<std::string> peerErrors_;
  int latencyAll_ = 0;

  std::condition_variable timerWakes_;
  bool stopping_ = false;
  std::thread timer_;
  ServerClock::Listener frames_;  // last: gone before what it touches
};

}  // namespace devserver

#pragma once
// A client's picture of the realtime room service as its events tell it: the lobby, the room
// with its flags and properties, the players by actor number, the networked views with their
// remote-call handlers, the master client. RoomClient (RoomClient.h) keeps one and hands it
// every event of its stream, in order, inside Service(); apply() raises what the event means.
//
// Guarantees:
// - An event that does not read (a value without a type, a byte above 255, a player or view
//   it cannot belong to, a shortcut outside the list) changes nothing and raises nothing; it
//   is logged and apply() answers false.
// - A player who leaves is raised as left while its objects still exist; they go after the
//   handlers have run (unless it left as inactive).
// - A remote call runs the handler its view holds for the method; a call to a view or method
//   nobody bound is dropped.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "sdk/realtime/RoomValue.h"

namespace jollivo::realtime {
class Event;
}

namespace sdk::realtime {

struct RoomPlayer {
  int32_t actor = 0;
  RoomProperties properties;
  bool isLocal = false;
  bool inactive = false;
};

struct RoomInfo {  // a room of the lobby's list
  std::string name;
  int32_t players = 0, maxPlayers = 0;
  bool open = true;
  RoomProperties properties;  // the lobby-listed ones
};

struct CurrentRoom {
  std::string name;
  int32_t maxPlayers = 0;
  bool visible = true, open = true;
  RoomProperties properties;
  std::vector<std::string> lobbyProperties;
};

struct CallInfo {
  int32_t sender = 0;   // the actor number the service saw send it
  int64_t sentAt = 0;   // the service's clock, in milliseconds, when it took the call
};
using CallHandler = std::function<void(const CallArgs& args, const CallInfo& info)>;

// One networked object's identity on this client: a scene view (owner 0) or an instantiated
// object's view (owner × 1000 + k).
class NetworkView {
 public:
  NetworkView(int32_t id, int32_t owner, std::string prefab, bool isMine)
      : id_(id), owner_(owner), prefab_(std::move(prefab)), isMine_(isMine) {}
  int32_t id() const { return id_; }
  int32_t owner() const { return owner_; }
  const std::string& prefab() const { return prefab_; }
  bool isMine() const { return isMine_; }

  // The handler of calls of that name on this view (replacing one bound before).
  void on(const std::string& method, CallHandler handler) { handlers_[method] = std::move(handler); }
  // False when no handler is bound for the method.
  bool run(const std::string& method, const CallArgs& args, const CallInfo& info) const;

 private:
  int32_t id_, owner_;
  std::string prefab_;
  bool isMine_;
  std::map<std::string, CallHandler> handlers_;
};
using ViewPtr = std::shared_ptr<NetworkView>;

enum class FailedOperation { Connect, JoinRandom, Create, Join, Other };

struct RoomEvents {
  engine::Event<> connectedToMaster;
  engine::Event<> joinedLobby;
  engine::Event<const std::vector<RoomInfo>&> roomListUpdated;
  engine::Event<> joinedRoom;
  engine::Event<> leftRoom;
  engine::Event<int32_t, const std::string&> joinRandomFailed;  // code, message
  engine::Event<int32_t, const std::string&> createRoomFailed;
  engine::Event<int32_t, const std::string&> joinRoomFailed;
  engine::Event<const std::string&> connectionFailed;  // why
  engine::Event<const std::string&> disconnected;      // why
  engine::Event<const RoomPlayer&> playerEntered;
  engine::Event<const RoomPlayer&> playerLeft;
  // The player as it is now, the properties that changed, and who changed them.
  engine::Event<const RoomPlayer&, const RoomProperties&, int32_t> playerPropertiesChanged;
  engine::Event<const RoomProperties&, int32_t> roomPropertiesChanged;
  engine::Event<const ViewPtr&> instantiated;
  engine::Event<int32_t> masterChanged;
};

class RoomReplica {
 public:
  RoomEvents& events() { return events_; }

  // The shortcut list the calls of this client travel by: a listed name as its index.
  void setShortcuts(std::vector<std::string> names) { shortcuts_ = std::move(names); }
  const std::vector<std::string>& shortcuts() const { return shortcuts_; }

  // Applies one event of the stream and raises what it means; false for one that does not read.
  bool apply(const jollivo::realtime::Event& event);
  // Forgets the room (the connection ended or the room was left).
  void forgetRoom();

  bool inLobby() const { return inLobby_; }
  const std::optional<CurrentRoom>& room() const { return room_; }
  int32_t localActor() const { return localActor_; }
  int32_t master() const { return master_; }
  const std::map<int32_t, RoomPlayer>& players() const { return players_; }
  RoomPlayer* player(int32_t actor);
  const std::vector<RoomInfo>& roomList() const { return roomList_; }

  ViewPtr view(int32_t id) const;
  // A scene view: the same id (1 to 999) on every client, owned by none.
  ViewPtr bindSceneView(int32_t id);
  // Applies what this client just changed itself, before the service's echo arrives.
  void setLocal(const RoomProperties& changes);
  void setRoomLocally(const RoomProperties& changes);

 private:
  bool fail(const std::string& why);

  RoomEvents events_;
  std::vector<std::string> shortcuts_;
  bool inLobby_ = false;
  std::optional<CurrentRoom> room_;
  int32_t localActor_ = 0, master_ = 0;
  std::map<int32_t, RoomPlayer> players_;
  std::map<int32_t, ViewPtr> views_;
  std::vector<RoomInfo> roomList_;
};

}  // namespace sdk::realtime

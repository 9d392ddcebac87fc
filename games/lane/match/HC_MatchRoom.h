#pragma once
// The realtime room of an online match as the match sees it: through the lane battle's room
// manager (core/PhotonGameManager.h) when one is up with its client in a room, else nothing
// leaves the phone. Every placement sent is also kept in `sent`, and a peer's placement is
// checked (CheckedPlaceCard) before the match manager plays it.
//
// Guarantees: the match's calls go to one network identity, kViewId, the same on both phones;
// the local player's number and the ping are the client's while online.
//
//   manager->room->RPC({kPlaceCardOnLane, stamp, room->localPlayerId, "CDID_1", 3, -120.5f});
//
// Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "sdk/realtime/RoomReplica.h"

namespace jollivo::lane {

class HC_MatchRoom : public engine::Behaviour {
 public:
  static constexpr int32_t kViewId = 2;
  struct Sent {
    std::string call;
    int64_t timeStamp;
    int playerId;
    std::string cardId;
    int laneId;
    float dragEndPositionY;
  };
  int localPlayerId = 1;
  int ping = 50;
  std::vector<Sent> sent;
  bool leftRoom = false;

  void RPC(const Sent& call);
  void LeaveRoom();
  // A room manager is up and its client is in a room.
  static bool Online();
  // What the match's connection watch reads: none without a room manager (nothing to watch).
  struct Link {
    bool connected = false, inRoom = false;
    size_t players = 0;
  };
  static std::optional<Link> Watched();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  sdk::realtime::ViewPtr view_;
};

}  // namespace jollivo::lane

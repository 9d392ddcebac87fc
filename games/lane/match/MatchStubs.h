#pragma once
// Stand-ins of the match's parts that come later (the realtime room), with the operations the
// match calls, each call recorded, and the record of which game-over screen closed a match.
// Main thread.
//
//   manager->gameOverScreens->ShowGameOverScreen("HC_PvP_GameOverScript", isBlueLose, isDraw);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"

namespace jollivo::lane {

// Which of the four game-over screens the match picked.
class HC_GameOverScreens : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void ShowGameOverScreen(const std::string& which, bool isBlueLose, bool isDraw);
};

// The realtime room of an online match: what was sent, and the local player's id in it.
class HC_RoomStub : public engine::Behaviour {
 public:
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
  void RPC(const Sent& call) { sent.push_back(call); }
  void LeaveRoom() { leftRoom = true; }
  bool leftRoom = false;
};

}  // namespace jollivo::lane

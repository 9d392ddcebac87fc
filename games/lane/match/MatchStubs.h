#pragma once
// Stand-ins of the match's screens that come later (the versus screen, the result popups,
// the game-over screens and the realtime room), with the operations the match calls, each
// call recorded. The versus screen calls ToStartGame when shown. Main thread.
//
//   manager->vsScreen->Show();   // the countdown starts
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"

namespace jollivo::lane {

class HC_VersusScreen : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  // Shown, it is done at once: the match starts its countdown.
  void Show();
};

class HC_WinLosePopup : public engine::Behaviour {
 public:
  bool isBlueSide = true;
  int resultCode = 0;
  void SetPopup(bool isBlue, int code, int unused);
};

// The three offline game-over screens and the online one, told which was shown.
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

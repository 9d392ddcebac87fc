#pragma once
// Stand-ins of the match's screens that come later (the card slots' look and input, the
// versus screen, the result popups, the game-over screens and the realtime room), with the
// operations the match calls, each call recorded. The slot keeps the preview's timing the
// hand relies on: a card waits 1.5 s in the preview, then the preview tells its callback
// about every 0.7 s that its card may move into the hand. The versus screen calls
// ToStartGame when shown. Main thread.
//
//   side->m_NextCardSlotScript->SetSlot(card, true);   // ready 1.5 s later
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"

namespace jollivo::lane {

class Card;
class HC_PlayerScript;

class HC_SlotScript : public engine::Behaviour {
 public:
  static constexpr float kPreviewWait = 1.5f;
  static constexpr float kReadyRepeat = 0.7f;

  std::shared_ptr<Card> card;
  float fRequredMana = 0;
  bool isPreview = false;
  float fNextCardsVisiableTime = 0;
  std::function<void(bool)> callback;
  // The card's cost, until the slot's own look comes.
  engine::Handle<engine::ui::Label> lbl_Mana;
  std::vector<std::string> calls;

  void SetSlot(std::shared_ptr<Card> card, bool isBlueTeam);
  void SetEmpty();
  bool IsEmpty() const { return card == nullptr; }

 protected:
  void Update() override;

 private:
  float sinceReady_ = 0;
};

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

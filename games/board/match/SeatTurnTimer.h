#pragma once
// An online seat's turn timer and lives. Each turn step gives its player 8 s, ticked every
// 0.02 s as a ring that empties; when it runs out the seat plays for the player 0.3 s later:
// it moves with the number already rolled on this device, or (the owner's device only) takes
// a life, writes it to the room and rolls. The lives come back from the room's "plv" on every
// device and pop off the display; 3 s after the last one goes, the owner leaves. The owner is
// also sent to the menu after 30 s without rolling, and background time counts against the
// ring. The seat (and its tests) hand in what each outcome does; nothing here runs offline.
//
//   timer->isOwner = seatIsMine;
//   timer->onAutoRoll = [&] { seat.RollDaiOnTap(); };
//   timer->BeginTurn();  timer->StartTimer();
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"

namespace jollivo::dicequest {

class SeatTurnTimer : public engine::Behaviour {
 public:
  static constexpr float fMaxTimeToChaal = 8;
  static constexpr float kTick = 0.02F;
  static constexpr float fIdleLimit = 30;
  static constexpr int kLives = 3;

  SeatTurnTimer();

  void StartTimer();
  void StopTimer();
  // A new turn of this seat: the idle guard and the per-step flags start afresh.
  void BeginTurn();
  // The owner rolled on this device in this step.
  void Rolled();
  // The seat's player's properties changed: `lives` is its "plv" (0 when missing).
  void CallPlayerPropertiesChanged(int lives);
  // The owner reported a time-over: the banner shows and the seat is handed a roll of 0.
  void CallbackTimeOverRPC(int number);

  // What the outcomes do, from the seat.
  std::function<void()> onTimedOut;     // every token stops its ring
  std::function<void()> onAutoMove;     // move with the current number
  std::function<void()> onAutoRoll;     // roll for the player (1 to 5)
  std::function<void(int)> onLivesWritten;  // the owner's new "plv"
  std::function<void()> onLivesOut;     // leave the room, disconnect, run the network check
  std::function<void()> onIdle;         // leave the room, back to the menu
  std::function<void(int)> onRemoteRoll;  // the time-over's roll of 0
  std::function<bool()> matchOver;
  std::function<bool()> disconnectShown;

  bool isOwner = false;
  float fTimerTime = 0;
  float fill = 0;  // the ring: 1 full, 0 empty
  bool ringShown = false;
  bool isTimeOut = false, isTimeOver = false, isTimeOutAutoPlay = false;
  bool isTabOnButton = false, isMyChaatActive = false;
  float fPlayerIdleTime = fIdleLimit;
  bool bAppComeFromBg = false;
  int iLives = kLives;
  int iChaalNumber = 0;
  bool timeOutBannerShown = false;
  // The life icons: shown, and popping off while their vanish plays.
  std::array<bool, kLives> lifeShown{true, true, true};
  std::array<bool, kLives> lifePopping{};

 protected:
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void UpdateTimer();
  void TimeAoutAutoChaal();
  void HideTimeOutBg() { timeOutBannerShown = false; }
  void ShowLives();
  void HideLostLives();
  void CheckLivesOut();

  int64_t backgroundSince_ = -1;  // monotonic microseconds; -1 when not measuring
  bool livesOutDone_ = false;
};

}  // namespace jollivo::dicequest

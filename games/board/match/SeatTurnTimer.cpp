/*
 * Runs the ring as a chain of delayed calls: each tick books the next until the limit, then one
 * last delayed call moves, or takes a life and rolls. A life taken here goes out through
 * onLivesWritten, and the icons change only when the count comes back through
 * CallPlayerPropertiesChanged, which also starts the check for leaving. Update runs a separate
 * idle countdown. StartTimer restarts the ring alone, while BeginTurn resets the turn's flags.
 */
#include "games/board/match/SeatTurnTimer.h"

#include "engine/Clock.h"
#include "engine/Time.h"

namespace jollivo::dicequest {

namespace {
constexpr float kTimeOutPlayDelay = 0.3F;
constexpr float kBannerSeconds = 2;
// A lost life grows for 0.5 s, shrinks away from 0.65 s over 0.4 s, and is hidden 0.5 s later.
constexpr float kLifeVanishSeconds = 0.65F + 0.5F;
constexpr float kLivesOutWait = 3;
}  // namespace

SeatTurnTimer::SeatTurnTimer() {
  registerOperation("UpdateTimer", &SeatTurnTimer::UpdateTimer);
  registerOperation("TimeAoutAutoChaal", &SeatTurnTimer::TimeAoutAutoChaal);
  registerOperation("HideTimeOutBg", &SeatTurnTimer::HideTimeOutBg);
  registerOperation("ShowLives", &SeatTurnTimer::ShowLives);
  registerOperation("HideLostLives", &SeatTurnTimer::HideLostLives);
  registerOperation("CheckLivesOut", &SeatTurnTimer::CheckLivesOut);
}

void SeatTurnTimer::StartTimer() {
  isTimeOver = false;
  isTimeOut = false;
  ringShown = true;
  fill = 1;
  fTimerTime = 0;
  cancelInvoke("UpdateTimer");
  invoke("UpdateTimer", kTick);
}

void SeatTurnTimer::StopTimer() {
  cancelInvoke("UpdateTimer");
  ringShown = false;
}

void SeatTurnTimer::BeginTurn() {
  isTimeOutAutoPlay = false;
  isTabOnButton = false;
  isMyChaatActive = true;
  fPlayerIdleTime = fIdleLimit;
}

void SeatTurnTimer::Rolled() {
  isTabOnButton = true;
  isMyChaatActive = false;
}

// After 100 ticks (2 s) the ring stands at 1 - 2 / 8 = 0.75. The pending tick is cancelled first
// because OnApplicationFocus also calls this directly, and two chains would empty the ring at
// double speed.
void SeatTurnTimer::UpdateTimer() {
  cancelInvoke("UpdateTimer");
  fTimerTime += kTick;
  fill = fTimerTime >= fMaxTimeToChaal ? 0 : 1 - fTimerTime / fMaxTimeToChaal;
  if (fTimerTime < fMaxTimeToChaal) {
    invoke("UpdateTimer", kTick);
    return;
  }
  fTimerTime = fMaxTimeToChaal;
  isTimeOut = true;
  if (onTimedOut) onTimedOut();
  invoke("TimeAoutAutoChaal", kTimeOutPlayDelay);
}

void SeatTurnTimer::TimeAoutAutoChaal() {
  cancelInvoke("TimeAoutAutoChaal");
  isTimeOutAutoPlay = true;
  if (isTabOnButton) {
    if (onAutoMove) onAutoMove();
    return;
  }
  // Other devices stop here, so a time-out costs one life and not one per device.
  if (!isOwner) return;
  iLives -= 1;
  if (onLivesWritten) onLivesWritten(iLives);
  // Going from 3 lives to 2 still rolls; going from 1 to 0 is written but rolls nothing.
  if (iLives > 0 && onAutoRoll) onAutoRoll();
}

void SeatTurnTimer::CallPlayerPropertiesChanged(int lives) {
  iLives = lives;
  invoke("ShowLives", 0);  // after one frame
}

void SeatTurnTimer::ShowLives() {
  bool popped = false;
  for (int k = 0; k < kLives; ++k) {
    auto i = static_cast<size_t>(k);
    if (k < iLives) {
      lifeShown[i] = true;
      // A life that is back cancels its pop, so a pending HideLostLives leaves its icon shown.
      lifePopping[i] = false;
    } else if (lifeShown[i] && !lifePopping[i]) {
      lifePopping[i] = true;
      popped = true;
    }
  }
  if (popped) invoke("HideLostLives", kLifeVanishSeconds);
  // With an icon popping the check comes after 1.15 + 3 = 4.15 s, otherwise after 3 s.
  if (isOwner && iLives < 1 && !livesOutDone_) invoke("CheckLivesOut", (popped ? kLifeVanishSeconds : 0) + kLivesOutWait);
}

void SeatTurnTimer::HideLostLives() {
  for (size_t i = 0; i < lifePopping.size(); ++i)
    if (lifePopping[i]) lifeShown[i] = lifePopping[i] = false;
}

void SeatTurnTimer::CheckLivesOut() {
  if (livesOutDone_ || iLives >= 1 || (disconnectShown && disconnectShown())) return;
  livesOutDone_ = true;
  if (onLivesOut) onLivesOut();
}

void SeatTurnTimer::CallbackTimeOverRPC(int number) {
  iChaalNumber = number;
  isTimeOver = true;
  cancelInvoke("UpdateTimer");
  if (onTimedOut) onTimedOut();
  timeOutBannerShown = true;
  // Drops an earlier hide so that a second banner gets its full 2 s.
  cancelInvoke("HideTimeOutBg");
  invoke("HideTimeOutBg", kBannerSeconds);
  if (onRemoteRoll) onRemoteRoll(0);
}

void SeatTurnTimer::Update() {
  if (!isOwner || !isMyChaatActive) return;
  fPlayerIdleTime -= engine::Time::deltaTime();
  if (fPlayerIdleTime > 0 || (matchOver && matchOver())) return;
  // Cleared before the callback, so onIdle runs once per turn.
  isMyChaatActive = false;
  if (onIdle) onIdle();
}

void SeatTurnTimer::OnApplicationFocus(bool focused) {
  if (!isOwner) return;
  const bool running = isInvoking("UpdateTimer") && !isTimeOut;
  if (!focused) {
    bAppComeFromBg = true;
    // Measured on the monotonic clock: a return across midnight still counts forward.
    backgroundSince_ = running ? engine::clock().monotonicMicros() : -1;
    return;
  }
  if (backgroundSince_ < 0 || !running) return;
  // Away for 6 s with 3 s used gives 9 s, so the UpdateTimer call below times out at once.
  fTimerTime += static_cast<float>(engine::clock().monotonicMicros() - backgroundSince_) / 1e6F;
  backgroundSince_ = -1;
  UpdateTimer();
}

}  // namespace jollivo::dicequest

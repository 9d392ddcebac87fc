#pragma once
// The count-down of a mini-game round, started and stopped only through the hub. It ticks
// once a second of game time (so it stands still under the pause menu), turns red and pulses
// through its last ten seconds, plays the count-down clip when five are left and raises
// SessionTimerEndEvent when it reaches zero. A stop ends the count at its next tick without
// the end event and remembers where it stopped; the shell asks for the played seconds once
// per result.
//
// The warning and the clip come from the value a tick reaches by subtraction, so a session of
// 10 s or less never warns and one of 5 s or less never plays the clip.
//
// Main thread only; a scene component.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::common {

class SessionTimeHandler : public engine::Behaviour {
 public:
  static constexpr const char* kIdleText = "00:00";
  static constexpr const char* kWarningTweenId = "timer_anim";
  static constexpr int kWarningAt = 10, kSoundAt = 5;

  engine::Handle<engine::ui::Label> mSessionTimerText;

  void StartTheSessionTimer(int32_t inSessionTimer);
  void StopSessionTimer();
  void StopTimerCountDownRoutine();
  // Session length less the seconds left at the stop, truncated; both are then reset to 0.
  int32_t GetPlayedDurationOfTheGame();

  float SecondsLeft() const { return mSessionTimer; }

  // "mm:ss" of whole seconds (minutes 00 to 59 of the time span).
  static std::string Format(float seconds);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  static engine::Routine CountDown(SessionTimeHandler* self);
  void ShowTime(const std::string& text);
  void StartWarning();

  float mSessionTimer = 0;
  engine::RoutineHandle mSessionTimeCountDown;
  bool mCanRunSessionTimer = false;
  float mGameEndedAt = 0;
  float mGameSessionDuration = 0;
  HubSubscription<int32_t> started_;
  HubSubscription<> stopped_, replayed_;
};

}  // namespace jollivo::common

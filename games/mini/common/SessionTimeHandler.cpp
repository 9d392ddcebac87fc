/*
 * Runs the round timer as a coroutine that shares one float, the seconds left, with the methods
 * around it. Hub events reach it through subscriptions held while the component is enabled. A stop
 * does not cancel the coroutine: it saves the seconds left, changes the float under it, and the
 * next tick sees the change. The played time is later worked out from the saved value.
 */
#include "games/mini/common/SessionTimeHandler.h"

#include <cstdio>

#include "engine/anim/Actions.h"
#include "engine/anim/Tween.h"
#include "games/mini/common/JVSoundManager.h"

namespace jollivo::common {

std::string SessionTimeHandler::Format(float seconds) {
  // Drops the fraction: 75.9 gives 75 and "01:15". Minutes wrap at the hour, so 3600 gives
  // "00:00".
  const auto whole = int64_t(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", int(whole / 60 % 60), int(whole % 60));
  return text;
}

void SessionTimeHandler::OnEnable() {
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  started_.Add(hub.StartSessionTimerEvent, [this](int32_t seconds) { StartTheSessionTimer(seconds); });
  stopped_.Add(hub.StopSessionTimer, [this] { StopSessionTimer(); });
  replayed_.Add(hub.StopTimerOnReplayEvent, [this] { StopTimerCountDownRoutine(); });
}

void SessionTimeHandler::OnDisable() {
  started_.Remove();
  stopped_.Remove();
  replayed_.Remove();
}

void SessionTimeHandler::Start() { ShowTime(kIdleText); }

void SessionTimeHandler::ShowTime(const std::string& text) {
  if (mSessionTimerText && mSessionTimerText->text() != text) mSessionTimerText->setText(text);
}

// A count already running is left to run: the shell stops it on replay before the next start.
void SessionTimeHandler::StartTheSessionTimer(int32_t inSessionTimer) {
  mSessionTimer = mGameSessionDuration = float(inSessionTimer);
  if (mSessionTimerText) mSessionTimerText->setColor(engine::Color::white());
  mCanRunSessionTimer = true;
  mSessionTimeCountDown = startRoutine(CountDown(this));
}

engine::Routine SessionTimeHandler::CountDown(SessionTimeHandler* self) {
  if (!self->mCanRunSessionTimer) co_return;
  // Zero seconds skips the loop and raises the end event at once. After a stop at 23 the value is
  // -1, the next tick makes it -2, and the loop ends on a value other than 0.
  while (self->mSessionTimer > 0) {
    self->ShowTime(Format(self->mSessionTimer));
    co_await engine::waitSeconds(1);
    self->mSessionTimer -= 1;
    if (self->mSessionTimer == kWarningAt) self->StartWarning();
    if (self->mSessionTimer == kSoundAt) {
      JVSoundManager& sounds = JVSoundManager::Instance();
      sounds.PlayAudioClip(sounds.mTimerCountDownClip);
    }
  }
  // A stop leaves -1 behind: the count ends without the end event.
  if (self->mSessionTimer != 0) co_return;
  self->ShowTime(kIdleText);
  GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
}

// Game time: the pulse stands still with the count under the pause menu.
void SessionTimeHandler::StartWarning() {
  // Removes a warning left from an earlier count, so that two do not pulse the label together.
  engine::anim::killById(kWarningTweenId);
  if (!mSessionTimerText) return;
  engine::Handle<engine::ui::Label> label = mSessionTimerText;
  engine::anim::punchScale(label->transform(), {0.3f, 0.3f, 0.3f}, 1, 1, 0.2f)
      .setId(kWarningTweenId)
      .setLoops(kWarningAt, engine::anim::LoopType::Restart)
      .onStart([label] {
        if (label) label->setColor(engine::Color{1, 0, 0, 1});
      });
}

void SessionTimeHandler::StopSessionTimer() {
  // Must be saved before the -1 below overwrites it.
  mGameEndedAt = mSessionTimer;
  mCanRunSessionTimer = false;
  mSessionTimer = -1;
}

void SessionTimeHandler::StopTimerCountDownRoutine() {
  // Ends the routine outright instead of at its next tick; the session length and the saved stop
  // value stay readable.
  stopRoutine(mSessionTimeCountDown);
  if (mSessionTimerText) mSessionTimerText->setText(kIdleText);
}

int32_t SessionTimeHandler::GetPlayedDurationOfTheGame() {
  // A 60 s session stopped at 23 gives 37; a second call gives 0.
  const auto played = int32_t(mGameSessionDuration - mGameEndedAt);
  mGameSessionDuration = mGameEndedAt = 0;
  return played;
}

}  // namespace jollivo::common

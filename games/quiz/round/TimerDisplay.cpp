#include "games/quiz/round/TimerDisplay.h"

#include <algorithm>

#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::bekora {

using Timers = BKActionManager::TimerActions;

void ScoreHUDDisplay::Start() {
  // Kept for the display's life: the score may change while it is hidden.
  scoreUpdate_.Add(quenbrook::core::GameActionManager::PlayerDataEvents::OnScoreUpdate, [this](int32_t score) { HandleScoreUpdate(score); });
  UpdateHUD();
}

void ScoreHUDDisplay::HandleScoreUpdate(int /*score*/) { UpdateHUD(); }

void ScoreHUDDisplay::UpdateHUD() { UpdateDisplay(std::to_string(PlayerProfile::Score())); }

void TimerDisplay::SetBar(std::size_t index, bool on) {
  for (auto* row : {&TimerBars, &TimerBars2})
    if (index < row->size() && (*row)[index]) (*row)[index]->setActive(on);
}

void TimerDisplay::StartTimer(int numSeconds) {
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  if (TimerBars.size() != kBars || TimerBars2.size() != kBars) vintor::QBDebug::LogError("Timer Bars length is not 8");
  UpdateTime(numSeconds);
  Timers::OnTimerStarted.raise();
  UpdateDisplayHUD();
  stopAllRoutines();
  startRoutine(RunTimer(), "count");
}

void TimerDisplay::UpdateTime(int newTime) {
  pCurrentTime = std::clamp(newTime, 0, kBars);
  for (std::size_t i = 0; i < TimerBars.size(); ++i) SetBar(i, static_cast<int>(i) < pCurrentTime);
  if (pCurrentTime > 0) return;
  // The question is over now: a half-second signal still pending would tell it twice.
  stopRoutine("almost");
  Timers::OnTimerAlmostDone.raise();
  Timers::OnTimerDone.raise();
}

void TimerDisplay::HideTimerBars() {
  stopAllRoutines();
  for (std::size_t i = 0; i < TimerBars.size(); ++i) SetBar(i, false);
}

void TimerDisplay::UpdateDisplayHUD() {
  if (Display) Display->UpdateDisplay(std::to_string(pCurrentTime));
}

engine::Routine TimerDisplay::RunTimer() {
  while (pCurrentTime > 0) {
    co_await engine::waitRealSeconds(1);
    // Set to 0 during the wait (a return into a question's end): that already told the end,
    // and the runners and obstacles must not hear it twice.
    if (pCurrentTime <= 0) co_return;
    --pCurrentTime;
    SetBar(static_cast<std::size_t>(pCurrentTime), false);
    if (pCurrentTime == 1) startRoutine(DelayedAlmostTimerDone(), "almost");
    UpdateDisplayHUD();
  }
  UpdateDisplayHUD();
  Timers::OnTimerDone.raise();
  if (shouldHideOnDone) gameObject().setActive(false);
}

engine::Routine TimerDisplay::DelayedAlmostTimerDone() {
  co_await engine::waitRealSeconds(kAlmostDoneDelay);
  Timers::OnTimerAlmostDone.raise();
}

}  // namespace jollivo::bekora

/*
 * Populate turns the seconds left into a starting fill and starts the tween, whose end reaches
 * Finished; that hands the stored callback on, while StopTimer drops it.
 */
#include "chat/screens/QBTimerRadialUI.h"

#include <algorithm>

namespace quenbrook {

void FillTween::onSample(float factor, bool) {
  if (auto sprite = gameObject().getComponent<engine::ui::Sprite>()) sprite->setFillAmount(from + (to - from) * factor);
}

void QBTimerRadialUI::Populate(double secondsLeft, int totalDuration, std::function<void()> onFinished) {
  onFinished_ = std::move(onFinished);
  totalDuration_ = totalDuration;
  // The clamp shows more time than the total as a full ring and overdue time as an empty one; 30
  // of 120 seconds gives 0.25.
  const float fill = totalDuration > 0 ? std::clamp(float(secondsLeft / totalDuration), 0.0f, 1.0f) : 1.0f;
  if (m_timer) m_timer->setFillAmount(fill);
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  if (m_timer) m_timer->gameObject().setActive(true);
  if (!tween) return;
  tween->from = fill;
  tween->to = 0;
  tween->duration = float(secondsLeft);
  tween->setOnFinished([this] { Finished(); });
  tween->resetToBeginning();
  tween->play(true);
}

void QBTimerRadialUI::Finished() {
  // Cleared first: the callback may populate the timer again.
  if (tween) tween->onFinished.clear();
  // Moved to a local so that a Populate made inside the callback can store a new one without
  // destroying the function still running.
  std::function<void()> finished = std::move(onFinished_);
  onFinished_ = nullptr;
  if (finished) finished();
}

void QBTimerRadialUI::StopTimer() {
  if (tween) {
    tween->setEnabled(false);
    tween->onFinished.clear();
  }
  if (m_timer) m_timer->gameObject().setActive(false);
  onFinished_ = nullptr;
}

}  // namespace quenbrook

#pragma once
// The invite's radial countdown: a filled sprite whose fill runs from the share of the time
// left down to 0 over the seconds left, by a fill tween on the sprite's object. When the tween
// finishes the finished callback runs once (its listeners are then cleared); StopTimer hides
// the sprite, stops the tween and forgets the callback, which then never runs.
//
//   timer->Populate(42.5, 120, [this] { expired(); });   // fill 42.5 / 120, empty in 42.5 s
//
// Main thread only; a scene component.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

namespace quenbrook {

// Moves the fill of the sprite on its object from `from` to `to`.
class FillTween : public engine::ui::Tweener {
 public:
  float from = 1, to = 0;

 protected:
  void onSample(float factor, bool finished) override;
};

class QBTimerRadialUI : public engine::Behaviour {
 public:
  engine::Handle<FillTween> tween;
  engine::Handle<engine::ui::Sprite> m_timer;

  // A total of 0 or less shows a full ring.
  void Populate(double secondsLeft, int totalDuration, std::function<void()> onFinished);
  void StopTimer();

  int TotalDuration() const { return totalDuration_; }

 private:
  void Finished();

  std::function<void()> onFinished_;
  int totalDuration_ = 0;
};

}  // namespace quenbrook

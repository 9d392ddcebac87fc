/*
 * Moves a position by a time-based share of the gap left to its target, and ends the motion when
 * asked.
 */
#include "engine/ui/Spring.h"

#include "engine/Time.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

Vector3 Spring::step(Vector3 current, bool& arrived) const {
  const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  const Vector3 next = current + (target - current) * springLerp(strength, dt);
  arrived = (target - next).sqrMagnitude() < kSpringArrival * kSpringArrival;
  // Returning the target itself leaves no remainder of the gap.
  return arrived ? target : next;
}

void Spring::finish() {
  setEnabled(false);
  for (auto& handler : onFinished.handlers()) handler();
}

}  // namespace engine::ui

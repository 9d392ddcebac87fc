/*
 * Answers time queries from the TimeState of the current World. Reads go through state(), which
 * falls back to one shared default TimeState when no World is found. The two setters check their
 * argument and store it through World::get() instead, bypassing that fallback.
 */
#include "engine/Time.h"

#include <cmath>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/detail/World.h"

namespace engine {

using detail::World;

namespace {
const detail::TimeState& state() {
  static const detail::TimeState none;
  World* world = World::find();
  return world ? world->time : none;
}
}  // namespace

float Time::deltaTime() {
  const auto& t = state();
  return float(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}

float Time::unscaledDeltaTime() {
  const auto& t = state();
  return float(t.inFixedStep ? t.fixedDeltaTime : t.unscaledDeltaTime);
}

double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }

double Time::realtimeSinceStartup() {
  World* world = World::find();
  return world ? double(clock().monotonicMicros() - world->time.startMicros) / 1e6 : 0.0;
}

float Time::timeScale() { return state().requestedTimeScale; }

void Time::setTimeScale(float scale) {
  // Negated so that NaN, for which the comparison is false, also ends up as 0.
  if (!(scale >= 0)) {
    logWarning("time scale " + std::to_string(scale) + " is not a scale; 0 is used");
    scale = 0;
  }
  World::get().time.requestedTimeScale = scale;
}

int64_t Time::frameCount() { return state().frameCount; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }

void Time::setFixedDeltaTime(float seconds) {
  // NaN fails the first test; infinity passes it, so it needs the second.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    logError("fixed delta time " + std::to_string(seconds) + " refused: it must be above 0");
    return;
  }
  World::get().time.fixedDeltaTime = seconds;
}

}  // namespace engine

#pragma once
// Frame time, read anywhere on the main thread while an Engine runs (zeros without one).
//
// Guarantees: the values change only in the time step at the start of each frame, so every
// callback of one frame reads the same ones (inside FixedUpdate, deltaTime() is the fixed
// step). Scaled delta = unscaled delta x time scale; a time scale set during a frame applies
// from the next frame on (timeScale() answers the value set at once). Real time comes from the
// process clock (Clock.h): in test mode a manual clock that the frame loop moves by each
// frame's delta, so it only jumps further when a test advances it. The UTC wall clock is
// engine::utcSeconds() and engine::utcMillis() (Clock.h), which move with it.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();           // scaled game time since the engine started
  static double unscaledTime();   // the same without the scale
  static double realtimeSinceStartup();  // real time now, not the frame's
  static float timeScale();
  // Negative values count as 0 (logged). 0 holds game time: scaled waits, invocations, fixed
  // steps and delayed destroys wait; updates go on with a delta of 0.
  static void setTimeScale(float scale);
  static int64_t frameCount();  // 1 in the first frame
  static float fixedDeltaTime();  // 0.02 until set
  static void setFixedDeltaTime(float seconds);  // values <= 0 are refused (logged)
};

}  // namespace engine

#pragma once
// How the canvas (the app's screen, Application's size) sits in a window of another size:
// scaled by one factor to the largest size that fits, centred, with bars on the two sides
// that are left over. Window points are pixels from the window's top left, as its events give
// them; screen points are the canvas's pixels from the bottom left, as Input takes them.
//
//   const WindowFit fit = WindowFit::of(1080, 1920, 1280, 800);   // a 450 x 800 picture
//   Input::injectMouseMove(fit.pixelToScreen(640, 400));            // the canvas's middle
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::render {

struct WindowFit {
  int canvasWidth = 1, canvasHeight = 1;
  int windowWidth = 1, windowHeight = 1;
  Rect area;  // where the canvas shows, in window pixels from the top left

  static WindowFit of(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight);

  // A window point to a canvas point; a point on a bar lands on the canvas's nearest edge.
  Vector2 toScreen(float windowX, float windowY) const;
  // A window pixel (a mouse's place) to the canvas pixel drawn there.
  Vector2 pixelToScreen(int windowX, int windowY) const;
};

// The largest window of the canvas's shape inside `usable` pixels (a display's usable area,
// with a margin left round it), never larger than the canvas itself.
Vector2 windowSizeFor(int canvasWidth, int canvasHeight, int usableWidth, int usableHeight);

}  // namespace engine::render

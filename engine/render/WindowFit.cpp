#include "engine/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

WindowFit WindowFit::of(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight) {
  WindowFit fit;
  fit.canvasWidth = std::max(canvasWidth, 1);
  fit.canvasHeight = std::max(canvasHeight, 1);
  fit.windowWidth = std::max(windowWidth, 1);
  fit.windowHeight = std::max(windowHeight, 1);
  const float scale = std::min(float(fit.windowWidth) / float(fit.canvasWidth),
                               float(fit.windowHeight) / float(fit.canvasHeight));
  // Whole pixels, so the bars are even and the picture never spills over an edge.
  const float w = std::min(float(fit.windowWidth), std::round(float(fit.canvasWidth) * scale));
  const float h = std::min(float(fit.windowHeight), std::round(float(fit.canvasHeight) * scale));
  fit.area = {std::floor((float(fit.windowWidth) - w) / 2), std::floor((float(fit.windowHeight) - h) / 2), w, h};
  return fit;
}

Vector2 WindowFit::toScreen(float windowX, float windowY) const {
  const float u = std::clamp((windowX - area.x) / area.width, 0.0f, 1.0f);
  const float v = std::clamp((windowY - area.y) / area.height, 0.0f, 1.0f);
  return {u * float(canvasWidth), (1 - v) * float(canvasHeight)};
}

Vector2 WindowFit::pixelToScreen(int windowX, int windowY) const {
  // The window pixel's centre, in the canvas pixel that shows there.
  const Vector2 p = toScreen(float(windowX) + 0.5f, float(windowY) + 0.5f);
  return {std::min(std::floor(p.x), float(canvasWidth - 1)), std::min(std::floor(p.y), float(canvasHeight - 1))};
}

Vector2 windowSizeFor(int canvasWidth, int canvasHeight, int usableWidth, int usableHeight) {
  constexpr float kMargin = 0.9f;  // room for the window's frame and the desktop's bars
  const float cw = float(std::max(canvasWidth, 1)), ch = float(std::max(canvasHeight, 1));
  const float scale = std::min({1.0f, float(usableWidth) * kMargin / cw, float(usableHeight) * kMargin / ch});
  return {std::max(1.0f, std::floor(cw * scale)), std::max(1.0f, std::floor(ch * scale))};
}

}  // namespace engine::render

#include "engine/math/Legibility.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

// `ink` moved the share `t` of the way to `end`.
Color toward(Color ink, Color end, float t) {
  return {ink.r + (end.r - ink.r) * t, ink.g + (end.g - ink.g) * t, ink.b + (end.b - ink.b) * t, ink.a};
}

}  // namespace

float contrastRatio(Color a, Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color readableOn(Color ink, Color background, float ratio) {
  if (contrastRatio(ink, background) >= ratio) return ink;
  const Color black = Color::black(), white = Color::white();
  const Color end = contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
  if (contrastRatio(toward(ink, end, 1), background) < ratio) return toward(ink, end, 1);
  // The ratio grows as the ink moves to that end: halve the interval down to a byte's step.
  float low = 0, high = 1;
  while (high - low > 1.0f / 512) {
    const float mid = (low + high) / 2;
    (contrastRatio(toward(ink, end, mid), background) >= ratio ? high : low) = mid;
  }
  return toward(ink, end, high);
}

}  // namespace engine

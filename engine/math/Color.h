#pragma once
// Colours: Color holds floats in [0, 1]; Color32 holds bytes, as pixels and colour codes do.
// Converting to Color32 rounds and clamps, so Color32 -> Color -> Color32 gives the same bytes.
#include <cmath>
#include <cstdint>

namespace engine {

struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Tinting: component by component.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  // t is clamped to [0, 1].
  static constexpr Color lerp(Color x, Color y, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  inline Color32 toColor32() const;
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr bool operator==(const Color32&) const = default;
  constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

inline Color32 Color::toColor32() const {
  auto byte = [](float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
  };
  return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace engine

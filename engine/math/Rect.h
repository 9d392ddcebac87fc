#pragma once
// An axis-aligned rectangle from (x, y) with a width and height, as screens and UI use.
// contains() includes the min edges and excludes the max edges, so rects that tile a
// surface claim every point once; overlaps() needs a shared area, not only a shared edge.
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect minMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

  constexpr bool contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  constexpr bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

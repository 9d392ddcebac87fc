#pragma once
// What a sprite draws, as the board tests read it.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/Sprite.h"

namespace jollivo::dicequest::testing {

// The least and greatest x of a sprite's drawn quads, in its own object's space.
inline std::pair<float, float> DrawnSpan(const engine::ui::Sprite& sprite) {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colors;
  sprite.fill(vertices, uvs, colors);
  if (vertices.empty()) return {0, 0};
  std::pair<float, float> span{vertices[0].x, vertices[0].x};
  for (const engine::Vector3& v : vertices) span = {std::min(span.first, v.x), std::max(span.second, v.x)};
  return span;
}

// How far a bar drawn over its back (same place and size) reaches from the back's left edge,
// as a share of the back's width; -1 when it does not start at that edge.
inline float BarReachFromLeft(const engine::ui::Sprite& bar, const engine::ui::Sprite& back) {
  const auto drawn = DrawnSpan(bar), whole = DrawnSpan(back);
  if (std::abs(drawn.first - whole.first) > 0.5f) return -1;
  return (drawn.second - whole.first) / (whole.second - whole.first);
}

}  // namespace jollivo::dicequest::testing

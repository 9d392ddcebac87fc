/*
 * Joins From and To with kSegments straight pieces, working out each bend in local space before
 * turning it into world space.
 */
#include "games/mini/halteron/LightningLine.h"

#include <cmath>

#include "engine/GameObject.h"

namespace jollivo::halteron {

void LightningLine::draw(engine::ui::WorldCanvas& canvas) const {
  const engine::Vector3 from = From, along = To.get() - from;
  // Only x and y count here; points that coincide in that plane get a zero offset instead of a
  // division by zero.
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Across the line, in its plane.
  const engine::Vector3 across = length > 0 ? engine::Vector3{-along.y / length, along.x / length, 0} : engine::Vector3{};
  const float width = Width * transform().lossyScale().x;  // drawn in world units
  engine::Vector3 last = transform().transformPoint(from);
  for (int i = 1; i <= kSegments; ++i) {
    const float t = float(i) / kSegments;
    // Odd bends go to one side and even ones to the other; the last has no offset, so the bolt
    // ends exactly on To.
    const float side = i == kSegments ? 0 : (i % 2 == 0 ? -Jag : float(Jag));
    const engine::Vector3 next = transform().transformPoint(from + along * t + across * side);
    canvas.line(last, next, width, Colour);
    last = next;
  }
}

}  // namespace jollivo::halteron

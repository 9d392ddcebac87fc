#pragma once
// A bolt of lightning between two points, drawn as a jagged line by the game camera while
// its object is active (a thunderbolt object is shown for the length of a catch). The points
// are in the object's local space; the jags are fixed, so one bolt always looks the same.
// Main thread only.
#include "engine/DrawChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/WorldRenderer.h"

namespace jollivo::halteron {

class LightningLine : public engine::ui::WorldRenderer {
 public:
  static constexpr int kSegments = 6;

  engine::Drawn<engine::Vector3> From, To;
  engine::Drawn<float> Width = 6;  // in the object's units, like the points
  engine::Drawn<float> Jag = 24;   // how far a bend stands off the straight line
  engine::Drawn<engine::Color> Colour = engine::Color{0.8f, 0.9f, 1, 1};

  void draw(engine::ui::WorldCanvas& canvas) const override;
};

}  // namespace jollivo::halteron

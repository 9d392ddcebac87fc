#pragma once
// A random point in a box (spawn points, scattered coins), from the engine's seeded Random so a
// seed replays it: x, then y, then z, each uniform between the box's minimum and maximum, both
// included. Main thread only, as the game's other draws.
//
//   Vector3 spawn = physics::randomPointIn(area->bounds());
#include "engine/math/Bounds.h"

namespace engine::physics {

Vector3 randomPointIn(const Bounds& box);

}  // namespace engine::physics

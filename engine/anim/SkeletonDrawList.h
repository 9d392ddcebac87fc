#pragma once
// What skeletons and particle systems hand the renderer: plain world-space items (boxes for
// slot attachments, dots for particles), in draw order.
//
// Draw order: by sorting layer (the order of sortingLayers(); a layer not listed sorts as
// "Default"), then sorting order, then the order the renderers were made, then the item's
// place in its renderer (slot order; particles in emission order). Only renderers that are
// enabled, on active objects, with their renderer switched on, give items. Main thread only.
//
//   for (const WorldItem& item : worldDrawList()) draw(item);
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::anim {

struct WorldItem {
  enum class Kind { Box, Dot };
  Kind kind = Kind::Box;
  Vector3 position;          // the centre, in world space
  Vector2 size;              // world units; dots: 0
  float rotation = 0;        // degrees about the view axis
  Color color = Color::white();
  std::string sprite;        // boxes that draw a sprite; empty for plain boxes and dots
  std::string sortingLayer;
  int sortingOrder = 0;
  Handle<GameObject> owner;
};

// The layers from the back to the front: "Default", then "foreground" (the layer effects and
// figures are lifted to, over the match's UI), unless the app sets others.
const std::vector<std::string>& sortingLayers();
void setSortingLayers(std::vector<std::string> backToFront);
int sortingLayerIndex(const std::string& name);

// Every live renderer's items, back to front.
std::vector<WorldItem> worldDrawList();

}  // namespace engine::anim

#pragma once
// Stretches its object's sprite, keeping its shape, to cover the main camera's view: by the
// view's width when the view is at least as wide as high, else by its height. The z scale is
// left as it is, since a zero scale axis would hide the sprite here. Acts once, when its object
// is created. Main thread only.
#include "engine/Behaviour.h"

namespace jollivo::genieflip {

class GFAutoStretchSprite : public engine::Behaviour {
 protected:
  void Awake() override;
};

}  // namespace jollivo::genieflip

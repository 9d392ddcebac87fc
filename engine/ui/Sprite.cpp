#include "engine/ui/Sprite.h"

namespace engine::ui {

void Sprite::makePixelPerfect() {
  if (!atlas_) return;
  if (const SpriteFrame* frame = atlas_->find(spriteName_)) setSize(frame->width, frame->height);
}

}  // namespace engine::ui

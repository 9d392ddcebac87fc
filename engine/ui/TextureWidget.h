#pragma once
// A widget that shows a whole picture (downloaded avatars, tiles, render snapshots).
//
// Guarantees: the widget shares the texture with whoever else holds it; clearing it leaves
// the widget empty, keeping its size. Main thread only.
//
//   widget->setTexture(engine::Resources::loadTexture("UIFaces/cat"));
#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextureWidget : public Widget {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

  void makePixelPerfect() override {
    if (texture_) setSize(texture_->width(), texture_->height());
  }

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine::ui

#pragma once
// A widget that shows a whole picture (downloaded avatars, tiles, render snapshots), or the
// part of it its uv rectangle picks.
//
// Guarantees: the widget shares the texture with whoever else holds it; clearing it leaves
// the widget empty, keeping its size. The material and shader names are stored for the
// renderer. Its geometry is one quad over its rectangle with the uv rectangle's UVs.
// Main thread only.
//
//   widget->setTexture(engine::Resources::loadTexture("UIFaces/cat"));
#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/math/Rect.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextureWidget : public Widget {
 public:
  TextureWidget() : Widget(Look::Texture) {}
  Drawn<Rect> uvRect = Rect{0, 0, 1, 1};
  std::string materialName, shaderName;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture) {
    if (texture != texture_) DrawChanges::mark();
    texture_ = std::move(texture);
  }

  void makePixelPerfect() override {
    Widget::makePixelPerfect();
    if (texture_) setSize(texture_->width(), texture_->height());
  }

  void fill(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors) const override {
    const Corners c = localCorners();
    addQuad(vertices, uvs, colors, {c[0].x, c[0].y}, {c[2].x, c[2].y}, {uvRect->xMin(), uvRect->yMin()},
            {uvRect->xMax(), uvRect->yMax()}, drawColor());
  }

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine::ui

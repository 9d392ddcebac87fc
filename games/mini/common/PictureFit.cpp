/*
 * Sizes a picture widget by one side, letting the aspect lock bring the other, and crops a texture
 * to its visible pixels. Each fit resets the widget to its natural size, locks the ratio read from
 * that size, and then sets one side. Reading the ratio earlier would keep the proportions of
 * whatever size the widget had before.
 */
#include "games/mini/common/PictureFit.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

namespace jollivo::common {

namespace {

using engine::ui::Widget;

// Pixel-perfect, freed, pixel-perfect again: the picture's natural size whatever lock it had.
void NaturalSize(Widget& widget) {
  widget.makePixelPerfect();
  widget.setAspectLock(Widget::AspectLock::Free, widget.aspectRatio());
  widget.makePixelPerfect();
}

float RatioOf(const Widget& widget) {
  // A widget of zero height counts as square, which avoids a division by zero.
  return widget.height() > 0 ? float(widget.width()) / float(widget.height()) : 1.0f;
}

void ToHeight(Widget& widget, int size) {
  NaturalSize(widget);
  widget.setAspectLock(Widget::AspectLock::BasedOnHeight, RatioOf(widget));
  widget.setHeight(size);
}

}  // namespace

void PictureFit::SetObjectBySize(int iSize, engine::GameObject& object) {
  auto sprite = object.getComponent<engine::ui::Sprite>();
  if (!sprite) return;
  NaturalSize(*sprite);
  // The lock goes by the longer side, so the other never exceeds iSize: 50 x 100 at 400 is locked
  // on height and becomes 200 x 400.
  if (sprite->width() > sprite->height()) {
    sprite->setAspectLock(Widget::AspectLock::BasedOnWidth, RatioOf(*sprite));
    sprite->setWidth(iSize);
  } else {
    sprite->setAspectLock(Widget::AspectLock::BasedOnHeight, RatioOf(*sprite));
    sprite->setHeight(iSize);
  }
}

void PictureFit::SetObjectBySizeHeight(int iSize, engine::GameObject& object) {
  // An object carrying both widgets has both sized, each by its own ratio.
  if (auto sprite = object.getComponent<engine::ui::Sprite>()) ToHeight(*sprite, iSize);
  if (auto texture = object.getComponent<engine::ui::TextureWidget>()) ToHeight(*texture, iSize);
}

std::shared_ptr<engine::Texture> PictureFit::EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return nullptr;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (int x = 0; x < texture->width(); ++x)
    for (int y = 0; y < texture->height(); ++y)
      if (texture->pixel(x, y).a != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // Nothing opaque: the bounds are unset and the crop would be empty; the picture stays.
  if (minX == INT_MAX) return texture;
  auto cropped = std::make_shared<engine::Texture>(maxX - minX, maxY - minY);
  for (int x = minX; x < maxX; ++x)
    for (int y = minY; y < maxY; ++y) {
      // Pixels shift so that (minX, minY) lands on (0, 0); transparent ones become white with
      // alpha 0, whatever colour they had.
      cropped->setPixel(x - minX, y - minY, engine::Color32{255, 255, 255, 0});
      if (texture->pixel(x, y).a != 0) cropped->setPixel(x - minX, y - minY, texture->pixel(x, y));
    }
  cropped->apply();
  return cropped;
}

}  // namespace jollivo::common

#pragma once
// Sprites: widgets that show one named picture out of an atlas, and the atlases that hold
// each picture's size, border and place. An atlas is the table of its sprites and, when a
// renderer is to draw them, the picture they are cut from.
//
// How a sprite covers its rectangle (type):
// - Simple: the picture stretched over it.
// - Sliced: the border (left, bottom, right, top pixels) keeps its size, the middle
//   stretches; borders wider than the rectangle shrink in proportion.
// - Tiled: the picture repeated at its own size from the bottom left, the last ones cut.
// - Filled: the part fillAmount (kept in [0, 1]) of it, growing from the left (Horizontal),
//   the bottom (Vertical), or round a corner (Radial90, from the bottom-left corner), the
//   bottom middle (Radial180) or the centre (Radial360, clockwise from the top); invert
//   grows it from the other end.
// flip mirrors the picture's UVs. Geometry comes out of fill() as quads (a triangle of a
// radial fill repeats its last vertex).
// A sprite without an atlas of its own finds its picture in the atlases its scene names, else
// in the shared ones (the rule is Atlases.h's).
// Guarantees: a sprite whose name finds no picture keeps its size when made pixel-perfect.
// Main thread only.
//
//   sprite->setAtlas(icons);
//   sprite->setSpriteName("coin");
//   sprite->makePixelPerfect();   // the size of "coin" in the atlas
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

struct SpriteFrame {
  SpriteFrame() = default;
  SpriteFrame(int w, int h, Vector4 b = {}, Rect where = {0, 0, 1, 1}) : width(w), height(h), border(b), uv(where) {}
  int width = 0, height = 0;
  Vector4 border;       // left, bottom, right, top, in pixels
  Rect uv{0, 0, 1, 1};  // where it sits in the atlas texture
};

struct Atlas {
  std::string name;
  // The picture the frames' uv rectangles are in, for an atlas made with one; Atlases::picture
  // answers every atlas's.
  std::shared_ptr<const Texture> texture;
  std::map<std::string, SpriteFrame, std::less<>> sprites;
  // An atlas loaded from resources carries its picture, undecoded until first drawn (Atlases.h).
  struct LazyPicture;
  std::shared_ptr<LazyPicture> lazyPicture;

  const SpriteFrame* find(std::string_view spriteName) const {
    auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : &it->second;
  }
};

class Sprite : public Widget {
 public:
  Sprite() : Widget(Look::Sprite) {}
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  enum class Flip { Nothing, Horizontally, Vertically, Both };
  // How a sliced sprite draws one border: as a slice, tiled along the side, or not at all
  // (then the middle reaches over that side's border). fill() draws a tiled border as a
  // slice: only the mesh's outline is kept, not the look of the repeat.
  enum class BorderMode { Sliced, Tiled, Invisible };

  Drawn<Type> type = Type::Simple;
  Drawn<FillDirection> fillDirection = FillDirection::Radial360;
  Drawn<bool> invert = false;
  Drawn<Flip> flip = Flip::Nothing;
  Drawn<BorderMode> leftBorder = BorderMode::Sliced, bottomBorder = BorderMode::Sliced,
                    rightBorder = BorderMode::Sliced, topBorder = BorderMode::Sliced;

  const std::string& spriteName() const { return spriteName_; }
  void setSpriteName(std::string name) {
    if (name != spriteName_) DrawChanges::mark();
    spriteName_ = std::move(name);
  }
  const std::shared_ptr<const Atlas>& atlas() const { return atlas_; }
  void setAtlas(std::shared_ptr<const Atlas> atlas) {
    if (atlas != atlas_) DrawChanges::mark();
    atlas_ = std::move(atlas);
  }
  // The picture and the atlas it is in (none when the name finds none).
  const SpriteFrame* frame() const;
  const Atlas* frameAtlas() const;
  Vector4 border() const;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  // A part of a simple sprite, in its own coordinates, left undrawn (what a dimming cuts out
  // round the one thing it points at); the rest is drawn as up to four quads around it.
  const std::optional<Rect>& hole() const { return hole_; }
  void setHole(std::optional<Rect> hole) {
    if (hole != hole_) DrawChanges::mark();
    hole_ = hole;
  }

  void makePixelPerfect() override;
  void fill(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors) const override;

 private:
  std::string spriteName_;
  std::shared_ptr<const Atlas> atlas_;
  float fillAmount_ = 1;
  std::optional<Rect> hole_;
};

}  // namespace engine::ui

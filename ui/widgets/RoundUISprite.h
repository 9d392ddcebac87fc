#pragma once
// Widgets that draw their picture with round corners: RoundUISprite (a sprite of an atlas)
// and RoundUITexture (a whole texture, or the part its uv rectangle picks). In the simple
// type a positive `round` draws the rounded rectangle of RoundedMesh.h over the drawing
// rectangle; every other case draws as the toolkit's sprite or texture does.
//
// Guarantees:
// - A sprite whose atlas has no sprite of its name (isValid false), or a texture widget
//   without a texture, draws nothing. A sprite with no name takes its atlas's first one.
// - With fixedAspect the picture keeps its aspect in a centred band of the widget (the draw
//   region): a 200 x 100 sprite in a 100 x 100 widget draws in (0, 0.25, 1, 0.75). Setting
//   fixedAspect resets the region to the whole widget; it is worked out again each frame.
// - The sprite's record (GetAtlasSprite) carries the transparent padding round its picture:
//   the simple type draws the picture inside the widget less the padding, scaled with it.
// - With applyGradient the simple square and the sliced types shade from gradientBottom (the
//   vertices in the lower half) to gradientTop (the upper half), times the colour; the rounded
//   fill takes the plain colour. fillCenter false leaves a sliced sprite's middle undrawn.
// - RoundUITexture (RoundUITexture.h) made pixel-perfect takes its texture's size raised to even numbers (a 101
//   x 51 texture gives 102 x 52); setting the texture it already has changes nothing; it
//   premultiplies its colour when its material's shader is a "Premultiplied" one (a shader
//   without a material does not), a state kept until the texture, material or shader changes;
//   with neither it reads as the default shader, kDefaultShader.
// The toolkit's atlases hold straight-alpha pictures at one pixel per unit: pixelSize is 1 and
// premultipliedAlpha false for every sprite. Its sliced type with per-side border modes is
// what other toolkits call the advanced type; the rounded sprite draws it as the toolkit does.
// Main thread only.
//
//   tile->setRound(24);   // a game tile's rounded thumbnail
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

// One sprite of an atlas as the widget draws it: where it sits in the atlas picture (pixels,
// rows from the top; 0, 0 in an atlas without a picture), its border and the transparent
// padding round it, each (left, bottom, right, top).
struct AtlasSprite {
  std::string name;
  float x = 0, y = 0, width = 0, height = 0;
  engine::Vector4 border, padding;
};

class RoundUISprite : public engine::ui::Sprite {
 public:
  float round() const { return mRound; }
  void setRound(float radius) {
    engine::DrawChanges::mark();
    mRound = radius;
  }
  bool fixedAspect() const { return mFixedAspect; }
  void setFixedAspect(bool value);
  engine::Vector4 drawRegion() const { return drawRegion_; }

  bool applyGradient() const { return applyGradient_; }
  void setApplyGradient(bool value);
  engine::Color gradientTop() const { return gradientTop_; }
  void setGradientTop(engine::Color colour);
  engine::Color gradientBottom() const { return gradientBottom_; }
  void setGradientBottom(engine::Color colour);
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool value);

  // The atlas's record of that name (the toolkit's lookup: the sprite's own atlas, else its
  // scene's); none without one.
  std::optional<AtlasSprite> GetSprite(const std::string& name) const;
  // The current record: the one cached while the atlas and name stay, else looked up by the
  // name, else (no name) the atlas's first sprite, whose name the widget takes.
  std::optional<AtlasSprite> GetAtlasSprite();
  // Caches the record and takes its name; without one, keeps the name of the record cached so
  // far (empty when none) and drops the cache.
  void SetAtlasSprite(std::optional<AtlasSprite> record);
  bool isValid() { return GetAtlasSprite().has_value(); }
  engine::Vector4 padding() const;
  float pixelSize() const { return 1; }
  bool premultipliedAlpha() const { return false; }

  // (left, bottom, right, top) in local space: the widget's rectangle less the padding,
  // narrowed by the draw region.
  engine::Vector4 drawingDimensions() const;

  void makePixelPerfect() override;
  void fill(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
            std::vector<engine::Color>& colors) const override;

 protected:
  void Update() override;

 private:
  // The cached record while the atlas and the name it was found for stay; a lookup otherwise.
  // A cache marked current without a record looks the name up again.
  std::optional<AtlasSprite> record() const;
  bool cacheCurrent() const;
  void shade(std::vector<engine::Vector3>& vertices, std::vector<engine::Color>& colors, size_t first) const;

  engine::Drawn<float> mRound = 0.0f;
  bool mFixedAspect = false;
  engine::Drawn<engine::Vector4> drawRegion_ = engine::Vector4{0, 0, 1, 1};
  bool applyGradient_ = false, fillCenter_ = true;
  engine::Color gradientTop_ = engine::Color::white(), gradientBottom_{0.7f, 0.7f, 0.7f, 1};
  std::optional<AtlasSprite> mSprite;
  bool mSpriteSet = false;
  const engine::ui::Atlas* cachedAtlas_ = nullptr;
  std::string cachedName_;
};

}  // namespace quenbrook::widgets

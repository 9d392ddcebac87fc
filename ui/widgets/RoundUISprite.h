#pragma once
// Widgets that draw their picture with round corners: RoundUISprite (a sprite of an atlas)
// and RoundUITexture (a whole texture, or the part its uv rectangle picks). In the simple
// type a positive `round` draws the rounded rectangle of RoundedMesh.h over the drawing
// rectangle; every other case draws as the toolkit's sprite or texture does.
//
// Guarantees:
// - A sprite whose atlas has no sprite of its name (isValid false), or a texture widget
//   without a texture, draws nothing.
// - With fixedAspect the picture keeps its aspect in a centred band of the widget (the draw
//   region): a 200 x 100 sprite in a 100 x 100 widget draws in (0, 0.25, 1, 0.75). Setting
//   fixedAspect resets the region to the whole widget; it is worked out again each frame.
// - RoundUITexture (RoundUITexture.h) made pixel-perfect takes its texture's size raised to even numbers (a 101
//   x 51 texture gives 102 x 52); setting the texture it already has changes nothing; it
//   premultiplies its colour when its material's shader is a "Premultiplied" one (a shader
//   without a material does not).
// Main thread only.
//
//   tile->setRound(24);   // a game tile's rounded thumbnail
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

class RoundUISprite : public engine::ui::Sprite {
 public:
  float round() const { return mRound; }
  void setRound(float radius) { mRound = radius; }
  bool fixedAspect() const { return mFixedAspect; }
  void setFixedAspect(bool value);
  engine::Vector4 drawRegion() const { return drawRegion_; }
  bool isValid() const { return frame() != nullptr; }
  // (left, bottom, right, top) in local space: the widget's rectangle narrowed by the draw
  // region.
  engine::Vector4 drawingDimensions() const;

  void fill(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
            std::vector<engine::Color>& colors) const override;

 protected:
  void Update() override;

 private:
  engine::Drawn<float> mRound = 0.0f;
  bool mFixedAspect = false;
  engine::Drawn<engine::Vector4> drawRegion_ = engine::Vector4{0, 0, 1, 1};
};

}  // namespace quenbrook::widgets

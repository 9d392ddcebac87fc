#include "ui/widgets/RoundUISprite.h"

#include <cmath>
#include <utility>

#include "engine/ui/Widget.h"

#include "ui/widgets/RoundedMesh.h"

namespace quenbrook::widgets {
using engine::Vector4;

void RoundUISprite::setFixedAspect(bool value) {
  if (mFixedAspect == value) return;
  mFixedAspect = value;
  drawRegion_ = {0, 0, 1, 1};
}

void RoundUISprite::Update() {
  const engine::ui::SpriteFrame* f = frame();
  if (!mFixedAspect || !f || f->height <= 0) return;
  drawRegion_ = FixedAspectRegion(float(f->width) / float(f->height), float(width()), float(height()));
}

Vector4 RoundUISprite::drawingDimensions() const {
  float fw = 0, fh = 0;
  if (atlas() && !mFixedAspect) {
    const Vector4 b = border();
    fw = b.x + b.z;
    fh = b.y + b.w;
  }
  return ApplyDrawRegion(LocalRect(*this), drawRegion_, fw, fh);
}

void RoundUISprite::fill(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                         std::vector<engine::Color>& colors) const {
  const engine::ui::SpriteFrame* f = frame();
  if (!f) return;
  if (type != Type::Simple || mRound <= 0) {
    Sprite::fill(vertices, uvs, colors);
    return;
  }
  Vector4 uv{f->uv.xMin(), f->uv.yMin(), f->uv.xMax(), f->uv.yMax()};
  if (flip == Flip::Horizontally || flip == Flip::Both) std::swap(uv.x, uv.z);
  if (flip == Flip::Vertically || flip == Flip::Both) std::swap(uv.y, uv.w);
  AppendRoundedRect(vertices, uvs, colors, drawingDimensions(), uv, drawColor(), mRound);
}

}  // namespace quenbrook::widgets

/*
 * Turns an atlas sprite into quads: rounded, plain or the toolkit's own, shaded and with the
 * middle cut out where asked. record() finds the sprite's data in the cache or by lookup,
 * drawingDimensions insets the widget's rectangle by the padding and narrows it by drawRegion_,
 * and fill builds the mesh. Update refreshes drawRegion_ under a fixed aspect and gives an unnamed
 * sprite its name. The gradient and fill setters mark a redraw by hand, since their fields are not
 * wrapped in engine::Drawn.
 */
#include "ui/widgets/RoundUISprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/Atlases.h"
#include "engine/ui/Widget.h"
#include "ui/widgets/RoundedMesh.h"

namespace quenbrook::widgets {
using engine::Vector4;

void RoundUISprite::setFixedAspect(bool value) {
  if (mFixedAspect == value) return;
  mFixedAspect = value;
  drawRegion_ = {0, 0, 1, 1};
}

void RoundUISprite::setApplyGradient(bool value) {
  if (value != applyGradient_) engine::DrawChanges::mark();
  applyGradient_ = value;
}

void RoundUISprite::setGradientTop(engine::Color colour) {
  if (applyGradient_ && !(colour == gradientTop_)) engine::DrawChanges::mark();
  gradientTop_ = colour;
}

void RoundUISprite::setGradientBottom(engine::Color colour) {
  if (applyGradient_ && !(colour == gradientBottom_)) engine::DrawChanges::mark();
  gradientBottom_ = colour;
}

void RoundUISprite::setFillCenter(bool value) {
  if (value != fillCenter_) engine::DrawChanges::mark();
  fillCenter_ = value;
}

std::optional<AtlasSprite> RoundUISprite::GetSprite(const std::string& name) const {
  const engine::ui::Atlases::Found found = engine::ui::Atlases::find(atlas().get(), name, &gameObject());
  if (!found.frame) return std::nullopt;
  const engine::ui::SpriteFrame& f = *found.frame;
  AtlasSprite record{
      .name = name, .width = float(f.width), .height = float(f.height), .border = f.border, .padding = {}};
  if (const auto picture = found.atlas ? engine::ui::Atlases::pictureSize(*found.atlas) : engine::ui::Atlases::Size{};
      picture.width > 0) {
    record.x = f.uv.xMin() * float(picture.width);
    // UVs count from the bottom and the record from the top, hence 1 - yMax: a frame with yMax
    // 0.75 in a picture 256 high starts at row 64.
    record.y = (1 - f.uv.yMax()) * float(picture.height);
  }
  return record;
}

bool RoundUISprite::cacheCurrent() const {
  // Atlas and name are both compared, so changing either one makes the cache stale without an
  // explicit reset.
  return mSpriteSet && mSprite && cachedAtlas_ == atlas().get() && cachedName_ == spriteName();
}

std::optional<AtlasSprite> RoundUISprite::record() const {
  if (cacheCurrent()) return mSprite;
  if (!spriteName().empty()) return GetSprite(spriteName());
  const engine::ui::Atlas* own = atlas().get();
  if (!own || own->sprites.empty()) return std::nullopt;
  return GetSprite(own->sprites.begin()->first);
}

std::optional<AtlasSprite> RoundUISprite::GetAtlasSprite() {
  std::optional<AtlasSprite> found = record();
  if (found && !cacheCurrent()) SetAtlasSprite(found);
  return found;
}

void RoundUISprite::SetAtlasSprite(std::optional<AtlasSprite> found) {
  engine::DrawChanges::mark();
  mSpriteSet = true;
  if (found) {
    setSpriteName(found->name);
    mSprite = std::move(found);
  } else {
    setSpriteName(mSprite ? mSprite->name : std::string());
    mSprite.reset();
  }
  // Stored after setSpriteName, so the key holds the name just taken; with the old name
  // cacheCurrent would fail and each call would look the sprite up again.
  cachedAtlas_ = atlas().get();
  cachedName_ = spriteName();
}

Vector4 RoundUISprite::padding() const {
  const std::optional<AtlasSprite> found = record();
  return found ? found->padding : Vector4{};
}

void RoundUISprite::Update() {
  if (spriteName().empty() && atlas()) GetAtlasSprite();  // takes the atlas's first sprite
  const engine::ui::SpriteFrame* f = frame();
  if (!mFixedAspect || !f || f->height <= 0) return;
  const Vector4 pad = padding();
  // The aspect counts the padding: a 90 x 50 picture with 5 on the left and 5 on the right has the
  // aspect 100 / 50 = 2.
  const float pw = std::round(float(f->width)) + pad.x + pad.z, ph = std::round(float(f->height)) + pad.y + pad.w;
  if (ph > 0) drawRegion_ = FixedAspectRegion(pw / ph, float(width()), float(height()));
}

Vector4 RoundUISprite::drawingDimensions() const {
  Vector4 r = LocalRect(*this);
  if (const std::optional<AtlasSprite> found = record(); found && type != Type::Tiled) {
    Vector4 pad = found->padding;
    const float sw = pad.x + pad.z + found->width, sh = pad.y + pad.w + found->height;
    float sx = 1, sy = 1;
    // Simple and filled types stretch the padded picture over the widget, so the padding scales
    // with it. A sliced sprite keeps its padding unscaled (sx and sy stay 1), and a tiled one
    // skips this block.
    if (sw > 0 && sh > 0 && (type == Type::Simple || type == Type::Filled)) {
      // An odd picture keeps its pixels whole: the spare one goes to the right and the top.
      pad.w += std::fmod(sh, 2.0f);
      // A picture 41 wide without padding, in a widget 42 wide, gets pad.z = 1 and sx = 42 / 41,
      // so its right edge moves in by about 1.02.
      pad.z += std::fmod(sw, 2.0f);
      sx = float(width()) / sw;
      sy = float(height()) / sh;
    }
    // Swapped after the spare pixel is added, so that it moves with the mirrored picture: flipped
    // horizontally, it sits on the left.
    if (flip == Flip::Horizontally || flip == Flip::Both) std::swap(pad.x, pad.z);
    if (flip == Flip::Vertically || flip == Flip::Both) std::swap(pad.y, pad.w);
    r = {r.x + sx * pad.x, r.y + sy * pad.y, r.z - sx * pad.z, r.w - sy * pad.w};
  }
  float fw = 0, fh = 0;
  if (atlas() && !mFixedAspect) {
    const Vector4 b = border();
    fw = (b.x + b.z) * pixelSize();
    fh = (b.y + b.w) * pixelSize();
  }
  return ApplyDrawRegion(r, drawRegion_, fw, fh);
}

void RoundUISprite::makePixelPerfect() {
  const std::optional<AtlasSprite> found = record();
  if (!found) return;
  Sprite::makePixelPerfect();
  const engine::ui::Atlas* own = frameAtlas();
  if (type == Type::Tiled || !own || engine::ui::Atlases::pictureSize(*own).width == 0) return;
  const bool bordered = found->border.x + found->border.y + found->border.z + found->border.w > 0;
  if (!(type == Type::Simple || type == Type::Filled) && bordered) return;
  auto even = [](float size) {
    // Rounding to a whole number first makes the parity test possible: 101 gives 101 + 1 = 102,
    // while 100 stays 100.
    const int whole = int(std::nearbyint(size));
    return whole + whole % 2;
  };
  const Vector4 pad = found->padding;
  setSize(even(pixelSize() * (found->width + pad.x + pad.z)), even(pixelSize() * (found->height + pad.y + pad.w)));
}

// Each vertex takes the bottom colour below the middle of what was drawn, the top one above it.
void RoundUISprite::shade(std::vector<engine::Vector3>& vertices, std::vector<engine::Color>& colors,
                          size_t first) const {
  if (!applyGradient_ || first >= vertices.size()) return;
  float low = vertices[first].y, high = low;
  for (size_t i = first; i < vertices.size(); ++i) {
    low = std::min(low, vertices[i].y);
    high = std::max(high, vertices[i].y);
  }
  // For a quad from y 0 to 100 the middle is 50: the lower corners take gradientBottom_, the upper
  // ones gradientTop_, and rendering blends between them. A vertex right on the middle takes the
  // top colour.
  const float middle = (low + high) / 2;
  for (size_t i = first; i < vertices.size() && i < colors.size(); ++i) {
    const engine::Color g = vertices[i].y < middle ? gradientBottom_ : gradientTop_;
    colors[i] = {colors[i].r * g.r, colors[i].g * g.g, colors[i].b * g.b, colors[i].a * g.a};
  }
}

void RoundUISprite::fill(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                         std::vector<engine::Color>& colors) const {
  const engine::ui::SpriteFrame* f = frame();
  if (!f) return;
  const size_t first = vertices.size();
  Vector4 uv{f->uv.xMin(), f->uv.yMin(), f->uv.xMax(), f->uv.yMax()};
  // Swapping the UV ends mirrors the picture; drawingDimensions mirrors the padding to match.
  if (flip == Flip::Horizontally || flip == Flip::Both) std::swap(uv.x, uv.z);
  if (flip == Flip::Vertically || flip == Flip::Both) std::swap(uv.y, uv.w);
  if (type == Type::Simple && mRound > 0) {
    AppendRoundedRect(vertices, uvs, colors, drawingDimensions(), uv, drawColor(), mRound);
    return;
  }
  if (type == Type::Simple && !hole()) {
    const Vector4 r = drawingDimensions();
    addQuad(vertices, uvs, colors, {r.x, r.y}, {r.z, r.w}, {uv.x, uv.y}, {uv.z, uv.w}, drawColor());
  } else {
    Sprite::fill(vertices, uvs, colors);
  }
  if (type == Type::Sliced && !fillCenter_) {
    // The middle slice: between the borders, as the toolkit's slicing placed them (a border
    // not drawn gives its room to the middle, borders wider than the widget shrink).
    const Vector4 r = LocalRect(*this), b = border();
    auto drawn = [](BorderMode mode, float size) { return mode == BorderMode::Invisible ? 0 : size; };
    const float left = drawn(leftBorder, b.x), bottom = drawn(bottomBorder, b.y);
    const float right = drawn(rightBorder, b.z), top = drawn(topBorder, b.w);
    // Borders of 30 + 30 in a widget 40 wide shrink by 40 / 60, so low.x and high.x both land 20
    // from the left edge.
    auto shrink = [](float sides, float room) { return sides > room && sides > 0 ? room / sides : 1; };
    const float sx = shrink(left + right, r.z - r.x), sy = shrink(bottom + top, r.w - r.y);
    const engine::Vector3 low{r.x + left * sx, r.y + bottom * sy, 0}, high{r.z - right * sx, r.w - top * sy, 0};
    auto at = [](const engine::Vector3& v, const engine::Vector3& p) {
      return std::abs(v.x - p.x) < 1e-3f && std::abs(v.y - p.y) < 1e-3f;
    };
    // The middle quad is recognised by two opposite corners. Its position is worked out separately
    // here and in the toolkit, so the match allows a small float tolerance.
    for (size_t q = first; q + 3 < vertices.size(); q += 4) {
      if (!(at(vertices[q], low) && at(vertices[q + 2], high))) continue;
      // The three arrays run in parallel, so the same range leaves each of them. Nothing before
      // first is touched, which keeps that index valid for shade.
      vertices.erase(vertices.begin() + long(q), vertices.begin() + long(q + 4));
      uvs.erase(uvs.begin() + long(q), uvs.begin() + long(q + 4));
      colors.erase(colors.begin() + long(q), colors.begin() + long(q + 4));
      break;
    }
  }
  // Shading comes last, so the gradient's range is measured on the quads left to draw. Tiled and
  // filled sprites keep their plain colour.
  if (type == Type::Simple || type == Type::Sliced) shade(vertices, colors, first);
}

}  // namespace quenbrook::widgets

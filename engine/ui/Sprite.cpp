/*
 * Turns a sprite's rectangle and its picture's UV rectangle into quads. `fill` gathers the
 * corners, the frame and the flip into one position-to-UV map and then emits geometry by type:
 * simple, sliced and tiled return from their own case, while filled leaves the switch for the code
 * below it. Radial fills pick an origin and a range of angles, split that sector at the
 * rectangle's corners and send the outline through the same map. The frame is looked up on each
 * call, not kept in the sprite.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Atlases.h"

namespace engine::ui {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Maps positions of the widget's rectangle to UVs of the picture, mirrored as flipped.
struct UvMap {
  Vector2 min, max;     // the rectangle
  Vector2 uvMin, uvMax;  // the picture, flipped
  // A rectangle from -50 to 50 with UVs 0.25 to 0.75 maps x = 0 to 0.5. A flipped picture has
  // uvMin above uvMax, which the same formula handles. A side of no length gives fraction 0
  // instead of a division by zero.
  Vector2 at(Vector2 p) const {
    const float fx = max.x > min.x ? (p.x - min.x) / (max.x - min.x) : 0;
    const float fy = max.y > min.y ? (p.y - min.y) / (max.y - min.y) : 0;
    return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
  }
};

// Where a ray from `origin` at `degrees` (clockwise from up) leaves the rectangle.
Vector2 boundaryPoint(Vector2 origin, float degrees, Vector2 min, Vector2 max) {
  const Vector2 d{std::sin(degrees * kDegrees), std::cos(degrees * kDegrees)};
  // The smallest t is the first side the ray meets. The 1e-6 limits matter at right angles: at 90
  // degrees the float cosine is a tiny value, not exactly 0, and if negative it would give t = 0
  // for an origin on the bottom edge, collapsing the ray to a point.
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (max.x - origin.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (min.x - origin.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (max.y - origin.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (min.y - origin.y) / d.y);
  return origin + d * std::max(t, 0.0f);
}

}  // namespace

const SpriteFrame* Sprite::frame() const { return Atlases::find(atlas_.get(), spriteName_, &gameObject()).frame; }

const Atlas* Sprite::frameAtlas() const { return Atlases::find(atlas_.get(), spriteName_, &gameObject()).atlas; }

Vector4 Sprite::border() const {
  const SpriteFrame* f = frame();
  return f ? f->border : Vector4{};
}

void Sprite::setFillAmount(float amount) {
  // NaN compares false with both limits and would pass through the clamp, so it becomes 0 first.
  const float kept = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
  if (kept != fillAmount_) DrawChanges::mark();
  fillAmount_ = kept;
}

void Sprite::makePixelPerfect() {
  Widget::makePixelPerfect();
  // Set after the base call, so the picture's size has the last word.
  if (const SpriteFrame* f = frame()) setSize(f->width, f->height);
}

void Sprite::fill(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors) const {
  const Corners c = localCorners();
  const Vector2 min{c[0].x, c[0].y}, max{c[2].x, c[2].y};
  const SpriteFrame* f = frame();
  const Rect uv = f ? f->uv : Rect{0, 0, 1, 1};
  UvMap map{min, max, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMax()}};
  // Swapping the UV ends mirrors the picture while the positions stay as they are, so the types
  // below need no flip handling of their own.
  if (flip == Flip::Horizontally || flip == Flip::Both) std::swap(map.uvMin.x, map.uvMax.x);
  if (flip == Flip::Vertically || flip == Flip::Both) std::swap(map.uvMin.y, map.uvMax.y);
  const Color color = drawColor();
  auto quad = [&](Vector2 a, Vector2 b) {
    if (b.x > a.x && b.y > a.y) addQuad(vertices, uvs, colors, a, b, map.at(a), map.at(b), color);
  };
  const float w = max.x - min.x, h = max.y - min.y;

  switch (type) {
    case Type::Simple: {
      if (!hole_) return quad(min, max);
      // Each far edge is clamped to no less than its near edge, so a hole outside the rectangle
      // collapses to nothing and the quads cover it all. A hole from 40 to 60 both ways in a 100
      // by 100 sprite leaves two 100 by 40 strips and two 40 by 20 sides.
      const float x0 = std::clamp(hole_->xMin(), min.x, max.x), x1 = std::clamp(hole_->xMax(), x0, max.x);
      const float y0 = std::clamp(hole_->yMin(), min.y, max.y), y1 = std::clamp(hole_->yMax(), y0, max.y);
      quad(min, {max.x, y0});          // below the hole
      quad({min.x, y1}, max);          // above it
      quad({min.x, y0}, {x0, y1});     // left of it
      quad({x1, y0}, {max.x, y1});     // right of it
      return;
    }
    case Type::Sliced: {
      Vector4 b = border();
      // A border that is not drawn gives its room to the middle.
      if (leftBorder == BorderMode::Invisible) b.x = 0;
      if (bottomBorder == BorderMode::Invisible) b.y = 0;
      if (rightBorder == BorderMode::Invisible) b.z = 0;
      if (topBorder == BorderMode::Invisible) b.w = 0;
      // Borders of 20 and 20 in a width of 30 give sx = 0.75: each is drawn 15 wide and the middle
      // column is empty, to be skipped below.
      const float sx = b.x + b.z > w && b.x + b.z > 0 ? w / (b.x + b.z) : 1;
      const float sy = b.y + b.w > h && b.y + b.w > 0 ? h / (b.y + b.w) : 1;
      const float xs[4] = {min.x, min.x + b.x * sx, max.x - b.z * sx, max.x};
      const float ys[4] = {min.y, min.y + b.y * sy, max.y - b.w * sy, max.y};
      // UVs of the slices: the border at the picture's own size, the middle stretched.
      const float fw = f && f->width > 0 ? float(f->width) : w, fh = f && f->height > 0 ? float(f->height) : h;
      // These use the unscaled borders, so a shrunken border still shows its whole strip of the
      // picture. An invisible border is already 0 here, so the middle takes in its strip as well.
      const float us[4] = {0, b.x / fw, 1 - b.z / fw, 1}, vs[4] = {0, b.y / fh, 1 - b.w / fh, 1};
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          const Vector2 a{xs[col], ys[row]}, z{xs[col + 1], ys[row + 1]};
          if (!(z.x > a.x && z.y > a.y)) continue;
          auto uvOf = [&](float u, float v) {
            return Vector2{map.uvMin.x + (map.uvMax.x - map.uvMin.x) * u, map.uvMin.y + (map.uvMax.y - map.uvMin.y) * v};
          };
          addQuad(vertices, uvs, colors, a, z, uvOf(us[col], vs[row]), uvOf(us[col + 1], vs[row + 1]), color);
        }
      return;
    }
    case Type::Tiled: {
      const float tw = f && f->width > 0 ? float(f->width) : w, th = f && f->height > 0 ? float(f->height) : h;
      // A step of zero would keep the loops below from ever ending.
      if (!(tw > 0 && th > 0)) return;
      for (float y = min.y; y < max.y; y += th)
        for (float x = min.x; x < max.x; x += tw) {
          const Vector2 a{x, y}, z{std::min(x + tw, max.x), std::min(y + th, max.y)};
          // The map spans the full tile even where the quad is cut. With 32 wide tiles in a width
          // of 80, the third starts at 64, is 16 wide and shows half the picture.
          const UvMap tile{a, {x + tw, y + th}, map.uvMin, map.uvMax};
          addQuad(vertices, uvs, colors, a, z, tile.at(a), tile.at(z), color);
        }
      return;
    }
    case Type::Filled: break;
  }

  const float amount = fillAmount_;
  if (amount <= 0) return;
  switch (fillDirection) {
    case FillDirection::Horizontal:
      invert ? quad({max.x - w * amount, min.y}, max) : quad(min, {min.x + w * amount, max.y});
      return;
    case FillDirection::Vertical:
      invert ? quad({min.x, max.y - h * amount}, max) : quad(min, {max.x, min.y + h * amount});
      return;
    default: break;
  }
  Vector2 origin = (min + max) * 0.5f;
  float start = 0, span = 360;
  if (fillDirection == FillDirection::Radial90) {
    origin = min;
    span = 90;
  } else if (fillDirection == FillDirection::Radial180) {
    origin = {origin.x, min.y};
    start = -90;
    span = 180;
  }
  float from = start, to = start + span * amount;
  if (invert) {
    // Inverting keeps the far end of the range fixed: a quarter of Radial360 covers 270 to 360
    // degrees instead of 0 to 90.
    from = start + span * (1 - amount);
    to = start + span;
  }
  // The sector's outline: its two ends and every corner of the rectangle between them.
  std::vector<float> angles{from, to};
  for (Vector2 corner : {min, Vector2{min.x, max.y}, max, Vector2{max.x, min.y}}) {
    const Vector2 d = corner - origin;
    // A corner lying on the origin has no direction, as with the bottom left one in Radial90.
    if (d.sqrMagnitude() < 1e-12f) continue;
    // Passing x before y measures the angle clockwise from up, as boundaryPoint expects; the loop
    // then lifts it to `from` or beyond, so -45 becomes 315 when `from` is 0.
    float a = std::atan2(d.x, d.y) / kDegrees;
    while (a < from) a += 360;
    if (a < to) angles.push_back(a);
  }
  // The corners were added after both ends, so they must be sorted into place. Half of Radial360
  // on a square gives 0, 45, 135 and 180, hence three triangles.
  std::sort(angles.begin(), angles.end());
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vector2 p = boundaryPoint(origin, angles[i], min, max), q = boundaryPoint(origin, angles[i + 1], min, max);
    vertices.insert(vertices.end(), {Vector3{origin.x, origin.y, 0}, Vector3{p.x, p.y, 0}, Vector3{q.x, q.y, 0},
                                     Vector3{q.x, q.y, 0}});
    uvs.insert(uvs.end(), {map.at(origin), map.at(p), map.at(q), map.at(q)});
    colors.insert(colors.end(), 4, color);
  }
}

}  // namespace engine::ui

/*
 * Works out geometry for the rounded widgets: quad strips for a rectangle with round corners, and
 * the arithmetic of draw regions. AppendRoundedRect samples a quarter circle once and uses it for
 * the left strips and, mirrored, for the right ones. FixedAspectRegion yields fractions that
 * ApplyDrawRegion can apply to a rectangle such as LocalRect returns. Nothing is kept between
 * calls.
 */
#include "ui/widgets/RoundedMesh.h"

#include <algorithm>
#include <cmath>

namespace quenbrook::widgets {

using engine::Vector2;
using engine::Vector3;

void AppendRoundedRect(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<engine::Color>& colors,
                       engine::Vector4 rect, engine::Vector4 uv, engine::Color color, float r) {
  const float x0 = rect.x, y0 = rect.y, x1 = rect.z, y1 = rect.w;
  const float uL = uv.x, uB = uv.y, uR = uv.z, uT = uv.w;
  // A radius of 50 would need 25 segments and stops at 20; zero or less gives none, and nothing is
  // appended.
  const int n = std::min(20, int(std::ceil(r * 0.5f)));
  if (n <= 0) return;
  // The quarter circle of radius 1 from (0, 0) to (1, 1).
  std::vector<float> px(size_t(n) + 1), py(size_t(n) + 1);
  for (int i = 0; i < n; ++i) {
    // The angle climbs from -180 towards -90 degrees. With n = 2 the point i = 1 is at -135: c is
    // -0.707, so px is 0.293 and py 0.707.
    const float c = std::cos((90.0f / float(n) * float(i) - 180.0f) * 0.017453292f);
    px[size_t(i)] = 1 + c;
    py[size_t(i)] = std::sqrt(std::max(0.0f, 1 - c * c));
  }
  // Set exactly to 1, so the last strip meets the centre quad without a rounding gap.
  px[size_t(n)] = py[size_t(n)] = 1;
  const float R = x1 != x0 ? r * (uR - uL) / (x1 - x0) : 0;
  auto quad = [&](const Vector3 (&v)[4], const Vector2 (&t)[4]) {
    vertices.insert(vertices.end(), std::begin(v), std::end(v));
    uvs.insert(uvs.end(), std::begin(t), std::end(t));
    colors.insert(colors.end(), 4, color);
  };
  auto d = [&](int i) { return r - r * py[size_t(i)]; };
  auto e = [&](int i) { return R - R * py[size_t(i)]; };
  for (int i = 0; i < n; ++i) {
    const float a = px[size_t(i)], b = px[size_t(i) + 1];
    quad({{x0 + r * a, y0 + d(i), 0}, {x0 + r * a, y1 - d(i), 0}, {x0 + r * b, y1 - d(i + 1), 0},
          {x0 + r * b, y0 + d(i + 1), 0}},
         {{uL + R * a, uB + e(i)}, {uL + R * a, uT - e(i)}, {uL + R * b, uT - e(i + 1)}, {uL + R * b, uB + e(i + 1)}});
  }
  quad({{x0 + r, y0, 0}, {x0 + r, y1, 0}, {x1 - r, y1, 0}, {x1 - r, y0, 0}},
       {{uL + R, uB}, {uL + R, uT}, {uR - R, uT}, {uR - R, uB}});
  for (int i = 0; i < n; ++i) {
    const float a = px[size_t(i)], b = px[size_t(i) + 1];
    quad({{x1 - r * a, y0 + d(i), 0}, {x1 - r * a, y1 - d(i), 0}, {x1 - r * b, y1 - d(i + 1), 0},
          {x1 - r * b, y0 + d(i + 1), 0}},
         {{uR - R * a, uB + e(i)}, {uR - R * a, uT - e(i)}, {uR - R * b, uT - e(i + 1)}, {uR - R * b, uB + e(i + 1)}});
  }
}

engine::Vector4 LocalRect(const engine::ui::Widget& widget) {
  const engine::ui::Corners c = widget.localCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

engine::Vector4 ApplyDrawRegion(engine::Vector4 rect, engine::Vector4 region, float fw, float fh) {
  // With x from 0 to 100, fw 20 and a region of 0.25 to 0.75, the left is a quarter along 0..80 =
  // 20 and the right three quarters along 20..100 = 80.
  auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
  return {lerp(rect.x, rect.z - fw, region.x), lerp(rect.y, rect.w - fh, region.y), lerp(rect.x + fw, rect.z, region.z),
          lerp(rect.y + fh, rect.w, region.w)};
}

engine::Vector4 FixedAspectRegion(float aspect, float width, float height) {
  if (width <= 0 || height <= 0 || aspect <= 0) return {0, 0, 1, 1};
  // Aspect 1 in 200 x 100 leaves a band 100 wide: x = 100 / 200 * 0.5 = 0.25, so it runs from 0.25
  // to 0.75.
  if (aspect < width / height) {
    const float x = (width - height * aspect) / width * 0.5f;
    return {x, 0, 1 - x, 1};
  }
  const float y = (height - width / aspect) / height * 0.5f;
  return {0, y, 1, 1 - y};
}

}  // namespace quenbrook::widgets

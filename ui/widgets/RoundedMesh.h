#pragma once
// The geometry the rounded widgets (RoundUISprite, RoundUITexture) share: a rectangle with
// circular corners of radius r, as quads, and the draw region both lay their rectangle out by.
//
// The rounded rectangle: n = min(20, ceil(r / 2)) segments per corner; n strips on the left,
// one centre quad of the full height, n strips on the right (2n + 1 quads, 4 vertices each, z
// 0, one colour). Strip i runs between the quarter-circle points i and i + 1, so the outer
// strips carry the straight side between the corners: r = 10 on a 100 x 60 rectangle gives
// 11 quads whose left edge runs from y0 + 10 to y1 - 10. The texture radius is r scaled by
// the UV width over the rectangle's width, on both axes. The radius is not limited to half a
// side; the strips then overlap.
// Main thread only (as the widgets).
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Widget.h"

namespace quenbrook::widgets {

// The widget's rectangle in its own space as (left, bottom, right, top).
engine::Vector4 LocalRect(const engine::ui::Widget& widget);

// (x0, y0, x1, y1) = left, bottom, right, top, for the rectangle and its UVs alike.
void AppendRoundedRect(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                       std::vector<engine::Color>& colors, engine::Vector4 rect, engine::Vector4 uv,
                       engine::Color color, float radius);

// The rectangle (x0, y0, x1, y1) narrowed by a draw region (x, y, z, w in fractions of it,
// each kept in 0..1), the border widths fw and fh staying whole at the far ends.
engine::Vector4 ApplyDrawRegion(engine::Vector4 rect, engine::Vector4 region, float fw, float fh);

// The draw region that keeps an aspect (width / height) inside a width x height rectangle:
// a centred band along its longer side.
engine::Vector4 FixedAspectRegion(float aspect, float width, float height);

}  // namespace quenbrook::widgets

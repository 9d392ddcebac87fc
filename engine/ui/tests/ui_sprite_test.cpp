// Sprite and texture geometry: what fill() hands the renderer for each kind of sprite.
#include <cmath>

#include "engine/ui/TextureWidget.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

// Collects what a widget's fill writes and checks it by corner, UV, colour or covered area. A
// geometry is a snapshot: after a change to the sprite the tests fill again before they look. Area
// is used where the split into quads does not matter, single vertices where the order and the
// edges do. The fixture adds sprites with an atlas of their own to the shared UI scene.
struct Geometry {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  // Summed over the quads (a quad's triangles: 0-1-2 and 0-2-3).
  float area() const {
    // Half the cross product, taken absolute so that a mirrored or reversed triangle still counts
    // as positive. Overlapping quads would count twice, so a matching sum also speaks against
    // overlap.
    auto tri = [](Vector3 a, Vector3 b, Vector3 c) {
      return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    float sum = 0;
    // Written as i + 3 < size because size - 3 would wrap around for an empty geometry, which a
    // zero fill or a full hole gives.
    for (size_t i = 0; i + 3 < vertices.size(); i += 4)
      sum += tri(vertices[i], vertices[i + 1], vertices[i + 2]) + tri(vertices[i], vertices[i + 2], vertices[i + 3]);
    return sum;
  }
};

class SpriteTest : public testing::UiTest {
 protected:
  // Fills fresh vectors and expects one UV and one colour for each vertex, so the tests may index
  // all three alike.
  static Geometry geometryOf(const Widget& widget) {
    Geometry g;
    widget.fill(g.vertices, g.uvs, g.colors);
    EXPECT_EQ(g.vertices.size(), g.uvs.size());
    EXPECT_EQ(g.vertices.size(), g.colors.size());
    return g;
  }
  // A sprite of that type showing `frame` out of an atlas of its own.
  Handle<Sprite> framed(const std::string& name, int w, int h, SpriteFrame frame, Sprite::Type type) {
    // `name` serves twice, as the object's name and as the key of the frame in the atlas, so the
    // sprite finds exactly the frame given.
    auto atlas = std::make_shared<Atlas>();
    atlas->sprites[name] = frame;
    Handle<Sprite> s = sprite(name, w, h);
    s->setAtlas(atlas);
    s->setSpriteName(name);
    s->type = type;
    return s;
  }
};

TEST_F(SpriteTest, AFillIsKeptBetweenZeroAndOneAndGrowsFromItsOrigin) {
  Handle<Sprite> bar = sprite("Bar", 200, 20);
  bar->type = Sprite::Type::Filled;
  bar->fillDirection = Sprite::FillDirection::Horizontal;
  // NaN fails every comparison, so a plain clamp could let it through; here it must become 0. The
  // last pair leaves the bar at 0.25 for the geometry below.
  for (auto [set, kept] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}}) {
    bar->setFillAmount(set);
    EXPECT_EQ(bar->fillAmount(), kept);
  }
  Geometry g = geometryOf(*bar);
  ASSERT_EQ(g.vertices.size(), 4u);
  // A quarter of 200 is 50, so the bar runs from -100 to -50 and shows the left quarter of the
  // picture. Inverted, it runs from 50 to 100 and shows the last quarter, from u = 0.75.
  EXPECT_EQ(g.vertices[0], (Vector3{-100, -10, 0}));
  EXPECT_EQ(g.vertices[2], (Vector3{-50, 10, 0}));
  EXPECT_EQ(g.uvs[2], (Vector2{0.25f, 1}));
  bar->invert = true;
  g = geometryOf(*bar);
  EXPECT_EQ(g.vertices[0], (Vector3{50, -10, 0}));
  EXPECT_EQ(g.uvs[0], (Vector2{0.75f, 0}));
  bar->setFillAmount(0);
  // An amount of 0 gives no vertices at all, not a quad without width.
  EXPECT_TRUE(geometryOf(*bar).vertices.empty());
}

// A hole leaves its part of the sprite undrawn: the rest as quads around it, with the UVs
// the whole sprite would give there; a hole reaching past an edge is cut at it.
TEST_F(SpriteTest, AHoleLeavesItsPartUndrawnAndTheRestAroundIt) {
  Handle<Sprite> shade = sprite("Shade", 200, 100);
  struct Case {
    Rect hole;
    size_t quads;
    float area;
  };
  // The sprite spans -100 to 100 by -50 to 50. The second hole starts at -150 but is cut at -100,
  // so it takes 130 x 30 and leaves no quad on its left: three instead of four. The third covers
  // everything.
  for (const Case& c : {Case{Rect::minMax(-20, -10, 30, 20), 4, 200 * 100 - 50 * 30},
                        Case{Rect::minMax(-150, -10, 30, 20), 3, 200 * 100 - 130 * 30},
                        Case{Rect::minMax(-500, -500, 500, 500), 0, 0}}) {
    shade->setHole(c.hole);
    const Geometry g = geometryOf(*shade);
    EXPECT_EQ(g.vertices.size(), c.quads * 4);
    EXPECT_NEAR(g.area(), c.area, 0.01f);
    for (size_t i = 0; i < g.vertices.size(); ++i) {
      const Vector3& v = g.vertices[i];
      // Maps a vertex back to the UV of the undivided sprite: x = -20 gives (-20 + 100) / 200 =
      // 0.4.
      EXPECT_NEAR(g.uvs[i].x, (v.x + 100) / 200, 1e-5f);
      EXPECT_NEAR(g.uvs[i].y, (v.y + 50) / 100, 1e-5f);
    }
  }
  shade->setHole(std::nullopt);
  EXPECT_EQ(geometryOf(*shade).vertices.size(), 4u);
}

TEST_F(SpriteTest, RadialFillsCoverTheSectorOfTheirSweep) {
  using D = Sprite::FillDirection;
  Handle<Sprite> dial = sprite("Dial", 100, 60);  // 6000 square pixels
  dial->type = Sprite::Type::Filled;
  struct Row {
    D direction;
    bool invert;
    float amount, area;
  };
  // The Radial90 rows show that the sweep uses true angles, not the box's diagonal: a 45 degree
  // line from the bottom-left corner meets the top at x = 60 and cuts off 60 x 60 / 2 = 1800,
  // leaving 4200 for the inverted fill. The diagonal would give 3000 for both.
  const Row rows[] = {
      {D::Radial360, false, 0.25f, 1500},  // from the top to the right: the top-right quarter
      {D::Radial360, true, 0.25f, 1500},   // the top-left quarter
      {D::Radial360, false, 0.5f, 3000},   {D::Radial360, false, 0.75f, 4500}, {D::Radial360, false, 1, 6000},
      {D::Radial180, false, 0.5f, 3000},   {D::Radial180, true, 1, 6000},
      {D::Radial90, false, 0.5f, 1800},    // from the bottom-left corner up to 45 degrees
      {D::Radial90, true, 0.5f, 4200},     {D::Radial90, false, 1, 6000},
  };
  for (const Row& row : rows) {
    dial->fillDirection = row.direction;
    dial->invert = row.invert;
    dial->setFillAmount(row.amount);
    EXPECT_NEAR(geometryOf(*dial).area(), row.area, 0.5) << int(row.direction) << " " << row.invert << " " << row.amount;
  }
}

TEST_F(SpriteTest, ASlicedSpriteKeepsItsBorderAndShrinksItWhenTooSmall) {
  Handle<Sprite> panelSprite = framed("Frame", 200, 100, {40, 40, {10, 10, 10, 10}, {0.5f, 0, 0.5f, 0.5f}}, Sprite::Type::Sliced);
  Geometry g = geometryOf(*panelSprite);
  // Nine slices of four vertices, each slice with a quad of its own.
  ASSERT_EQ(g.vertices.size(), 36u);
  EXPECT_EQ(g.vertices[2], (Vector3{-90, -40, 0})) << "the bottom-left slice is the border's size";
  // The border is 10 of the frame's 40 pixels, a quarter of a UV rect 0.5 wide and high: u = 0.5 +
  // 0.125, v = 0.125.
  EXPECT_EQ(g.uvs[2], (Vector2{0.5f + 0.5f / 4, 0.5f / 4})) << "and shows the picture's border";
  EXPECT_FLOAT_EQ(g.area(), 200 * 100);
  // Two side borders of 10 need 20, more than the width of 10. They shrink to fit, the middle
  // column has no width left, and six slices remain.
  panelSprite->setSize(10, 100);
  g = geometryOf(*panelSprite);
  EXPECT_EQ(g.vertices.size(), 24u) << "the middle column is gone";
  EXPECT_FLOAT_EQ(g.area(), 10 * 100);
  panelSprite->flip = Sprite::Flip::Horizontally;
  // Flipped, the first corner takes the frame's right edge, 0.5 + 0.5 = 1.
  EXPECT_EQ(geometryOf(*panelSprite).uvs[0].x, 1.0f);
}

TEST_F(SpriteTest, TiledSpritesRepeatAtTheirOwnSizeAndTexturesUseTheirUvRect) {
  Handle<Sprite> floor = framed("Floor", 80, 30, {30, 30}, Sprite::Type::Tiled);
  Geometry g = geometryOf(*floor);
  // 80 holds two whole tiles of 30 and a rest of 20: three quads. Vertex 10 is the far corner of
  // the third, where u stops at 20 / 30.
  ASSERT_EQ(g.vertices.size(), 12u);
  EXPECT_FLOAT_EQ(g.uvs[10].x, 20.0f / 30) << "the last tile is cut";

  Handle<TextureWidget> picture = GameObject::create("Picture", *rootObject)->addComponent<TextureWidget>();
  // Position, then size: u runs from 0.25 to 0.25 + 0.5 = 0.75.
  picture->uvRect = {0.25f, 0, 0.5f, 1};
  picture->setAlpha(0.5f);
  g = geometryOf(*picture);
  ASSERT_EQ(g.vertices.size(), 4u);
  EXPECT_EQ(g.uvs[0], (Vector2{0.25f, 0}));
  EXPECT_EQ(g.uvs[2], (Vector2{0.75f, 1}));
  EXPECT_EQ(g.colors[0].a, 0.5f);
}

}  // namespace
}  // namespace engine::ui

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

using ui::Sprite;

constexpr Color32 kBlack32{0, 0, 0, 255}, kRed32{255, 0, 0, 255}, kGreen32{0, 255, 0, 255}, kBlue32{0, 0, 255, 255};

// A 720 x 1280 screen under the portrait root: one UI pixel is one screen pixel, and UI (0, 0)
// is screen pixel (360, 640) from the bottom left.
class SpriteRenderTest : public ui::testing::UiTest {
 protected:
  SpriteRenderTest() { Application::setScreenSize(720, 1280); }

  std::shared_ptr<Texture> frame() {
    renderer.draw(ui::buildDrawList());
    return renderer.readPixels();
  }
  // A sprite of the atlas's only picture, `w` x `h` with its bottom left at UI (x, y).
  Handle<Sprite> shown(std::shared_ptr<const ui::Atlas> atlas, int w, int h, float x = 0, float y = 0) {
    Handle<Sprite> s = sprite("Shown", w, h, x + float(w) / 2, y + float(h) / 2);
    s->setAtlas(atlas);
    s->setSpriteName("picture");
    return s;
  }
  static std::shared_ptr<ui::Atlas> atlasOf(std::shared_ptr<Texture> picture, Vector4 border = {}) {
    picture->setFilterMode(FilterMode::Point);
    auto atlas = std::make_shared<ui::Atlas>();
    atlas->sprites["picture"] = ui::SpriteFrame(picture->width(), picture->height(), border);
    atlas->texture = std::move(picture);
    return atlas;
  }
  // The pixel at UI point (x, y).
  static Color32 at(const Texture& t, int x, int y) { return t.pixel(360 + x, 640 + y); }

  Renderer renderer{Renderer::Mode::Offscreen, 720, 1280};
};

// 9 x 9: red corners and green edges 3 pixels deep round a blue middle.
std::shared_ptr<Texture> framedPicture() {
  auto picture = std::make_shared<Texture>(9, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const int edges = (x < 3 || x > 5) + (y < 3 || y > 5);
      picture->setPixel(x, y, edges == 2 ? kRed32 : edges == 1 ? kGreen32 : kBlue32);
    }
  return picture;
}

TEST_F(SpriteRenderTest, ASlicedSpriteKeepsItsCornersAtAnySize) {
  auto atlas = atlasOf(framedPicture(), {3, 3, 3, 3});
  for (auto [w, h] : {std::pair{9, 9}, {40, 12}, {200, 90}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Handle<Sprite> s = shown(atlas, w, h);
    s->type = Sprite::Type::Sliced;
    auto pixels = frame();
    // Each corner is 3 x 3 red pixels; just inside them the edges are green, the middle blue.
    for (auto [cx, cy] : {std::pair{0, 0}, {w - 3, 0}, {0, h - 3}, {w - 3, h - 3}})
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(at(*pixels, cx + dx, cy + dy), kRed32) << cx + dx << "," << cy + dy;
    EXPECT_EQ(at(*pixels, 3, 1), kGreen32);
    EXPECT_EQ(at(*pixels, w - 4, h - 2), kGreen32);
    EXPECT_EQ(at(*pixels, 1, h / 2), kGreen32);
    EXPECT_EQ(at(*pixels, w / 2, h / 2), kBlue32);
    EXPECT_EQ(at(*pixels, w, h / 2), kBlack32);
    destroyImmediate(s->gameObject());
  }
}

TEST_F(SpriteRenderTest, AFilledSpriteAtAQuarterShowsAQuarter) {
  auto plain = std::make_shared<Texture>(1, 1);
  plain->setPixel(0, 0, {255, 255, 255, 255});
  auto atlas = atlasOf(plain);
  struct Case {
    const char* name;
    Sprite::FillDirection direction;
    bool invert;
    std::pair<int, int> shows, hides;  // UI points inside the 200 x 200 sprite
  } cases[] = {
      {"horizontal", Sprite::FillDirection::Horizontal, false, {20, 100}, {80, 100}},
      {"horizontal, inverted", Sprite::FillDirection::Horizontal, true, {180, 100}, {120, 100}},
      {"vertical", Sprite::FillDirection::Vertical, false, {100, 20}, {100, 80}},
      // Clockwise from the top: the top right quarter.
      {"radial", Sprite::FillDirection::Radial360, false, {150, 150}, {50, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle<Sprite> s = shown(atlas, 200, 200);
    s->type = Sprite::Type::Filled;
    s->fillDirection = c.direction;
    s->invert = c.invert;
    s->setFillAmount(0.25f);
    auto pixels = frame();
    int lit = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) lit += at(*pixels, x, y).r > 128;
    EXPECT_NEAR(lit, 200 * 200 / 4, 200 * 2);  // a quarter, give or take its edge
    EXPECT_EQ(at(*pixels, c.shows.first, c.shows.second).r, 255);
    EXPECT_EQ(at(*pixels, c.hides.first, c.hides.second), kBlack32);
    destroyImmediate(s->gameObject());
  }
}

TEST_F(SpriteRenderTest, ATintedSpritesPixelsAreTheTintTimesThePicture) {
  // Opaque and half-transparent pictures, each drawn 1:1 over the black screen.
  const Color32 picture[3][3] = {{{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 128, 255, 255}},
                                 {{200, 100, 50, 255}, {255, 255, 255, 128}, {0, 0, 0, 255}},
                                 {{64, 64, 64, 255}, {255, 255, 0, 64}, {10, 200, 90, 255}}};
  auto image = std::make_shared<Texture>(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) image->setPixel(x, y, picture[y][x]);
  auto atlas = atlasOf(image);
  const Color tints[] = {{1, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.2f, 0.4f, 1, 0.5f}};
  for (const Color& tint : tints) {
    SCOPED_TRACE(std::to_string(tint.r) + " " + std::to_string(tint.g) + " " + std::to_string(tint.b) + " " +
                 std::to_string(tint.a));
    Handle<Sprite> s = shown(atlas, 3, 3);
    s->setColor(tint);
    auto pixels = frame();
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        const Color32 p = picture[y][x], got = at(*pixels, x, y);
        const float alpha = float(p.a) / 255 * tint.a;
        auto expected = [&](uint8_t channel, float t) { return float(channel) * t * alpha; };
        EXPECT_NEAR(got.r, expected(p.r, tint.r), 2) << x << "," << y;
        EXPECT_NEAR(got.g, expected(p.g, tint.g), 2) << x << "," << y;
        EXPECT_NEAR(got.b, expected(p.b, tint.b), 2) << x << "," << y;
      }
    destroyImmediate(s->gameObject());
  }
}

TEST_F(SpriteRenderTest, ATiledSpriteRepeatsThePictureAtItsOwnSize) {
  auto image = std::make_shared<Texture>(2, 1);
  image->setPixel(0, 0, kRed32);
  image->setPixel(1, 0, kBlue32);
  Handle<Sprite> s = shown(atlasOf(image), 7, 3);
  s->type = Sprite::Type::Tiled;
  auto pixels = frame();
  for (int x = 0; x < 7; ++x) EXPECT_EQ(at(*pixels, x, 1), x % 2 == 0 ? kRed32 : kBlue32) << x;
  EXPECT_EQ(at(*pixels, 7, 1), kBlack32);  // the last tile cut at the edge
}

}  // namespace
}  // namespace engine::render

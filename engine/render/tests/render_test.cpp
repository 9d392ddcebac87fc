#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/WorldRenderer.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

using ui::Sprite;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// A 360 x 640 screen: the portrait root shows 1280 UI pixels, so one UI pixel is half a screen
// pixel and UI (0, 0) is screen pixel (180, 320) from the bottom left.
class RenderTest : public ui::testing::UiTest {
 protected:
  RenderTest() { Application::setScreenSize(360, 640); }

  std::shared_ptr<Texture> frame() {
    renderer.draw(ui::buildDrawList());
    return renderer.readPixels();
  }
  // The pixel at UI point (x, y) of the root.
  static Color32 at(const Texture& t, float x, float y) { return t.pixel(int(180 + x / 2), int(320 + y / 2)); }

  Renderer renderer{Renderer::Mode::Offscreen, 360, 640};
};

constexpr Color32 kBlack32{0, 0, 0, 255}, kRed32{255, 0, 0, 255}, kBlue32{0, 0, 255, 255}, kGreen32{0, 255, 0, 255};

// The named box of a light grey 300 x 100 item at UI (0, -300): its colour inside, a darker
// 1-pixel border, its name's ink in the middle.
void expectNamedBoxBelow(const Texture& pixels) {
  const int left = 180 - 75, bottom = 320 - 150 - 25;
  EXPECT_EQ(pixels.pixel(left + 3, bottom + 3), (Color32{204, 204, 204, 255}));
  EXPECT_EQ(pixels.pixel(left, bottom + 10), (Color32{102, 102, 102, 255}));
  int ink = 0;
  for (int x = left + 4; x < left + 146; ++x)
    for (int y = bottom + 4; y < bottom + 46; ++y) ink += pixels.pixel(x, y).r < 150;
  EXPECT_GT(ink, 20) << "its name is written on it";
}

TEST_F(RenderTest, DepthClipAndAlphaDecideThePixels) {
  Handle<Sprite> blue = sprite("Blue", 200, 200, 0, 0);
  blue->setColor(kBlue);
  blue->setDepth(1);
  Handle<Sprite> red = sprite("Red", 200, 200, 100, 0);  // after Blue in the tree, but deeper
  red->setColor(kRed);
  red->setDepth(2);
  blue->gameObject().transform().setAsLastSibling();

  Handle<ui::Panel> clip = panel("Clip");
  clip->clipping = ui::Panel::Clipping::SoftClip;
  clip->baseClipRegion = {0, -400, 200, 200};
  sprite("Wide", 600, 100, 0, -400, &clip->gameObject())->setColor(kGreen);

  Handle<ui::Panel> faded = panel("Faded");
  faded->setAlpha(0.5f);
  faded->gameObject().transform().setLocalPosition({0, 400, 0});
  sprite("Half", 100, 100, 0, 0, &faded->gameObject())->setAlpha(0.5f);

  auto pixels = frame();
  EXPECT_EQ(at(*pixels, 50, 0), kRed32);      // the overlap: depth 2 over depth 1
  EXPECT_EQ(at(*pixels, -60, 0), kBlue32);    // only the blue one
  EXPECT_EQ(at(*pixels, 0, -400), kGreen32);  // inside the clip region
  EXPECT_EQ(at(*pixels, 200, -400), kBlack32);  // the same sprite outside it
  const Color32 quarter = at(*pixels, 0, 400);  // white at a quarter over black
  EXPECT_NEAR(quarter.r, 64, 2);
  EXPECT_EQ(quarter.r, quarter.g);
  EXPECT_EQ(at(*pixels, 300, 500), kBlack32);
}

TEST_F(RenderTest, SpritesShowTheirAtlasRegionOrANamedBoxWithoutOne) {
  // A 2 x 2 atlas, row 0 at the bottom: green bottom left, red top right.
  auto image = std::make_shared<Texture>(2, 2);
  image->setFilterMode(FilterMode::Point);
  image->setPixel(0, 0, kGreen32);
  image->setPixel(1, 0, kBlue32);
  image->setPixel(0, 1, kBlue32);
  image->setPixel(1, 1, kRed32);
  auto atlas = std::make_shared<ui::Atlas>();
  atlas->texture = image;
  atlas->sprites["topRight"] = ui::SpriteFrame(1, 1, {}, Rect{0.5f, 0.5f, 0.5f, 0.5f});
  atlas->sprites["bottomLeft"] = ui::SpriteFrame(1, 1, {}, Rect{0, 0, 0.5f, 0.5f});
  Handle<Sprite> tr = sprite("TopRight", 100, 100, -200, 0);
  tr->setAtlas(atlas);
  tr->setSpriteName("topRight");
  Handle<Sprite> bl = sprite("BottomLeft", 100, 100, 0, 0);
  bl->setAtlas(atlas);
  bl->setSpriteName("bottomLeft");
  Handle<Sprite> missing = sprite("Missing", 300, 100, 0, -300);
  missing->setAtlas(atlas);
  missing->setSpriteName("not-there");
  missing->setColor({0.8f, 0.8f, 0.8f, 1});

  auto pixels = frame();
  EXPECT_EQ(at(*pixels, -200, 0), kRed32);
  EXPECT_EQ(at(*pixels, 0, 0), kGreen32);
  expectNamedBoxBelow(*pixels);
}


// A sprite under a half-turned parent shows its picture turned half round, however large it
// is and wherever its picture lies on a large atlas page: its bottom left quarter (red) at the
// top right, its top right quarter (blue) at the bottom left.
TEST_F(RenderTest, ASpriteUnderAHalfTurnedParentShowsItsPictureTurned) {
  auto page = std::make_shared<Texture>(2048, 2048);
  page->setFilterMode(FilterMode::Point);
  std::vector<Color32> pixels(size_t(2048) * 2048, kGreen32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x < 32) == (y < 32)) pixels[size_t(y) * 2048 + size_t(x)] = x < 32 ? kRed32 : kBlue32;
  page->setPixels(std::move(pixels));
  auto atlas = std::make_shared<ui::Atlas>();
  atlas->texture = page;
  atlas->sprites["quarters"] = ui::SpriteFrame(64, 64, {}, Rect{0, 0, 64.0f / 2048, 64.0f / 2048});
  Handle<GameObject> turned = GameObject::create("Turned", *rootObject);
  // Wider and taller than the screen, as the end overlay's halves are.
  Handle<Sprite> big = sprite("Big", 1000, 1600, 0, 0, turned.get());
  big->setAtlas(atlas);
  big->setSpriteName("quarters");
  for (float turn : {0.0f, 180.0f}) {
    SCOPED_TRACE(turn);
    turned->transform().setRotation(Quaternion::euler({0, 0, turn}));
    auto shown = frame();
    const bool half = turn == 180;
    EXPECT_EQ(at(*shown, -150, -300), half ? kBlue32 : kRed32);
    EXPECT_EQ(at(*shown, 150, 300), half ? kRed32 : kBlue32);
    EXPECT_EQ(at(*shown, 150, -300).a, 255);
  }
}

constexpr Color32 kWhite32{255, 255, 255, 255};
// The colours of the quarters of the "quarters" picture, [right][top].
constexpr Color32 kQuarter[2][2] = {{kRed32, kGreen32}, {kWhite32, kBlue32}};

// "quarters": a 64 x 64 picture in kQuarter's colours, far inside a large magenta page.
std::shared_ptr<ui::Atlas> quartersAtlas() {
  auto page = std::make_shared<Texture>(2048, 2048);
  page->setFilterMode(FilterMode::Point);
  std::vector<Color32> pixels(size_t(2048) * 2048, Color32{255, 0, 255, 255});
  constexpr int kLeft = 1000, kBottom = 1200;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels[size_t(kBottom + y) * 2048 + size_t(kLeft + x)] = kQuarter[x >= 32][y >= 32];
  page->setPixels(std::move(pixels));
  auto atlas = std::make_shared<ui::Atlas>();
  atlas->texture = page;
  atlas->sprites["quarters"] =
      ui::SpriteFrame(64, 64, {}, Rect{kLeft / 2048.0f, kBottom / 2048.0f, 64.0f / 2048, 64.0f / 2048});
  return atlas;
}

// A picture on a large atlas page, its quarters four colours, turned by its parent to any angle,
// mirrored or not, off the parent's centre and larger than the screen: each quarter shows where
// the turn takes it, and nothing shows just past its edge.
TEST_F(RenderTest, ATurnedPictureShowsEachQuarterWhereItsTurnTakesIt) {
  const auto atlas = quartersAtlas();
  const auto& quarter = kQuarter;
  using Flip = Sprite::Flip;
  struct Case {
    float turn;
    Flip flip;
    Vector2 parent, offset;
    int width, height;
  };
  const Case cases[] = {
      {0, Flip::Nothing, {0, 0}, {0, 0}, 600, 600},
      {90, Flip::Nothing, {0, 0}, {0, 0}, 600, 600},
      {180, Flip::Nothing, {0, 0}, {0, 0}, 600, 600},
      {270, Flip::Nothing, {0, 0}, {0, 0}, 600, 600},
      {30, Flip::Nothing, {0, 0}, {0, 0}, 600, 600},
      {90, Flip::Horizontally, {0, 0}, {0, 0}, 600, 600},
      {270, Flip::Vertically, {0, 0}, {0, 0}, 600, 600},
      {30, Flip::Both, {0, 0}, {0, 0}, 600, 600},
      {90, Flip::Nothing, {-40, 100}, {120, 60}, 400, 300},   // a child off its turned parent's centre
      {270, Flip::Horizontally, {30, -80}, {-100, 150}, 300, 500},
      {90, Flip::Vertically, {2, 1}, {0, 0}, 402, 300},  // an odd number of pixels across
      {270, Flip::Nothing, {1, 2}, {0, 0}, 300, 402},
      {30, Flip::Nothing, {-20, 40}, {80, -60}, 360, 280},
      {90, Flip::Nothing, {0, 0}, {0, 0}, 1600, 1000},  // wider and taller than the screen
      {270, Flip::Nothing, {0, 0}, {0, 0}, 1600, 1000},
      {30, Flip::Vertically, {0, 0}, {0, 0}, 1600, 1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turn << " degrees, flip " << int(c.flip) << ", " << c.width << " x "
                                    << c.height << ", offset " << c.offset.x << "," << c.offset.y);
    Handle<GameObject> turned = GameObject::create("Turned", *rootObject);
    turned->transform().setLocalPosition({c.parent.x, c.parent.y, 0});
    turned->transform().setLocalRotation(Quaternion::euler({0, 0, c.turn}));
    Handle<Sprite> shown = sprite("Quarters", c.width, c.height, c.offset.x, c.offset.y, turned.get());
    shown->setAtlas(atlas);
    shown->setSpriteName("quarters");
    shown->flip = c.flip;
    const auto drawn = frame();
    const float a = c.turn * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
    // A point of the sprite, from its centre, where the screen shows it.
    auto world = [&](float x, float y) {
      const float lx = c.offset.x + x, ly = c.offset.y + y;
      return Vector2{c.parent.x + cs * lx - sn * ly, c.parent.y + sn * lx + cs * ly};
    };
    const bool mirrorX = c.flip == Flip::Horizontally || c.flip == Flip::Both;
    const bool mirrorY = c.flip == Flip::Vertically || c.flip == Flip::Both;
    const float d = std::min({float(c.width), float(c.height), 600.0f}) / 4;
    for (int right = 0; right < 2; ++right)
      for (int top = 0; top < 2; ++top) {
        const Vector2 p = world(right ? d : -d, top ? d : -d);
        EXPECT_EQ(at(*drawn, p.x, p.y), quarter[right != mirrorX][top != mirrorY])
            << "quarter " << right << top << " at " << p.x << "," << p.y;
      }
    for (const Vector2 past : {world(c.width / 2.0f + 16, 0), world(0, -c.height / 2.0f - 16)})
      if (std::abs(past.x) < 350 && std::abs(past.y) < 630) {
        EXPECT_EQ(at(*drawn, past.x, past.y), kBlack32) << "past an edge at " << past.x << "," << past.y;
      }
    // A quarter turn on whole pixels covers the turned rectangle's pixels exactly, no more.
    if (std::fmod(c.turn, 90.0f) == 0 && c.width < 720 && c.height < 720) {
      const Vector2 p = world(-c.width / 2.0f, -c.height / 2.0f), q = world(c.width / 2.0f, c.height / 2.0f);
      int x0 = drawn->width(), y0 = drawn->height(), x1 = -1, y1 = -1;
      for (int y = 0; y < drawn->height(); ++y)
        for (int x = 0; x < drawn->width(); ++x)
          if (drawn->pixel(x, y) != kBlack32)
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      const auto column = [](float x) { return std::clamp(int(std::lround(180 + x / 2)), 0, 360); };
      const auto row = [](float y) { return std::clamp(int(std::lround(320 + y / 2)), 0, 640); };
      EXPECT_EQ(x0, column(std::min(p.x, q.x)));
      EXPECT_EQ(x1 + 1, column(std::max(p.x, q.x)));
      EXPECT_EQ(y0, row(std::min(p.y, q.y)));
      EXPECT_EQ(y1 + 1, row(std::max(p.y, q.y)));
    }
    turned->setActive(false);
  }
}

// A turned picture keeps its tint and its alpha, and stays inside its panel's clip.
TEST_F(RenderTest, ATurnedPictureIsTintedAndClippedAsAnUprightOne) {
  Handle<ui::Panel> clip = panel("Clip");
  clip->clipping = ui::Panel::Clipping::SoftClip;
  clip->baseClipRegion = {0, 0, 400, 400};
  Handle<GameObject> turned = GameObject::create("Turned", clip->gameObject());
  Handle<Sprite> shown = sprite("Quarters", 800, 800, 0, 0, turned.get());
  shown->setAtlas(quartersAtlas());
  shown->setSpriteName("quarters");
  shown->setColor({1, 1, 1, 0.5f});
  for (float turn : {90.0f, 30.0f}) {
    SCOPED_TRACE(turn);
    turned->transform().setLocalRotation(Quaternion::euler({0, 0, turn}));
    const auto drawn = frame();
    const Color32 inside = at(*drawn, 150, 60);  // the white quarter, at half over black
    EXPECT_NEAR(inside.r, 128, 2);
    EXPECT_EQ(inside.g, inside.r);
    EXPECT_EQ(inside.b, inside.r);
    EXPECT_EQ(inside.a, 255);
    for (const Vector2 outside : {Vector2{220, 0}, Vector2{-220, 0}, Vector2{0, 220}, Vector2{0, -220}})
      EXPECT_EQ(at(*drawn, outside.x, outside.y), kBlack32) << outside.x << "," << outside.y;
  }
}

TEST_F(RenderTest, ALabelsInkLiesInsideItsRectInItsMarkupColour) {
  Handle<ui::Label> label = GameObject::create("Title", *rootObject)->addComponent<ui::Label>();
  label->setOverflow(ui::Label::Overflow::ResizeFreely);
  label->setSupportEncoding(true);
  label->setFontSize(40);
  label->setText("[ff0000]WWWW[-]\n[u]gg[/u]");
  auto pixels = frame();
  // 4 glyphs of 20 UI pixels by 2 lines of 40: 40 x 40 screen pixels around the centre.
  int inside = 0, outside = 0, red = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 360; ++x) {
      const Color32 p = pixels->pixel(x, y);
      if (p == kBlack32) continue;
      const bool in = x >= 160 && x < 200 && y >= 300 && y < 340;
      (in ? inside : outside)++;
      red += p.r > 100 && p.g < 50 && y >= 320;
    }
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(red, 20);  // the first line is red
}

// A label under a half-turned parent reads upside down as its parent's other pieces do: its
// first line at the bottom, its first letters at the right, its ink inside its rect.
TEST_F(RenderTest, ALabelUnderAHalfTurnedParentIsDrawnTurned) {
  Handle<GameObject> turned = GameObject::create("Turned", *rootObject);
  Handle<ui::Label> label = GameObject::create("Title", *turned)->addComponent<ui::Label>();
  label->setOverflow(ui::Label::Overflow::ResizeFreely);
  label->setSupportEncoding(true);
  label->setFontSize(40);
  label->setText("[ff0000]WW[-]WW\ngggg");
  for (float turn : {0.0f, 180.0f}) {
    SCOPED_TRACE(turn);
    turned->transform().setRotation(Quaternion::euler({0, 0, turn}));
    auto pixels = frame();
    // Red ink by quarter of the label's 40 x 40 screen pixels, [right][top].
    int red[2][2] = {}, outside = 0;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 360; ++x) {
        const Color32 p = pixels->pixel(x, y);
        if (p == kBlack32) continue;
        if (!(x >= 160 && x < 200 && y >= 300 && y < 340)) ++outside;
        if (p.r > 100 && p.g < 50) ++red[x >= 180][y >= 320];
      }
    EXPECT_EQ(outside, 0);
    const bool half = turn == 180;
    EXPECT_GT(red[half][!half], 20) << "the red letters' corner";
    EXPECT_EQ(red[!half][half] + red[half][half] + red[!half][!half], 0);
  }
}

TEST_F(RenderTest, ACanvasNotYetDrawnOnHasItsSizeAndReadsCleared) {
  EXPECT_EQ(renderer.width(), 360);
  EXPECT_EQ(renderer.height(), 640);
  renderer.drawAgain();
  std::shared_ptr<Texture> unseen = renderer.readPixels();
  ASSERT_EQ(unseen->width(), 360);
  ASSERT_EQ(unseen->height(), 640);
  EXPECT_TRUE(std::all_of(unseen->pixels().begin(), unseen->pixels().end(),
                          [](Color32 pixel) { return pixel.r == 0 && pixel.g == 0 && pixel.b == 0 && pixel.a == 0; }));
  sprite("Red", 200, 200, 0, 0)->setColor(kRed);
  EXPECT_EQ(at(*frame(), 0, 0), kRed32);
}

TEST_F(RenderTest, AChangedTextureIsUploadedAgain) {
  auto picture = std::make_shared<Texture>(1, 1);
  picture->setPixel(0, 0, kRed32);
  Handle<ui::TextureWidget> widget = GameObject::create("Photo", *rootObject)->addComponent<ui::TextureWidget>();
  widget->setTexture(picture);
  EXPECT_EQ(at(*frame(), 0, 0), kRed32);
  picture->setPixel(0, 0, kBlue32);
  EXPECT_EQ(at(*frame(), 0, 0), kBlue32);
}

// A shipped picture is decoded by its first draw: a whole one shows its pixels, a torn one the
// named box a torn atlas's sprites show, named by the picture.
TEST_F(RenderTest, AShippedPictureShowsItsPixelsAndATornOneANamedBox) {
  Texture red(2, 2);
  red.setPixels(std::vector<Color32>(4, kRed32));
  const std::string png = red.encodeToPNG();
  auto place = [&](const char* name, std::shared_ptr<Texture> picture, float y) {
    Handle<GameObject> object = GameObject::create(name, *rootObject);
    object->transform().setLocalPosition({0, y, 0});
    Handle<ui::TextureWidget> widget = object->addComponent<ui::TextureWidget>();
    widget->setSize(300, 100);
    widget->setColor({0.8f, 0.8f, 0.8f, 1});
    widget->setTexture(std::move(picture));
    return widget;
  };
  std::shared_ptr<Texture> whole = Texture::fromImageFile(png), torn = Texture::fromImageFile(png.substr(0, 40));
  ASSERT_TRUE(whole && torn);
  torn->setName("a-torn-picture");
  place("Whole", whole, 300);
  place("Torn", torn, -300);
  auto pixels = frame();
  EXPECT_EQ(at(*pixels, 0, 300), (Color32{204, 0, 0, 255})) << "the picture's red under the widget's grey";
  expectNamedBoxBelow(*pixels);
}

TEST_F(RenderTest, ACaptureShowsTheSubtreeAloneOnTransparency) {
  Handle<GameObject> card = GameObject::create("Card", *rootObject);
  card->transform().setLocalPosition({300, 300, 0});
  Handle<Sprite> face = sprite("Face", 100, 100, 0, 0, card.get());
  face->setColor(kRed);
  face->setSpriteName("a-long-face-name");  // a named box: its name stays on it
  sprite("ShareObj", 50, 50, 0, 0, card.get())->setColor(kBlue);
  sprite("Beside", 400, 400, 300, 300)->setColor(kGreen);  // a sibling over the same place

  Handle<GameObject> copy = instantiate(*card, &rootObject->transform());
  destroyImmediate(copy->transform().find("ShareObj")->gameObject());
  const Rect bounds{-100, -100, 200, 200};
  auto shot = capture(*copy, bounds, 64, 64);
  ASSERT_EQ(shot->width(), 64);
  EXPECT_EQ(shot->pixel(20, 20), kRed32);               // the face, without the removed child
  EXPECT_EQ(shot->pixel(4, 4), (Color32{0, 0, 0, 0}));  // the margin: no sibling, no background
  for (int x : {1, 10, 15, 49, 55, 62}) EXPECT_EQ(shot->pixel(x, 32), (Color32{0, 0, 0, 0})) << x;
  EXPECT_EQ(capture(*copy, bounds, 64, 64)->encodeToPNG(), shot->encodeToPNG());
  EXPECT_EQ(capture(*card, bounds, 64, 64)->pixel(32, 32), kBlue32);  // the original keeps it
}

TEST_F(RenderTest, ACaptureDrawsTheSubtreesFiguresUnderItsWidgetsAndNoOtherFigure) {
  Handle<GameObject> figure = GameObject::create("Figure", *rootObject);
  figure->transform().setLocalPosition({5000, 0, 0});
  Handle<ui::SpriteRenderer> body = GameObject::create("Body", *figure)->addComponent<ui::SpriteRenderer>();
  body->size = {100, 100};
  body->color = kGreen;
  Handle<GameObject> badge = GameObject::create("Badge", *figure);
  badge->transform().setLocalPosition({-60, 0, 0});
  Handle<ui::SpriteRenderer> hidden = badge->addComponent<ui::SpriteRenderer>();
  hidden->size = {30, 30};
  hidden->color = kRed;
  badge->setActive(false);
  Handle<ui::SpriteRenderer> other = GameObject::create("Other")->addComponent<ui::SpriteRenderer>();
  other->transform().setPosition(figure->transform().position());  // same place, not in the subtree
  other->size = {200, 200};
  other->color = kBlue;
  sprite("Mark", 20, 20, 0, 0, figure.get())->setColor(kRed);

  auto shot = capture(*figure, {-100, -100, 200, 200}, 64, 64);
  EXPECT_EQ(shot->pixel(32, 32), kRed32);                // the widget over the figure
  EXPECT_EQ(shot->pixel(20, 20), kGreen32);              // the figure's box
  EXPECT_EQ(shot->pixel(12, 32), (Color32{0, 0, 0, 0}));  // inactive part, other figures: nothing
  EXPECT_EQ(shot->pixel(60, 60), (Color32{0, 0, 0, 0}));
}

TEST(RendererWindow, NeedsARealVideoDriver) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // shows nothing and keeps nothing
  try {
    Renderer window(Renderer::Mode::Window, 100, 100);
    ADD_FAILURE() << "a window opened without a display";
  } catch (const RenderError& e) {
    EXPECT_STREQ(e.what(), "no display for --window");
  }
  if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

// Only where a display exists (xvfb-run on a machine without one): a window draws the pixels
// the offscreen canvas draws.
TEST_F(RenderTest, AWindowDrawsWhatOffscreenDraws) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  sprite("Red", 200, 200, 0, 0)->setColor(kRed);
  Renderer window(Renderer::Mode::Window, 360, 640);
  window.draw(ui::buildDrawList());
  EXPECT_EQ(window.readPixels()->encodeToPNG(), frame()->encodeToPNG());
}

}  // namespace
}  // namespace engine::render

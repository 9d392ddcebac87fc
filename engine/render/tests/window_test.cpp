#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/WorldRenderer.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

constexpr Color32 kBlack32{0, 0, 0, 255}, kRed32{255, 0, 0, 255}, kBlue32{0, 0, 255, 255}, kGreen32{0, 255, 0, 255};

// An environment variable set for a test's length.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) saved_ = before;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// SDL's offscreen driver keeps a window in memory, so what it shows can be read back. Its
// window surface is kept in plain memory too: through a GL texture, the GL driver it loads
// leaves allocations behind when SDL unloads it.
class WindowTest : public ui::testing::UiTest {
 protected:
  // A left click at a window pixel (from the window's top left), as SDL reports it.
  static void click(WindowInput& input, const WindowFit& fit, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e;
      std::memset(&e, 0, sizeof e);
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
      input.handle(e, fit);
    }
  }

  ScopedVariable driver_{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_F(WindowTest, AtAWideWindowTheWholeTallCanvasShowsScaledBetweenBars) {
  // The portrait root is 720 x 1280 UI pixels: a marker in each far corner and one in the middle.
  sprite("TopLeft", 100, 100, -310, 590)->setColor({1, 0, 0, 1});
  sprite("BottomRight", 100, 100, 310, -590)->setColor({0, 0, 1, 1});
  sprite("Middle", 100, 100)->setColor({0, 1, 0, 1});
  Renderer window(Renderer::Mode::Window, 1080, 1920, 1280, 800);
  window.draw(ui::buildDrawList());
  auto shown = window.readWindowPixels();
  ASSERT_EQ(shown->width(), 1280);
  ASSERT_EQ(shown->height(), 800);
  // 1080 x 1920 at 800 / 1920 is 450 x 800, from x = 415 (rows count from the bottom).
  EXPECT_EQ(window.fit().area, (Rect{415, 0, 450, 800}));
  EXPECT_EQ(shown->pixel(415 + 10, 799 - 10), kRed32);
  EXPECT_EQ(shown->pixel(864 - 10, 10), kBlue32);
  EXPECT_EQ(shown->pixel(640, 400), kGreen32);
  for (int x : {0, 410, 870, 1279}) EXPECT_EQ(shown->pixel(x, 400), kBlack32) << x;
  EXPECT_EQ(window.readPixels()->width(), 1080);  // the canvas keeps the screen's size
}

TEST_F(WindowTest, ATapAtAWindowPointLandsOnTheWidgetDrawnThere) {
  struct Case {
    const char* name;
    int screenWidth, screenHeight, rootHeight;
  } cases[] = {{"portrait", 1080, 1920, ui::Root::kPortraitHeight},
               {"landscape", 1920, 1080, ui::Root::kLandscapeHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Application::setScreenSize(c.screenWidth, c.screenHeight);
    root->setManualHeight(c.rootHeight);
    Handle<ui::Sprite> target = tappable("Target", 120, 120, 180, -150);
    target->setColor({1, 0, 0, 1});
    Handle<ui::Sprite> beside = tappable("Beside", 120, 120, 60, -150);
    beside->setColor({0, 0, 1, 1});
    int hits = 0, misses = 0;
    target->gameObject().addComponent<ui::EventTrigger>()->onClick.add([&] { ++hits; });
    beside->gameObject().addComponent<ui::EventTrigger>()->onClick.add([&] { ++misses; });
    engine.runFrames(1);

    Renderer window(Renderer::Mode::Window, c.screenWidth, c.screenHeight, 1280, 800);
    window.draw(ui::buildDrawList());
    auto shown = window.readWindowPixels();
    // The middle of the red pixels the window shows.
    long sx = 0, sy = 0, count = 0;
    for (int y = 0; y < shown->height(); ++y)
      for (int x = 0; x < shown->width(); ++x)
        if (shown->pixel(x, y) == kRed32) sx += x, sy += y, ++count;
    ASSERT_GT(count, 100);
    WindowInput input;
    click(input, window.fit(), int(sx / count), shown->height() - 1 - int(sy / count));
    engine.runFrames(2);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 0);

    destroyImmediate(target->gameObject());
    destroyImmediate(beside->gameObject());
  }
}

// The window shows each change as it comes, by a setter or by a field, and draws nothing
// while nothing that shows changes (nor for a value set to what it was).
// Each draw after the first is made only where what changed was or is; it leaves the pixels a
// whole draw of the screen gives.
TEST_F(WindowTest, AWindowDrawsAgainForEachChangeThatShowsAndForNothingElse) {
  // A picture stretched under the rest, so a part drawn again cuts into a scaled copy.
  auto stripes = std::make_shared<Texture>(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) stripes->setPixel(x, y, Color32{uint8_t(x * 36), uint8_t(y * 60), 200, 255});
  Handle<ui::TextureWidget> photo = GameObject::create("Photo", *rootObject)->addComponent<ui::TextureWidget>();
  photo->setSize(700, 1100);
  photo->setTexture(stripes);
  // A named box, whose name is cut to its box, and a line of text shrunk into its width, both
  // under the title: neither may be drawn again outside what changed, nor differently in it.
  Handle<ui::Sprite> card = sprite("Card", 200, 200);
  card->setColor({1, 0, 0, 1});
  card->setSpriteName("Card");
  Handle<ui::Label> wide = GameObject::create("Wide", *rootObject)->addComponent<ui::Label>();
  wide->transform().setLocalPosition({0, 30, 0});
  wide->setFontSize(40);
  wide->setText("WWWWWWWWWWWW");
  Handle<ui::Label> title = GameObject::create("Title", *rootObject)->addComponent<ui::Label>();
  title->setText("Hello");
  title->setFontSize(50);
  Renderer window(Renderer::Mode::Window, 360, 640, 180, 320);
  Application::setScreenSize(360, 640);
  Display display(engine, window);
  engine.runFrames(2);
  int drawn = display.framesDrawn();
  EXPECT_EQ(drawn, 1);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool shows;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the same colour", [&] { card->setColor({1, 0, 0, 1}); }, false},
      {"the same place", [&] { card->transform().setLocalPosition(card->transform().localPosition()); }, false},
      {"a colour", [&] { card->setColor({0, 0, 1, 1}); }, true},
      {"a place", [&] { card->transform().setLocalPosition({40, 0, 0}); }, true},
      {"a text", [&] { title->setText("Bye"); }, true},
      {"an effect", [&] { title->effect = ui::Label::Effect::Shadow; }, true},
      {"a font", [&] { title->font = "DejaVuSans-Bold"; }, true},
      {"a camera's size", [&] { camera->orthographicSize = 0.5f; }, true},
      {"an object hidden", [&] { card->gameObject().setActive(false); }, true},
      {"a text running off the screen's corner", [&] {
         title->transform().setLocalPosition({330, 620, 0});
         title->setText("Farewell, friends");
       }, true},
  };
  Renderer whole(Renderer::Mode::Window, 360, 640, 180, 320);
  const auto differing = [](const Texture& a, const Texture& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
  };
  for (const Case& c : cases) {
    c.change();
    engine.runFrames(3);
    EXPECT_EQ(display.framesDrawn() - drawn, c.shows ? 1 : 0) << c.what;
    drawn = display.framesDrawn();
    whole.draw(ui::buildDrawList());
    EXPECT_EQ(differing(*window.readPixels(), *whole.readPixels()), 0) << c.what << ": a canvas unlike a whole draw's";
    EXPECT_EQ(differing(*window.readWindowPixels(), *whole.readWindowPixels()), 0)
        << c.what << ": a window unlike a whole draw's";
  }
}

// What no changed item reaches is left as the last draw made it, even where the list now
// differs: the caller's word on what changed is what is drawn.
TEST_F(WindowTest, ARedrawMakesOnlyWhereTheChangedItemsWereAndAre) {
  Application::setScreenSize(360, 640);
  auto white = std::make_shared<Texture>(1, 1);
  white->setPixel(0, 0, Color32{255, 255, 255, 255});
  auto place = [&](const char* name, float x) {
    Handle<GameObject> object = GameObject::create(name, *rootObject);
    object->transform().setLocalPosition({x, 0, 0});
    Handle<ui::TextureWidget> widget = object->addComponent<ui::TextureWidget>();
    widget->setSize(100, 100);
    widget->setTexture(white);
    widget->setColor({1, 0, 0, 1});
    return widget;
  };
  Handle<ui::TextureWidget> left = place("Left", -200), right = place("Right", 200);
  Renderer renderer(Renderer::Mode::Offscreen, 360, 640);
  renderer.draw(ui::buildDrawList());
  left->transform().setLocalPosition({-200, 300, 0});
  left->setColor({0, 0, 1, 1});
  right->setColor({0, 0, 1, 1});
  const ui::DrawList list = ui::buildDrawList();
  std::vector<bool> changed(list.items.size(), false);
  for (size_t n = 0; n < list.items.size(); ++n) changed[n] = list.items[n].object == &left->gameObject();
  renderer.redraw(list, changed);
  const auto pixels = renderer.readPixels();
  // The pictures are 50 pixels wide, the left centred at (80, 320) and then (80, 470), the
  // right at (280, 320).
  EXPECT_EQ(pixels->pixel(80, 470), kBlue32) << "where the left one is now";
  EXPECT_EQ(pixels->pixel(80, 320), kBlack32) << "where it was";
  EXPECT_EQ(pixels->pixel(280, 320), kRed32) << "the right one, not said to change, as it was drawn";
}

// A figure of the game camera and an overlay image draw from fields of their own: the window
// builds no list while none of them changes, and looks (and draws) again for each change.
TEST_F(WindowTest, AStillSceneWithAFigureAndAnImageBuildsNoListUntilWhatTheyDrawChanges) {
  Application::setScreenSize(360, 640);
  Handle<Camera> game = GameObject::create("World")->addComponent<Camera>();
  game->depth = -1;
  game->transform().setPosition({0, 0, -10});
  Handle<ui::SpriteRenderer> figure = GameObject::create("Figure")->addComponent<ui::SpriteRenderer>();
  figure->size = Vector2{10, 10};
  figure->color = Color{1, 0, 0, 1};
  Handle<ui::Canvas> overlay = GameObject::create("Overlay")->addComponent<ui::Canvas>();
  Handle<ui::CanvasImage> badge = GameObject::create("Badge", overlay->gameObject())->addComponent<ui::CanvasImage>();
  badge->rect = Rect{10, 10, 50, 50};
  badge->color = Color{0, 0, 1, 1};
  Renderer window(Renderer::Mode::Window, 360, 640, 180, 320);
  Display display(engine, window);
  engine.runFrames(2);
  ASSERT_EQ(display.framesDrawn(), 1);
  auto shown = window.readPixels();
  ASSERT_EQ(shown->pixel(180, 320), kRed32);
  ASSERT_EQ(shown->pixel(30, 30), kBlue32);
  engine.runFrames(1);  // the picture read back is a picture made: the clock moved once
  int built = display.listsBuilt(), drawn = display.framesDrawn();
  struct Case {
    const char* what;
    std::function<void()> change;
    int builds, draws;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0, 0},
      {"the figure's colour, as it was", [&] { figure->color = Color{1, 0, 0, 1}; }, 0, 0},
      {"the image's rect, as it was", [&] { badge->rect = Rect{10, 10, 50, 50}; }, 0, 0},
      {"the figure's colour", [&] { figure->color = Color{0, 1, 0, 1}; }, 1, 1},
      {"the figure's size", [&] { figure->size = Vector2{12, 12}; }, 1, 1},
      {"the figure's sprite name", [&] { figure->spriteName = std::string("missing"); }, 1, 1},
      {"the figure's sorting order (it alone: the same list)", [&] { figure->sortingOrder = 3; }, 1, 0},
      {"the image's rect", [&] { badge->rect = Rect{20, 10, 50, 50}; }, 1, 1},
      {"the image's colour", [&] { badge->color = Color{1, 1, 1, 1}; }, 1, 1},
      {"the image's sprite name", [&] { badge->spriteName = std::string("missing"); }, 1, 1},
      {"the overlay's scale", [&] { overlay->scaleFactor = 2; }, 1, 1},
  };
  for (const Case& c : cases) {
    c.change();
    engine.runFrames(3);
    EXPECT_EQ(display.listsBuilt() - built, c.builds) << c.what;
    EXPECT_EQ(display.framesDrawn() - drawn, c.draws) << c.what;
    built = display.listsBuilt(), drawn = display.framesDrawn();
  }
}

TEST(WindowFitTest, KeepsTheCanvasShapeAndMapsBarsToTheNearestEdge) {
  const WindowFit tall = WindowFit::of(1080, 1920, 1280, 800);
  EXPECT_EQ(tall.area, (Rect{415, 0, 450, 800}));
  EXPECT_EQ(tall.toScreen(640, 400), (Vector2{540, 960}));
  EXPECT_EQ(tall.toScreen(0, 0), (Vector2{0, 1920}));  // on the left bar: the top left edge
  const WindowFit wide = WindowFit::of(1920, 1080, 800, 1280);
  EXPECT_EQ(wide.area, (Rect{0, 415, 800, 450}));
  EXPECT_EQ(wide.pixelToScreen(799, 1279), (Vector2{1918, 0}));  // the bottom bar: the bottom edge
  // The default window: the canvas's shape, inside the display with room round it.
  EXPECT_EQ(windowSizeFor(1080, 1920, 1280, 800), (Vector2{405, 720}));
  EXPECT_EQ(windowSizeFor(1080, 1920, 4000, 4000), (Vector2{1080, 1920}));
}

}  // namespace
}  // namespace engine::render

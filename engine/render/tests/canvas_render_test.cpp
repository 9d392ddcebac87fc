// The engine canvases' images on screen: over the toolkit, in the order they take taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

using ui::Canvas;
using ui::CanvasImage;

constexpr Color32 kBlack32{0, 0, 0, 255}, kRed32{255, 0, 0, 255}, kBlue32{0, 0, 255, 255}, kGreen32{0, 255, 0, 255};

// A 720 x 1280 screen; the shared atlas holds "red" and "blue", 4 x 4 pixels side by side.
class CanvasRenderTest : public ui::testing::UiTest {
 protected:
  CanvasRenderTest() {
    Application::setScreenSize(720, 1280);
    // Atlases and the resource root are process-wide, so atlases left by an earlier test are
    // dropped before the root moves to this folder.
    ui::Atlases::reset();
    Resources::setRoot(folder.path);
    Texture picture(8, 4);
    // Every row is the same, so the checks don't depend on which way up the picture is stored.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) picture.setPixel(x, y, x < 4 ? kRed32 : kBlue32);
    std::filesystem::create_directories(folder.path / "Atlases");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the atlas is named as shared.
    std::ofstream(folder.path / "Atlases/App.png", std::ios::binary) << picture.encodeToPNG();
    std::ofstream(folder.path / "Atlases/App.json")
        << R"({"sprites": {"red": {"x": 0, "y": 0, "w": 4, "h": 4}, "blue": {"x": 4, "y": 0, "w": 4, "h": 4}}})";
    ui::Atlases::setShared({"Atlases/App"});
  }
  // This body runs before the folder member is destroyed, so the resource root no longer points
  // there when it goes.
  ~CanvasRenderTest() override {
    ui::Atlases::reset();
    Resources::setRoot({});
  }

  Handle<Canvas> canvas(const std::string& name, float scale, int order = 0) {
    Handle<Canvas> c = GameObject::create(name)->addComponent<Canvas>();
    c->scaleFactor = scale;
    c->sortingOrder = order;
    return c;
  }
  Handle<CanvasImage> image(Canvas& on, const std::string& name, Rect rect, const std::string& sprite) {
    Handle<CanvasImage> i = GameObject::create(name, on.gameObject())->addComponent<CanvasImage>();
    i->rect = rect;
    i->spriteName = sprite;
    return i;
  }
  // Builds the draw list anew on each call, so a change to a canvas shows in the next frame
  // without further steps.
  std::shared_ptr<Texture> frame() {
    renderer.draw(ui::buildDrawList());
    return renderer.readPixels();
  }

  engine::testing::TempFolder folder;
  Renderer renderer{Renderer::Mode::Offscreen, 720, 1280};
};

TEST_F(CanvasRenderTest, AnImageShowsItsPictureTintedAtItsRectTimesTheScaleOverTheToolkit) {
  // A toolkit sprite, green, under the whole screen.
  auto green = std::make_shared<Texture>(1, 1);
  green->setPixel(0, 0, kGreen32);
  auto atlas = std::make_shared<ui::Atlas>();
  atlas->sprites["green"] = ui::SpriteFrame(1, 1);
  atlas->texture = green;
  Handle<ui::Sprite> under = sprite("Under", 720, 1280);
  under->setAtlas(atlas);
  under->setSpriteName("green");
  Handle<Canvas> overlay = canvas("Overlay", 2);
  image(*overlay, "Red", {10, 10, 40, 30}, "red");
  // Half of 255 is 127.5, hence the tolerance of 2 around 128 below; red stays 0 because a tint
  // multiplies.
  image(*overlay, "Blue", {100, 10, 40, 30}, "blue")->color = Color{0.5f, 0.5f, 0.5f, 1};
  auto pixels = frame();
  // Red covers screen pixels 20..99 x 20..79; the tinted blue 200..279.
  for (auto [x, y] : {std::pair{21, 21}, {60, 50}, {98, 78}}) EXPECT_EQ(pixels->pixel(x, y), kRed32) << x << "," << y;
  const Color32 blue = pixels->pixel(240, 50);
  EXPECT_EQ(blue.r, 0);
  EXPECT_NEAR(blue.b, 128, 2);
  // Each point lies two pixels outside an edge of the red image, as the inner ones lie a pixel or
  // more within it, so an error in scale or origin shows on either side.
  for (auto [x, y] : {std::pair{18, 50}, {101, 50}, {60, 18}, {60, 81}}) EXPECT_EQ(pixels->pixel(x, y), kGreen32);

  // With the canvas off, the toolkit's green must come back where the red was.
  overlay->setEnabled(false);
  EXPECT_EQ(frame()->pixel(60, 50), kGreen32);
}

TEST_F(CanvasRenderTest, TheImageATapHitsIsTheOneDrawnOnTop) {
  // The canvas with the higher order is created first, so drawing merely in order of creation
  // would put the wrong image on top.
  Handle<Canvas> high = canvas("High", 1, 5), low = canvas("Low", 1);
  image(*high, "HighBlue", {0, 0, 100, 100}, "blue");
  image(*low, "LowRed", {50, 50, 100, 100}, "red");
  image(*low, "LowBlue", {120, 120, 100, 100}, "blue");
  Handle<CanvasImage> plain = image(*low, "Plain", {300, 300, 20, 20}, "");
  // Green is what the loop below expects of any image whose sprite is neither red nor blue.
  plain->color = Color{0, 1, 0, 1};
  auto pixels = frame();
  // In turn: HighBlue over LowRed, LowBlue over its earlier sibling LowRed, Plain alone, and a
  // point no image covers, which must show the black of the cleared frame.
  for (auto [x, y] : {std::pair{75, 75}, {130, 130}, {310, 310}, {400, 400}}) {
    const ui::CanvasElement* hit = ui::CanvasInput::get().raycast({float(x), float(y)});
    const Color32 shown = pixels->pixel(x, y);
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    if (!hit) {
      EXPECT_EQ(shown, kBlack32);
      continue;
    }
    // The cast holds because the elements this test creates on its canvases are all CanvasImages.
    const std::string& sprite = static_cast<const CanvasImage*>(hit)->spriteName;
    EXPECT_EQ(shown, sprite == "red" ? kRed32 : sprite == "blue" ? kBlue32 : kGreen32) << hit->gameObject().name();
  }
  // The loop only proves that taps and drawing agree; these two lines pin down which image wins,
  // so both being wrong in the same way would still fail.
  EXPECT_EQ(ui::CanvasInput::get().raycast({75, 75})->gameObject().name(), "HighBlue");
  EXPECT_EQ(ui::CanvasInput::get().raycast({130, 130})->gameObject().name(), "LowBlue");
}

}  // namespace
}  // namespace engine::render

/*
 * Drives a Display through the engine's frames and checks what comes out: captures of settled
 * screens on disk, the screen's size after a turn, and the input made from SDL events. A screen
 * change is reported first and the frames run after it, since the capture is taken during those
 * frames. The signature test needs no display and works on a draw list built by hand. Atlases,
 * resources and the application's screen are process-wide, so tests that change them depend on
 * order and cleanup.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/render/Display.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

class DisplayTest : public ui::testing::UiTest {
 protected:
  DisplayTest() { Application::setScreenSize(90, 160); }
  // A member of the fixture, so it outlives each Display that a test body builds on it; its size
  // matches the screen set in the constructor.
  Renderer renderer{Renderer::Mode::Offscreen, 90, 160};
};

// Reads in binary so that PNG bytes arrive unchanged. A file that can't be opened gives an empty
// string, which the callers notice when the picture fails to decode.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(DisplayTest, SettledScreensAreWrittenNumberedUnderSafeNames) {
  engine::testing::TempFolder folder;
  Display display(engine, renderer, folder.path / "shots");
  sprite("Card", 1280, 1280)->setColor({1, 0, 0, 1});
  auto& changes = ui::ScreenChanges::get();
  changes.screenChanged("Lobby");
  engine.runFrames(2);
  // The slashes become underscores and the dots stay, so the name can't lead out of the folder:
  // ../Shop/Main is written as 0002-.._Shop_Main.png.
  changes.screenChanged("../Shop/Main");
  engine.runFrames(2);

  ASSERT_EQ(display.captures().size(), 2u);
  EXPECT_EQ(display.captures()[0], folder.path / "shots" / "0001-Lobby.png");
  EXPECT_EQ(display.captures()[1], folder.path / "shots" / "0002-.._Shop_Main.png");
  auto picture = Texture::fromImageBytes(readFile(display.captures()[1]));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 90);
  EXPECT_EQ(picture->pixel(45, 80), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(display.framesDrawn(), 0);  // offscreen draws nothing between captures
}

TEST_F(DisplayTest, ASettledScreenDecodesItsAtlasPicturesOnlyForACapture) {
  engine::testing::TempFolder folder;
  Texture green(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) green.setPixel(x, y, {0, 255, 0, 255});
  std::filesystem::create_directories(folder.path / "Atlases");
  std::ofstream(folder.path / "Atlases/App.json") << R"({"sprites": {"leaf": {"x": 0, "y": 0, "w": 8, "h": 8}}})";
  std::ofstream(folder.path / "Atlases/App.png", std::ios::binary) << green.encodeToPNG();
  // Declared after the folder, so it is destroyed first, and it runs even when an ASSERT leaves
  // the test early.
  struct Restore {
    ~Restore() {
      ui::Atlases::reset();
      Resources::setRoot({});
    }
  } restore;
  Resources::setRoot(folder.path);
  ui::Atlases::reset();
  ui::Atlases::setShared({"Atlases/App"});
  sprite("Leaf", 1280, 1280)->setSpriteName("leaf");
  auto& changes = ui::ScreenChanges::get();
  {
    // Has no folder, so it captures nothing. The inner scope ends it before the second display is
    // built on the same engine and renderer.
    Display display(engine, renderer);
    changes.screenChanged("Home");
    engine.runFrames(2);
    // Shows that the screen did settle with the leaf on it; otherwise the null picture below would
    // prove nothing.
    ASSERT_NE(changes.lastTextRender().find("leaf"), std::string::npos) << changes.lastTextRender();
    ui::Atlases::KeepUndecoded look;
    EXPECT_EQ(ui::Atlases::picture(*ui::Atlases::load("Atlases/App")), nullptr) << "no capture: nothing decoded";
  }
  Display display(engine, renderer, folder.path / "shots");
  changes.screenChanged("Home");
  engine.runFrames(2);
  ASSERT_EQ(display.captures().size(), 1u);
  auto picture = Texture::fromImageBytes(readFile(display.captures()[0]));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixel(45, 80), (Color32{0, 255, 0, 255})) << "the capture shows the atlas's pixels";
}

TEST_F(DisplayTest, TheScreenTurnsAsTheOrientationAsksAndTheCapturesWithIt) {
  engine::testing::TempFolder folder;
  Display display(engine, renderer, folder.path);
  Application::setOrientation(ScreenOrientation::LandscapeLeft);
  // The request takes effect when a frame runs, so the size is read only after one: 90 x 160
  // becomes 160 x 90.
  engine.runFrames(1);
  EXPECT_EQ(std::pair(Application::screenWidth(), Application::screenHeight()), std::pair(160, 90));
  ui::ScreenChanges::get().screenChanged("Race");
  engine.runFrames(2);
  ASSERT_EQ(display.captures().size(), 1u);
  auto picture = Texture::fromImageBytes(readFile(display.captures()[0]));
  ASSERT_TRUE(picture);
  EXPECT_EQ(std::pair(picture->width(), picture->height()), std::pair(160, 90));
  Application::setOrientation(ScreenOrientation::AutoRotation);  // leaves the screen as it is
  engine.runFrames(1);
  EXPECT_EQ(Application::screenWidth(), 160);
  Application::setOrientation(ScreenOrientation::Portrait);
  engine.runFrames(1);
  EXPECT_EQ(Application::screenWidth(), 90);
}

TEST(DrawListSignature, ChangesWithWhatIsDrawn) {
  ui::DrawList list;
  list.width = 10, list.height = 10;
  list.items.emplace_back().vertices = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const uint64_t before = signatureOf(list);
  EXPECT_EQ(signatureOf(list), before);
  list.items[0].color.a = 0.5f;
  EXPECT_NE(signatureOf(list), before);
  auto picture = std::make_shared<Texture>(1, 1);
  list.items[0].texture = picture;
  const uint64_t textured = signatureOf(list);
  // The item still holds the same texture object, so the signature must follow the picture's
  // content and not just its address.
  picture->setPixel(0, 0, {1, 2, 3, 4});
  EXPECT_NE(signatureOf(list), textured);
}

SDL_Event event(Uint32 type) {
  SDL_Event e;
  // SDL_Event is a union, so the whole of it is cleared before the type is set; fields a test
  // leaves alone, such as a mouse event's source, then read as zero.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}

// SDL gives finger positions as fractions of the window from its top left corner, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e = event(type);
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
  SDL_Event e = event(type);
  e.key.keysym.sym = code;
  return e;
}

// Events go in through handle and show in Input once a frame has run. SDL's y runs down and the
// engine's runs up: a finger at (0.5, 0.25) on 90 x 160 lands at (45, 120). SDL's finger ids, 7001
// and 42, become the small ids 0 and 1 in the order they touch.
TEST_F(DisplayTest, WindowEventsBecomeTheEnginesInput) {
  WindowInput input;
  const WindowFit fit = renderer.fit();  // offscreen: the window is the canvas
  input.handle(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), fit);
  input.handle(finger(SDL_FINGERDOWN, 42, 0, 1), fit);
  SDL_Event press = event(SDL_MOUSEBUTTONDOWN);
  press.button.button = SDL_BUTTON_LEFT;
  // A mouse position names a pixel, so row 0 becomes 159, while a finger at the very top, further
  // down, gives 160.
  press.button.x = 10, press.button.y = 0;
  input.handle(press, fit);
  SDL_Event madeUp = press;  // a touch's copy as a mouse event counts once, as the finger
  madeUp.button.which = SDL_TOUCH_MOUSEID;
  // The right button, so that counting this copy by mistake would show as button 1 held.
  madeUp.button.button = SDL_BUTTON_RIGHT;
  input.handle(madeUp, fit);
  input.handle(key(SDL_KEYDOWN, SDLK_AC_BACK), fit);
  SDL_Event text = event(SDL_TEXTINPUT);
  std::strcpy(text.text.text, "hé");
  input.handle(text, fit);
  engine.runFrames(1);

  ASSERT_EQ(Input::pointerCount(), 2);
  EXPECT_EQ(Input::pointer(0).id, 0);
  EXPECT_EQ(Input::pointer(0).position, (Vector2{45, 120}));
  EXPECT_EQ(Input::pointer(1).id, 1);
  EXPECT_EQ(Input::pointer(1).position, (Vector2{0, 0}));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 159}));
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Back));
  EXPECT_EQ(Input::inputString(), "hé");

  // The first finger lifts; a new one takes the free id 0, the other keeps 1.
  input.handle(finger(SDL_FINGERUP, 7001, 0.5f, 0.25f), fit);
  // Frames run between the lift and the next touch, so that id 0 is free again when finger 9
  // arrives.
  engine.runFrames(2);
  input.handle(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f), fit);
  input.handle(finger(SDL_FINGERMOTION, 42, 1, 0), fit);
  engine.runFrames(1);
  ASSERT_EQ(Input::pointerCount(), 2);
  EXPECT_EQ(Input::pointerById(1)->position, (Vector2{90, 160}));
  EXPECT_TRUE(Input::pointerById(0).has_value());

  SDL_Event resize = event(SDL_WINDOWEVENT);
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 200, resize.window.data2 = 300;
  // The result tells whether the window has to be drawn again: true for a new size or lost pixels,
  // false for a mere move.
  EXPECT_TRUE(input.handle(resize, fit));
  EXPECT_EQ(Application::screenWidth(), 90);  // the window shows the same screen, scaled
  SDL_Event uncovered = event(SDL_WINDOWEVENT), moved = event(SDL_WINDOWEVENT);
  uncovered.window.event = SDL_WINDOWEVENT_EXPOSED;
  moved.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_TRUE(input.handle(uncovered, fit)) << "a window the system lost the pixels of is drawn whole again";
  EXPECT_FALSE(input.handle(moved, fit));
  // Comes last because the application counts as quitting from here on.
  input.handle(event(SDL_QUIT), fit);
  EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace engine::render

#pragma once
// A window on SDL's offscreen driver, shown at a quarter of the screen's size, and the display
// that draws the engine's frames into it: a test sees what a frame in a window costs with no
// screen attached. SDL's offscreen driver keeps the window in plain memory (through a GL
// texture, the GL driver it loads leaves allocations behind when SDL unloads it).
//
//   engine::render::testing::OffscreenWindow window(engine, 1080, 1920);
//   EXPECT_EQ(window.display.listsBuilt(), 1);
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"

namespace engine::render::testing {

struct OffscreenWindow {
  OffscreenWindow(Engine& engine, int width, int height)
      : renderer(offscreenDriver(), width, height, width / 4, height / 4), display(engine, renderer) {}

  Renderer renderer;
  Display display;

 private:
  // Chooses the driver before the renderer opens SDL's video.
  static Renderer::Mode offscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return Renderer::Mode::Window;
  }
};

}  // namespace engine::render::testing

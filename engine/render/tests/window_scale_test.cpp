#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/WindowScale.h"

namespace engine::render {
namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

Surface surface(int w, int h, Uint32 format) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  EXPECT_TRUE(s) << SDL_GetError();
  return s;
}

uint32_t& pixel(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + size_t(y) * size_t(s.pitch))[x];
}

void paint(SDL_Surface& canvas, const SDL_Rect& part, std::mt19937& random) {
  for (int y = part.y; y < part.y + part.h; ++y)
    for (int x = part.x; x < part.x + part.w; ++x) pixel(canvas, x, y) = uint32_t(random()) | 0xFF000000u;
}

SDL_Rect somePart(int w, int h, std::mt19937& random) {
  const int x = int(random() % unsigned(w)), y = int(random() % unsigned(h));
  return {x, y, 1 + int(random() % unsigned(w - x)), 1 + int(random() % unsigned(h - y))};
}

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// A changed part scaled alone: every shown pixel it can move is in its reach, and the reach
// scaled again gives the pixels a whole scaling of the changed canvas gives.
TEST(WindowScale, APartScaledAgainAloneGivesWhatAWholeScalingGives) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  const Case cases[] = {
      {1080, 1920, 270, 480},  // a quarter
      {1080, 1920, 450, 800},  // 2.4 canvas pixels to one
      {1080, 1920, 531, 945},  // a window fitted to a display
      {360, 640, 1000, 1777},  // larger than the canvas
      {64, 48, 64, 48},        // its own size
      {7, 5, 3, 2},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.fromWidth) + " x " + std::to_string(c.fromHeight) + " to " +
                             std::to_string(c.toWidth) + " x " + std::to_string(c.toHeight);
    Surface canvas = surface(c.fromWidth, c.fromHeight, SDL_PIXELFORMAT_RGBA32);
    paint(*canvas, {0, 0, c.fromWidth, c.fromHeight}, random);
    WindowScale scale;
    scale.resize(c.fromWidth, c.fromHeight, c.toWidth, c.toHeight);
    const SDL_Rect all{0, 0, c.toWidth, c.toHeight};
    Surface before = surface(c.toWidth, c.toHeight, SDL_PIXELFORMAT_RGB888);
    scale.scale(*canvas, *before, all, 0, 0);
    for (int round = 0; round < 8; ++round) {
      const SDL_Rect part = somePart(c.fromWidth, c.fromHeight, random);
      paint(*canvas, part, random);
      Surface whole = surface(c.toWidth, c.toHeight, SDL_PIXELFORMAT_RGB888);
      scale.scale(*canvas, *whole, all, 0, 0);
      const SDL_Rect reach = scale.reach(part);
      Surface again = surface(c.toWidth, c.toHeight, SDL_PIXELFORMAT_RGB888);
      std::memcpy(again->pixels, before->pixels, size_t(before->pitch) * size_t(c.toHeight));
      scale.scale(*canvas, *again, reach, 0, 0);
      // A value no scaling writes (it leaves the unused top byte at nought).
      constexpr uint32_t kUntouched = 0x12345678;
      Surface alone = surface(c.toWidth, c.toHeight, SDL_PIXELFORMAT_RGB888);
      SDL_FillRect(alone.get(), nullptr, kUntouched);
      scale.scale(*canvas, *alone, reach, 0, 0);
      int outside = 0, unlike = 0, spilled = 0;
      for (int y = 0; y < c.toHeight; ++y)
        for (int x = 0; x < c.toWidth; ++x) {
          if (pixel(*whole, x, y) != pixel(*before, x, y) && !inside(reach, x, y)) ++outside;
          if (pixel(*again, x, y) != pixel(*whole, x, y)) ++unlike;
          if (pixel(*alone, x, y) != kUntouched && !inside(reach, x, y)) ++spilled;
        }
      EXPECT_EQ(outside, 0) << size << ": pixels a change moved outside its reach";
      EXPECT_EQ(unlike, 0) << size << ": a part scaled alone unlike the whole scaling";
      EXPECT_EQ(spilled, 0) << size << ": a part's scaling wrote outside the part";
      std::memcpy(before->pixels, whole->pixels, size_t(whole->pitch) * size_t(c.toHeight));
    }
  }
}

// Along a row and down a column: pixel centres meet, and the nearest two mix by distance.
TEST(WindowScale, EachShownPixelMixesItsTwoNearestCanvasPixelsByDistance) {
  struct Case {
    std::vector<int> canvas;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {{0, 255}, {127}},                     // halfway
      {{0, 255}, {0, 63, 191, 255}},         // enlarged: the ends held, the middle a quarter in
      {{10, 20, 30}, {10, 20, 30}},          // its own size
      {{0, 255, 0, 255, 0, 255}, {255, 0}},  // a third: the middle pixel of each three
      {{0, 100, 200, 255}, {50, 227}},       // a half: each pair's middle
  };
  WindowScale scale;  // one scaling resized from case to case, as a window's is, larger and smaller
  for (bool down : {false, true})
    for (int n = 0; n < 2 * int(std::size(cases)); ++n) {
      const int last = int(std::size(cases)) - 1;
      const Case& c = cases[size_t(n <= last ? n : 2 * last + 1 - n)];
      const int from = int(c.canvas.size()), to = int(c.shown.size());
      Surface canvas = surface(down ? 1 : from, down ? from : 1, SDL_PIXELFORMAT_RGBA32);
      for (int i = 0; i < from; ++i) {
        const Uint8 v = Uint8(c.canvas[size_t(i)]);
        pixel(*canvas, down ? 0 : i, down ? i : 0) = SDL_MapRGBA(canvas->format, v, v, v, 255);
      }
      scale.resize(canvas->w, canvas->h, down ? 1 : to, down ? to : 1);
      Surface shown = surface(down ? 1 : to, down ? to : 1, SDL_PIXELFORMAT_RGB888);
      scale.scale(*canvas, *shown, {0, 0, shown->w, shown->h}, 0, 0);
      std::vector<int> got;
      for (int i = 0; i < to; ++i) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel(*shown, down ? 0 : i, down ? i : 0), shown->format, &r, &g, &b);
        EXPECT_TRUE(r == g && g == b);
        got.push_back(r);
      }
      EXPECT_EQ(got, c.shown) << from << " to " << to << (down ? " down a column" : " along a row");
    }
}

TEST(WindowScale, ACanvasOfAnotherSizeOrAPlaceOutsideTheTargetIsRefused) {
  Surface canvas = surface(8, 8, SDL_PIXELFORMAT_RGBA32), target = surface(4, 4, SDL_PIXELFORMAT_RGB888);
  WindowScale scale;
  for (const auto& [w, h] : {std::pair{8, 6}, std::pair{6, 8}}) {
    scale.resize(w, h, 4, 4);
    EXPECT_THROW(scale.scale(*canvas, *target, {0, 0, 4, 4}, 0, 0), RenderError) << w << " x " << h;
  }
  scale.resize(8, 8, 4, 4);
  for (const auto& [x, y] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}})
    EXPECT_THROW(scale.scale(*canvas, *target, {0, 0, 4, 4}, x, y), RenderError) << x << ", " << y;
  EXPECT_NO_THROW(scale.scale(*canvas, *target, {0, 0, 4, 4}, 0, 0));
}

// The vector form against the plain one, at every share down and across.
TEST(WindowScale, TheFastMixGivesThePlainMixsPixels) {
  std::mt19937 random(3);
  int unlike = 0;
  for (uint32_t down = 0; down < 256; ++down)
    for (uint32_t across = 0; across < 256; ++across) {
      const WindowScale::Taken taken{uint32_t(random()), uint32_t(random()), uint32_t(random()), uint32_t(random())};
      if (WindowScale::mixedFast(taken, down, across) != WindowScale::mixed(taken, down, across)) ++unlike;
    }
  EXPECT_EQ(unlike, 0);
  // Each channel alone, at its ends: nothing carries from one into the next.
  const WindowScale::Taken white{~0u, ~0u, ~0u, ~0u}, mixedUp{0xFF00FF00u, 0x00FF00FFu, 0x00FF00FFu, 0xFF00FF00u};
  EXPECT_EQ(WindowScale::mixed(white, 200, 100), ~0u);
  EXPECT_EQ(WindowScale::mixed(mixedUp, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(WindowScale::mixedFast(mixedUp, 128, 0), 0x7F7F7F7Fu);
}

TEST(WindowScale, ColoursMixByDistanceAndLandInTheTargetsOwnChannels) {
  // Red, then blue, at 1 x 2 to 1 x 1: half of each. A grey stays itself however it is shrunk.
  Surface canvas = surface(2, 1, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(canvas.get(), nullptr, 0);
  const SDL_Rect left{0, 0, 1, 1}, right{1, 0, 1, 1};
  SDL_FillRect(canvas.get(), &left, SDL_MapRGBA(canvas->format, 255, 0, 0, 255));
  SDL_FillRect(canvas.get(), &right, SDL_MapRGBA(canvas->format, 0, 0, 255, 255));
  Surface grey = surface(12, 10, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(grey.get(), nullptr, SDL_MapRGBA(grey->format, 90, 91, 92, 255));
  for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_BGRA8888)}) {
    const std::string name = SDL_GetPixelFormatName(format);
    WindowScale scale;
    scale.resize(2, 1, 1, 1);
    Surface shown = surface(1, 1, format);
    scale.scale(*canvas, *shown, {0, 0, 1, 1}, 0, 0);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel(*shown, 0, 0), shown->format, &r, &g, &b, &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{127, 0, 127, 255})) << name;

    scale.resize(12, 10, 5, 3);
    Surface small = surface(5, 3, format);
    scale.scale(*grey, *small, {0, 0, 5, 3}, 0, 0);
    SDL_GetRGBA(pixel(*small, 4, 2), small->format, &r, &g, &b, &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{90, 91, 92, 255})) << name;
  }
}

}  // namespace
}  // namespace engine::render

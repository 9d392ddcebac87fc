// The renderer's cheap ways of drawing (plain fills for opaque boxes, copies over what is under
// an opaque picture, stretched parts kept for later frames, items under an opaque one left out)
// give the very pixels that drawing every quad blended, as SDL's triangles and stretched copies
// draw them, gives: random lists of boxes and pictures at fractional places, see-through or
// not, partly clipped, covering each other whole or but for a pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {
namespace {

constexpr int kSize = 64;

// Each quad of the list drawn blended, one by one, as SDL draws them: boxes as triangles,
// pictures as stretched copies of the texels their UVs name, cut to the clip.
std::vector<uint8_t> drawnBlended(const ui::DrawList& list) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  const auto y = [](float v) { return float(kSize) - v; };
  for (const ui::DrawItem& item : list.items) {
    const Rect& c = item.clip;
    const SDL_Rect clip{int(std::lround(c.xMin())), int(std::lround(y(c.yMax()))),
                        int(std::lround(c.xMax())) - int(std::lround(c.xMin())),
                        int(std::lround(y(c.yMin()))) - int(std::lround(y(c.yMax())))};
    SDL_RenderSetClipRect(sdl, &clip);
    const Color32 k = item.color.toColor32();
    const auto& v = item.vertices;
    if (!item.texture) {
      std::vector<SDL_Vertex> corners;
      for (const Vector2& p : v) corners.push_back({{p.x, y(p.y)}, {k.r, k.g, k.b, k.a}, {0, 0}});
      const int indices[] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(sdl, nullptr, corners.data(), 4, indices, 6);
      continue;
    }
    const Texture& t = *item.texture;
    SDL_Texture* picture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    std::vector<uint8_t> bytes;
    for (int row = t.height() - 1; row >= 0; --row)
      for (int x = 0; x < t.width(); ++x) {
        const Color32 p = t.pixel(x, row);
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
      }
    SDL_UpdateTexture(picture, nullptr, bytes.data(), t.width() * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(picture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(picture, k.a);
    const auto& uv = item.uvs;
    const auto texel = [](float at, int size) { return int(std::lround(at * float(size))); };
    const SDL_Rect source{texel(uv[0].x, t.width()), texel(1 - uv[2].y, t.height()),
                          texel(uv[2].x, t.width()) - texel(uv[0].x, t.width()),
                          texel(1 - uv[0].y, t.height()) - texel(1 - uv[2].y, t.height())};
    const int x0 = int(std::lround(v[0].x)), x1 = int(std::lround(v[2].x));
    const int y0 = int(std::lround(y(v[2].y))), y1 = int(std::lround(y(v[0].y)));
    const SDL_Rect target{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(sdl, picture, &source, &target);
    SDL_RenderFlush(sdl);
    SDL_DestroyTexture(picture);
  }
  SDL_RenderFlush(sdl);
  std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
  for (int row = 0; row < kSize; ++row)
    std::memcpy(pixels.data() + size_t(row) * kSize * 4, static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                size_t(kSize) * 4);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return pixels;
}

// The renderer's pixels, top row first like SDL's.
std::vector<uint8_t> drawnByRenderer(Renderer& renderer, const ui::DrawList& list) {
  renderer.draw(list);
  const std::shared_ptr<Texture> shown = renderer.readPixels();
  std::vector<uint8_t> pixels;
  for (int row = kSize - 1; row >= 0; --row)
    for (int x = 0; x < kSize; ++x) {
      const Color32 p = shown->pixel(x, row);
      pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
    }
  return pixels;
}

TEST(FastPaths, GiveThePixelsOfEveryQuadDrawnBlended) {
  std::mt19937 random(7);
  auto between = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  auto chance = [&](int percent) { return int(random() % 100) < percent; };
  auto picture = [&](bool opaque) {
    auto t = std::make_shared<Texture>(9, 7);
    std::vector<Color32> pixels;
    for (int i = 0; i < 63; ++i)
      pixels.push_back({uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(opaque ? 255 : random())});
    t->setPixels(pixels);
    return t;
  };
  const std::shared_ptr<Texture> pictures[] = {picture(true), picture(false)};
  Renderer renderer(Renderer::Mode::Offscreen, kSize, kSize);
  for (int round = 0; round < 300; ++round) {
    ui::DrawList list;
    list.width = list.height = kSize;
    for (int n = 0; n < 3; ++n) {
      ui::DrawItem& item = list.items.emplace_back();
      item.kind = ui::DrawKind::Box;
      // Whole pixels, half pixels or anywhere; the last one often over all the others.
      const bool over = n == 2 && chance(50);
      float x0 = over ? between(-4, 2) : between(-4, 50), y0 = over ? between(-4, 2) : between(-4, 50);
      float x1 = over ? between(62, 68) : x0 + between(1, 30), y1 = over ? between(62, 68) : y0 + between(1, 30);
      if (chance(30)) x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
      if (over && chance(30)) x0 = 1;  // all but a column of pixels
      item.vertices = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
      item.rect = Rect::minMax(x0, y0, x1, y1);
      item.clip = chance(30) ? Rect::minMax(between(0, 20), between(0, 20), between(40, 64), between(40, 64))
                             : Rect{0, 0, float(kSize), float(kSize)};
      item.color = {between(0, 1), between(0, 1), between(0, 1), chance(60) ? 1.0f : between(0.1f, 1)};
      if (chance(30)) item.color = {1, 1, 1, 1};
      item.colors.assign(4, item.color);
      if (chance(60)) {
        item.kind = ui::DrawKind::Quad;
        item.texture = pictures[random() % 2];
        const float u0 = float(random() % 5) / 9, t0 = float(random() % 4) / 7;
        const float u1 = u0 + float(1 + random() % 4) / 9, t1 = t0 + float(1 + random() % 3) / 7;
        item.uvs = {{u0, t0}, {u0, t1}, {u1, t1}, {u1, t0}};
      }
    }
    // Twice: the second draw copies the stretched parts the first one kept.
    for (int draw = 0; draw < 2; ++draw)
      ASSERT_EQ(drawnByRenderer(renderer, list), drawnBlended(list)) << "round " << round << ", draw " << draw;
  }
}

}  // namespace
}  // namespace engine::render

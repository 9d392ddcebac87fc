// One frame of a 500-widget screen (sprites, labels, three clipping panels) offscreen at
// 720 x 1280, against the same quads drawn by a bare SDL loop from a prebuilt vertex list (the
// ratio is our walk, sort, clip and batching; SDL's rasteriser dominates the milliseconds);
// the text render of that screen against a bare walk of the same tree writing the same
// strings; a 512 x 512 capture to PNG against Texture's PNG encode of a filled buffer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextRender.h"

namespace engine::render {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct Screen {
  Engine engine{Engine::Mode::Test};
  Handle<GameObject> root = GameObject::create("UI Root");
  Screen() {
    Application::setScreenSize(kWidth, kHeight);
    root->addComponent<ui::Root>()->setManualHeight(ui::Root::kPortraitHeight);
    root->addComponent<Camera>()->orthographicSize = 1;
    // Three clipping lists of 100 sprites and 66 labels or so each, rows of 120 x 40.
    int made = 0;
    for (int p = 0; p < 3; ++p) {
      Handle<GameObject> holder = GameObject::create("List" + std::to_string(p), *root);
      holder->transform().setLocalPosition({-240.0f + 240 * float(p), 0, 0});
      Handle<ui::Panel> panel = holder->addComponent<ui::Panel>();
      panel->clipping = ui::Panel::Clipping::SoftClip;
      panel->baseClipRegion = {0, 0, 230, 1100};
      panel->depth = p;
      for (int i = 0; made < 500 && i < 167; ++i, ++made) {
        Handle<GameObject> row = GameObject::create("Row" + std::to_string(i), *holder);
        row->transform().setLocalPosition({float(i % 2) * 40 - 20, 620.0f - 8 * float(i), 0});
        if (i % 3 == 2) {
          Handle<ui::Label> label = row->addComponent<ui::Label>();
          label->setOverflow(ui::Label::Overflow::ResizeFreely);
          label->setText("Player " + std::to_string(made));
          label->setDepth(1);
        } else {
          Handle<ui::Sprite> sprite = row->addComponent<ui::Sprite>();
          sprite->setSize(120, 40);
          sprite->setColor({0.2f + 0.1f * float(i % 5), 0.5f, 0.8f, 0.75f});
        }
      }
    }
  }
};

void FrameOf500Widgets(benchmark::State& state) {
  Screen screen;
  Renderer renderer(Renderer::Mode::Offscreen, kWidth, kHeight);
  for (auto _ : state) renderer.draw(ui::buildDrawList());
}
BENCHMARK(FrameOf500Widgets)->Unit(benchmark::kMillisecond);

// The same quads (with the same clips) straight from a prebuilt SDL vertex list.
void BareSdlLoopOfTheSameQuads(benchmark::State& state) {
  Screen screen;
  const ui::DrawList list = ui::buildDrawList();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  struct Quad {
    SDL_Rect clip;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Quad> quads;
  const int indices[] = {0, 1, 2, 0, 2, 3};
  for (const ui::DrawItem& item : list.items) {
    Quad q{{int(item.clip.x), kHeight - int(item.clip.yMax()), int(item.clip.width), int(item.clip.height)}, {}};
    const Color32 c = item.color.toColor32();
    const Rect& r = item.rect;
    for (Vector2 p : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                      Vector2{r.xMax(), r.yMin()}})
      q.vertices.push_back({{p.x, float(kHeight) - p.y}, {c.r, c.g, c.b, c.a}, {0, 0}});
    quads.push_back(std::move(q));
  }
  for (auto _ : state) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Quad& q : quads) {
      SDL_RenderSetClipRect(sdl, &q.clip);
      SDL_RenderGeometry(sdl, nullptr, q.vertices.data(), 4, indices, 6);
    }
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BareSdlLoopOfTheSameQuads)->Unit(benchmark::kMillisecond);

void TextRenderOf500Widgets(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) benchmark::DoNotOptimize(ui::textRender(ui::buildDrawList()));
}
BENCHMARK(TextRenderOf500Widgets);

// A walk of the same tree writing each widget's path, kind and text, with no order or clip.
void BareWalkWritingTheSameStrings(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    std::string out;
    auto visit = [&](auto& self, const Transform& t, const std::string& path) -> void {
      const std::string here = path.empty() ? t.gameObject().name() : path + "/" + t.gameObject().name();
      if (Handle<ui::Label> label = t.gameObject().getComponent<ui::Label>())
        out += here + " label 0,0 0x0 \"" + label->printedText() + "\"\n";
      else if (t.gameObject().getComponent<ui::Sprite>())
        out += here + " sprite 0,0 0x0\n";
      for (const Transform* child : t.children()) self(self, *child, here);
    };
    visit(visit, screen.root->transform(), "");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BareWalkWritingTheSameStrings);

void CaptureOf512To512ToPng(benchmark::State& state) {
  Screen screen;
  const GameObject& list = screen.root->transform().child(1)->gameObject();
  for (auto _ : state) benchmark::DoNotOptimize(capture(list, {-256, 0, 512, 512}, 512, 512)->encodeToPNG());
}
BENCHMARK(CaptureOf512To512ToPng)->Unit(benchmark::kMillisecond);

void PngEncodeOfAFilled512To512Texture(benchmark::State& state) {
  Texture texture(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) texture.setPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
  for (auto _ : state) benchmark::DoNotOptimize(texture.encodeToPNG());
}
BENCHMARK(PngEncodeOfAFilled512To512Texture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::render

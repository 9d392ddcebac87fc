// One frame of a 500-widget screen (sprites, labels, three clipping panels) offscreen at
// 720 x 1280, against the SDL calls of that frame run again alone (the ratio is our walk,
// sort, clip and the choice of calls);
// the text render of that screen against a bare walk of the same tree writing the same
// strings; a 512 x 512 capture to PNG against Texture's PNG encode of a filled buffer; the
// window's scaling of a whole 1080 x 1920 canvas against SDL's own linear stretch of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlLibrary.h"
#include "engine/render/WindowScale.h"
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
  ui::DrawList list;  // built again into its storage, as a window's display does
  for (auto _ : state) {
    ui::buildDrawList(list);
    renderer.draw(list);
  }
}
BENCHMARK(FrameOf500Widgets)->Unit(benchmark::kMillisecond);

// The SDL calls that frame made (the cheapest that give its pixels), recorded once and run
// again alone, with nothing walked, sorted or decided.
void BareSdlCallsOfTheSamePixels(benchmark::State& state) {
  Screen screen;
  Renderer renderer(Renderer::Mode::Offscreen, kWidth, kHeight);
  renderer.recordCalls(true);
  renderer.draw(ui::buildDrawList());
  renderer.recordCalls(false);
  for (auto _ : state) renderer.drawAgain();
}
BENCHMARK(BareSdlCallsOfTheSamePixels)->Unit(benchmark::kMillisecond);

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

// Whole frames, as a running game shows them, at the window's width (its height in proportion).
void WindowScaleAgainstSdlStretch(benchmark::State& state) {
  const int width = int(state.range(0)), height = width * 1920 / 1080;
  SDL_Surface* canvas = sdl().CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* window = sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* bare = sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<uint32_t*>(canvas->pixels);
  for (int i = 0; i < 1080 * 1920; ++i) pixels[i] = uint32_t(i) * 2654435761u | 0xFF000000u;
  WindowScale scale;
  scale.resize(1080, 1920, width, height);
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, sdls{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scale.scale(*canvas, *window, {0, 0, width, height}, 0, 0);
    const auto t1 = Clock::now();
    sdl().SoftStretchLinear(canvas, nullptr, bare, nullptr);
    ours += t1 - t0;
    sdls += Clock::now() - t1;
  }
  state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / double(state.iterations());
  state.counters["over_sdl"] = double(ours.count()) / double(sdls.count());
  for (SDL_Surface* s : {canvas, window, bare}) sdl().FreeSurface(s);
}
BENCHMARK(WindowScaleAgainstSdlStretch)->Arg(270)->Arg(531)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::render

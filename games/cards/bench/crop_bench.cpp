// Cropping a 512 x 512 avatar render to its visible pixels (the UI helper's crop: the box found,
// then a new picture filled), against a bare loop over the same pixels that only finds the box.
// "crop_over_bare" is the crop's time over the bare loop's, both timed in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <vector>

#include "engine/Texture.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSide = 512;

// A figure as a render holds it: a filled body in the middle, clear margins around it.
std::shared_ptr<engine::Texture> Render() {
  auto render = std::make_shared<engine::Texture>(kSide, kSide);
  std::vector<engine::Color32> pixels(size_t(kSide) * kSide, engine::Color32{0, 0, 0, 0});
  for (int y = 40; y < 470; ++y)
    for (int x = 130 + (y % 7); x < 380 - (y % 5); ++x)
      pixels[size_t(y) * kSide + size_t(x)] = engine::Color32{uint8_t(x), uint8_t(y), 90, 255};
  render->setPixels(std::move(pixels));
  return render;
}

// The bounding box of the visible pixels, nothing made.
int BareBox(const std::vector<engine::Color32>& pixels, int width, int height) {
  int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[size_t(y) * width + size_t(x)].a != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  return (maxX - minX + 1) * (maxY - minY + 1);
}

void BM_CropAgainstBareBox(benchmark::State& state) {
  const std::shared_ptr<engine::Texture> render = Render();
  double crop = 0, bare = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    std::shared_ptr<engine::Texture> cropped = UIHandler::EmptySpacesRemovalFromTexture(render);
    const auto between = Clock::now();
    int area = BareBox(render->pixels(), render->width(), render->height());
    const auto end = Clock::now();
    benchmark::DoNotOptimize(cropped);
    benchmark::DoNotOptimize(area);
    crop += std::chrono::duration<double, std::micro>(between - start).count();
    bare += std::chrono::duration<double, std::micro>(end - between).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["crop_us"] = crop / n;
  state.counters["bare_us"] = bare / n;
  state.counters["crop_over_bare"] = bare > 0 ? crop / bare : 0;
}
BENCHMARK(BM_CropAgainstBareBox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jollivo::cards

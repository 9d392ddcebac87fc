#include "engine/render/WindowScale.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Renderer.h"

namespace engine::render {
namespace {

// An RGBA32 pixel in the target's format: red, green and blue where the format puts them.
struct Packing {
  int red, green, blue;
  uint32_t opaque;
  explicit Packing(const SDL_PixelFormat& format)
      : red(format.Rshift), green(format.Gshift), blue(format.Bshift), opaque(format.Amask) {}
  uint32_t operator()(uint32_t rgba) const {
    return (rgba & 0xFF) << red | (rgba >> 8 & 0xFF) << green | (rgba >> 16 & 0xFF) << blue | opaque;
  }
};

// Each row of shown pixels from its two canvas rows.
void scaleRows(const SDL_Surface& canvas, SDL_Surface& target, const std::vector<WindowScale::Tap>& columns,
               const std::vector<WindowScale::Tap>& rows, int x0, int x1, int y0, int y1, int x, int y,
               const Packing& pack) {
  const auto* pixels = static_cast<const uint8_t*>(canvas.pixels);
  const auto canvasRow = [&](int row) {
    return reinterpret_cast<const uint32_t*>(pixels + size_t(row) * size_t(canvas.pitch));
  };
  const auto targetRow = [&](int row) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) + size_t(y + row) * size_t(target.pitch)) +
           (x + x0);
  };
  if (canvas.w == int(columns.size()) && canvas.h == int(rows.size())) {
    // The canvas at its own size: each pixel as it is.
    for (int r = y0; r < y1; ++r) {
      const uint32_t* in = canvasRow(r) + x0;
      uint32_t* out = targetRow(r);
      for (int c = x0; c < x1; ++c) *out++ = pack(*in++);
    }
    return;
  }
  for (int r = y0; r < y1; ++r) {
    const WindowScale::Tap& row = rows[size_t(r)];
    const uint32_t* upper = canvasRow(row.first);
    const uint32_t* lower = canvasRow(row.second);
    uint32_t* out = targetRow(r);
    const uint32_t down = row.share;  // held apart from what the loop writes, so its weights are made once
    for (int c = x0; c < x1; ++c) {
      const WindowScale::Tap& column = columns[size_t(c)];
      *out++ = pack(WindowScale::mixedFast({upper[column.first], upper[column.second], lower[column.first],
                                            lower[column.second]},
                                           down, column.share));
    }
  }
}

}  // namespace

uint32_t WindowScale::mixed(const Taken& taken, uint32_t down, uint32_t across) {
  // A pixel's four channels, each in 16 bits of its own (red, blue, green and alpha, low to
  // high), so one multiply mixes all four and no lane carries into the next (255 x 256 at most).
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
  const auto spread = [](uint32_t rgba) { return (rgba | uint64_t(rgba) << 24) & kLanes; };
  const auto mix = [](uint64_t a, uint64_t b, uint32_t share) { return ((a * (256 - share) + b * share) >> 8) & kLanes; };
  const uint64_t first = mix(spread(taken.upperFirst), spread(taken.lowerFirst), down);
  const uint64_t second = mix(spread(taken.upperSecond), spread(taken.lowerSecond), down);
  const uint64_t lanes = mix(first, second, across);
  return uint32_t((lanes & 0x00FF00FF) | (lanes >> 24 & 0xFF00FF00));
}

uint32_t WindowScale::mixedFast(const Taken& taken, uint32_t down, uint32_t across) {
#if defined(__SSE2__)
  // Each pair's channels in 16-bit lanes, first then second, above and below.
  const __m128i none = _mm_setzero_si128();
  const auto pair = [none](uint32_t first, uint32_t second) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(first)), _mm_cvtsi32_si128(int(second))), none);
  };
  const __m128i above = pair(taken.upperFirst, taken.upperSecond), below = pair(taken.lowerFirst, taken.lowerSecond);
  const __m128i downMixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(above, _mm_set1_epi16(short(256 - down))),
                                                         _mm_mullo_epi16(below, _mm_set1_epi16(short(down)))),
                                           8);
  const __m128i weighed = _mm_mullo_epi16(
      downMixed, _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - across)), _mm_set1_epi16(short(across))));
  const __m128i acrossMixed = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(acrossMixed, none)));
#else
  return mixed(taken, down, across);
#endif
}

std::vector<WindowScale::Tap> WindowScale::tapsFor(int from, int to) {
  // Pixel centres meet: shown pixel i takes the canvas at (i + 1/2) x from / to - 1/2, in
  // 65536ths, held inside the canvas.
  std::vector<Tap> taps(size_t(std::max(to, 0)));
  const int64_t last = int64_t(from - 1) << 16;
  for (int i = 0; i < to; ++i) {
    const int64_t at = std::clamp((int64_t(2 * i + 1) * from - to) * 65536 / (2 * int64_t(to)), int64_t(0), last);
    Tap& tap = taps[size_t(i)];
    tap.first = int(at >> 16);
    tap.second = std::min(tap.first + 1, from - 1);
    tap.share = uint32_t(at >> 8 & 0xFF);
  }
  return taps;
}

void WindowScale::resize(int fromWidth, int fromHeight, int toWidth, int toHeight) {
  if (fromWidth == fromWidth_ && fromHeight == fromHeight_ && toWidth == toWidth_ && toHeight == toHeight_) return;
  fromWidth_ = fromWidth, fromHeight_ = fromHeight, toWidth_ = toWidth, toHeight_ = toHeight;
  columns_ = tapsFor(fromWidth, toWidth);
  rows_ = tapsFor(fromHeight, toHeight);
}

SDL_Rect WindowScale::reach(const SDL_Rect& part) const {
  // The shown pixels with a tap inside the part: a run, as taps only move on.
  const auto along = [](const std::vector<Tap>& taps, int from, int length) {
    const auto begin = std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.second < from; });
    const auto end = std::partition_point(begin, taps.end(), [end = from + length](const Tap& t) { return t.first < end; });
    return std::pair{int(begin - taps.begin()), int(end - begin)};
  };
  if (part.w <= 0 || part.h <= 0) return {};
  const auto [x, w] = along(columns_, part.x, part.w);
  const auto [y, h] = along(rows_, part.y, part.h);
  if (w <= 0 || h <= 0) return {};
  return {x, y, w, h};
}

void WindowScale::scale(const SDL_Surface& canvas, SDL_Surface& target, const SDL_Rect& part, int x, int y) const {
  if (canvas.format->format != SDL_PIXELFORMAT_ABGR8888 || canvas.w != fromWidth_ || canvas.h != fromHeight_)
    throw RenderError("the window's scaling was given a canvas of another size or format");
  if (target.format->BytesPerPixel != 4) throw RenderError("the window's scaling writes only 32-bit pixels");
  const int x0 = std::max(part.x, 0), x1 = std::min(part.x + part.w, toWidth_);
  const int y0 = std::max(part.y, 0), y1 = std::min(part.y + part.h, toHeight_);
  if (x0 >= x1 || y0 >= y1) return;
  if (x + x0 < 0 || y + y0 < 0 || x + x1 > target.w || y + y1 > target.h)
    throw RenderError("the window's scaling was given a place outside its target");
  scaleRows(canvas, target, columns_, rows_, x0, x1, y0, y1, x, y, Packing(*target.format));
}

}  // namespace engine::render

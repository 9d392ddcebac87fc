#pragma once
// The canvas scaled to the size it shows at in a window: each window pixel a linear mix of
// the two nearest canvas columns and rows, worked out from that pixel's own place alone. So a
// part scaled again by itself gives exactly the pixels a whole scaling gives there, and a
// show after a small change scales only what the change reaches. Main thread only.
//
//   WindowScale scale;
//   scale.resize(1080, 1920, 450, 800);
//   scale.scale(canvas, window, scale.reach(changed), 415, 0);
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::render {

class WindowScale {
 public:
  // A canvas of `from` pixels shown in `to` pixels (each at least 1).
  void resize(int fromWidth, int fromHeight, int toWidth, int toHeight);

  // The shown pixels, in the `to` size, that a changed part of the canvas reaches; empty for
  // an empty part or one outside the canvas.
  SDL_Rect reach(const SDL_Rect& part) const;

  // Writes the shown pixels `part` (of the `to` size) into `target`, whose pixel (x, y) the
  // shown pixels' top left is. The canvas is an RGBA32 surface of the `from` size, all opaque;
  // the target any 32-bit surface, its colours packed as its format says.
  void scale(const SDL_Surface& canvas, SDL_Surface& target, const SDL_Rect& part, int x, int y) const;

  // The four canvas pixels (RGBA32) a shown pixel takes: the first and second of its column
  // pair, in the row above and the row below.
  struct Taken {
    uint32_t upperFirst, upperSecond, lowerFirst, lowerSecond;
  };
  // Those mixed `down` 256ths of the way to the lower row, then `across` 256ths of the way to
  // the second column, each step rounded down. `mixedFast` gives the same pixels with the
  // processor's vector instructions where it has them (SSE2); `mixed` is the plain form.
  static uint32_t mixed(const Taken& taken, uint32_t down, uint32_t across);
  static uint32_t mixedFast(const Taken& taken, uint32_t down, uint32_t across);

  // Where one shown pixel takes its canvas pixels: the first of the two, and the second's
  // share of 256.
  struct Tap {
    int first = 0, second = 0;
    uint32_t share = 0;
  };

 private:
  static std::vector<Tap> tapsFor(int from, int to);

  int fromWidth_ = 0, fromHeight_ = 0, toWidth_ = 0, toHeight_ = 0;
  std::vector<Tap> columns_, rows_;
};

}  // namespace engine::render

#pragma once
// The renderer: draws draw lists (engine/ui/DrawList.h) with SDL2's software renderer, into an
// offscreen surface or, asked for, a window.
//
// What is drawn, item by item, back to front, each cut to its clip rectangle:
// - Geometry (sprites of every type, textures, world boxes, quads, dots and lines) through
//   SDL_RenderGeometry, sampling the item's texture when it has one; a picture is uploaded
//   once per Texture version.
// - A sprite (or a named world quad) without a picture: a box of its colour with a 1-pixel
//   border and its name.
// - Labels as their markup runs in DejaVu Sans Mono (Bold for [b]) scaled so each glyph's
//   advance is exactly half the font size, which is the toolkit's layout metric; lines from
//   the top left of the label, a font size apart; markup colours (times the tint, except
//   inside [c]); underline for [u] and links, strike-through for [s]; shadow and outline
//   effects in the effect colour.
//
// Offscreen never initialises SDL's video. A window needs a real video driver: without one
// (SDL's "offscreen" or "dummy" drivers) the constructor throws RenderError("no display for
// --window"). Pixels read back are row 0 at the bottom, like Texture. Main thread only.
//
//   engine::render::Renderer renderer(engine::render::Renderer::Mode::Offscreen, 720, 1280);
//   renderer.draw(engine::ui::buildDrawList());
//   std::string png = renderer.readPixels()->encodeToPNG();
//   auto avatar = engine::render::capture(*avatarCopy, {-128, -128, 256, 256}, 512, 512);
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"

namespace engine::render {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Canvas;

class Renderer {
 public:
  enum class Mode { Offscreen, Window };
  static constexpr Color kBackground{0, 0, 0, 1};

  Renderer(Mode mode, int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Mode mode() const { return mode_; }
  int width() const;
  int height() const;

  // Clears to kBackground, draws the list and, in a window, shows it.
  void draw(const ui::DrawList& list);
  // What the last draw left.
  std::shared_ptr<Texture> readPixels() const;

  // A window's canvas size follows the window (the screen size changes with it).
  void resize(int width, int height);

 private:
  Mode mode_;
  struct Window;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Canvas> canvas_;
};

// The subtree alone, drawn on a transparent picture of width x height pixels that `bounds`
// (in the subtree's own space) fills (ui::buildDrawList's capture form), offscreen whatever the
// app's renderer is. The same subtree gives the same pixels on every run. Taken after
// `co_await engine::endOfFrame()` it shows the frame's final layout. Alpha blends onto the
// transparent picture as it would onto a screen, so half-transparent parts come out darker
// than their colour; opaque ones are exact.
std::shared_ptr<Texture> capture(const GameObject& subtree, Rect bounds, int width, int height);

}  // namespace engine::render

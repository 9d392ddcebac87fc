#pragma once
// The renderer: draws draw lists (engine/ui/DrawList.h) with SDL2's software renderer onto a
// canvas of the screen's size (the list's), offscreen or, asked for, shown in a window.
//
// What is drawn, item by item, back to front, each cut to its clip rectangle:
// - Geometry (sprites of every type, textures, world boxes, quads, dots and lines), tinted by
//   the item's colours with their alpha: upright pictured quads of one colour as scaled copies
//   of their part of the picture, the rest through SDL_RenderGeometry; a picture is uploaded
//   once per Texture version.
// - A sprite (or a named world quad) without a picture: a box of its colour with a 1-pixel
//   border and its name.
// - Labels as their markup runs in the family the font table gives the label's font name
//   (LabelFonts.h; bold for the label's bold, [b] and bold names, oblique for [i]), a line
//   the font size high; each line shrunk to the width the toolkit's fixed metric gave it
//   when the font runs wider, and placed by the label's alignment; markup colours (times the
//   tint, except inside [c]); underline for [u] and links, strike-through for [s]; shadow
//   and outline effects in the effect colour; a focused input field's caret.
// The window: the canvas scaled to fit it, keeping its shape, centred with black bars on the
// sides left over (WindowFit.h; taps map back through the same fit). Without a size the
// window is the largest of the canvas's shape that fits the display, never larger than the
// canvas. A list of another shape (the screen turned to landscape or back) turns the window
// with it. Offscreen never initialises SDL's video. A window needs a video driver that shows
// or keeps one (SDL's "offscreen" one draws it in memory); without one, or with "dummy", the
// constructor throws RenderError("no display for --window"). Pixels read back are row 0 at
// the bottom, like Texture. Main thread only.
//
//   engine::render::Renderer renderer(engine::render::Renderer::Mode::Offscreen, 720, 1280);
//   renderer.draw(engine::ui::buildDrawList());
//   std::string png = renderer.readPixels()->encodeToPNG();
//   auto avatar = engine::render::capture(*avatarCopy, {-128, -128, 256, 256}, 512, 512);
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/WindowFit.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {
class Label;
}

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

  // width x height: the canvas; a window of windowWidth x windowHeight (0: fitted to the display).
  Renderer(Mode mode, int width, int height, int windowWidth = 0, int windowHeight = 0);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Mode mode() const { return mode_; }
  int width() const;
  int height() const;

  // Clears to kBackground, draws the list and, in a window, shows it.
  void draw(const ui::DrawList& list);
  // The same pixels as draw, made only where the changed items (`changed[n]` for item n) were
  // in the last list drawn or are in this one; the rest is kept. A list of another length or
  // size than the last one drawn is drawn whole.
  void redraw(const ui::DrawList& list, const std::vector<bool>& changed);
  // What the last draw left on the canvas.
  std::shared_ptr<Texture> readPixels() const;
  // What the window shows, bars and all, at its size (offscreen: the canvas).
  std::shared_ptr<Texture> readWindowPixels() const;
  // Where the canvas sits in the window (offscreen: the canvas itself).
  WindowFit fit() const;

  // For the renderer's benchmark: while on, each draw keeps the SDL calls it made, and
  // drawAgain() makes the last draw's pixels again with those calls alone, nothing walked or
  // decided: the bare SDL work of those pixels.
  void recordCalls(bool on) { recording_ = on; }
  void drawAgain();

 private:
  Mode mode_;
  bool recording_ = false;
  struct Window;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Canvas> canvas_;
};

// Whether the label reads upside down on the screen (under a half-turned parent): the renderer
// then draws its lines turned about its middle.
bool readsUpsideDown(const ui::Label& label);

// The subtree alone, drawn on a transparent picture of width x height pixels that `bounds`
// (in the subtree's own space) fills (ui::buildDrawList's capture form), offscreen whatever the
// app's renderer is. The same subtree gives the same pixels on every run. Taken after
// `co_await engine::endOfFrame()` it shows the frame's final layout. Alpha blends onto the
// transparent picture as it would onto a screen, so half-transparent parts come out darker
// than their colour; opaque ones are exact.
std::shared_ptr<Texture> capture(const GameObject& subtree, Rect bounds, int width, int height);

}  // namespace engine::render

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawCalls.h"
#include "engine/render/LabelFonts.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SdlLibrary.h"
#include "engine/render/WindowScale.h"
#include "engine/ui/Label.h"
#include "engine/ui/Markup.h"

namespace engine::render {
namespace {

SDL_Color sdlColor(Color c) {
  const Color32 b = c.toColor32();
  return {b.r, b.g, b.b, b.a};
}

int glyphCount(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

struct TextKey {
  TTF_Font* font;
  std::string text;
};
// Ordered alike whether the text is held or only looked at, so a lookup copies no text.
struct TextOrder {
  using is_transparent = void;
  using Viewed = std::pair<TTF_Font*, std::string_view>;
  static Viewed viewed(const TextKey& k) { return {k.font, k.text}; }
  static const Viewed& viewed(const Viewed& v) { return v; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const { return viewed(a) < viewed(b); }
};

// RGBA32 rows, top row first as SDL keeps them, as a Texture (row 0 at the bottom).
std::shared_ptr<Texture> textureOf(const std::vector<uint8_t>& bytes, int width, int height) {
  auto texture = std::make_shared<Texture>(width, height);
  std::vector<Color32> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bytes.data() + size_t(height - 1 - y) * size_t(width) * 4;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + size_t(x) * 4;
      pixels[size_t(y) * size_t(width) + size_t(x)] = {p[0], p[1], p[2], p[3]};
    }
  }
  texture->setPixels(std::move(pixels));
  return texture;
}

// What `renderer` shows, width x height pixels.
std::shared_ptr<Texture> readPixelsOf(SDL_Renderer* renderer, int width, int height) {
  std::vector<uint8_t> bytes(size_t(width) * size_t(height) * 4);
  sdl().RenderSetClipRect(renderer, nullptr);
  if (sdl().RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), width * 4) != 0)
    throw RenderError(std::string("SDL read pixels: ") + sdl().GetError());
  return textureOf(bytes, width, height);
}

}  // namespace

// One drawing surface with its SDL renderer, its uploaded pictures and its rendered texts.
class Canvas {
 public:
  // A software surface of its own, made when the canvas is first drawn on or read: a run
  // offscreen that never captures a screen never fills a frame's pixels nor loads its fonts.
  // Until then the canvas reads as its surface would, cleared.
  Canvas(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}
  ~Canvas() {
    if (!renderer_) return;
    pictures_.reset();
    clearTexts();
    sdl().DestroyRenderer(renderer_);
    sdl().FreeSurface(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // What the last draw left, finished, as the surface's pixels (top row first).
  const SDL_Surface& finished() {
    made();
    sdl().RenderFlush(renderer_);
    return *surface_;
  }

  void clear(Color color) {
    made();
    calls_->clear(sdlColor(color));
  }
  DrawCalls& calls() {
    made();
    return *calls_;
  }

  // Three passes: what each item's quads take (a plain fill, a copy, triangles), which items
  // a later opaque one covers whole (those are not drawn: nothing of them would show), then
  // the drawing of the rest, back to front. Each item's reach is kept for a redraw.
  void draw(const ui::DrawList& list) {
    made();
    pictures_->beginDraw();
    plan(list);
    hideCovered(list);
    reaches_.assign(list.items.size(), SDL_Rect{});
    exact_.assign(list.items.size(), true);
    for (size_t n = 0; n < list.items.size(); ++n) {
      const Planned& planned = planned_[n];
      const ui::DrawItem& item = list.items[n];
      if (planned.hidden) {
        if (planned.shown) reaches_[n] = reachOf(item, planned, n);
        continue;
      }
      calls_->clip(&planned.clip);
      calls_->resetReach();
      textStretched_ = false;
      drawItem(item, planned);
      kept(n, item, planned, calls_->reach());
    }
    calls_->clip(nullptr);
    drawn_ = true;
  }

  // Whether redraw can take this list: one of as many items as the last drawn, at its size.
  bool canRedraw(const ui::DrawList& list) const {
    return drawn_ && list.items.size() == reaches_.size() && list.width == width_ && list.height == height_;
  }

  // Draws again only where the changed items (`changed[n]` for item n) reached at the last draw
  // or reach now: that region is set to `background` and every item reaching into it is drawn
  // again, cut to it; the rest stays as the last draw left it. The region (w 0: none).
  SDL_Rect redraw(const ui::DrawList& list, const std::vector<bool>& changed, Color background) {
    made();
    pictures_->beginDraw();
    plan(list);
    hideCovered(list);
    SDL_Rect damage{};
    for (size_t n = 0; n < list.items.size(); ++n) {
      if (!changed[n]) continue;
      unite(damage, reaches_[n]);
      reaches_[n] = {};
      exact_[n] = true;
      if (planned_[n].shown) reaches_[n] = reachOf(list.items[n], planned_[n], n);
      unite(damage, reaches_[n]);
    }
    // An item whose pixels depend on its clip is drawn whole: the damage grows to it, and
    // again to any such item the grown damage meets.
    for (bool grew = damage.w > 0; grew;) {
      grew = false;
      for (size_t n = 0; n < list.items.size(); ++n) {
        const SDL_Rect& reach = reaches_[n];
        if (exact_[n] || planned_[n].hidden || intersect(reach, damage).w <= 0 || inside(reach, damage)) continue;
        unite(damage, reach);
        grew = true;
      }
    }
    if (damage.w <= 0 || damage.h <= 0) return {};
    calls_->clip(nullptr);
    calls_->fill(damage, sdlColor(background));
    bound_ = damage;
    for (size_t n = 0; n < list.items.size(); ++n) {
      const Planned& planned = planned_[n];
      if (planned.hidden || intersect(reaches_[n], damage).w <= 0) continue;
      const SDL_Rect clip = intersect(planned.clip, damage);
      calls_->clip(&clip);
      drawItem(list.items[n], planned);
    }
    bound_.reset();
    calls_->clip(nullptr);
    return damage;
  }

  std::shared_ptr<Texture> read() {
    made();
    return readPixelsOf(renderer_, width_, height_);
  }

 private:
  struct Text {
    SDL_Texture* texture;
    int width, height;
  };
  // How one quad is drawn.
  struct Quad {
    enum class Way { Nothing, Fill, Copy, Turned, Triangles } way = Way::Nothing;
    SDL_Rect target{}, source{};  // Fill: target; Copy: both, in SDL's pixels; Turned: source
    SDL_FRect turned{};           // Turned: the target before SDL turns it about its centre
    double angle = 0;             // Turned: degrees clockwise on the screen
    SDL_Color color{};
    int flip = SDL_FLIP_NONE;
    bool opaque = false;                  // it sets every pixel of its target, whatever was under it
    const Stretched* stretched = nullptr;  // a copy's part already at the target's size
  };
  struct Planned {
    bool shown = false, hidden = false, namedBox = false;
    // Its pixels inside any clip are those it draws unclipped: no copy SDL stretches or turns
    // (SDL does those for a clipped part alone, with its own rounding).
    bool exact = true;
    SDL_Rect clip{}, extent{};  // extent: every pixel it may touch, inside its clip
    const Picture* picture = nullptr;
    size_t first = 0, count = 0;  // its quads in quads_
  };

  void made() {
    if (renderer_) return;
    SDL_Surface* surface = sdl().CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw RenderError(std::string("SDL surface: ") + sdl().GetError());
    SDL_Renderer* renderer = sdl().CreateSoftwareRenderer(surface);
    if (!renderer) {
      sdl().FreeSurface(surface);
      throw RenderError(std::string("SDL software renderer: ") + sdl().GetError());
    }
    surface_ = surface;
    renderer_ = renderer;
    pictures_ = std::make_unique<PictureCache>(renderer_);
    calls_ = std::make_unique<DrawCalls>(renderer_);
    sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    (void)LabelFaces::get();
  }

  float flipY(float y) const { return float(height_) - y; }

  // The clip in SDL's pixels; none when nothing of it is on the canvas.
  std::optional<SDL_Rect> pixelsOf(const Rect& clip) const {
    const int x0 = int(std::lround(clip.xMin())), x1 = int(std::lround(clip.xMax()));
    const int y0 = int(std::lround(flipY(clip.yMax()))), y1 = int(std::lround(flipY(clip.yMin())));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // Cut to the redraw's bound too, while there is one.
  bool clipTo(const Rect& clip) {
    std::optional<SDL_Rect> r = pixelsOf(clip);
    if (r && bound_) r = intersect(*r, *bound_);
    if (!r || r->w <= 0 || r->h <= 0) return false;
    calls_->clip(&*r);
    return true;
  }

  static SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!sdl().IntersectRect(&a, &b, &r)) return {};
    return r;
  }
  static bool inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  }

  void drawItem(const ui::DrawItem& item, const Planned& planned) {
    if (item.kind == ui::DrawKind::Label) {
      drawLabel(item);
      return;
    }
    geometry(item, planned);
    if (planned.namedBox) boxFrame(item);
  }

  // Every pixel a shown item may set, inside its clip and on the canvas, whatever covers it: a
  // label's as its laid-out runs, effects and caret take them, the rest's as planned. Whether
  // it is exact goes to exact_[n].
  SDL_Rect reachOf(const ui::DrawItem& item, const Planned& planned, size_t n) {
    calls_->resetReach();
    textStretched_ = false;
    if (item.kind == ui::DrawKind::Label) {
      calls_->measureOnly(true);
      calls_->clip(&planned.clip);
      drawLabel(item);
      calls_->measureOnly(false);
    }
    kept(n, item, planned, calls_->reach());
    return reaches_[n];
  }

  // What item n reached (`measured`, for a label) and whether its pixels are exact, for a redraw.
  void kept(size_t n, const ui::DrawItem& item, const Planned& planned, const SDL_Rect& measured) {
    const bool label = item.kind == ui::DrawKind::Label;
    reaches_[n] = intersect(label ? measured : planned.extent, SDL_Rect{0, 0, width_, height_});
    exact_[n] = label ? !textStretched_ : planned.exact;
  }

  void plan(const ui::DrawList& list) {
    planned_.assign(list.items.size(), Planned{});
    quads_.clear();
    const SDL_Rect canvas{0, 0, width_, height_};
    for (size_t n = 0; n < list.items.size(); ++n) {
      const ui::DrawItem& item = list.items[n];
      Planned& p = planned_[n];
      const std::optional<SDL_Rect> clip = pixelsOf(item.clip);
      if (!clip) continue;
      p.clip = *clip;
      p.extent = intersect(p.clip, canvas);
      if (item.kind == ui::DrawKind::Label) {
        p.shown = true;
        continue;
      }
      // A picture whose pixels proved broken draws as the named box, as a torn atlas's sprites do.
      const bool torn = item.texture && item.texture->torn();
      p.picture = item.texture && !torn ? pictures_->upload(item.texture) : nullptr;
      if (item.kind == ui::DrawKind::Texture && !p.picture && !torn) continue;  // an emptied texture widget shows nothing
      p.shown = true;
      p.namedBox = !p.picture && (torn || item.kind == ui::DrawKind::Sprite ||
                                  (item.kind == ui::DrawKind::Quad && !item.spriteName.empty()));
      p.first = quads_.size();
      for (size_t q = 0; q + 3 < item.vertices.size(); q += 4) quads_.push_back(quadOf(item, q, p));
      p.count = quads_.size() - p.first;
      p.exact = !p.namedBox && std::all_of(quads_.begin() + std::ptrdiff_t(p.first), quads_.end(), [](const Quad& q) {
        return q.way != Quad::Way::Turned &&
               (q.way != Quad::Way::Copy || q.stretched ||
                (q.flip == SDL_FLIP_NONE && q.source.w == q.target.w && q.source.h == q.target.h));
      });
      // What a named box's frame and name touch stays inside its clip; the rest inside its quads.
      if (!p.namedBox) p.extent = intersect(p.extent, bounds(item));
    }
  }

  // Every pixel the item's vertices reach, in SDL's pixels.
  SDL_Rect bounds(const ui::DrawItem& item) const {
    float x0 = item.vertices[0].x, x1 = x0, y0 = item.vertices[0].y, y1 = y0;
    for (const Vector2& v : item.vertices) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(flipY(y1))) - 1;
    return {left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(flipY(y0))) + 1 - top};
  }

  // From the front back: an item inside what a later opaque quad sets is left out.
  void hideCovered(const ui::DrawList& list) {
    covers_.clear();
    for (size_t n = list.items.size(); n-- > 0;) {
      Planned& p = planned_[n];
      if (!p.shown || p.extent.w <= 0 || p.extent.h <= 0) {
        p.hidden = true;
        continue;
      }
      for (const SDL_Rect& cover : covers_)
        if (inside(p.extent, cover)) {
          p.hidden = true;
          break;
        }
      if (p.hidden) continue;
      for (size_t q = p.first; q < p.first + p.count; ++q)
        if (quads_[q].opaque) covers_.push_back(intersect(quads_[q].target, p.clip));
    }
  }

  // A quad whose sides run along the axes, in any corner order: upright, mirrored or turned
  // half round (a widget under a half-turned parent), its corners a rounding error apart.
  // SDL's software triangles draw nothing of a large textured quad, so such a quad must be
  // a copy: a half turn is both flips.
  static bool upright(const Vector2* v) {
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    return same(v[0].x, v[1].x) && same(v[1].y, v[2].y) && same(v[2].x, v[3].x) && same(v[3].y, v[0].y) &&
           !same(v[0].x, v[2].x) && !same(v[0].y, v[2].y);
  }

  bool oneColor(const ui::DrawItem& item, size_t i) const {
    const Color c = colorAt(item, i);
    for (size_t k = 1; k < 4; ++k)
      if (!(colorAt(item, i + k) == c)) return false;
    return true;
  }

  Quad quadOf(const ui::DrawItem& item, size_t i, const Planned& p) {
    Quad quad;
    // A quad with no area shows nothing, and SDL's software triangles read outside their
    // picture on one (a banner scaled up from nothing crashed the app).
    if (flat(&item.vertices[i])) return quad;
    quad.way = Quad::Way::Triangles;
    if (!oneColor(item, i)) return quad;
    quad.color = sdlColor(colorAt(item, i));
    if (!upright(&item.vertices[i])) {
      if (p.picture) turnedOf(item, i, p, quad);
      return quad;
    }
    const Vector2* v = &item.vertices[i];
    const float left = std::min(v[0].x, v[2].x), right = std::max(v[0].x, v[2].x);
    const float bottom = std::min(v[0].y, v[2].y), top = std::max(v[0].y, v[2].y);
    if (!p.picture) {
      // An opaque box is a plain fill of the pixels SDL's triangles would cover (those whose
      // top-left corner is inside); a see-through one blends as the triangles do.
      if (quad.color.a != 255) return quad;
      const int x0 = int(std::floor(left)), x1 = int(std::floor(right));
      const int y0 = int(std::floor(flipY(top))), y1 = int(std::floor(flipY(bottom)));
      quad.way = x1 > x0 && y1 > y0 ? Quad::Way::Fill : Quad::Way::Nothing;
      quad.target = {x0, y0, x1 - x0, y1 - y0};
      quad.opaque = true;
      return quad;
    }
    copyOf(item, i, p, quad);
    return quad;
  }

  // Upright pictured quads of one colour are copied (SDL scales a copy texel for texel, where
  // its triangles stretch a picture by a texel too few). A copy of an opaque part at full
  // alpha replaces what is under it; a stretched one whole inside its clip is stretched once
  // and copied 1:1 in the frames after.
  void copyOf(const ui::DrawItem& item, size_t i, const Planned& p, Quad& quad) {
    if (i + 3 >= item.uvs.size()) return;
    const Vector2* uv = &item.uvs[i];
    if (!(uv[0].x == uv[1].x && uv[1].y == uv[2].y && uv[2].x == uv[3].x && uv[3].y == uv[0].y))
      return turnedOf(item, i, p, quad);  // its picture turned on it
    const Vector2* v = &item.vertices[i];
    // Whole pixels on both sides, so neighbouring slices meet without a gap or an overlap.
    const int x0 = int(std::lround(std::min(v[0].x, v[2].x))), x1 = int(std::lround(std::max(v[0].x, v[2].x)));
    const int y0 = int(std::lround(flipY(std::max(v[0].y, v[2].y))));
    const int y1 = int(std::lround(flipY(std::min(v[0].y, v[2].y))));
    if (x1 <= x0 || y1 <= y0) {  // less than a pixel: nothing shows
      quad.way = Quad::Way::Nothing;
      return;
    }
    // The UVs at the left and at the top of the target, wherever corner 0 is.
    float u0 = uv[0].x, u1 = uv[2].x, t0 = 1 - uv[2].y, t1 = 1 - uv[0].y;  // SDL's rows from the top
    if (v[0].x > v[2].x) std::swap(u0, u1);
    if (v[0].y > v[2].y) std::swap(t0, t1);
    if (u0 > u1) std::swap(u0, u1), quad.flip |= SDL_FLIP_HORIZONTAL;
    if (t0 > t1) std::swap(t0, t1), quad.flip |= SDL_FLIP_VERTICAL;
    const auto [sx0, sx1] = span(u0, u1, p.picture->width);
    const auto [sy0, sy1] = span(t0, t1, p.picture->height);
    quad.way = Quad::Way::Copy;
    quad.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    quad.target = {x0, y0, x1 - x0, y1 - y0};
    if (quad.flip != SDL_FLIP_NONE) return;
    const bool full = quad.color.a == 255;
    if (quad.source.w == quad.target.w && quad.source.h == quad.target.h) {
      quad.opaque = full && pictures_->opaque(*p.picture, quad.source);
    } else if (inside(quad.target, p.clip)) {
      // SDL stretches a clipped copy's visible part alone, with its own rounding.
      quad.stretched = pictures_->stretched(*p.picture, quad.source, quad.target.w, quad.target.h);
      quad.opaque = full && quad.stretched && quad.stretched->opaque;
    }
  }

  // At least one texel, inside the picture (a part of a texel shows that texel).
  static std::pair<int, int> span(float from, float to, int size) {
    const int a = std::clamp(int(std::lround(from * float(size))), 0, size - 1);
    return {a, std::clamp(int(std::lround(to * float(size))), a + 1, size)};
  }

  // A pictured quad of one colour that is a turned rectangle with its picture along its sides
  // (a widget under a turned parent) is one copy SDL turns. Triangles would not do: SDL's
  // software ones draw nothing of a large textured quad or read past its picture, and SDL
  // takes two triangles that make an upright rectangle for a copy, so a quarter-turned
  // picture came out mirrored across its diagonal instead of turned. A sheared quad stays
  // triangles.
  void turnedOf(const ui::DrawItem& item, size_t i, const Planned& p, Quad& quad) {
    if (i + 3 >= item.uvs.size()) return;
    const Vector2* v = &item.vertices[i];
    const Vector2* uv = &item.uvs[i];
    const float pw = float(p.picture->width), ph = float(p.picture->height);
    // SDL's pixels and texels, rows from the top.
    const auto pixel = [&](int k) { return Vector2{v[k].x, flipY(v[k].y)}; };
    const auto texel = [&](int k) { return Vector2{uv[k].x * pw, (1 - uv[k].y) * ph}; };
    const Vector2 o = pixel(0), e1 = pixel(1) - o, e3 = pixel(3) - o;
    const float l1 = e1.magnitude(), l3 = e3.magnitude();
    if ((pixel(2) - o - e1 - e3).magnitude() > 0.01f) return;                // not a parallelogram
    if (std::abs(e1.x * e3.x + e1.y * e3.y) > 1e-3f * l1 * l3) return;       // sheared
    const Vector2 t0 = texel(0), d1 = texel(1) - t0, d3 = texel(3) - t0;
    if ((texel(2) - t0 - d1 - d3).magnitude() > 1e-3f) return;
    // The sides along which the picture's x and its y (rows from the top) run, each the way it grows.
    const bool swapped = d1.x == 0 && d3.y == 0;
    if (!swapped && (d1.y != 0 || d3.x != 0)) return;
    Vector2 across = swapped ? e3 : e1, down = swapped ? e1 : e3;
    const float dx = swapped ? d3.x : d1.x, dy = swapped ? d1.y : d3.y;
    if (dx == 0 || dy == 0) return;
    if (dx < 0) across = across * -1.0f;
    if (dy < 0) down = down * -1.0f;
    // SDL mirrors first, then turns: a picture whose y runs the other way round from its x is mirrored.
    const bool mirrored = across.x * down.y - across.y * down.x < 0;
    if (mirrored) across = across * -1.0f;
    double angle = std::atan2(double(across.y), double(across.x)) * 180 / std::numbers::pi;
    const double quarters = std::round(angle / 90);
    if (std::abs(angle - quarters * 90) < 1e-3) angle = quarters * 90;  // SDL turns whole quarters exactly
    if (angle < 0) angle += 360;
    const auto [sx0, sx1] = span(std::min(t0.x, t0.x + d1.x + d3.x) / pw, std::max(t0.x, t0.x + d1.x + d3.x) / pw,
                                 p.picture->width);
    const auto [sy0, sy1] = span(std::min(t0.y, t0.y + d1.y + d3.y) / ph, std::max(t0.y, t0.y + d1.y + d3.y) / ph,
                                 p.picture->height);
    quad.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    const Vector2 centre = o + (e1 + e3) * 0.5f;
    float w = swapped ? l3 : l1, h = swapped ? l1 : l3;
    if (angle == 90 || angle == 270) {
      // Whole pixels on both sides, as an upright copy's, so neighbouring slices meet.
      float x0 = o.x, x1 = o.x, y0 = o.y, y1 = o.y;
      for (int k = 1; k < 4; ++k) {
        const Vector2 c = pixel(k);
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
      }
      const float left = std::round(x0), top = std::round(y0), wide = std::round(x1) - left, high = std::round(y1) - top;
      w = high, h = wide;
      quad.turned = {left + (wide - w) / 2, top + (high - h) / 2, w, h};
    } else {
      quad.turned = {centre.x - w / 2, centre.y - h / 2, w, h};
    }
    quad.way = Quad::Way::Turned;
    quad.angle = angle;
    quad.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  }

  void geometry(const ui::DrawItem& item, const Planned& p) {
    vertices_.clear();
    indices_.clear();
    for (size_t q = 0; q < p.count; ++q) {
      const Quad& quad = quads_[p.first + q];
      switch (quad.way) {
        case Quad::Way::Nothing: break;
        case Quad::Way::Fill:
          calls_->fill(quad.target, quad.color);
          break;
        case Quad::Way::Copy:
          if (quad.stretched)
            calls_->copy(quad.stretched->texture, nullptr, quad.target, quad.color, quad.opaque);
          else
            calls_->copy(p.picture->texture, &quad.source, quad.target, quad.color, quad.opaque, quad.flip);
          break;
        case Quad::Way::Turned:
          calls_->turned(p.picture->texture, quad.source, quad.turned, quad.angle, quad.color, quad.flip);
          break;
        case Quad::Way::Triangles: {
          const int first = int(vertices_.size());
          for (size_t k = q * 4; k < q * 4 + 4; ++k) {
            const Vector2 v = item.vertices[k];
            const Vector2 uv = k < item.uvs.size() ? item.uvs[k] : Vector2{};
            vertices_.push_back({{v.x, flipY(v.y)}, sdlColor(colorAt(item, k)), {uv.x, 1 - uv.y}});
          }
          for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
          break;
        }
      }
    }
    if (!indices_.empty()) calls_->triangles(p.picture ? p.picture->texture : nullptr, vertices_, indices_);
  }

  // Under a hundredth of a pixel: nothing of it would be seen.
  static bool flat(const Vector2* v) {
    const auto twice = [](Vector2 a, Vector2 b, Vector2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)); };
    return twice(v[0], v[1], v[2]) + twice(v[0], v[2], v[3]) < 0.02f;
  }

  static Color colorAt(const ui::DrawItem& item, size_t i) { return i < item.colors.size() ? item.colors[i] : item.color; }

  // A sprite without a picture: its 1-pixel border and its name on it.
  void boxFrame(const ui::DrawItem& item) {
    const Color c = item.color;
    const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f;
    const Color ink = light ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a};
    const SDL_Color border = sdlColor({c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a});
    const SDL_FRect r{item.rect.xMin(), flipY(item.rect.yMax()), item.rect.width, item.rect.height};
    calls_->frame(r, border);
    // A torn picture is named by its texture; a sprite by its own name.
    const std::string& name = item.spriteName.empty() && item.texture ? item.texture->name() : item.spriteName;
    if (name.empty()) return;
    const float size = std::min(16.0f, item.rect.height - 4);
    if (size < 6) return;
    // The name stays on its box.
    const Rect& clip = item.clip;
    const Rect& box = item.rect;
    const float x0 = std::max(clip.xMin(), box.xMin()), y0 = std::max(clip.yMin(), box.yMin());
    if (!clipTo(Rect::minMax(x0, y0, std::max(x0, std::min(clip.xMax(), box.xMax())),
                             std::max(y0, std::min(clip.yMax(), box.yMax())))))
      return;
    ui::MarkupRun run;
    run.text = name;
    const LabelFont font = labelFontFor("", false);
    const float room = float(glyphCount(name)) * size / 2;
    const float fit = std::min(1.0f, room / std::max(1.0f, measure(font, run, size)));
    drawRun(font, run, ink, item.rect.center().x - measure(font, run, size) * fit / 2,
            flipY(item.rect.center().y) - size / 2, size, fit);
  }

  // Each line inside the width the layout gave it (glyphs x size / 2), shrunk to it when the
  // drawn font runs wider, placed in the rectangle by the label's alignment.
  // A label turned upside down on the screen (a panel turned for the player across the
  // table) is drawn so: each of its pieces turned half round about the rectangle's middle.
  void drawLabel(const ui::DrawItem& item) {
    const ui::Label* label = ui::labelOf(item);
    if (!label) return;
    const float size = float(label->finalFontSize()) * item.scale;
    if (size < 1) return;
    halfTurn_.reset();
    if (readsUpsideDown(*label))
      halfTurn_ = SDL_FPoint{item.rect.center().x, flipY(item.rect.center().y)};
    drawUpright(item, label, size);
    halfTurn_.reset();
  }

  // A piece of a label where it is drawn: as laid out, or turned about the label's middle.
  SDL_FRect turnedPlace(const SDL_FRect& r) const {
    if (!halfTurn_) return r;
    return {2 * halfTurn_->x - r.x - r.w, 2 * halfTurn_->y - r.y - r.h, r.w, r.h};
  }

  void drawUpright(const ui::DrawItem& item, const ui::Label* label, float size) {
    const LabelFont font = labelFontFor(label->font.get(), label->bold);
    std::vector<std::vector<ui::MarkupRun>>& lines = lines_;
    ui::markupLines(label->processedText(), label->supportEncoding(), lines);
    std::vector<Placed>& placed = placed_;
    placed.clear();
    const Vector2 pivot = label->pivotOffset();
    float side = pivot.x;
    if (label->alignment == ui::Label::Alignment::Left) side = 0;
    if (label->alignment == ui::Label::Alignment::Center) side = 0.5f;
    if (label->alignment == ui::Label::Alignment::Right) side = 1;
    for (const auto& line : lines) {
      int glyphs = 0;
      float natural = 0;
      for (const ui::MarkupRun& run : line) {
        glyphs += glyphCount(run.text);
        natural += measure(font, run, size);
      }
      const float room = float(ui::Label::lineWidth(glyphs, label->finalFontSize())) * item.scale;
      const float fit = natural > room && natural > 0 ? room / natural : 1;
      const float width = natural * fit;
      placed.push_back({item.rect.xMin() + (item.rect.width - width) * side, fit, width});
    }
    const float block = float(lines.size()) * size;
    const float top = flipY(item.rect.yMax()) + (item.rect.height - block) * (1 - pivot.y);
    auto pass = [&](float dx, float dy, const Color* only) {
      for (size_t l = 0; l < lines.size(); ++l) {
        float x = placed[l].x + dx;
        for (const ui::MarkupRun& run : lines[l]) {
          Color c = run.color;
          if (run.tinted) c = {c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, c.a};
          c.a *= item.color.a;
          if (only) c = {only->r, only->g, only->b, only->a * item.color.a};
          x += drawRun(font, run, c, x, top + dy + float(l) * size, size, placed[l].fit);
        }
      }
    };
    const Vector2 d = label->effectDistance.get() * item.scale;
    switch (label->effect) {
      case ui::Label::Effect::None: break;
      case ui::Label::Effect::Shadow: pass(d.x, d.y, &label->effectColor.get()); break;
      case ui::Label::Effect::Outline8:
        for (auto [sx, sy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) pass(d.x * sx, d.y * sy, &label->effectColor.get());
        [[fallthrough]];
      case ui::Label::Effect::Outline:
        for (auto [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) pass(d.x * sx, d.y * sy, &label->effectColor.get());
        break;
    }
    pass(0, 0, nullptr);
    if (item.caret) {
      // Just after the last line's text, or just before the line while the field shows its hint.
      const size_t last = lines.empty() ? 0 : lines.size() - 1;
      const float w = std::max(2.0f, std::round(size / 12));
      const float x = lines.empty()           ? item.rect.xMin() + item.rect.width * side
                      : item.caretAtStart ? placed[last].x - w - 2
                                          : placed[last].x + placed[last].width;
      const SDL_Color c = sdlColor({item.caretColor.r, item.caretColor.g, item.caretColor.b,
                                    item.caretColor.a * item.color.a});
      const SDL_FRect bar{std::round(x + 1), top + float(last) * size + size * 0.1f, w, size * 0.8f};
      calls_->fill(turnedPlace(bar), c);
    }
  }

  // The run's width in pixels at a line of `size` pixels, before any fit (its rendered
  // text's, kept for the frames after).
  float measure(const LabelFont& font, const ui::MarkupRun& run, float size) {
    if (run.text.empty()) return 0;
    const Text* text = rendered(LabelFaces::get().open(font, size, run.bold, run.italic), run.text);
    return text ? float(text->width) : 0;
  }

  // Draws one run with its line's top left at (x, y) in SDL's pixels, scaled by `fit`;
  // answers the width it took.
  float drawRun(const LabelFont& font, const ui::MarkupRun& run, Color color, float x, float y, float size,
                float fit) {
    if (run.text.empty()) return 0;
    TTF_Font* face = LabelFaces::get().open(font, size, run.bold, run.italic);
    const Text* text = rendered(face, run.text);
    const float width = text ? float(text->width) * fit : 0;
    if (!(color.a > 0)) return width;
    const SDL_Color c = sdlColor(color);
    if (text) {
      const float h = float(text->height) * fit;
      const SDL_FRect dst{x, y + (size - h) / 2, width, h};
      textStretched_ = textStretched_ || fit != 1 || halfTurn_.has_value();
      if (halfTurn_)
        calls_->turned(text->texture, SDL_Rect{0, 0, text->width, text->height}, turnedPlace(dst), 180, c, SDL_FLIP_NONE);
      else
        calls_->copy(text->texture, dst, c);
    }
    const float thickness = std::max(1.0f, std::round(size / 14));
    if (run.underline || run.link)
      calls_->fill(turnedPlace(SDL_FRect{x, std::floor(y + size * 0.92f - thickness), width, thickness}), c);
    if (run.strike) calls_->fill(turnedPlace(SDL_FRect{x, std::floor(y + size * 0.55f), width, thickness}), c);
    return width;
  }

  const Text* rendered(TTF_Font* font, const std::string& text) {
    if (auto it = texts_.find(TextOrder::Viewed{font, text}); it != texts_.end()) return &it->second;
    if (texts_.size() >= kMaxTexts) clearTexts();
    SDL_Surface* surface = ttf().RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* t = sdl().CreateTextureFromSurface(renderer_, surface);
    const Text made{t, surface->w, surface->h};
    sdl().FreeSurface(surface);
    if (!t) return nullptr;
    sdl().SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    sdl().SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return &texts_.emplace(TextKey{font, text}, made).first->second;
  }

  void clearTexts() {
    for (auto& [key, text] : texts_) sdl().DestroyTexture(text.texture);
    texts_.clear();
  }

  // Rendered texts kept for later frames; past this many they are all made again.
  static constexpr size_t kMaxTexts = 2048;

  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<DrawCalls> calls_;
  std::map<TextKey, Text, TextOrder> texts_;
  // drawLabel's lines and their places, kept for their capacity.
  std::vector<std::vector<ui::MarkupRun>> lines_;
  struct Placed {
    float x, fit, width;
  };
  std::vector<Placed> placed_;
  // While a label turned upside down is drawn: the middle its pieces turn about, in SDL's pixels.
  std::optional<SDL_FPoint> halfTurn_;
  std::vector<Planned> planned_;
  std::vector<SDL_Rect> reaches_;  // each item's of the last draw (reachOf)
  std::vector<bool> exact_;        // and whether its pixels are clip-exact (Planned::exact)
  bool drawn_ = false;
  bool textStretched_ = false;      // a run of the label being drawn went through SDL's stretch or turn
  std::optional<SDL_Rect> bound_;  // while redrawing: the damage nothing is drawn outside
  std::vector<Quad> quads_;
  std::vector<SDL_Rect> covers_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

struct Renderer::Window {
  SDL_Window* window = nullptr;
  WindowScale scaling;
  // What the last show drew on, and where the canvas sat in it: a show on the same pixels, in
  // the same place, needs to scale only the part that changed.
  struct Shown {
    const SDL_Surface* surface = nullptr;
    const void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    SDL_Rect at{};
    bool operator==(const Shown& o) const {
      return surface == o.surface && pixels == o.pixels && width == o.width && height == o.height &&
             pitch == o.pitch && at.x == o.at.x && at.y == o.at.y && at.w == o.at.w && at.h == o.at.h;
    }
  } shown;
  // For a window whose pixels are not 8 bits a colour in 32: the part, scaled, before its blit.
  SDL_Surface* unpacked = nullptr;
  ~Window() {
    if (unpacked) sdl().FreeSurface(unpacked);
    if (window) sdl().DestroyWindow(window);
    sdl().QuitSubSystem(SDL_INIT_VIDEO);
    // The video driver's system connections (D-Bus among them) go only with SDL itself.
    if (sdl().WasInit(SDL_INIT_EVERYTHING) == 0) sdl().Quit();
  }

  // The window's pixels, made again by SDL when its size changes.
  SDL_Surface& surface() const {
    SDL_Surface* s = sdl().GetWindowSurface(window);
    if (!s) {
      const std::string why = sdl().GetError();
      const char* driver = sdl().GetCurrentVideoDriver();
      throw RenderError("no pixels for a window of SDL's " + std::string(driver ? driver : "unknown") + " driver" +
                        (why.empty() ? "" : ": " + why));
    }
    return *s;
  }

  // The canvas scaled into the window with bars at the sides, on the window's own pixels,
  // which keep what was shown from show to show. Only `part` of the canvas changed since the
  // last show, when there is one: only what it reaches is scaled and sent to the screen.
  void show(const SDL_Surface& canvas, const SDL_Rect* part = nullptr) {
    SDL_Surface& pixels = surface();
    const Rect area = WindowFit::of(canvas.w, canvas.h, pixels.w, pixels.h).area;
    const SDL_Rect at{int(area.x), int(area.y), int(area.width), int(area.height)};
    const Shown now{&pixels, pixels.pixels, pixels.w, pixels.h, pixels.pitch, at};
    if (!(now == shown)) part = nullptr;
    scaling.resize(canvas.w, canvas.h, at.w, at.h);
    shown = now;
    if (!part) {
      const SDL_Rect bars[] = {{0, 0, pixels.w, at.y}, {0, at.y + at.h, pixels.w, pixels.h - at.y - at.h},
                               {0, at.y, at.x, at.h}, {at.x + at.w, at.y, pixels.w - at.x - at.w, at.h}};
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0 && sdl().FillRect(&pixels, &bar, sdl().MapRGB(pixels.format, 0, 0, 0)) != 0)
          throw RenderError(std::string("SDL window bars: ") + sdl().GetError());
      put(canvas, pixels, {0, 0, at.w, at.h});
      if (sdl().UpdateWindowSurface(window) != 0) throw RenderError(std::string("SDL window show: ") + sdl().GetError());
      return;
    }
    const SDL_Rect reached = scaling.reach(*part);
    if (reached.w <= 0) return;
    put(canvas, pixels, reached);
    const SDL_Rect sent{at.x + reached.x, at.y + reached.y, reached.w, reached.h};
    if (sdl().UpdateWindowSurfaceRects(window, &sent, 1) != 0)
      throw RenderError(std::string("SDL window show: ") + sdl().GetError());
  }

  // The shown pixels `part` scaled onto the window's.
  void put(const SDL_Surface& canvas, SDL_Surface& pixels, const SDL_Rect& part) {
    const SDL_PixelFormat& format = *pixels.format;
    if (format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0)
      return scaling.scale(canvas, pixels, part, shown.at.x, shown.at.y);
    if (!unpacked || unpacked->w < part.w || unpacked->h < part.h) {
      if (unpacked) sdl().FreeSurface(unpacked);
      unpacked = sdl().CreateRGBSurfaceWithFormat(0, shown.at.w, shown.at.h, 32, SDL_PIXELFORMAT_RGB888);
      if (!unpacked) throw RenderError(std::string("SDL window part: ") + sdl().GetError());
    }
    scaling.scale(canvas, *unpacked, part, -part.x, -part.y);
    SDL_Rect from{0, 0, part.w, part.h}, to{shown.at.x + part.x, shown.at.y + part.y, part.w, part.h};
    if (sdl().UpperBlit(unpacked, &from, &pixels, &to) != 0)
      throw RenderError(std::string("SDL window blit: ") + sdl().GetError());
  }

  // The window's pixels, as RGBA32.
  std::shared_ptr<Texture> read() const {
    const SDL_Surface& pixels = surface();
    std::vector<uint8_t> bytes(size_t(pixels.w) * size_t(pixels.h) * 4);
    if (sdl().ConvertPixels(pixels.w, pixels.h, pixels.format->format, pixels.pixels, pixels.pitch,
                            SDL_PIXELFORMAT_RGBA32, bytes.data(), pixels.w * 4) != 0)
      throw RenderError(std::string("SDL read window pixels: ") + sdl().GetError());
    return textureOf(bytes, pixels.w, pixels.h);
  }
};

Renderer::Renderer(Mode mode, int width, int height, int windowWidth, int windowHeight) : mode_(mode) {
  canvas_ = std::make_unique<Canvas>(width, height);
  if (mode == Mode::Offscreen) return;
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) throw RenderError("no display for --window");
  window_ = std::make_unique<Window>();
  const std::string_view driver = sdl().GetCurrentVideoDriver() ? sdl().GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "dummy") throw RenderError("no display for --window");
  // The canvas is drawn in memory, so where the system keeps a window's pixels itself the
  // window shows them from there. SDL's other way, a GL texture, costs a frame's upload on
  // every show, and where the GL is drawn by the processor (no graphics card, a virtual
  // display) its threads take the cores' time. Drivers with no such pixels (Wayland's) only
  // have the texture. SDL reads this at the window's first surface; someone who sets
  // SDL_FRAMEBUFFER_ACCELERATION still has the last word.
  if (driver == "x11" || driver == "offscreen") sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (windowWidth <= 0 || windowHeight <= 0) {
    SDL_Rect usable{0, 0, canvas_->width(), canvas_->height()};
    if (sdl().GetDisplayUsableBounds(0, &usable) != 0) sdl().GetDisplayBounds(0, &usable);
    const Vector2 fitted = windowSizeFor(canvas_->width(), canvas_->height(), usable.w, usable.h);
    windowWidth = int(fitted.x), windowHeight = int(fitted.y);
  }
  window_->window = sdl().CreateWindow("Jollivo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                     windowHeight, SDL_WINDOW_RESIZABLE);
  if (!window_->window) throw RenderError(std::string("cannot open a window: ") + sdl().GetError());
  window_->surface();  // a window SDL cannot draw on fails here, not at its first show
  sdl().StartTextInput();
}

Renderer::~Renderer() = default;

int Renderer::width() const { return canvas_->width(); }
int Renderer::height() const { return canvas_->height(); }

void Renderer::draw(const ui::DrawList& list) {
  // The canvas is the screen the list was made for: a turned screen turns it (and the window).
  if (list.width > 0 && list.height > 0 && (list.width != canvas_->width() || list.height != canvas_->height())) {
    const bool turned = (list.width > list.height) != (canvas_->width() > canvas_->height());
    canvas_ = std::make_unique<Canvas>(list.width, list.height);
    if (window_ && turned) {
      int w = 0, h = 0;
      sdl().GetWindowSize(window_->window, &w, &h);
      sdl().SetWindowSize(window_->window, h, w);
    }
  }
  if (recording_)
    canvas_->calls().startRecording();
  else
    canvas_->calls().stopRecording();
  canvas_->clear(kBackground);
  canvas_->draw(list);
  if (window_) window_->show(canvas_->finished());
}

void Renderer::redraw(const ui::DrawList& list, const std::vector<bool>& changed) {
  if (recording_ || !canvas_->canRedraw(list) || changed.size() != list.items.size()) return draw(list);
  canvas_->calls().stopRecording();
  const SDL_Rect part = canvas_->redraw(list, changed, kBackground);
  if (window_ && part.w > 0) window_->show(canvas_->finished(), &part);
}

void Renderer::drawAgain() {
  canvas_->calls().replay();
  canvas_->finished();
}

std::shared_ptr<Texture> Renderer::readPixels() const { return canvas_->read(); }

std::shared_ptr<Texture> Renderer::readWindowPixels() const { return window_ ? window_->read() : readPixels(); }

WindowFit Renderer::fit() const {
  int w = canvas_->width(), h = canvas_->height();
  if (window_) sdl().GetWindowSize(window_->window, &w, &h);
  return WindowFit::of(canvas_->width(), canvas_->height(), w, h);
}

bool readsUpsideDown(const ui::Label& label) {
  const Transform& at = label.transform();
  return at.transformPoint({0, 1, 0}).y < at.transformPoint({0, 0, 0}).y;
}

std::shared_ptr<Texture> capture(const GameObject& subtree, Rect bounds, int width, int height) {
  Canvas layer(width, height);
  layer.clear(Color::clear());
  layer.draw(ui::buildDrawList(subtree, bounds, width, height));
  return layer.read();
}


}  // namespace engine::render

#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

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

// The four faces of the label font, opened once per pixel size.
class Fonts {
 public:
  Fonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw RenderError(std::string("SDL_ttf: ") + TTF_GetError());
  }
  ~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  }

  struct Face {
    TTF_Font* font;
    float scale;  // rendered pixels times this: a glyph advance of half the wanted size
  };

  // A face whose glyphs, scaled by `scale`, advance exactly size / 2 pixels.
  Face face(float size, bool bold, bool italic) {
    // DejaVu Sans Mono advances 1233/2048 of its point size.
    const int points = std::max(1, int(std::lround(size / 2 / (1233.0f / 2048.0f))));
    const auto key = std::make_tuple(points, bold, italic);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
      static constexpr const char* kFiles[] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Oblique.ttf",
                                               "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-BoldOblique.ttf"};
      const std::string path = std::string(JOLLIVO_FONT_DIR) + "/" + kFiles[(bold ? 2 : 0) + (italic ? 1 : 0)];
      TTF_Font* font = TTF_OpenFont(path.c_str(), points);
      if (!font) throw RenderError("cannot open the label font " + path + ": " + TTF_GetError());
      it = fonts_.emplace(key, font).first;
    }
    int advance = 0;
    if (TTF_GlyphMetrics32(it->second, 'M', nullptr, nullptr, nullptr, nullptr, &advance) != 0 || advance <= 0)
      advance = points;
    return {it->second, size / 2 / float(advance)};
  }

 private:
  std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
};

Fonts& fonts() {
  static Fonts instance;
  return instance;
}

struct TextKey {
  TTF_Font* font;
  std::string text;
  bool operator<(const TextKey& o) const { return std::tie(font, text) < std::tie(o.font, o.text); }
};

}  // namespace

// One drawing surface with its SDL renderer, its uploaded pictures and its rendered texts.
class Canvas {
 public:
  // A software surface of its own.
  Canvas(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw RenderError(std::string("SDL surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      SDL_FreeSurface(surface_);
      throw RenderError(std::string("SDL software renderer: ") + SDL_GetError());
    }
    setUp();
  }
  // A window's renderer.
  Canvas(SDL_Window* window, int width, int height) : width_(width), height_(height) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw RenderError(std::string("SDL window renderer: ") + SDL_GetError());
    setUp();
  }
  ~Canvas() {
    for (auto& [key, cached] : pictures_) SDL_DestroyTexture(cached.texture);
    clearTexts();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int width, int height) { width_ = width, height_ = height; }
  SDL_Renderer* sdl() const { return renderer_; }

  void clear(Color color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  void draw(const ui::DrawList& list) {
    forgetGonePictures();
    for (const ui::DrawItem& item : list.items) {
      if (!clipTo(item.clip)) continue;
      if (item.kind == ui::DrawKind::Label) {
        drawLabel(item);
        continue;
      }
      SDL_Texture* picture = item.texture ? upload(item.texture) : nullptr;
      const bool namedBox =
          !picture && (item.kind == ui::DrawKind::Sprite || (item.kind == ui::DrawKind::Quad && !item.spriteName.empty()));
      if (item.kind == ui::DrawKind::Texture && !picture) continue;  // an emptied texture widget shows nothing
      geometry(item, picture);
      if (namedBox) boxFrame(item);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }

  std::shared_ptr<Texture> read() {
    std::vector<uint8_t> bytes(size_t(width_) * size_t(height_) * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), width_ * 4) != 0)
      throw RenderError(std::string("SDL read pixels: ") + SDL_GetError());
    auto texture = std::make_shared<Texture>(width_, height_);
    std::vector<Color32> pixels(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y) {
      const uint8_t* row = bytes.data() + size_t(height_ - 1 - y) * size_t(width_) * 4;  // SDL's top row first
      for (int x = 0; x < width_; ++x) {
        const uint8_t* p = row + size_t(x) * 4;
        pixels[size_t(y) * size_t(width_) + size_t(x)] = {p[0], p[1], p[2], p[3]};
      }
    }
    texture->setPixels(std::move(pixels));
    return texture;
  }

 private:
  struct Picture {
    std::weak_ptr<const Texture> source;
    uint64_t version;
    SDL_Texture* texture;
  };
  struct Text {
    SDL_Texture* texture;
    int width, height;
  };

  void setUp() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    (void)fonts();
  }

  float flipY(float y) const { return float(height_) - y; }

  bool clipTo(const Rect& clip) {
    const int x0 = int(std::lround(clip.xMin())), x1 = int(std::lround(clip.xMax()));
    const int y0 = int(std::lround(flipY(clip.yMax()))), y1 = int(std::lround(flipY(clip.yMin())));
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
  }

  SDL_Texture* upload(const std::shared_ptr<const Texture>& texture) {
    if (texture->width() <= 0 || texture->height() <= 0) return nullptr;
    auto it = pictures_.find(texture.get());
    if (it != pictures_.end() && it->second.source.lock() == texture && it->second.version == texture->version())
      return it->second.texture;
    if (it != pictures_.end()) {
      SDL_DestroyTexture(it->second.texture);
      pictures_.erase(it);
    }
    const int w = texture->width(), h = texture->height();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
    const std::vector<Color32>& pixels = texture->pixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color32 c = pixels[size_t(y) * size_t(w) + size_t(x)];
        uint8_t* p = bytes.data() + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    SDL_UpdateTexture(t, nullptr, bytes.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    pictures_.emplace(texture.get(), Picture{texture, texture->version(), t});
    return t;
  }

  void forgetGonePictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      if (it->second.source.expired()) {
        SDL_DestroyTexture(it->second.texture);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void geometry(const ui::DrawItem& item, SDL_Texture* picture) {
    const size_t quads = item.vertices.size() / 4;
    if (quads == 0) return;
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < quads * 4; ++i) {
      const Vector2 p = item.vertices[i];
      const Vector2 uv = i < item.uvs.size() ? item.uvs[i] : Vector2{};
      const Color c = i < item.colors.size() ? item.colors[i] : item.color;
      vertices_.push_back({{p.x, flipY(p.y)}, sdlColor(c), {uv.x, 1 - uv.y}});
    }
    for (int q = 0; q < int(quads); ++q)
      for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(q * 4 + k);
    SDL_RenderGeometry(renderer_, picture, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
  }

  // A sprite without a picture: its 1-pixel border and its name on it.
  void boxFrame(const ui::DrawItem& item) {
    const Color c = item.color;
    const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f;
    const Color ink = light ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a};
    const SDL_Color border = sdlColor({c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a});
    const SDL_FRect r{item.rect.xMin(), flipY(item.rect.yMax()), item.rect.width, item.rect.height};
    SDL_SetRenderDrawColor(renderer_, border.r, border.g, border.b, border.a);
    SDL_RenderDrawRectF(renderer_, &r);
    if (item.spriteName.empty()) return;
    const float size = std::min(16.0f, item.rect.height - 4);
    if (size < 6) return;
    // The name stays on its box.
    const Rect& clip = item.clip;
    const Rect& box = item.rect;
    const float x0 = std::max(clip.xMin(), box.xMin()), y0 = std::max(clip.yMin(), box.yMin());
    if (!clipTo(Rect::minMax(x0, y0, std::max(x0, std::min(clip.xMax(), box.xMax())),
                             std::max(y0, std::min(clip.yMax(), box.yMax())))))
      return;
    const float width = float(glyphCount(item.spriteName)) * size / 2;
    ui::MarkupRun run;
    run.text = item.spriteName;
    run.color = ink;
    drawRun(run, ink, item.rect.center().x - width / 2, flipY(item.rect.center().y) - size / 2, size);
  }

  void drawLabel(const ui::DrawItem& item) {
    const auto* label = dynamic_cast<const ui::Label*>(item.widget);
    if (!label) return;
    const float size = float(label->finalFontSize()) * item.scale;
    if (size < 1) return;
    const auto lines = ui::markupLines(label->processedText(), label->supportEncoding());
    const float left = item.rect.xMin(), top = flipY(item.rect.yMax());
    auto pass = [&](float dx, float dy, const Color* only) {
      for (size_t l = 0; l < lines.size(); ++l) {
        float x = left + dx;
        for (const ui::MarkupRun& run : lines[l]) {
          Color c = run.color;
          if (run.tinted) c = {c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, c.a};
          c.a *= item.color.a;
          if (only) c = {only->r, only->g, only->b, only->a * item.color.a};
          x += drawRun(run, c, x, top + dy + float(l) * size, size);
        }
      }
    };
    const Vector2 d = label->effectDistance * item.scale;
    switch (label->effect) {
      case ui::Label::Effect::None: break;
      case ui::Label::Effect::Shadow: pass(d.x, d.y, &label->effectColor); break;
      case ui::Label::Effect::Outline8:
        for (auto [sx, sy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) pass(d.x * sx, d.y * sy, &label->effectColor);
        [[fallthrough]];
      case ui::Label::Effect::Outline:
        for (auto [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) pass(d.x * sx, d.y * sy, &label->effectColor);
        break;
    }
    pass(0, 0, nullptr);
  }

  // Draws one run with its top left at (x, y) in SDL's pixels; answers its width.
  float drawRun(const ui::MarkupRun& run, Color color, float x, float y, float size) {
    const float width = float(glyphCount(run.text)) * size / 2;
    if (run.text.empty() || !(color.a > 0)) return width;
    const Fonts::Face face = fonts().face(size, run.bold, run.italic);
    const Text* text = rendered(face.font, run.text);
    const SDL_Color c = sdlColor(color);
    if (text) {
      const float h = float(text->height) * face.scale;
      const SDL_FRect dst{x, y + (size - h) / 2, width, h};
      SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(text->texture, c.a);
      SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
    }
    const float thickness = std::max(1.0f, std::round(size / 14));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (run.underline || run.link) {
      const SDL_FRect line{x, std::floor(y + size * 0.92f - thickness), width, thickness};
      SDL_RenderFillRectF(renderer_, &line);
    }
    if (run.strike) {
      const SDL_FRect line{x, std::floor(y + size * 0.55f), width, thickness};
      SDL_RenderFillRectF(renderer_, &line);
    }
    return width;
  }

  const Text* rendered(TTF_Font* font, const std::string& text) {
    TextKey key{font, text};
    if (auto it = texts_.find(key); it != texts_.end()) return &it->second;
    if (texts_.size() >= kMaxTexts) clearTexts();
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    const Text made{t, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return &texts_.emplace(std::move(key), made).first->second;
  }

  void clearTexts() {
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    texts_.clear();
  }

  // Rendered texts kept for later frames; past this many they are all made again.
  static constexpr size_t kMaxTexts = 2048;

  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<const Texture*, Picture> pictures_;
  std::map<TextKey, Text> texts_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

struct Renderer::Window {
  SDL_Window* window = nullptr;
  ~Window() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The video driver's system connections (D-Bus among them) go only with SDL itself.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

Renderer::Renderer(Mode mode, int width, int height) : mode_(mode) {
  if (mode == Mode::Offscreen) {
    canvas_ = std::make_unique<Canvas>(width, height);
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw RenderError("no display for --window");
  window_ = std::make_unique<Window>();
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy") throw RenderError("no display for --window");
  window_->window = SDL_CreateWindow("Jollivo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_RESIZABLE);
  if (!window_->window) throw RenderError(std::string("cannot open a window: ") + SDL_GetError());
  canvas_ = std::make_unique<Canvas>(window_->window, width, height);
  SDL_StartTextInput();
}

Renderer::~Renderer() {
  canvas_.reset();  // before its window
}

int Renderer::width() const { return canvas_->width(); }
int Renderer::height() const { return canvas_->height(); }

void Renderer::draw(const ui::DrawList& list) {
  canvas_->clear(kBackground);
  canvas_->draw(list);
  if (window_) SDL_RenderPresent(canvas_->sdl());
}

std::shared_ptr<Texture> Renderer::readPixels() const { return canvas_->read(); }

std::shared_ptr<Texture> capture(const GameObject& subtree, Rect bounds, int width, int height) {
  Canvas layer(width, height);
  layer.clear(Color::clear());
  layer.draw(ui::buildDrawList(subtree, bounds, width, height));
  return layer.read();
}

void Renderer::resize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == canvas_->width() && height == canvas_->height())) return;
  if (window_) canvas_->setSize(width, height);
  else canvas_ = std::make_unique<Canvas>(width, height);
}

}  // namespace engine::render

/*
 * Turns engine textures into SDL textures and remembers costly facts about parts of them between
 * frames. An upload is found by the Texture's address and gets a serial, and that serial, not the
 * address, keys the opacity answers and stretched copies derived from it. A changed or vanished
 * Texture therefore takes its derived entries with it. beginDraw advances the draw count by which
 * stretched copies age, so it has to run once before the lookups of each draw.
 */
#include "engine/render/PictureCache.h"

#include <functional>
#include <vector>

#include "engine/render/SdlLibrary.h"

namespace engine::render {
namespace {

// Parts' opacity kept for later frames; past this many they are all found again.
constexpr size_t kMaxParts = 4096;

// Reads the fourth byte of each pixel, which is alpha in RGBA32, and stops at the first one below
// 255. There is no bounds check, so the part must lie inside the surface; an empty part counts as
// opaque.
bool allOpaque(const SDL_Surface& surface, const SDL_Rect& part) {
  for (int y = part.y; y < part.y + part.h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + size_t(y) * size_t(surface.pitch);
    for (int x = part.x; x < part.x + part.w; ++x)
      if (row[size_t(x) * 4 + 3] != 255) return false;
  }
  return true;
}

}  // namespace

size_t PictureCache::PartHash::operator()(const PartKey& k) const {
  size_t h = std::hash<uint64_t>()(k.serial);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

PictureCache::~PictureCache() {
  for (auto& [key, part] : stretched_) sdl().DestroyTexture(part.texture);
  for (auto& [key, picture] : pictures_) drop(picture);
}

// Leaves the entry in pictures_ for the caller to erase, so a caller walking that map keeps a
// valid iterator.
void PictureCache::drop(Picture& picture) {
  sdl().DestroyTexture(picture.texture);
  sdl().FreeSurface(picture.pixels);
  std::erase_if(opaque_, [&](const auto& entry) { return entry.first.serial == picture.serial; });
  std::erase_if(stretched_, [&](const auto& entry) {
    if (entry.first.serial != picture.serial) return false;
    sdl().DestroyTexture(entry.second.texture);
    return true;
  });
}

void PictureCache::beginDraw() {
  ++draws_;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.source.expired()) {
      drop(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(stretched_, [this](const auto& entry) {
    // A part last used in draw 10 is still kept in draw 18 (a gap of 8) and destroyed in draw 19.
    if (draws_ - entry.second.lastDraw <= kKeepDraws) return false;
    sdl().DestroyTexture(entry.second.texture);
    return true;
  });
}

const Picture* PictureCache::upload(const std::shared_ptr<const Texture>& texture) {
  if (texture->width() <= 0 || texture->height() <= 0) return nullptr;
  auto it = pictures_.find(texture.get());
  // The address alone is not enough: a new Texture can be allocated where a dead one was. Locking
  // the weak pointer tells them apart, as the dead one's yields null.
  if (it != pictures_.end() && it->second.source.lock() == texture && it->second.version == texture->version())
    return &it->second;
  if (it != pictures_.end()) {
    drop(it->second);
    pictures_.erase(it);
  }
  const int w = texture->width(), h = texture->height();
  SDL_Surface* pixels = sdl().CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!pixels) return nullptr;
  const std::vector<Color32>& source = texture->pixels();
  for (int y = 0; y < h; ++y) {
    // Texture rows start at the bottom and SDL's at the top, so with h = 4 row 0 is written to row
    // 3.
    auto* row = static_cast<uint8_t*>(pixels->pixels) + size_t(h - 1 - y) * size_t(pixels->pitch);
    for (int x = 0; x < w; ++x) {
      const Color32 c = source[size_t(y) * size_t(w) + size_t(x)];
      uint8_t* p = row + size_t(x) * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  SDL_Texture* t = sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    sdl().FreeSurface(pixels);
    return nullptr;
  }
  sdl().UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch);
  sdl().SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const bool linear = texture->filterMode() != FilterMode::Point;
  sdl().SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return &pictures_.emplace(texture.get(), Picture{texture, texture->version(), ++serials_, t, pixels, linear, w, h})
              .first->second;
}

bool PictureCache::opaque(const Picture& picture, const SDL_Rect& part) {
  const PartKey key{picture.serial, part.x, part.y, part.w, part.h, 0, 0};
  if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
  // Answers can be recomputed from the kept pixels, so emptying the whole map costs only time.
  if (opaque_.size() >= kMaxParts) opaque_.clear();
  return opaque_.emplace(key, allOpaque(*picture.pixels, part)).first->second;
}

const Stretched* PictureCache::stretched(const Picture& picture, const SDL_Rect& part, int width, int height) {
  const PartKey key{picture.serial, part.x, part.y, part.w, part.h, width, height};
  if (auto it = stretched_.find(key); it != stretched_.end()) {
    it->second.lastDraw = draws_;
    return &it->second;
  }
  // SDL blends a point-filtered stretch as it samples, with its own rounding of where.
  if (!picture.linear && !opaque(picture, part)) return nullptr;
  SDL_Surface* scaled = sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!scaled) return nullptr;
  const int made = picture.linear ? sdl().SoftStretchLinear(picture.pixels, &part, scaled, nullptr)
                                  : sdl().SoftStretch(picture.pixels, &part, scaled, nullptr);
  SDL_Texture* t = made == 0 ? sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height)
                             : nullptr;
  if (t) {
    sdl().UpdateTexture(t, nullptr, scaled->pixels, scaled->pitch);
    sdl().SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  // Judged on the scaled pixels, since these are what a frame copies.
  const bool opaque = t && allOpaque(*scaled, {0, 0, width, height});
  sdl().FreeSurface(scaled);
  // A failure is not remembered, so the next request for this part tries again.
  if (!t) return nullptr;
  return &stretched_.emplace(key, Stretched{t, opaque, draws_}).first->second;
}

}  // namespace engine::render

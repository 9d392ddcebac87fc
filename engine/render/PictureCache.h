#pragma once
// The pictures one SDL software renderer draws from: each Texture uploaded once per version,
// and, for the frames after, what lets a copy of a part of it cost only its pixels: whether
// that part is opaque (so it can be copied over what is under it instead of blended), and the
// part already stretched to a target size (so a frame copies it 1:1 instead of stretching it
// again). A stretched part holds exactly the pixels SDL's own stretch of that part gives.
// Stretched parts not used for kKeepDraws draws are dropped. Main thread only.
//
//   const Picture* picture = cache.upload(texture);
//   if (const Stretched* part = cache.stretched(*picture, source, w, h)) sdl().RenderCopy(r, part->texture, ...);
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine::render {

struct Picture {
  std::weak_ptr<const Texture> source;
  uint64_t version = 0;
  uint64_t serial = 0;  // unique for the cache's life, so keys never outlive what they name
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;  // the same pixels, SDL's rows (top first)
  bool linear = true;
  int width = 0, height = 0;
};

struct Stretched {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  uint64_t lastDraw = 0;
};

class PictureCache {
 public:
  static constexpr uint64_t kKeepDraws = 8;

  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Starts a draw: forgets the pictures whose Texture is gone and stretched parts long unused.
  void beginDraw();
  // The texture's upload, made again when it changed; none for an empty one.
  const Picture* upload(const std::shared_ptr<const Texture>& texture);
  // Whether every pixel of `part` is opaque.
  bool opaque(const Picture& picture, const SDL_Rect& part);
  // `part` stretched to width x height as SDL's renderer stretches it; none where SDL would
  // give other pixels (a point-filtered part that is not opaque).
  const Stretched* stretched(const Picture& picture, const SDL_Rect& part, int width, int height);

 private:
  struct PartKey {
    uint64_t serial;
    int x, y, w, h, width, height;
    bool operator==(const PartKey&) const = default;
  };
  struct PartHash {
    size_t operator()(const PartKey& k) const;
  };
  void drop(Picture& picture);

  SDL_Renderer* renderer_;
  uint64_t serials_ = 0, draws_ = 0;
  std::unordered_map<const Texture*, Picture> pictures_;
  std::unordered_map<PartKey, bool, PartHash> opaque_;
  std::unordered_map<PartKey, Stretched, PartHash> stretched_;
};

}  // namespace engine::render

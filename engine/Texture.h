#pragma once
// Pictures in memory: RGBA pixels with 8 bits per channel, row 0 at the bottom (as render
// targets read), decoded from PNG or JPEG and encoded to PNG. The headless engine draws
// nothing, so a texture is its pixels; render targets are textures that a renderer would
// draw into, and the one that is active is what readPixels copies from.
//
// Guarantees: loadImage either replaces the whole picture or leaves it exactly as it was
// (false); bytes from outside are never trusted: a broken, truncated or oversized image is
// a false, never a crash, and pictures above kMaxSide pixels a side or kMaxPixels in all are
// refused from their header, before anything is reserved for them. Decoding
// and encoding keep no state, so any thread may decode; a texture itself belongs to the
// thread that holds it (in practice the main thread once it is shown).
// A picture made by fromImageFile takes its size from its PNG header and keeps the file's
// bytes until its pixels are first read (a renderer's upload does), so a picture that is
// never drawn is never decoded. One whose pixels then prove broken is torn: an error in the
// log once, transparent pixels of its header's size, and a renderer draws it as the named box.
//
//   auto picture = engine::Texture::fromImageBytes(downloaded);   // nullptr if not a picture
//   std::string png = picture->encodeToPNG();
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
 public:
  // Larger pictures are refused when decoded: far beyond what any screen of the app shows,
  // and a forged header must not make the decoder reserve gigabytes.
  static constexpr int kMaxSide = 8192;
  static constexpr long kMaxPixels = 4096L * 4096L;

  // A transparent picture of that size (negative sizes count as 0).
  Texture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void setFilterMode(FilterMode mode) { filterMode_ = mode; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Row by row from the bottom row up, left to right. Decodes a picture made by fromImageFile
  // on the first read.
  const std::vector<Color32>& pixels() const {
    if (!undecoded_.empty()) decodeKept();
    return pixels_;
  }
  // Out of range reads give a transparent pixel and writes do nothing.
  Color32 pixel(int x, int y) const;
  void setPixel(int x, int y, Color32 colour);
  // The whole picture at once, in the order of pixels(); false (and nothing changed) when the
  // count is not width x height.
  bool setPixels(std::vector<Color32> pixels);
  // Pixel changes are visible at once; apply() marks a change made some other way, so a
  // renderer uploads the picture again.
  void apply() { changed(); }
  // Goes up with every change of the pixels (and moves the draw clock, DrawChanges.h): a
  // renderer uploads a picture once per version.
  uint64_t version() const { return version_; }

  // PNG or JPEG bytes (found by their signature). False, and the texture unchanged, for
  // anything else.
  bool loadImage(std::string_view bytes);
  // A new bilinear-filtered texture of the picture, or nullptr for empty or undecodable bytes.
  static std::shared_ptr<Texture> fromImageBytes(std::string_view bytes);
  // The same for a picture file the app ships: a PNG is sized from its header and decoded when
  // its pixels are first read (nullptr when its header is no PNG's or its size is refused);
  // a JPEG is decoded at once.
  static std::shared_ptr<Texture> fromImageFile(std::string bytes);
  // Whether a picture from fromImageFile proved broken when its pixels were first read.
  bool torn() const {
    if (!undecoded_.empty()) decodeKept();
    return torn_;
  }
  // A PNG's width and height from its header, decoding nothing; false when the bytes do not
  // start as a PNG does.
  static bool pngSize(std::string_view bytes, int& width, int& height);
  // The PNG file of the picture (8-bit RGBA).
  std::string encodeToPNG() const;

  // Copies the area of the active render target into this texture at (x, y); parts outside
  // either are skipped. Without an active render target nothing is copied.
  void readPixels(const Rect& area, int x, int y);

  // Whether the first bytes carry one of the common image-file signatures: BMP, GIF, PNG,
  // TIFF (both byte orders), JPEG (JFIF or Exif). Looking is not decoding: only PNG and
  // JPEG are decoded here.
  static bool hasImageSignature(std::string_view firstBytes);

 private:
  void changed() {
    ++version_;
    DrawChanges::mark();
  }
  // Decodes the kept file into the pixels, or marks the picture torn. Decoding changes
  // nothing a reader could have seen (the size was the header's), so the version stays.
  void decodeKept() const;
  int width_ = 0, height_ = 0;
  // The file of a picture not decoded yet; emptied when it is, whatever the outcome.
  mutable std::string undecoded_;
  mutable std::vector<Color32> pixels_;
  mutable bool torn_ = false;
  FilterMode filterMode_ = FilterMode::Bilinear;
  std::string name_;
  uint64_t version_ = 0;
};

// A picture a renderer draws into. One may be active at a time (none by default); the
// caller keeps it alive while it is active. Main thread.
class RenderTexture : public Texture {
 public:
  using Texture::Texture;

  static RenderTexture* active();
  static void setActive(RenderTexture* target);
};

}  // namespace engine

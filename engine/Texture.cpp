/*
 * Turns PNG and JPEG bytes into bottom-first RGBA pixels and back into PNG. Decoders fill a
 * separate Decoded, which loadImage moves into the texture once decoding has succeeded.
 * fromImageFile instead keeps a PNG's bytes in undecoded_, and a non-empty undecoded_ marks
 * pixels_ as not yet filled; code that touches pixels_ must go through pixels() or decodeKept()
 * first, unless it replaces the whole picture. Pixel writes end in changed(), which is how a
 * renderer learns of them.
 */
#include "engine/Texture.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // bottom row first
};

// Sides are checked before the product, which keeps it at 8192 x 8192 or less, within even a
// 32-bit long. 8192 x 2048 is exactly the limit and passes; 8192 x 4096 is refused.
bool sizeAccepted(long width, long height) {
  return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide &&
         width * height <= Texture::kMaxPixels;
}

// Rows arrive top first; textures keep the bottom row first (a PNG is decoded that way
// round straight into the pixels).
void storeRow(Decoded& out, int fromTop, const uint8_t* rgba) {
  // With a height of 3, row 0 from the top is stored as row 2.
  auto* row = out.pixels.data() + size_t(out.height - 1 - fromTop) * size_t(out.width);
  std::memcpy(static_cast<void*>(row), rgba, size_t(out.width) * 4);
}

bool decodePng(std::string_view bytes, Decoded& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (!sizeAccepted(image.width, image.height)) {
    // libpng frees the image itself once the read finishes, so a way out before that has to.
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = int(image.width);
  out.height = int(image.height);
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  // A negative stride writes the top row last: the bottom-first order of a texture, with no
  // second copy of the picture.
  static_assert(sizeof(Color32) == 4);
  const png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to
// decodeJpeg. Nothing with a destructor lives between the setjmp and a jump.
struct JpegError {
  // Must stay the first member: jpegFail casts libjpeg's pointer to it back to the whole
  // JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr, int) {}

// `row` and `out` belong to the caller, so a jump leaves nothing of ours half destroyed.
bool decodeJpegInto(std::string_view bytes, Decoded& out, std::vector<uint8_t>& row) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.emit_message = jpegQuiet;
  // Set before jpeg_create_decompress, since that call can already fail. setjmp gives 0 here at
  // first and 1 after a jump from jpegFail.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !sizeAccepted(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Four bytes per pixel with an opaque alpha, so a decoded row has the layout storeRow copies.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  row.resize(size_t(out.width) * 4);
  while (info.output_scanline < info.output_height) {
    // Read before jpeg_read_scanlines, which moves output_scanline on.
    int y = int(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    storeRow(out, y, row.data());
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool decodeJpeg(std::string_view bytes, Decoded& out) {
  std::vector<uint8_t> row;
  return decodeJpegInto(bytes, out, row);
}

// Bytes are compared as unsigned, because a plain char may be signed and 0x89 would then read as
// -119.
bool startsWith(std::string_view bytes, std::initializer_list<uint8_t> signature) {
  if (bytes.size() < signature.size()) return false;
  size_t i = 0;
  for (uint8_t b : signature)
    if (uint8_t(bytes[i++]) != b) return false;
  return true;
}

bool isPng(std::string_view b) { return startsWith(b, {0x89, 'P', 'N', 'G'}); }
bool isJpeg(std::string_view b) { return startsWith(b, {0xFF, 0xD8, 0xFF}); }

// Not owned; one target for the whole process.
RenderTexture* activeTarget = nullptr;

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_), Color32{0, 0, 0, 0}) {}

Color32 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels()[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The kept file is decoded before the write; a later decode would replace pixels_ and lose the
  // new colour.
  if (!undecoded_.empty()) decodeKept();
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = colour;
  changed();
}

bool Texture::setPixels(std::vector<Color32> pixels) {
  if (pixels.size() != size_t(width_) * size_t(height_)) return false;
  std::string().swap(undecoded_);  // the whole picture is replaced: the file's is not needed
  torn_ = false;
  pixels_ = std::move(pixels);
  changed();
  return true;
}

bool Texture::loadImage(std::string_view bytes) {
  Decoded decoded;
  bool ok = (isPng(bytes) && decodePng(bytes, decoded)) || (isJpeg(bytes) && decodeJpeg(bytes, decoded));
  if (!ok) return false;
  width_ = decoded.width;
  height_ = decoded.height;
  pixels_ = std::move(decoded.pixels);
  std::string().swap(undecoded_);
  torn_ = false;
  changed();
  return true;
}

bool Texture::pngSize(std::string_view bytes, int& width, int& height) {
  // A PNG opens with 8 signature bytes, then a 4-byte chunk length and a 4-byte type, so the width
  // is at 16, the height at 20 and 24 bytes are enough.
  if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return false;
  auto number = [&](size_t at) {
    // Big-endian: 00 00 01 00 gives 256. The mask drops the top bit, so the int is never negative.
    return int((uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]))) &
               0x7fffffff);
  };
  width = number(16);
  height = number(20);
  return true;
}

std::shared_ptr<Texture> Texture::fromImageFile(std::string bytes) {
  int width = 0, height = 0;
  if (!pngSize(bytes, width, height)) return fromImageBytes(bytes);
  if (!sizeAccepted(width, height)) return nullptr;
  // Made 0 x 0 so that no pixels are reserved; the header's size is set by hand and pixels_ stays
  // empty until decodeKept().
  auto texture = std::make_shared<Texture>(0, 0);
  texture->width_ = width;
  texture->height_ = height;
  texture->undecoded_ = std::move(bytes);
  return texture;
}

void Texture::decodeKept() const {
  Decoded decoded;
  const bool ok = decodePng(undecoded_, decoded) && decoded.width == width_ && decoded.height == height_;
  // Emptied whatever the outcome, so a broken file is tried and logged once.
  std::string().swap(undecoded_);
  if (ok) {
    pixels_ = std::move(decoded.pixels);
    return;
  }
  torn_ = true;
  pixels_.assign(size_t(width_) * size_t(height_), Color32{0, 0, 0, 0});
  logApp(LogLevel::Error, "picture \"" + name_ + "\" does not decode; it draws as a box");
}

std::shared_ptr<Texture> Texture::fromImageBytes(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  auto texture = std::make_shared<Texture>(2, 2);
  if (!texture->loadImage(bytes)) return nullptr;
  texture->setFilterMode(FilterMode::Bilinear);
  return texture;
}

std::string Texture::encodeToPNG() const {
  if (width_ == 0 || height_ == 0) throw std::invalid_argument("an empty texture has no PNG form");
  std::vector<uint8_t> topFirst(size_t(width_) * size_t(height_) * 4);
  const std::vector<Color32>& pixels = this->pixels();
  for (int y = 0; y < height_; ++y) {
    const Color32* row = pixels.data() + size_t(height_ - 1 - y) * size_t(width_);
    std::memcpy(topFirst.data() + size_t(y) * size_t(width_) * 4, static_cast<const void*>(row), size_t(width_) * 4);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width_);
  image.height = png_uint_32(height_);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call measures; the second writes into a buffer of that size and sets size to the
  // bytes written.
  if (!png_image_write_get_memory_size(image, size, 0, topFirst.data(), 0, nullptr))
    throw std::runtime_error("PNG encoding failed");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, topFirst.data(), 0, nullptr))
    throw std::runtime_error("PNG encoding failed");
  out.resize(size);
  return out;
}

void Texture::readPixels(const Rect& area, int x, int y) {
  RenderTexture* source = RenderTexture::active();
  if (!source) return;
  // floor keeps a negative start outside: -0.5 becomes -1, where a cast would give 0. Width and
  // height are cut instead, so 2.9 copies 2 columns.
  int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
  int w = int(area.width), h = int(area.height);
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      int sx = x0 + column, sy = y0 + row;
      // Checks the source alone; setPixel drops what falls outside this texture. Each pixel copied
      // raises the version, so a 10 x 10 area that fits raises it by 100.
      if (sx < 0 || sy < 0 || sx >= source->width() || sy >= source->height()) continue;
      setPixel(x + column, y + row, source->pixel(sx, sy));
    }
}

bool Texture::hasImageSignature(std::string_view b) {
  // JPEG is narrower here than in isJpeg, which does not look at the fourth byte.
  return startsWith(b, {'B', 'M'}) || startsWith(b, {'G', 'I', 'F'}) || isPng(b) || startsWith(b, {'I', 'I', 42}) ||
         startsWith(b, {'M', 'M', 0, 42}) || startsWith(b, {0xFF, 0xD8, 0xFF, 0xE0}) ||
         startsWith(b, {0xFF, 0xD8, 0xFF, 0xE1});
}

RenderTexture* RenderTexture::active() { return activeTarget; }
void RenderTexture::setActive(RenderTexture* target) { activeTarget = target; }

}  // namespace engine

/*
 * Turns the bytes of a picture into a list of textures with delays. A GIF is first walked block by
 * block to learn its size and frame count; only when those fit the pixel budget does giflib decode
 * it, reading from memory through a callback. Each decoded frame is then painted onto one shared
 * canvas, the canvas is copied into a new texture, and the frame's disposal mode prepares the
 * canvas for the next frame. Other bytes go to the texture's own decoder and give a single frame.
 */
#include "engine/ui/ImageFrames.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace engine::ui {
namespace {

struct GifShape {
  int width = 0, height = 0;
  long frames = 0;
  long framePixels = 0;  // of the frames' own rectangles, which the decoder reserves
};

// Walks the blocks of a GIF without decoding a pixel: the picture's size and its number of
// frames, or none when the file ends early or holds a block that is not GIF.
std::optional<GifShape> scanGif(std::string_view b) {
  size_t at = 0;
  // The blocks below test with this before they read, because byte() itself does no bounds check.
  auto need = [&](size_t n) { return at + n <= b.size(); };
  auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  auto skipColourTable = [&](unsigned char flags) {
    if (!(flags & 0x80)) return true;
    // The low three bits give the entry count as a power of two, at three bytes an entry: flags
    // 0x80 mean 3 << 1 = 6 bytes (two colours), 0x87 mean 3 << 8 = 768 (256 colours).
    const size_t size = 3u << ((flags & 7) + 1);
    if (!need(size)) return false;
    at += size;
    return true;
  };
  // Data comes as chunks, each led by a length byte; a length of zero ends the chain. Running out
  // of bytes before that zero counts as truncation.
  auto skipSubBlocks = [&] {
    while (true) {
      if (!need(1)) return false;
      const size_t len = byte(at++);
      if (len == 0) return true;
      if (!need(len)) return false;
      at += len;
    }
  };
  if (!need(13) || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a")) return std::nullopt;
  GifShape shape;
  // Sizes are stored low byte first: 0x40 then 0x01 reads as 64 + 256 = 320.
  shape.width = byte(6) | byte(7) << 8;
  shape.height = byte(8) | byte(9) << 8;
  const unsigned char flags = byte(10);
  at = 13;
  if (!skipColourTable(flags)) return std::nullopt;
  while (true) {
    if (!need(1)) return std::nullopt;
    const unsigned char kind = byte(at++);
    // A file without this byte fails at the need(1) above, and whatever follows it is ignored.
    if (kind == 0x3B) return shape;  // the trailer
    if (kind == 0x21) {
      if (!need(1)) return std::nullopt;
      ++at;  // the extension's label
      if (!skipSubBlocks()) return std::nullopt;
    } else if (kind == 0x2C) {
      // Nine descriptor bytes and at least one more, since a colour table or the code size must
      // follow.
      if (!need(10)) return std::nullopt;
      const unsigned char imageFlags = byte(at + 8);
      const long area = long(byte(at + 4) | byte(at + 5) << 8) * long(byte(at + 6) | byte(at + 7) << 8);
      // Capped as it goes, so a file of many giant frames cannot overflow the sum.
      shape.framePixels = std::min(shape.framePixels + area, kMaxAnimationPixels + 1);
      at += 9;
      if (!skipColourTable(imageFlags) || !need(1)) return std::nullopt;
      ++at;  // the LZW code size
      if (!skipSubBlocks()) return std::nullopt;
      ++shape.frames;
    } else {
      return std::nullopt;
    }
  }
}

struct Reader {
  std::string_view bytes;
  size_t at = 0;
};

// giflib's read callback. `at` never passes the end, so the subtraction cannot wrap; near the end
// it returns fewer bytes than asked, which giflib takes as a failed read.
int readFromMemory(GifFileType* gif, GifByteType* into, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const size_t n = std::min(size_t(std::max(length, 0)), reader->bytes.size() - reader->at);
  std::memcpy(into, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return int(n);
}

// Lets unique_ptr close the decoder, and free the images it holds, on every return path of
// decodeGif.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

std::optional<std::vector<ImageFrame>> decodeGif(std::string_view bytes, std::string& error) {
  const std::optional<GifShape> shape = scanGif(bytes);
  if (!shape) {
    error = "the GIF is truncated or broken";
    return std::nullopt;
  }
  const long pixels = long(shape->width) * shape->height;
  if (shape->frames == 0 || pixels == 0) {
    error = "the GIF holds no picture";
    return std::nullopt;
  }
  // Dividing instead of multiplying keeps the test from overflowing, and the zero check above must
  // come first. With a budget of 1,000,000 and a 100 x 100 picture, 100 frames pass and 101 do
  // not.
  if (shape->frames > kMaxAnimationPixels / pixels || shape->framePixels > kMaxAnimationPixels) {
    error = "the GIF's frames hold more than " + std::to_string(kMaxAnimationPixels) + " pixels";
    return std::nullopt;
  }
  // Declared before `gif` so that it is destroyed after it: the decoder keeps a pointer to this
  // reader.
  Reader reader{bytes};
  int code = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &code));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
    // The library may fail leaving no error code, whose text is none.
    const char* why = GifErrorString(gif ? gif->Error : code);
    error = std::string("the GIF does not decode: ") + (why ? why : "an image it cannot read");
    return std::nullopt;
  }
  const int w = shape->width, h = shape->height;
  // The picture as it stands, top row first as GIF stores it.
  std::vector<Color32> canvas(size_t(pixels), Color32{0, 0, 0, 0}), previous;
  std::vector<ImageFrame> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // A frame that carries no control block keeps these values: no disposal, no delay, no
    // transparent colour.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    // A frame's own colour table wins over the one shared by the file.
    const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!colours || !image.RasterBits) {
      error = "a GIF frame has no colours";
      return std::nullopt;
    }
    // Saved before the frame is painted, because its disposal has to bring this state back.
    if (control.DisposalMode == DISPOSE_PREVIOUS) previous = canvas;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int cx = d.Left + x, cy = d.Top + y;
        // A frame's rectangle may reach outside the picture; only the part inside is painted.
        if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
        const int index = image.RasterBits[size_t(y) * d.Width + x];
        // A transparent pixel leaves what earlier frames painted there. An index past the table is
        // skipped too, as it would read outside Colors.
        if (index == control.TransparentColor || index >= colours->ColorCount) continue;
        const GifColorType& c = colours->Colors[index];
        canvas[size_t(cy) * w + cx] = Color32{c.Red, c.Green, c.Blue, 255};
      }
    }
    // Each frame needs its own texture, since the canvas goes on changing. Rows are flipped on the
    // way: with h = 4, canvas row 0 lands in texture row 3.
    auto texture = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texture->setPixel(x, h - 1 - y, canvas[size_t(y) * w + x]);
    const float delay = control.DelayTime <= 1 ? kDefaultGifDelay : float(control.DelayTime) / 100.0f;
    frames.push_back({std::move(texture), delay});
    // Disposal runs after the copy, so it affects only what the next frame is painted on. Here
    // just the frame's rectangle, clipped to the picture, turns transparent.
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
        for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x) canvas[size_t(y) * w + x] = {0, 0, 0, 0};
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = previous;
    }
  }
  return frames;
}

}  // namespace

std::optional<std::vector<ImageFrame>> decodeImageFrames(std::string_view bytes, std::string& error) {
  // The prefix alone decides the path: a broken GIF reports its own error and is not tried as a
  // still picture.
  if (bytes.substr(0, 3) == "GIF") return decodeGif(bytes, error);
  std::shared_ptr<Texture> still = Texture::fromImageBytes(bytes);
  if (!still) {
    error = "not a GIF, PNG or JPEG picture";
    return std::nullopt;
  }
  return std::vector<ImageFrame>{{std::move(still), 0}};
}

}  // namespace engine::ui

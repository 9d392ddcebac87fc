// Downloaded tile thumbnails: animation frames within the pixel budget, or an error text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/ImageFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto frames = engine::ui::decodeImageFrames(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!frames) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  long pixels = 0;
  for (const engine::ui::ImageFrame& frame : *frames) {
    if (!frame.texture) std::abort();
    pixels += long(frame.texture->width()) * frame.texture->height();
  }
  if (pixels > engine::ui::kMaxAnimationPixels) std::abort();
  return 0;
}

// Downloaded picture bytes: a texture within the pixel budget, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto texture = engine::Texture::fromImageBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (texture && long(texture->width()) * texture->height() > engine::Texture::kMaxPixels) std::abort();
  return 0;
}

// A sound clip's bytes: a length and samples that agree with the header, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<double> length = engine::AudioClip::wavLength(bytes); length && !(*length >= 0)) std::abort();
  if (auto pcm = engine::AudioClip::decodePcm(bytes)) {
    if (pcm->rate <= 0 || pcm->channels <= 0) std::abort();
    if (pcm->samples.size() % size_t(pcm->channels) != 0) std::abort();
  }
  return 0;
}

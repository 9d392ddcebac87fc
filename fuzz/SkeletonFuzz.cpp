// A skeleton file (downloaded with a game's assets): a figure or a refusal that says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/anim/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  auto loaded = engine::anim::SkeletonData::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!loaded && loaded.error.empty()) std::abort();
  return 0;
}

// The JSON parser over any text: a document or JsonParseError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)vintor::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

// A deep link's token as it arrives in a link: decoded with a key, then read as the JSON it
// should hold. Text that is not Base64 is a FormatError, the one failure the decoder has.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view token(reinterpret_cast<const char*>(data), size);
  try {
    (void)vintor::TryParseJson(vintor::Util::DecodeDeeplink("jollivo", token));
  } catch (const vintor::FormatError&) {
  }
  return 0;
}

// A push's payload as another player's SendPush carries it: any bytes read, a clear error or
// a payload within the caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/push/PushPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view json(reinterpret_cast<const char*>(data), size);
  sdk::push::PushPayload payload;
  if (sdk::push::parsePushPayload(json, payload).empty() &&
      (payload.title.size() > sdk::push::kMaxTitleBytes || payload.body.size() > sdk::push::kMaxBodyBytes ||
       payload.sound.find('/') != std::string::npos))
    std::abort();
  return 0;
}

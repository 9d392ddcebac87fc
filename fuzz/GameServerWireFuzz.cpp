// Bytes from a game server, split where the input says: whole messages or one error, and a
// broken stream stays broken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/zoneroom/Wire.h"

using namespace sdk::zoneroom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FrameReader reader;
  // The first byte picks the chunk size, so frames arrive cut at every place.
  size_t chunk = bytes.empty() ? 1 : size_t(uint8_t(bytes[0])) + 1;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    reader.append(bytes.substr(at, chunk));
    while (auto message = reader.next()) {
      // What decoded encodes again to bytes that decode to the same.
      Payload again;
      if (!decodeObject(encodeObject(message->params), again).empty() || !(again == message->params)) std::abort();
    }
  }
  Payload object;
  (void)decodeObject(bytes, object);
  return 0;
}

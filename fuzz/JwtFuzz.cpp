// A session token's claims read from any text: details or an error, exactly one of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "shell/util/JWTTokenDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string token(reinterpret_cast<const char*>(data), size);
  int answers = 0;
  quenbrook::JWTTokenDecoder::DecodeToken(token, [&](const auto& details, const auto& error) {
    ++answers;
    if (details.has_value() == error.has_value()) std::abort();
  });
  if (answers != 1) std::abort();
  return 0;
}

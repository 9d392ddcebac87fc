// A REST reply body from the server: a reply or the client's own error, and its parts read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/api/APIResponse.h"
#include "fuzz/TypedRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto reply = vintor::api::APIResponse::FromBody(std::string_view(reinterpret_cast<const char*>(data), size));
  TypedRead([&] { return reply.ToString(); });
  TypedRead([&] { return reply.IsError(); });
  TypedRead([&] { return reply.Message(); });
  TypedRead([&] { return reply.IsResultValid(); });
  return 0;
}

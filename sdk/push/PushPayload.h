#pragma once
// A push as its sender wrote it: the JSON object the backend's SendPush carries, with
// title, body, data, tag and sound, each optional. It comes from another player, so every
// field is checked here and handed on as plain data (the UI escapes it before markup).
//
//   sdk::push::PushPayload payload;
//   if (std::string error = sdk::push::parsePushPayload(json, payload); !error.empty()) { ... }
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk::push {

inline constexpr size_t kMaxPayloadBytes = 4096;
inline constexpr size_t kMaxTitleBytes = 256;
inline constexpr size_t kMaxBodyBytes = 2048;
inline constexpr size_t kMaxNameBytes = 64;  // tag and sound

struct PushPayload {
  std::string title, body;
  std::string dataJson = "{}";  // an object, as compact JSON text
  std::string tag;
  std::string sound;  // a sound's name: letters, digits, '_', '-' and '.', never a path
};

// Empty when `json` is a sound payload (written into `out`), otherwise what is wrong with it,
// naming the field. Members it does not know are ignored.
std::string parsePushPayload(std::string_view json, PushPayload& out);

}  // namespace sdk::push

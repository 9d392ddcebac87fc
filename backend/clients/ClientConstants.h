#pragma once
// The app constants the backend clients read. The shell's constants own them; until they
// exist these are the values the clients use, under the shell's names.
#include <cstdint>
#include <string_view>

namespace quenbrook::QBConstants {

// Milliseconds after which every backend call is cancelled. No gRPC deadline is set: the
// call is cancelled from our side, so a late reply is dropped, not misread.
inline constexpr int32_t RPC_TIMEOUT = 60000;
// Sent as `version` with session creation and registration.
inline constexpr std::string_view ClientAPIVersion = "1.34";
// The game id of the app's own record.
inline constexpr std::string_view platformGameId = "platform";

}  // namespace quenbrook::QBConstants

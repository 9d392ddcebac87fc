#pragma once
// Secrets of the stand-in (tokens, passwords, codes, match ids) from the system's secure
// random source. Any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

inline constexpr std::string_view kHexDigits = "0123456789abcdef";

// `length` characters drawn from `alphabet`; throws std::runtime_error without random bytes.
std::string randomText(size_t length, std::string_view alphabet);

}  // namespace devserver

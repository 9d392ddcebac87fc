/*
 * Converts between raw bytes and spaced upper-case hex, so a test can state an encoding as text
 * and get a readable difference when it fails.
 */
#pragma once

// Byte strings written as hex, the way wire captures read: "08 85 52".

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace api::wire::testing {

inline std::string Bytes(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    if (c == ' ') continue;
    // Lower-case digits give -1 as well and are refused, as is any separator but a space.
    int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (digit < 0) throw std::invalid_argument("not a hex digit in \"" + std::string(hex) + "\"");
    if (high < 0) {
      high = digit;
    } else {
      // Two digits make one byte: "85" pushes 8 * 16 + 5 = 133.
      out.push_back(static_cast<char>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits in \"" + std::string(hex) + "\"");
  return out;
}

inline std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", b);
    if (!out.empty()) out.push_back(' ');
    out += digits;
  }
  return out;
}

}  // namespace api::wire::testing

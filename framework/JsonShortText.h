#pragma once
// The documents' short texts (keys, most values) read and written in a few word-sized loads
// and stores, with no loop.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vintor {

// Up to 16 bytes as two words made of those bytes only (overlapping where the text is short),
// so that looking at the words is looking at the text.
struct ShortText {
  std::uint64_t low, high;

  explicit ShortText(std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
      std::memcpy(&low, p, 8);
      std::memcpy(&high, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + n - 4, 4);
      low = high = first | std::uint64_t(last) << 32;
    } else {
      auto byte = [&](std::size_t at) { return std::uint64_t(static_cast<unsigned char>(p[at])); };
      // An empty text as spaces, which need no escape.
      low = high = n == 0 ? 0x2020202020202020 : byte(0) * 0x0101010101010000 | byte(n / 2) << 8 | byte(n - 1);
    }
  }
  // The words and the text's length folded into one: texts whose folds differ differ.
  std::uint64_t fold(std::size_t n) const { return low ^ (high << 29 | high >> 35) ^ std::uint64_t(n) << 56; }

  // Puts the text's `n` bytes at `to` with as few stores as the words allow.
  static void copy(char* to, std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
      std::memcpy(to, p, 8);
      std::memcpy(to + n - 8, p + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, p, 4);
      std::memcpy(to + n - 4, p + n - 4, 4);
    } else if (n > 0) {
      to[0] = p[0];
      to[n / 2] = p[n / 2];
      to[n - 1] = p[n - 1];
    }
  }
};

}  // namespace vintor
